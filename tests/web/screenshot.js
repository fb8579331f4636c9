// SPDX-License-Identifier: MIT
// The README's picture of the page: a game a few moves in, played by mouse in headless Chromium.
//
//   node screenshot.js PAGE_DIR OUT.png
'use strict';
const {withBrowser, step} = require('./browser.js');
const reader = require('./canvas_reader.js');

const [pageDir, out] = process.argv.slice(2);

withBrowser(pageDir, async (browser, url) => {
  const page = await browser.newPage({viewport: {width: 1024, height: 640}});
  await page.goto(url);
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  await step(page, () => page.keyboard.press('Space'));
  await step(page, () => page.keyboard.press('h'));
  const layout = await reader.layout(page);
  for (let i = 0; i < 4; ++i) {
    const legal = reader.legalMoves((await reader.read(page)).board);
    if (legal.length === 0) break;
    const [c, r] = legal[Math.floor(legal.length / 2)];
    const [x, y] = reader.squareCentre(layout, c, r);
    await step(page, () => page.mouse.move(x, y));
    await step(page, () => page.mouse.down());
    await page.mouse.up();
  }
  const [x, y] = reader.squareCentre(layout, 6, 7);
  await step(page, () => page.mouse.move(x, y));
  await page.screenshot({path: out});
});
