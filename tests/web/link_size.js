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

async function openLink(browser, link) {
  const times = [];
  for (let i = 0; i < 10; ++i) {
    const context = await browser.newContext({viewport: {width: 960, height: 720}});
    const page = await context.newPage();
    await page.goto(link);
    await page.waitForFunction(() => window.velt && window.velt.firstFrame > 0 &&
                               window.velt.replayReady > 0);
    times.push(await page.evaluate(() => [window.velt.firstFrame, window.velt.replayReady]));
    await context.close();
  }
  const show = (k) => `median ${median(times.map((t) => t[k])).toFixed(0)} ms (of 10: ` +
                      times.map((t) => t[k].toFixed(0)).join(', ') + ')';
  console.log(`the mouse game's link opened: first frame after navigation ${show(0)}; ` +
              `the replay ready to start ${show(1)}`);
}

withBrowser(pageDir, async (browser, url) => {
  const mouse = await wholeGame(browser, url, 'mouse');
  await wholeGame(browser, url, 'keyboard');
  await openLink(browser, mouse);
});
