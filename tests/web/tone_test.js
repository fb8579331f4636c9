// SPDX-License-Identifier: MIT
// The page's tones against the game's: from the first key through the start-up, a rest of the
// audio context at the heads-or-tails prompt and the coin toss after it, every tone the game
// sounds (as `velt --headless` gives them for the page's own recording) is played, whole, in
// order, none over the one before; and a browser that never lets the context run again only
// loses the tones, not the game. In Chromium only: headless Firefox plays no sound.
//
//   node tone_test.js PAGE_DIR VELT_BINARY ASSETS_DIR
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {test, servedPage, inputWaits, inputWaitAfter} = require('./browser.js');

const [pageDir, veltBinary, assetsDir] = process.argv.slice(2);
const kWaitMs = 60000;
const kMsPerTick = 65536 / 1193182 * 1000;

const site = servedPage(pageDir);

// The page started with a key and at the heads-or-tails prompt, each tone it places noted, and
// each buffer it starts: when on the audio clock, and from how far into it.
async function atPrompt() {
  const page = await site.browser.newPage({viewport: {width: 960, height: 720}});
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.addInitScript(() => {
    window.starts = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function(when = 0, offset = 0, ...rest) {
      window.starts.push({when, offset});
      return start.call(this, when, offset, ...rest);
    };
  });
  await page.goto(site.server.url);
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  await page.evaluate(() => {
    window.tones = [];
    Module.onTone = (hostMs, when, lengthMs, hz) => window.tones.push({hostMs, when, lengthMs, hz});
  });
  const waits = await inputWaits(page);
  await page.keyboard.press('Space');
  await inputWaitAfter(page, waits, kWaitMs);
  page.errors = errors;
  return page;
}

// Heads called once the context has rested after the start-up's last tone, and the toss played
// to the next wait for input.
async function tossAfterRest(page) {
  await page.waitForFunction(() => Module.velt.audio.state === 'suspended', null,
                             {timeout: kWaitMs});
  const waits = await inputWaits(page);
  await page.keyboard.press('h');
  await inputWaitAfter(page, waits, kWaitMs);
}

// The tones of the native run of what the page recorded: [hz, ms].
function nativeTones(page, recording) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velt-tones-'));
  try {
    const file = path.join(dir, 'recording.txt');
    fs.writeFileSync(file, recording);
    const trace = execFileSync(veltBinary, ['--headless', '--script', file, '--data', assetsDir],
                               {maxBuffer: 1 << 26}).toString();
    return [...trace.matchAll(/^\d+ tone (\d+) ([0-9.]+)$/gm)].map(
        ([, hz, ticks]) => [Number(hz), Number(ticks) * kMsPerTick]);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

test('every tone of the start-up and of the coin toss after a rest is played whole, in order, ' +
     'none over the one before', async () => {
  const page = await atPrompt();
  await tossAfterRest(page);
  // The context woke for the toss and placed all it held.
  assert.equal(await page.evaluate(() => Module.velt.audio.state), 'running');
  assert.equal(await page.evaluate(() => Module.velt.held.size), 0, 'nothing left waiting');
  const tones = await page.evaluate(() => window.tones);
  const recording = Buffer.from(await page.evaluate(() => Array.from(window.velt.recording())));
  const expected = nativeTones(page, recording);
  assert.ok(expected.length > 20, `${expected.length} tones`);
  assert.deepEqual(tones.map((t) => t.hz), expected.map(([hz]) => hz), 'the same tones in order');
  tones.forEach((tone, i) => {
    assert.ok(Math.abs(tone.lengthMs - expected[i][1]) < 0.01, `tone ${i}: ${tone.lengthMs} ms`);
    if (i === 0) return;
    const before = tones[i - 1];
    assert.ok(tone.when >= before.when + before.lengthMs / 1000 - 1e-4,
              `tone ${i} at ${tone.when} s, the one before at ${before.when} s`);
  });
  // Each tone is a buffer started where the page says it placed it (its fade another); none
  // lost its beginning, wherever the program's wake-ups and the context's wake fell.
  const starts = await page.evaluate(() => window.starts);
  tones.forEach((tone, i) => {
    assert.ok(starts.some((s) => Math.abs(s.when - tone.when) < 1e-6),
              `tone ${i} at ${tone.when} s was never started there`);
  });
  assert.deepEqual(starts.filter((s) => s.offset !== 0), [], 'no buffer started cut');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a context the browser never lets run again loses the tones, not the game', async () => {
  const page = await atPrompt();
  await page.evaluate(() => {
    Module.velt.audio.resume = () => new Promise(() => {});
  });
  await tossAfterRest(page);
  // The toss went on to the board, and what it would have played did not pile up.
  assert.equal(await page.evaluate(() => Module.velt.audio.state), 'suspended');
  assert.equal(await page.evaluate(() => Module.velt.held.size), 0);
  assert.equal(await page.evaluate(() => Module.velt.sources.size), 0);
  assert.deepEqual(page.errors, []);
  await page.close();
});
