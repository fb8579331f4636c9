// SPDX-License-Identifier: MIT
// Headless Chromium from the system, driven by playwright-core.
'use strict';
const {execFileSync} = require('child_process');
const {chromium} = require('playwright-core');

function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) {
      // not this one
    }
  }
  return null;
}

async function launch() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no Chromium on PATH');
  const args = ['--headless', '--disable-gpu', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run',
                '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({executablePath, args});
}

// Serves `pageDir` and runs `body(browser, url)` in a browser, closing both after it; a failure
// is printed and ends the process with status 1.
function withBrowser(pageDir, body) {
  const {serve} = require('./serve.js');
  (async () => {
    const server = await serve(pageDir);
    const browser = await launch();
    try {
      await body(browser, server.url);
    } finally {
      await browser.close();
      await server.close();
    }
  })().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

// How often the program has waited for input, and waiting until it waits again after that.
const inputWaits = (page) => page.evaluate(() => Module.velt.inputWaits);
async function inputWaitAfter(page, count, timeout = 60000) {
  await page.waitForFunction((n) => Module.velt.waitingForInput && Module.velt.inputWaits > n,
                             count, {timeout});
}
// One step of the player: `act` types or clicks, then the program has done with it.
async function step(page, act) {
  const before = await inputWaits(page);
  await act();
  await inputWaitAfter(page, before);
}

module.exports = {launch, findChromium, withBrowser, inputWaits, inputWaitAfter, step};
