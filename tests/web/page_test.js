// SPDX-License-Identifier: MIT
// The web page in a real browser: headless Chromium opens it from a server on the loopback
// address, a player starts it, calls heads and plays by mouse and by keyboard, reading the board
// and the panel off the canvas; and the page's script runner gives the same trace as the native
// `velt --headless` for the same scripts. Firefox (VELT_BROWSER=firefox) runs the tests for
// every browser: the same trace, and a short game by keyboard (silent: headless Firefox plays
// no sound).
//
//   node page_test.js PAGE_DIR VELT_BINARY ASSETS_DIR
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');
const {engine, test, servedPage, inputWaits, inputWaitAfter, step} = require('./browser.js');
const reader = require('./canvas_reader.js');

const [pageDir, veltBinary, assetsDir] = process.argv.slice(2);
const kMovesPerGame = 10;  // real time: enough to see both ways of playing, without a long test
const kWaitMs = 60000;

const site = servedPage(pageDir);

async function open(query = '') {
  const page = await site.browser.newPage({viewport: {width: 960, height: 720}});
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(site.server.url + query);
  await page.waitForFunction(() => window.velt && window.velt.state !== 'loading');
  page.errors = errors;
  return page;
}

async function startGame(page, how) {
  const waits = await inputWaits(page);
  await how();
  assert.equal(await page.evaluate(() => window.velt.state), 'playing');
  await inputWaitAfter(page, waits);
  assert.equal((await reader.read(page)).bar, '<H>EADS OR <T>AILS?');
  await step(page, () => page.keyboard.press('h'));
}

// Plays legal moves until the end or enough moves; checks the panel against the board at every
// turn.
async function playMoves(page, place) {
  let moves = 0;
  for (;;) {
    const seen = await reader.read(page);
    assert.equal(seen.you, reader.count(seen.board, 'Y'), 'panel YOU against the board');
    assert.equal(seen.com, reader.count(seen.board, 'R'), 'panel COM against the board');
    const legal = reader.legalMoves(seen.board);
    if (legal.length === 0 || moves === kMovesPerGame) return {moves, over: legal.length === 0};
    const [c, r] = legal[0];
    await place(c, r);
    ++moves;
    const after = await reader.read(page);
    assert.notDeepEqual(after.board, seen.board, `a move on square (${c}, ${r})`);
    if (after.move !== null && seen.move !== null) assert.equal(after.move, seen.move + 1);
  }
}

async function leave(page, over) {
  if (over) {
    await step(page, () => page.keyboard.press('n'));
  } else {
    await step(page, () => page.keyboard.press('q'));
    await step(page, () => page.keyboard.press('y'));
  }
  assert.equal(await page.evaluate(() => window.velt.state), 'playing');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.velt.state === 'ended', null, {timeout: kWaitMs});
  assert.match(await page.locator('#ended').innerText(), /The game has ended/);
}

test('the page opens on a still picture and asks for nothing but its own files', async () => {
  const page = await open();
  assert.equal(await page.evaluate(() => window.velt.state), 'still');
  assert.equal(await page.locator('#message').innerText(), 'click or press a key to start');
  assert.ok((await page.evaluate(() => window.velt.firstFrame)) > 0);
  const board = (await reader.read(page)).board;
  assert.equal(reader.count(board, 'Y') + reader.count(board, 'R'), 4, 'the picture\'s discs');
  // Its own files: the page, its still picture's module, its data files and its program, and
  // what keeps them for offline visits (the worker, fetching the manifest and the icons with the
  // rest).
  for (const asked of site.server.requests) {
    assert.match(asked, /^\/(|index\.html|a11y\.js|gif\.js|velt-still\.js|velt-still\.wasm|VELT\.COL|VELT\.SCR|velt\.js|velt\.wasm|sw\.js|manifest\.webmanifest|icon-[a-z0-9]+\.png)$/);
  }
  // The still is the game's own first frame, the board as a game begins (not the picture as
  // painted, with its end banner): starting the game shows the same pixels for two seconds.
  const still = await reader.digest(page);
  await page.keyboard.press('Space');
  assert.equal(await page.evaluate(() => window.velt.state), 'playing');
  assert.deepEqual(await reader.digest(page), still);
  await page.close();
});

async function mouseGame() {
  const page = await open();
  const box = await page.locator('#screen').boundingBox();
  await startGame(page, () => page.mouse.click(box.width / 2, box.height / 2));
  const layout = await reader.layout(page);
  const result = await playMoves(page, async (c, r) => {
    const [x, y] = reader.squareCentre(layout, c, r);
    await step(page, () => page.mouse.move(x, y));
    await step(page, () => page.mouse.down());
    await page.mouse.up();
  });
  assert.ok(result.moves > 0);
  await leave(page, result.over);
  assert.deepEqual(page.errors, []);
  await page.close();
}

async function keyboardGame() {
  const page = await open('?mouse=0');
  await startGame(page, () => page.keyboard.press('Space'));
  const result = await playMoves(page, async (c, r) => {
    // The box starts every turn on the top-left square.
    for (let i = 2; i < c; ++i) await step(page, () => page.keyboard.press('ArrowRight'));
    for (let i = 2; i < r; ++i) await step(page, () => page.keyboard.press('ArrowDown'));
    await step(page, () => page.keyboard.press('Space'));
  });
  assert.ok(result.moves > 0);
  await leave(page, result.over);
  assert.deepEqual(page.errors, []);
  await page.close();
}

async function hiddenPage() {
  const page = await open();
  const waits = await inputWaits(page);
  await page.keyboard.press('Space');
  await inputWaitAfter(page, waits);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
    window.dispatchEvent(new Event(h ? 'blur' : 'focus'));
  }, hidden);
  // Heads called, and the page hidden while the toss plays its tones.
  await page.keyboard.press('h');
  await page.waitForFunction(() => Module.velt.sources.size > 0, null, {timeout: kWaitMs});
  await setHidden(true);
  await page.waitForFunction(() => Module.velt.sources.size === 0, null, {timeout: kWaitMs});
  await page.waitForTimeout(1500);
  assert.equal(await page.evaluate(() => Module.velt.sources.size), 0, 'nothing sounds hidden');
  await setHidden(false);
  // The toss went on: the game comes to the board, not back to the prompt.
  await inputWaitAfter(page, waits + 1);
  assert.notEqual((await reader.read(page)).bar, '<H>EADS OR <T>AILS?');
  assert.ok((await reader.read(page)).you !== null, 'the panel shows the count');
  await page.close();
}

async function touchPage() {
  const context =
      await site.browser.newContext({viewport: {width: 800, height: 600}, hasTouch: true});
  const page = await context.newPage();
  await page.goto(site.server.url);
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  let waits = await inputWaits(page);
  await page.touchscreen.tap(400, 300);
  await inputWaitAfter(page, waits);
  assert.equal(await page.locator('#keys').isVisible(), true);
  await step(page, () => page.locator('#keys button[data-code=KeyH]').tap());
  const seen = await reader.read(page);
  const [c, r] = reader.legalMoves(seen.board)[0];
  const [x, y] = reader.squareCentre(await reader.layout(page), c, r);
  waits = await inputWaits(page);
  await page.touchscreen.tap(x, y);
  await inputWaitAfter(page, waits);
  const after = await reader.read(page);
  assert.equal(after.move, seen.move + 1, 'the tap placed a disc');
  await context.close();
}

// The pages play in real time, so they play side by side.
test('players', {concurrency: true, everyBrowser: true}, async (t) => {
  await Promise.all([
    t.test('with the mouse: a click starts it, clicks place discs', {everyBrowser: true},
           mouseGame),
    t.test('without the mouse: a key starts it, the cursor keys and space place discs',
           {everyBrowser: true}, keyboardGame),
    t.test('hiding the page silences it and keeps the keys typed meanwhile', hiddenPage),
    t.test('a touch screen plays with taps and the page\'s own keys', touchPage),
  ]);
});

test('the game\'s keys stay with the game; the browser keeps its own', async () => {
  const page = await open();
  await page.keyboard.press('Space');
  await page.evaluate(() => {
    window.prevented = [];
    window.addEventListener('keydown', (e) => window.prevented.push([e.code, e.defaultPrevented]));
  });
  for (const key of ['ArrowDown', 'Space', 'KeyH', 'NumpadAdd', 'Tab', 'F5', 'Control+KeyL']) {
    await page.keyboard.press(key === 'F5' ? 'F4' : key);
  }
  const prevented = Object.fromEntries(await page.evaluate(() => window.prevented));
  for (const code of ['ArrowDown', 'Space', 'KeyH', 'NumpadAdd', 'Tab']) {
    assert.equal(prevented[code], true, code);
  }
  assert.equal(prevented.F4, false);
  assert.equal(prevented.KeyL, false);
  // Alt+Enter is the page's full screen, both ways, and never reaches the game.
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.close();
});

test('a browser without WebAssembly is told so', async () => {
  const page = await site.browser.newPage();
  await page.addInitScript(() => { delete window.WebAssembly; });
  await page.goto(site.server.url);
  await page.waitForFunction(() => window.velt === undefined &&
                             !document.getElementById('message').textContent.startsWith('Loading'));
  assert.match(await page.locator('#message').innerText(), /needs WebAssembly/);
  await page.close();
});

test('a page opened as a file says why it cannot run', async () => {
  const page = await site.browser.newPage();
  await page.goto('file://' + path.resolve(pageDir, 'index.html'));
  await page.waitForFunction(() => window.velt === undefined &&
                             document.getElementById('message').textContent.includes('HTTP'));
  assert.match(await page.locator('#message').innerText(), /cannot run from a file/);
  await page.close();
});

test('the page\'s script runner gives the native trace, byte for byte', {everyBrowser: true},
     async () => {
  const page = await open();
  const dir = path.join(__dirname, 'scripts');
  for (const name of fs.readdirSync(dir).filter((f) => f.endsWith('.txt')).sort()) {
    const file = path.join(dir, name);
    const text = fs.readFileSync(file, 'utf8');
    const native = execFileSync(veltBinary, ['--headless', '--script', file, '--data', assetsDir])
                       .toString();
    const inPage = await page.evaluate((t) => window.velt.runScript(t), text);
    assert.ok(native.split('\n').length > 20, `${name} plays a while`);
    assert.equal(inPage, native, name);
  }
  // The command line's start time and mouse win over the script's own, in the page too.
  const file = path.join(dir, 'heads_then_quit.txt');
  const native = execFileSync(veltBinary, ['--headless', '--script', file, '--data', assetsDir,
                                           '--time', '07:30:15', '--no-mouse']).toString();
  const inPage = await page.evaluate((t) => window.velt.runScript(t, '07:30:15', false),
                                     fs.readFileSync(file, 'utf8'));
  assert.equal(inPage, native);
  assert.match(await page.evaluate(() => window.velt.runScript('key nosuchkey\n')), /^error: /);
  await page.close();
});

test('window recordings replay with their native trace, and the gesture that starts one starts ' +
     'the sound', {everyBrowser: true}, async () => {
  const dir = path.join(__dirname, 'recordings');
  for (const name of fs.readdirSync(dir).filter((f) => f.endsWith('.txt')).sort()) {
    const file = path.join(dir, name);
    site.server.files.set('/' + name, fs.readFileSync(file));
    const page = await open(`?replay=${name}&speed=16`);
    await page.waitForFunction(
        () => /^A replay/.test(document.getElementById('message').textContent));
    await page.keyboard.press('Space');
    // Headless Firefox keeps every AudioContext suspended.
    if (engine !== 'firefox') {
      await page.waitForFunction(() => Module.velt.audio.state === 'running', null,
                                 {timeout: kWaitMs});
    }
    await page.waitForFunction(() => window.velt.state === 'ended', null, {timeout: kWaitMs});
    const native = execFileSync(veltBinary, ['--headless', '--script', file, '--data', assetsDir])
                       .toString();
    assert.equal(await page.evaluate(() => window.velt.trace()), native, name);
    await page.close();
  }
});
