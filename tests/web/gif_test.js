// SPDX-License-Identifier: MIT
// The page's "Save as GIF": the page's GIF of a recording is the command line's, frame by frame
// (the same rectangles, delays and pixels, read back by omggif's reader), at any scale and speed;
// the button beside Save and Share at a game's end saves the game just watched with a bar while
// it is made; and the encoder is fetched only when a GIF is asked for.
//
//   node gif_test.js PAGE_DIR VELT_BINARY ASSETS_DIR SOURCE_DIR
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {GifReader} = require('omggif');
const {servedPage} = require('./browser.js');

const [pageDir, veltBinary, assetsDir] = process.argv.slice(2);
const kWaitMs = 120000;
const recordings = path.join(__dirname, 'recordings');

const site = servedPage(pageDir);
let scratch;
test.before(() => { scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'velt-gif-')); });
test.after(() => { if (scratch) fs.rmSync(scratch, {recursive: true, force: true}); });

async function open(address = '') {
  const context = await site.browser.newContext({viewport: {width: 960, height: 720},
                                            acceptDownloads: true});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const fetched = [];
  page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
  await page.goto(site.server.url + address);
  await page.waitForFunction(() => window.velt && window.velt.state !== 'loading');
  page.errors = errors;
  page.fetched = fetched;
  page.done = () => context.close();
  return page;
}

// What `velt --headless --script FILE --gif OUT.gif` writes, with `options`.
function nativeGif(file, options) {
  const out = path.join(scratch, 'native.gif');
  execFileSync(veltBinary, ['--headless', '--script', file, '--data', assetsDir, '--trace',
                            '/dev/null', '--gif', out, ...options]);
  return fs.readFileSync(out);
}

// Every frame as a viewer shows it: where it draws, how long it lasts, and the whole picture
// after it.
function frames(bytes) {
  const reader = new GifReader(new Uint8Array(bytes));
  const picture = new Uint8Array(reader.width * reader.height * 4);
  const out = [];
  for (let i = 0; i < reader.numFrames(); ++i) {
    const {x, y, width, height, delay, disposal} = reader.frameInfo(i);
    reader.decodeAndBlitFrameRGBA(i, picture);
    out.push({x, y, width, height, delay, disposal, picture: Buffer.from(picture)});
  }
  return {width: reader.width, height: reader.height, loops: reader.loopCount(), frames: out};
}

function assertSameFrames(page, native, what) {
  assert.equal(page.width, native.width, what);
  assert.equal(page.height, native.height, what);
  assert.equal(page.loops, native.loops, what);
  assert.equal(page.frames.length, native.frames.length, `${what}: the count of frames`);
  for (let i = 0; i < native.frames.length; ++i) {
    const {picture: a, ...pageFrame} = page.frames[i];
    const {picture: b, ...nativeFrame} = native.frames[i];
    assert.deepEqual(pageFrame, nativeFrame, `${what}: frame ${i}`);
    assert.ok(a.equals(b), `${what}: frame ${i}'s pixels`);
  }
}

test('the page\'s GIF of a recording is the command line\'s, frame by frame', async () => {
  const page = await open();
  const recording = path.join(recordings, 'window_mouse.txt');
  const bytes = [...fs.readFileSync(recording)];
  for (const [options, args] of [[{}, []],
                                 [{scale: 2, speed: 3, loop: false},
                                  ['--gif-scale', '2', '--gif-speed', '3', '--gif-once']]]) {
    const made = await page.evaluate(async ({bytes, options}) => {
      return [...await window.velt.gifOf({bytes: new Uint8Array(bytes), ...options})];
    }, {bytes, options});
    const native = frames(nativeGif(recording, args));
    assert.ok(native.frames.length > 50, `${native.frames.length} frames`);
    assertSameFrames(frames(made), native, JSON.stringify(options));
  }
  assert.deepEqual(page.errors, []);
  await page.done();
});

test('Save as GIF beside Save and Share saves the game just watched, with a bar while it is ' +
     'made, and its encoder is fetched only then', async () => {
  const recording = path.join(recordings, 'window_mouse.txt');
  site.server.files.set('/window_mouse.txt', fs.readFileSync(recording));
  const page = await open('?replay=window_mouse.txt&speed=16');
  // The page is ready to play before the recording it fetches is ready to watch.
  await page.waitForFunction(() => window.velt.replayReady > 0);
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.velt.state === 'ended', null, {timeout: kWaitMs});
  assert.equal(await page.locator('#ended-gif').isVisible(), true, 'the end offers a GIF');
  assert.ok(!page.fetched.includes('/gif.js'), 'the encoder is not fetched before it is asked for');
  // The bar shows while the GIF is made.
  await page.evaluate(() => {
    window.barShown = false;
    new MutationObserver(() => {
      if (!document.getElementById('gif-progress').hidden) window.barShown = true;
    }).observe(document.getElementById('gif-progress'), {attributes: true});
  });
  const [download] = await Promise.all([page.waitForEvent('download', {timeout: kWaitMs}),
                                        page.click('#ended-gif')]);
  assert.match(download.suggestedFilename(), /^window_mouse\.gif$/);
  const saved = fs.readFileSync(await download.path());
  assert.equal(await page.evaluate(() => window.barShown), true, 'the bar was shown');
  assert.equal(await page.locator('#gif-progress').isVisible(), false, 'and is gone once done');
  assert.ok(page.fetched.includes('/gif.js'));
  assertSameFrames(frames(saved), frames(nativeGif(recording, [])), 'the saved GIF');
  assert.deepEqual(page.errors, []);
  await page.done();
});
