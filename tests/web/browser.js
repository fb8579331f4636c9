// SPDX-License-Identifier: MIT
// The browser the tests drive: headless Chromium from the system through playwright-core; with
// VELT_BROWSER=firefox, Firefox ESR from the system through puppeteer-core over WebDriver BiDi;
// with VELT_BROWSER=webkit, WebKitGTK's MiniBrowser through its WebKitWebDriver (webkit.js).
// Either way a test sees Playwright's calls (the few it uses: the others' are translated), so
// one test runs in all three.
//
// Firefox and WebKit run only the tests given `everyBrowser: true` in their options (and a test
// whose subtests run there says it too), to keep the other engines' runs short; the rest show
// there as skipped. A test file takes `test` from here for that; run.sh runs there the files that
// have such tests. Headless Firefox keeps the page's AudioContext suspended, so no tone is heard
// there: what the page sounds is Chromium's to test, and WebKit's context is only seen to run.
'use strict';
const {execFileSync} = require('child_process');
const nodeTest = require('node:test');

const engine = process.env.VELT_BROWSER || 'chromium';
if (!['chromium', 'firefox', 'webkit'].includes(engine)) {
  throw new Error(`VELT_BROWSER=${engine}: the tests run in chromium, firefox or webkit`);
}

function findOnPath(names) {
  for (const name of names) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) {
      // not this one
    }
  }
  return null;
}

const findChromium = () => findOnPath(['chromium', 'chromium-browser', 'google-chrome']);
const findFirefox = () => findOnPath(['firefox-esr', 'firefox']);

async function launchChromium() {
  const {chromium} = require('playwright-core');
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no Chromium on PATH');
  const args = ['--headless', '--disable-gpu', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run',
                '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({executablePath, args});
}

// Playwright's names of keys that WebDriver BiDi names otherwise.
function bidiKey(key) {
  if (key === 'Space') return ' ';
  const letter = key.match(/^Key([A-Z])$/) || key.match(/^Digit([0-9])$/);
  return letter ? letter[1].toLowerCase() : key;
}

// A puppeteer page behind Playwright's calls: arguments in Playwright's order, its key names
// and `Modifier+Key` chords, its locators. Only the calls below are there; a test that makes
// another fails on it in Firefox, rather than doing something else.
function firefoxPage(page) {
  const keyboard = {
    async press(chord) {
      const keys = chord.split('+').map(bidiKey);
      const key = keys.pop();
      for (const modifier of keys) await page.keyboard.down(modifier);
      await page.keyboard.press(key);
      for (const modifier of keys.reverse()) await page.keyboard.up(modifier);
    },
    down: (key) => page.keyboard.down(bidiKey(key)),
    up: (key) => page.keyboard.up(bidiKey(key)),
  };
  const element = async (selector) => page.waitForSelector(selector);
  return {
    goto: (url) => page.goto(url),
    close: () => page.close(),
    title: () => page.title(),
    on: (event, handler) => page.on(event, handler),
    evaluate: (fn, ...arg) => page.evaluate(fn, ...arg),
    waitForFunction: (fn, arg, {timeout} = {}) => page.waitForFunction(fn, {timeout}, arg),
    waitForTimeout: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
    addInitScript: (fn) => page.evaluateOnNewDocument(fn),
    screenshot: (options) => page.screenshot(options),
    click: async (selector) => (await element(selector)).click(),
    keyboard,
    mouse: page.mouse,
    locator: (selector) => ({
      innerText: async () => (await element(selector)).evaluate((e) => e.innerText),
      inputValue: async () => (await element(selector)).evaluate((e) => e.value),
      boundingBox: async () => (await element(selector)).boundingBox(),
      isVisible: async () => ((await page.$(selector)) || {isVisible: () => false}).isVisible(),
      click: async () => (await element(selector)).click(),
    }),
  };
}

async function launchFirefox() {
  const puppeteer = require('puppeteer-core');
  const executablePath = findFirefox();
  if (!executablePath) throw new Error('no Firefox on PATH (Debian\'s firefox-esr)');
  const browser = await puppeteer.launch({browser: 'firefox', executablePath, headless: true});
  const newPage = async (context, {viewport, ...rest} = {}) => {
    if (Object.keys(rest).length) {
      throw new Error(`the Firefox test cannot open a page with ${Object.keys(rest)}`);
    }
    const page = await context.newPage();
    if (viewport) await page.setViewport(viewport);
    return firefoxPage(page);
  };
  return {
    newPage: (options) => newPage(browser, options),
    newContext: async (options) => {
      const context = await browser.createBrowserContext();
      return {newPage: () => newPage(context, options), close: () => context.close()};
    },
    close: () => browser.close(),
  };
}

// The browser of VELT_BROWSER, or another by name.
const launchEngine = (name) => (name === 'firefox' ? launchFirefox()
                                : name === 'webkit' ? require('./webkit.js').launchWebKit()
                                                    : launchChromium());
const launch = () => launchEngine(engine);

// node:test's `test`, which in Firefox and WebKit skips every test, and every subtest of a test
// it runs, that does not say `everyBrowser: true`.
function browserTest(run) {
  if (engine === 'chromium') return run;
  const wrapped = (name, options, fn) => {
    if (typeof options === 'function') [options, fn] = [{}, options];
    if (!options || !options.everyBrowser) {
      return run(name, {...options, skip: `${engine} runs only the tests for every browser`}, fn);
    }
    const inner = (t) => new Proxy(t, {
      get: (target, key) => {
        if (key === 'test') return browserTest(target.test.bind(target));
        const value = target[key];
        return typeof value === 'function' ? value.bind(target) : value;
      },
    });
    return run(name, options, fn && ((t, ...rest) => fn(inner(t), ...rest)));
  };
  return Object.assign(wrapped, run);
}
const test = browserTest(nodeTest);

// A test file's page and browser: `pageDir` is served and a browser started before the file's
// tests, and both are closed after them; the object returned holds them (`server`, `browser`)
// while the tests run.
function servedPage(pageDir) {
  const {serve} = require('./serve.js');
  const site = {server: null, browser: null};
  nodeTest.before(async () => {
    site.server = await serve(pageDir);
    site.browser = await launch();
  });
  nodeTest.after(async () => {
    if (site.browser) await site.browser.close();
    if (site.server) await site.server.close();
  });
  return site;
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

// A disc placed by a click of the mouse on the picture's square (c, r) (as the canvas reader
// counts them), the program done with each step of it.
async function clickSquare(page, c, r) {
  const reader = require('./canvas_reader.js');
  const [x, y] = reader.squareCentre(await reader.layout(page), c, r);
  await step(page, () => page.mouse.move(x, y));
  await step(page, () => page.mouse.down());
  await page.mouse.up();
}

// Screen reader mode's script is fetched once the mode is on: with the mode on, waiting until
// its panel is there.
const modeArrived = (page) => page.waitForFunction(() => document.getElementById('a11y') ||
    document.getElementById('a11y-toggle').getAttribute('aria-pressed') !== 'true');

module.exports = {engine, test, launch, launchEngine, servedPage, findChromium, findFirefox, withBrowser,
                  inputWaits, inputWaitAfter, step, clickSquare, modeArrived};
