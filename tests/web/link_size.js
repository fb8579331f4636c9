// SPDX-License-Identifier: MIT
// What a whole game weighs as a recording and as a link: a game played to its end in headless
// Chromium by mouse (the pointer travelling to each square as a hand moves it) and one by
// keyboard (the cursor keys and space), then how long a page opened on the link takes to its
// first frame and to the replay being ready. Figures, not pass or fail.
//
//   node link_size.js PAGE_DIR
'use strict';
const {withBrowser, step} = require('./browser.js');
const reader = require('./canvas_reader.js');

const pageDir = process.argv[2];
const kThinkMs = 250;  // between a player's moves, on top of the game's own time
const kSpeed = 4;      // the game's clock, so that a game takes a minute rather than four

async function wholeGame(browser, url, how) {
  const page = await browser.newPage({viewport: {width: 960, height: 720}});
  await page.goto(url + `?speed=${kSpeed}` + (how === 'keyboard' ? '&mouse=0' : ''));
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  await step(page, () => page.keyboard.press('Space'));
  await step(page, () => page.keyboard.press('h'));
  const layout = await reader.layout(page);
  let moves = 0;
  let pointer = [0, 0];
  for (;;) {
    // The game over, it asks for another: its own trace says so.
    if (await page.evaluate(() => Module.velt.waitingForInput &&
                            /NEW GAME\(Y\/N\)\? "\n[^"]*$/.test(window.velt.trace()))) break;
    const seen = await reader.read(page);
    const legal = reader.legalMoves(seen.board);
    if (legal.length === 0) {
      await page.waitForTimeout(300);  // the game passes for the player by itself
      continue;
    }
    const [c, r] = legal[Math.floor(legal.length / 2)];
    await page.waitForTimeout(kThinkMs);
    if (how === 'mouse') {
      const [x, y] = reader.squareCentre(layout, c, r);
      const far = Math.hypot(x - pointer[0], y - pointer[1]);
      await page.mouse.move(x, y, {steps: Math.max(2, Math.round(far / 12))});
      pointer = [x, y];
      await step(page, () => page.mouse.down());
      await page.mouse.up();
    } else {
      for (let i = 2; i < c; ++i) await step(page, () => page.keyboard.press('ArrowRight'));
      for (let i = 2; i < r; ++i) await step(page, () => page.keyboard.press('ArrowDown'));
      await step(page, () => page.keyboard.press('Space'));
    }
    ++moves;
  }
  await step(page, () => page.keyboard.press('n'));
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.velt.state === 'ended', null, {timeout: 120000});
  const bytes = await page.evaluate(() => window.velt.recording().length);
  const lines = await page.evaluate(() =>
    new TextDecoder().decode(window.velt.recording()).split('\n').filter((l) => l && !/^(#|wait|time|mouse)/.test(l)).length);
  const link = await page.evaluate(() => window.velt.linkFor(window.velt.recording()));
  await page.close();
  console.log(`${how} game: ${moves} moves, ${lines} inputs, recording ${bytes} bytes, ` +
              `link ${link.length} characters`);
  return link;
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Pages opened on the link and, in turn with them, on the page's own address.
async function openLink(browser, url, link) {
  const times = {plain: [], link: [], ready: []};
  for (let i = 0; i < 10; ++i) {
    for (const address of [url, link]) {
      const context = await browser.newContext({viewport: {width: 960, height: 720}});
      const page = await context.newPage();
      await page.goto(address);
      await page.waitForFunction(() => window.velt && window.velt.firstFrame > 0 &&
                                 (location.hash === '' || window.velt.replayReady > 0));
      const [first, ready] = await page.evaluate(() => [window.velt.firstFrame,
                                                        window.velt.replayReady]);
      if (address === url) {
        times.plain.push(first);
      } else {
        times.link.push(first);
        times.ready.push(ready);
      }
      await context.close();
    }
  }
  const show = (xs) => `median ${median(xs).toFixed(0)} ms (${Math.min(...xs).toFixed(0)}-` +
                       `${Math.max(...xs).toFixed(0)})`;
  console.log(`the mouse game's link opened, 10 times: first frame after navigation ` +
              `${show(times.link)} (the page without a link: ${show(times.plain)}); the replay ` +
              `ready to start ${show(times.ready)}`);
}

withBrowser(pageDir, async (browser, url) => {
  const mouse = await wholeGame(browser, url, 'mouse');
  await wholeGame(browser, url, 'keyboard');
  await openLink(browser, url, mouse);
});
