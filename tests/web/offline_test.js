// SPDX-License-Identifier: MIT
// The page as an app: after one visit it starts and plays with the browser offline, a browser can
// install it, and it asks for nothing but its own files. A new build on the server is taken up
// whole on the visit after the one that found it, and a server whose files are not all of one
// build (an upload half done) never gets a page of mixed files: the build it had goes on.
//
//   node offline_test.js PAGE_DIR VELT_BINARY ASSETS_DIR SOURCE_DIR
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {serve} = require('./serve.js');
const {launch, step, clickSquare} = require('./browser.js');
const reader = require('./canvas_reader.js');

const [pageDir, , , sourceDir] = process.argv.slice(2);
const kPageFiles = ['index.html', 'a11y.js', 'velt-still.js', 'velt-still.wasm', 'velt.js',
                    'velt.wasm', 'VELT.COL', 'VELT.SCR', 'manifest.webmanifest', 'icon-192.png',
                    'icon-512.png', 'icon-maskable.png'];

let browser, scratch;
test.before(async () => {
  browser = await launch();
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'velt-offline-'));
});
test.after(async () => {
  if (browser) await browser.close();
  if (scratch) fs.rmSync(scratch, {recursive: true, force: true});
});

// A copy of the page in a folder of its own, served, to be changed as a new build would.
async function servedCopy(name) {
  const dir = path.join(scratch, name);
  fs.mkdirSync(dir);
  for (const file of fs.readdirSync(pageDir)) fs.copyFileSync(path.join(pageDir, file), path.join(dir, file));
  return {dir, server: await serve(dir)};
}
// The service worker for the files now in `dir`, as the build writes it.
function writeWorker(dir) {
  execFileSync('cmake', [`-DPAGE=${dir}`, `-DTEMPLATE=${sourceDir}/platform/web/sw.js.in`,
                         `-DFILES=${kPageFiles.join(',')}`, '-P',
                         `${sourceDir}/platform/web/write_worker.cmake`]);
}
// A page whose worker is active, and so keeps the build's files.
async function visit(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  await page.evaluate(() => navigator.serviceWorker.ready);
  return page;
}

test('after one visit the page starts and plays offline, and can be installed', async () => {
  const {server} = await servedCopy('offline');
  const context = await browser.newContext({viewport: {width: 960, height: 720}});
  const asked = [];
  context.on('request', (request) => asked.push(request.url()));
  const page = await visit(context, server.url);

  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  // The tests' browser windows are private ones, which never offer an install: that is all that
  // may stand in the way.
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'),
                   []);

  await context.setOffline(true);
  for (const query of ['', '?speed=2&mouse=0']) {
    await page.goto(server.url + query);
    await page.waitForFunction(() => window.velt && window.velt.state === 'still');
    const board = (await reader.read(page)).board;
    assert.equal(reader.count(board, 'Y') + reader.count(board, 'R'), 4, `the still picture ${query}`);
  }
  await page.goto(server.url);
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  await step(page, () => page.keyboard.press('Space'));
  await step(page, () => page.keyboard.press('h'));
  const seen = await reader.read(page);
  await clickSquare(page, ...reader.legalMoves(seen.board)[0]);
  assert.equal((await reader.read(page)).move, seen.move + 1, 'a disc placed offline');
  // Screen reader mode, never turned on online, comes from the worker's copy of its script.
  await page.click('#a11y-toggle');
  await page.waitForFunction(() => document.getElementById('a11y') &&
                             !document.getElementById('a11y').hidden);
  assert.equal(await page.locator('#notice').isVisible(), false);

  // A link's game needs no server: it replays offline. A recording on the server cannot be had
  // offline, and the page says so.
  const recording = fs.readFileSync(path.join(__dirname, 'recordings', 'window_keyboard.txt'));
  const link = await page.evaluate((bytes) => window.velt.linkFor(new Uint8Array(bytes)),
                                   Array.from(recording));
  await page.goto('about:blank');
  await page.goto(link);
  await page.waitForFunction(() => /^A replay/.test(document.getElementById('message').textContent));
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.velt.state === 'replaying');

  await page.goto(server.url + '?replay=game.txt');
  await page.waitForFunction(() => !document.getElementById('notice').hidden);
  assert.match(await page.locator('#notice').innerText(), /game\.txt cannot be fetched/);

  for (const url of asked) assert.ok(url.startsWith(server.url), `asked for ${url}`);
  await context.close();
  await server.close();
});

test('the GIF encoder is kept once it is first asked for, not on a first visit', async () => {
  const {server} = await servedCopy('gif');
  const context = await browser.newContext({viewport: {width: 960, height: 720}});
  const page = await visit(context, server.url);
  assert.ok(!server.requests.includes('/gif.js'), 'a first visit fetched gif.js');
  const script = [...fs.readFileSync(path.join(__dirname, 'recordings', 'window_keyboard.txt'))];
  const gif = () => page.evaluate((bytes) => window.velt.gifOf({bytes: new Uint8Array(bytes)})
    .then((made) => `${made.length} bytes`, (error) => error.message), script);

  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  assert.equal(await gif(), 'the GIF encoder could not be loaded from this server (the page is ' +
                            'offline, and keeps the encoder for offline use once a GIF has been ' +
                            'made)');
  await context.setOffline(false);
  assert.match(await gif(), /^\d+ bytes$/, 'a GIF online');
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  assert.match(await gif(), /^\d+ bytes$/, 'a GIF offline, once one was made');
  await context.close();
  await server.close();
});

// Polls an asynchronous condition in the page until it holds.
async function until(page, condition, timeout = 30000) {
  const end = Date.now() + timeout;
  while (!(await page.evaluate(condition))) {
    if (Date.now() > end) throw new Error(`not so after ${timeout} ms: ${condition}`);
    await page.waitForTimeout(200);
  }
}

const marked = async (page) => page.evaluate(() => document.documentElement.dataset.build || null);
function newBuild(dir, mark) {
  const index = path.join(dir, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<html lang="en"',
                                                                 `<html lang="en" data-build="${mark}"`));
}

test('a new build is taken up whole on the next visit; a half-uploaded one never', async () => {
  const {dir, server} = await servedCopy('update');
  const context = await browser.newContext({viewport: {width: 960, height: 720}});
  let page = await visit(context, server.url);
  assert.equal(await marked(page), null);

  // Build B on the server: the visit that finds it still shows A, and B takes over once that
  // page, the only one open, has all its files.
  newBuild(dir, 'B');
  writeWorker(dir);
  await page.reload();
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  assert.equal(await marked(page), null, 'the visit that finds the new build plays the old one');
  await until(page, async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const kept = await caches.keys();
    const served = await fetch('sw.js', {cache: 'no-store'}).then((r) => r.text());
    return registration.active && registration.active.state === 'activated' && kept.length === 1 &&
           new RegExp(`['"]${kept[0].split(' ').pop()}['"]`).test(served);
  });
  await page.reload();
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  assert.equal(await marked(page), 'B');

  // Build C's worker, but the server still holds B's velt.wasm: C is refused, and B plays on,
  // offline too, with B's files only.
  const wasm = path.join(dir, 'velt.wasm');
  const bWasm = fs.readFileSync(wasm);
  fs.writeFileSync(wasm, Buffer.concat([bWasm, Buffer.from([0])]));
  writeWorker(dir);
  fs.writeFileSync(wasm, bWasm);
  const end = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const found = new Promise((resolve) => {
      registration.addEventListener('updatefound', () => resolve(registration.installing));
    });
    await registration.update();
    const worker = await found;
    return new Promise((resolve) => {
      const seen = () => { if (/redundant|activated/.test(worker.state)) resolve(worker.state); };
      worker.addEventListener('statechange', seen);
      seen();
    });
  });
  assert.equal(end, 'redundant', 'the worker of a half-uploaded build is refused');
  await context.setOffline(true);
  await page.close();
  page = await visit(context, server.url);
  assert.equal(await marked(page), 'B', 'the build kept is still B');
  assert.equal((await page.evaluate(() => caches.keys())).length, 1, 'no cache of a half build');
  await context.close();
  await server.close();
});
