// SPDX-License-Identifier: MIT
// The page's first frame comes from the still picture's own small module (velt-still.js and
// velt-still.wasm) before the program has loaded; once the program is ready it draws its own
// still over it, pixel for pixel the same. A still module that cannot run, or data files other
// than those it was taken from, leave the first frame to the program, and the page plays as ever;
// a data file that cannot be fetched is named.
//
//   node still_test.js PAGE_DIR VELT_BINARY ASSETS_DIR
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {engine, test, servedPage} = require('./browser.js');
const reader = require('./canvas_reader.js');

const [pageDir] = process.argv.slice(2);
const site = servedPage(pageDir);

// The program's velt.wasm held back by the server until the test lets it go: `asked` settles
// once the page has asked for it, which it does only once the still module is done and velt.js
// has run. (A fetch keeps no page from its load event, as a held script would.)
function holdProgram() {
  const program = fs.readFileSync(path.join(pageDir, 'velt.wasm'));
  const held = {};
  const letGo = new Promise((resolve) => { held.letGo = resolve; });
  held.asked = new Promise((resolve) => {
    site.server.files.set('/velt.wasm', (request, response) => {
      resolve();
      letGo.then(() => {
        response.writeHead(200, {'Content-Type': 'application/wasm', 'Cache-Control': 'no-store'});
        response.end(program);
      });
    });
  });
  return held;
}

// A page opened in a browser context of its own (with no service worker of an earlier page to
// answer for the server); `loaded` settles with its load event, which Firefox holds back while a
// fetch of the page's is unanswered.
async function open(options) {
  const context = await site.browser.newContext(options);
  const page = await context.newPage();
  page.loaded = page.goto(site.server.url);
  page.done = () => context.close();
  return page;
}
const ready = (page) => page.waitForFunction(() => window.velt && window.velt.state !== 'loading',
                                             null, {timeout: 60000});

// The harness sets a device pixel ratio of 2 in Chromium and Firefox; WebKit's driver cannot.
const sizes = [{viewport: {width: 960, height: 720}}];
if (engine === 'chromium') sizes.push({viewport: {width: 700, height: 500}, deviceScaleFactor: 2});
if (engine === 'firefox') sizes.push({viewport: {width: 700, height: 500, deviceScaleFactor: 2}});

test('the still module\'s first frame is the program\'s own still, pixel for pixel',
     {everyBrowser: true}, async () => {
  for (const size of sizes) {
    const held = holdProgram();
    const page = await open(size);
    await held.asked;
    const before = await page.evaluate(() => ({
      state: window.velt.state,
      firstFrame: window.velt.firstFrame,
      programRan: Boolean(window.Module && window.Module.calledRun),
      ratio: window.devicePixelRatio,
    }));
    assert.deepEqual({...before, firstFrame: before.firstFrame > 0},
                     {state: 'loading', firstFrame: true, programRan: false,
                      ratio: size.deviceScaleFactor || size.viewport.deviceScaleFactor || 1},
                     JSON.stringify(size));
    const still = await reader.digest(page);
    assert.equal(still.width, Math.round(size.viewport.width * before.ratio));
    held.letGo();
    await page.loaded;
    await ready(page);
    site.server.files.delete('/velt.wasm');
    assert.equal(await page.evaluate(() => window.velt.state), 'still');
    assert.deepEqual(await reader.digest(page), still, JSON.stringify(size));
    assert.equal(await page.evaluate(() => window.velt.firstFrame), before.firstFrame,
                 'the first frame is the still module\'s');
    assert.ok(await page.evaluate(() => window.velt.readyAt > window.velt.firstFrame));
    await page.done();
  }
});

// The page's VELT.SCR with its first pixel in another colour.
function otherPicture() {
  const picture = fs.readFileSync(path.join(pageDir, 'VELT.SCR'));
  picture[7] ^= 1;
  return picture;
}

test('a still module that cannot run leaves the first frame to the program, and the page plays',
     {everyBrowser: true}, async () => {
  const notFound = (request, response) => response.writeHead(404).end();
  const script = (text) => (request, response) => {
    response.writeHead(200, {'Content-Type': 'text/javascript', 'Cache-Control': 'no-store'});
    response.end(text);
  };
  const cases = [
    ['a velt-still.wasm that is no program', '/velt-still.wasm', Buffer.from('no program here')],
    ['no velt-still.js on the server', '/velt-still.js', notFound],
    ['a velt-still.js that throws', '/velt-still.js', script('throw new Error("no still");')],
    ['a velt-still.js that starts no module', '/velt-still.js', script('var VeltStill;')],
    // Sound, but not the picture the still was taken from: the program shows what it holds.
    ['a VELT.SCR other than the still\'s', '/VELT.SCR', otherPicture()],
  ];
  for (const [name, file, answer] of cases) {
    site.server.files.set(file, answer);
    const page = await open({viewport: {width: 960, height: 720}});
    await page.loaded;
    await ready(page);
    site.server.files.delete(file);
    assert.equal(await page.evaluate(() => window.velt.state), 'still', name);
    assert.equal(await page.locator('#message').innerText(), 'click or press a key to start', name);
    assert.ok(await page.evaluate(() => window.velt.firstFrame > 0), name);
    const board = (await reader.read(page)).board;
    assert.equal(reader.count(board, 'Y') + reader.count(board, 'R'), 4, `${name}: the discs`);
    await page.keyboard.press('Space');
    assert.equal(await page.evaluate(() => window.velt.state), 'playing', name);
    await page.done();
  }
});

test('a data file the server cannot give, or gives damaged: the page says so', {everyBrowser: true},
     async () => {
  const notFound = (request, response) => response.writeHead(404).end();
  const damaged = 'Velt cannot start: its data files VELT.COL and VELT.SCR in this page\'s ' +
                  'folder cannot be read.';
  const cases = [
    ['VELT.COL', notFound, 'Velt cannot start: VELT.COL (the server answered 404) could not be ' +
                           'loaded from this server. Load it again'],
    ['VELT.SCR', notFound, 'Velt cannot start: VELT.SCR (the server answered 404) could not be ' +
                           'loaded from this server. Load it again'],
    // A server that answers every address with its own page, say.
    ['VELT.SCR', Buffer.from('<!doctype html><p>Not here'), damaged],
  ];
  for (const [name, answer, words] of cases) {
    site.server.files.set(`/${name}`, answer);
    const page = await open({viewport: {width: 960, height: 720}});
    await page.loaded;
    await ready(page);
    site.server.files.delete(`/${name}`);
    assert.equal(await page.evaluate(() => window.velt.state), 'failed', name);
    assert.equal(await page.locator('#message').innerText(), words, name);
    await page.done();
  }
});
