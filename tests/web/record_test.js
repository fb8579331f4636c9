// SPDX-License-Identifier: MIT
// The page keeps its games: a game played by hand is recorded as it goes, saved as a file that
// `velt --headless` plays to the page's own trace, and shared as a link that replays it in a fresh
// page; window recordings replay in the page, from its server, a file or a drop, with the native
// trace; Tab and ?speed= run the game's clock faster; the runner takes scripts as bytes up to the
// command line's limit and says what the command line says; and bad input gets a clear message.
//
//   node record_test.js PAGE_DIR VELT_BINARY ASSETS_DIR SOURCE_DIR
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const {execFileSync, spawn} = require('child_process');
const {serve} = require('./serve.js');
const {launch, inputWaits, inputWaitAfter, step} = require('./browser.js');
const reader = require('./canvas_reader.js');

const [pageDir, veltBinary, assetsDir, sourceDir] = process.argv.slice(2);
const kWaitMs = 120000;
const kMaxScriptBytes = 32 << 20;  // trace::kMaxScriptBytes
const recordings = path.join(__dirname, 'recordings');

let server, browser, scratch;
test.before(async () => {
  server = await serve(pageDir);
  browser = await launch();
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'velt-web-'));
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  if (scratch) fs.rmSync(scratch, {recursive: true, force: true});
});

// A page of its own, loaded (or stopped at once by an option it cannot take).
async function open(address = '') {
  const context = await browser.newContext({viewport: {width: 960, height: 720}});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address.startsWith('http') ? address : server.url + address);
  await page.waitForFunction(() => window.velt ? window.velt.state !== 'loading'
                                 : !/^Loading/.test(document.getElementById('message').textContent));
  page.errors = errors;
  page.done = () => context.close();
  return page;
}

// What `velt --headless --script FILE` writes: the trace, or the message it ends with, as the
// page's runner gives it ("error: " where the command line says "velt: ").
function native(file, ...options) {
  try {
    return execFileSync(veltBinary, ['--headless', '--script', file, '--data', assetsDir,
                                     ...options], {stdio: ['ignore', 'pipe', 'pipe'],
                                                   maxBuffer: 1 << 28}).toString();
  } catch (error) {
    if (error.status !== 2) throw error;
    return error.stderr.toString().replace(/^velt: /, 'error: ');
  }
}

const bytesOf = async (page, what) => Buffer.from(await page.evaluate(what));
const waitState = (page, state, timeout = kWaitMs) =>
  page.waitForFunction((s) => window.velt.state === s, state, {timeout});

// A replay opened and waiting: the page says so, and the player's key starts it.
async function watch(page, start = () => page.keyboard.press('Space')) {
  await page.waitForFunction(() => /^A replay/.test(document.getElementById('message').textContent)
                             && !document.getElementById('message').hidden);
  await start();
  await waitState(page, 'replaying');
  assert.equal(await page.locator('#badge').isVisible(), true, 'the page says it is a replay');
  assert.equal(await page.title(), 'Velt: replay');
}

// A file of the page's, given to the page as a drop on its canvas.
async function drop(page, name, bytes) {
  const transfer = await page.evaluateHandle(([n, b]) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(b)], n, {type: 'text/plain'}));
    return data;
  }, [name, Array.from(bytes)]);
  await page.dispatchEvent('#screen', 'drop', {dataTransfer: transfer});
}

test('a game played by hand is recorded: saved, it replays headless to the page\'s own trace, ' +
     'and its link replays it in a fresh page', async () => {
  const page = await open();
  const box = await page.locator('#screen').boundingBox();
  let waits = await inputWaits(page);
  await page.mouse.click(box.width / 2, box.height / 2);
  await page.keyboard.press('x');  // typed while the start-up is busy
  await inputWaitAfter(page, waits);
  waits = await inputWaits(page);
  await page.keyboard.press('h');
  await page.keyboard.press('ArrowDown');  // typed during the coin toss
  await inputWaitAfter(page, waits);
  const layout = await reader.layout(page);
  for (let move = 0; move < 5; ++move) {
    const legal = reader.legalMoves((await reader.read(page)).board);
    if (legal.length === 0) break;
    const [x, y] = reader.squareCentre(layout, ...legal[legal.length - 1]);
    await step(page, () => page.mouse.move(x, y, {steps: 4}));
    waits = await inputWaits(page);
    await page.mouse.down();
    await page.mouse.up();
    // A key typed while the discs flip and the computer answers (the next turn lets it go).
    if (move === 2) await page.keyboard.press('-');
    await inputWaitAfter(page, waits);
  }
  // A take-back at the board.
  const before = await reader.read(page);
  await step(page, () => page.keyboard.press('-'));
  assert.ok((await reader.read(page)).move < before.move, 'the take-back stepped back');
  // Saved while it is played: the recording so far, named by the day and time.
  const [during] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  assert.match(during.suggestedFilename(), /^velt-\d{4}-\d\d-\d\d-\d{6}\.txt$/);
  const partial = fs.readFileSync(await during.path());
  assert.match(partial.toString(), /^# velt recording made by velt [0-9.]+ in a web page \(/);
  // A recording dropped meanwhile waits for the game: nothing is lost.
  await drop(page, 'other.txt', fs.readFileSync(path.join(recordings, 'window_closed.txt')));
  // The file is read before the page answers: wait for the answer, however busy the machine.
  await page.waitForFunction(
      () => /A game is being played/.test(document.getElementById('notice').innerText), null,
      {timeout: kWaitMs});
  assert.equal(await page.evaluate(() => window.velt.state), 'playing');
  await step(page, () => page.keyboard.press('q'));
  await step(page, () => page.keyboard.press('y'));
  await page.keyboard.press('Enter');
  await waitState(page, 'ended');
  assert.deepEqual(page.errors, []);

  const [saved] = await Promise.all([page.waitForEvent('download'), page.click('#ended-save')]);
  const file = path.join(scratch, saved.suggestedFilename());
  await saved.saveAs(file);
  const recording = fs.readFileSync(file);
  assert.ok(recording.subarray(0, partial.length).equals(partial), 'the saved game went on');
  assert.ok(recording.equals(await bytesOf(page, () => Array.from(window.velt.recording()))));
  const text = recording.toString();
  for (const input of [/^key x$/m, /^key h$/m, /^key down$/m, /^key -\n(.*\n)*key -$/m, /^click /m,
                       /^move /m, /^key enter$/m]) {
    assert.match(text, input);
  }
  assert.doesNotMatch(text, /^key tab$/m);
  const trace = await page.evaluate(() => window.velt.trace());
  assert.ok(trace.split('\n').length > 100, 'the game was traced');
  assert.equal(native(file), trace, 'the saved game replays headless to the page\'s trace');

  // The link, from the button, replays the very game in a page of its own.
  await page.click('#ended-link');
  await page.waitForFunction(() => document.getElementById('share-link').value !== '');
  const link = await page.locator('#share-link').inputValue();
  assert.equal(link, await page.evaluate(() => window.velt.share()));
  assert.ok(link.startsWith(server.url + '#r='), link.slice(0, 60));
  const fresh = await open(link.replace('#', '?speed=16#'));
  await watch(fresh);
  await waitState(fresh, 'ended');
  assert.equal(await fresh.evaluate(() => window.velt.trace()), trace, 'the link replays it');
  assert.match(await fresh.locator('#ended').innerText(), /The replay has ended/);
  assert.deepEqual(fresh.errors, []);
  await fresh.done();
  await page.done();
});

test('window recordings replay in the page with their own trace, from the server, a file and ' +
     'a drop; the player\'s keys do nothing but Esc', async () => {
  const name = (n) => path.join(recordings, n);
  server.files.set('/window_mouse.txt', fs.readFileSync(name('window_mouse.txt')));
  // From the page's own server, the player trying keys and clicks meanwhile.
  let page = await open('?replay=window_mouse.txt&speed=16');
  await watch(page);
  const box = await page.locator('#screen').boundingBox();
  for (const key of ['q', 'y', 'ArrowDown', 'Space', 'h']) await page.keyboard.press(key);
  await page.mouse.click(box.width / 3, box.height / 3);
  await waitState(page, 'ended');
  assert.equal(await page.evaluate(() => window.velt.trace()), native(name('window_mouse.txt')));
  await page.done();
  // From a file the player picks, and one dropped on the page (which the window closed).
  page = await open('?speed=16');
  assert.equal(await page.locator('#open').isVisible(), true);
  await page.setInputFiles('#file', name('window_keyboard.txt'));
  await watch(page, () => page.mouse.click(100, 100));
  await waitState(page, 'ended');
  assert.equal(await page.evaluate(() => window.velt.trace()), native(name('window_keyboard.txt')));
  await drop(page, 'window_closed.txt', fs.readFileSync(name('window_closed.txt')));
  await watch(page);
  await waitState(page, 'ended');
  assert.equal(await page.evaluate(() => window.velt.trace()), native(name('window_closed.txt')));
  await page.done();
  // Esc stops a replay at its own speed: what it traced until then is the game's beginning.
  page = await open();
  await page.setInputFiles('#file', name('window_keyboard.txt'));
  await watch(page);
  await page.waitForFunction(() => window.velt.trace().split('\n').length > 40, null,
                             {timeout: kWaitMs});
  await page.keyboard.press('Escape');
  await waitState(page, 'ended');
  const lines = (await page.evaluate(() => window.velt.trace())).trimEnd().split('\n');
  assert.match(lines.pop(), /^\d{6} end 0 replay stopped$/);
  assert.deepEqual(lines, native(name('window_keyboard.txt')).split('\n').slice(0, lines.length));
  assert.deepEqual(page.errors, []);
  await page.done();
});

// A replay from its start to its first wait for input, with Tab held or not: how long it took,
// where the focus was before and after, and whether the page kept Tab from the browser.
async function replayStart(hold) {
  const page = await open();
  await page.setInputFiles('#file', path.join(recordings, 'window_keyboard.txt'));
  await watch(page);
  const before = await page.evaluate(() => {
    window.addEventListener('keydown', (e) => { if (e.code === 'Tab') window.tabKept = e.defaultPrevented; });
    window.startedAt = performance.now();
    return document.activeElement && document.activeElement.id;
  });
  if (hold) await page.keyboard.down('Tab');
  await page.waitForFunction(() => /^\d{6} input$/m.test(window.velt.trace()), null,
                             {timeout: kWaitMs});
  const ms = await page.evaluate(() => performance.now() - window.startedAt);
  if (hold) await page.keyboard.up('Tab');
  const after = await page.evaluate(() => document.activeElement && document.activeElement.id);
  const kept = await page.evaluate(() => window.tabKept);
  await page.done();
  return {ms, before, after, kept};
}

test('Tab held runs a replay 4 times faster, and the focus stays where it was', async () => {
  const normal = await replayStart(false);
  const fast = await replayStart(true);
  const ratio = fast.ms / normal.ms;
  assert.ok(ratio > 0.2 && ratio < 0.4, `${fast.ms} ms against ${normal.ms} ms`);
  assert.equal(fast.after, fast.before, 'Tab moved the focus');
  assert.equal(fast.kept, true, 'the browser was left Tab');
});

// From the player's first key to the heads-or-tails prompt: the start-up's tones and waits, on
// the page's own clock.
async function startUpTime(address, hold = async () => {}, release = async () => {}) {
  const page = await open(address);
  const waits = await inputWaits(page);
  await page.evaluate(() => {
    window.tones = [];
    Module.onTone = (hostMs, when, lengthMs, hz) => window.tones.push([hz, lengthMs, when]);
    window.pressedAt = performance.now();
  });
  await page.keyboard.press('Space');
  await hold(page);
  await inputWaitAfter(page, waits);
  await release(page);
  const ms = await page.evaluate(() => Module.velt.inputWaitAt - window.pressedAt);
  const tones = await page.evaluate(() => window.tones);
  await step(page, () => page.keyboard.press('h'));
  assert.doesNotMatch(Buffer.from(await page.evaluate(() => Array.from(window.velt.recording())))
                          .toString(), /^key tab$/m, 'Tab is the page\'s key, not the game\'s');
  await page.done();
  return {ms, tones};
}

test('Tab held, the touch screen\'s button held and ?speed=4 run the game\'s clock 4 times ' +
     'faster, its tones at their pitch and a quarter as long', async () => {
  const normal = await startUpTime('');
  assert.ok(normal.ms > 3000, `the start-up takes ${normal.ms} ms`);
  assert.ok(normal.tones.length > 5, 'the start-up sounds');
  const fast = {
    tab: await startUpTime('', (p) => p.keyboard.down('Tab'), (p) => p.keyboard.up('Tab')),
    button: await startUpTime('?mouse=on', (p) => p.dispatchEvent('#fast', 'pointerdown'),
                              (p) => p.dispatchEvent('#fast', 'pointerup')),
    speed: await startUpTime('?speed=4'),
  };
  for (const [how, {ms, tones}] of Object.entries(fast)) {
    const ratio = ms / normal.ms;
    assert.ok(ratio > 0.2 && ratio < 0.35, `${how}: ${ms} ms against ${normal.ms} ms`);
    // The same tones at their own pitch, each a quarter as long.
    assert.deepEqual(tones.map(([hz]) => hz), normal.tones.map(([hz]) => hz), how);
    tones.forEach(([, length], i) => {
      assert.ok(Math.abs(length * 4 - normal.tones[i][1]) < 0.001, `${how}: tone ${i}: ${length} ms`);
    });
  }
  // However the program's wake-ups fall, no tone is put on the audio clock before the last one
  // has ended (at one speed: a clock sped up while a tone sounds has the next one due sooner).
  for (const {tones} of [normal, fast.speed]) {
    tones.slice(1).forEach(([, , when], i) => {
      const [, length, before] = tones[i];
      assert.ok(when >= before + length / 1000 - 1e-4, `tone ${i + 1} at ${when} s, the one before ` +
                `at ${before} s for ${length} ms`);
    });
  }
});

// Game time against real time in a replay watched from its start: what the trace has reached,
// in milliseconds of the game's clock, and the real milliseconds since it began.
async function replayPace(hold) {
  const page = await open();
  await page.evaluate((b) => window.velt.openRecording(new Uint8Array(b), 'r.txt'),
                      Array.from(fs.readFileSync(path.join(recordings, 'window_keyboard.txt'))));
  await watch(page, async () => {
    await page.keyboard.press('Space');
    await page.evaluate(() => { window.watchedAt = performance.now(); });
  });
  if (hold) await page.keyboard.down('Tab');
  await page.waitForFunction(() => window.velt.trace().split('\n').length > 60, null,
                             {timeout: kWaitMs});
  const [lastLine, real, focus] = await page.evaluate(() => [
    window.velt.trace().trimEnd().split('\n').pop(), performance.now() - window.watchedAt,
    document.activeElement.id]);
  if (hold) await page.keyboard.up('Tab');
  await page.keyboard.press('Escape');
  await waitState(page, 'ended');
  await page.done();
  return {pace: Number(lastLine.slice(0, 6)) / real, focus};
}

test('Tab held in a replay runs it 4 times faster and the focus stays on the game', async () => {
  const normal = await replayPace(false);
  const held = await replayPace(true);
  assert.equal(held.focus, 'screen');
  const ratio = held.pace / normal.pace;
  assert.ok(ratio > 2.5 && ratio < 5, `${held.pace} against ${normal.pace}`);
});

// `base` with comment lines after its first line, to exactly `size` bytes.
function padded(base, size) {
  const cut = base.indexOf(10) + 1;
  let fill = size - base.length;
  const line = '#' + 'x'.repeat(62) + '\n';
  const parts = [base.subarray(0, cut)];
  const whole = Math.floor((fill - 2) / line.length);
  parts.push(Buffer.from(line.repeat(whole)));
  fill -= whole * line.length;
  parts.push(Buffer.from('#'.repeat(fill - 1) + '\n'));
  parts.push(base.subarray(cut));
  const out = Buffer.concat(parts);
  assert.equal(out.length, size);
  return out;
}

test('the runner takes a script\'s bytes through the heap, up to the command line\'s limit, ' +
     'and says what the command line says; the page plays on after each failure', async () => {
  const page = await open();
  const base = fs.readFileSync(path.join(__dirname, 'scripts', 'heads_then_quit.txt'));
  const good = native(path.join(__dirname, 'scripts', 'heads_then_quit.txt'));
  const run = (file) => page.evaluate(async ([url, name]) => {
    const bytes = new Uint8Array(await (await fetch(url)).arrayBuffer());
    return window.velt.runScript(bytes, '', undefined, name);
  }, ['/scratch/' + path.basename(file), file]);
  const cases = [
    ['four-mb.txt', padded(base, 4000000), false],
    ['most.txt', padded(base, kMaxScriptBytes), false],
    ['one-more.txt', padded(base, kMaxScriptBytes + 1), true],
    ['nul.txt', Buffer.from('key h\nwait 5\nke\0y h\n', 'latin1'), true],
    ['latin1.txt', Buffer.from('key h\nkey \xe9\n', 'latin1'), true],
    ['utf8.txt', Buffer.from('key h\nkey \u00e9\n'), true],
  ];
  for (const [name, bytes, fails] of cases) {
    const file = path.join(scratch, name);
    fs.writeFileSync(file, bytes);
    server.files.set('/scratch/' + name, bytes);
    const expected = native(file);
    assert.equal(expected.startsWith('error: '), fails, `${name}: ${expected.slice(0, 80)}`);
    assert.equal(await run(file), expected, name);
    server.files.delete('/scratch/' + name);
    if (!fails) continue;
    // The page runs the next script, and plays a game, as if nothing had happened.
    assert.equal(await page.evaluate((t) => window.velt.runScript(t), base.toString()), good);
    const still = (await page.evaluate(() => window.velt.state)) === 'still';
    await step(page, () => still ? page.keyboard.press('Space') : page.click('#again'));
    assert.equal(await page.evaluate(() => window.velt.state), 'playing');
    await step(page, () => page.keyboard.press('h'));
    await step(page, () => page.keyboard.press('q'));
    await step(page, () => page.keyboard.press('y'));
    await page.keyboard.press('Enter');
    await waitState(page, 'ended');
  }
  // A text with a NUL in it is not cut short there either, and a query's escapes are bytes.
  const nul = native(path.join(scratch, 'nul.txt')).replace(path.join(scratch, 'nul.txt') + ': ',
                                                            '');
  await page.done();
  const again = await open();
  assert.equal(await again.evaluate(() => window.velt.runScript('key h\nwait 5\nke\0y h\n')), nul);
  await again.done();
  const latin1 = native(path.join(scratch, 'latin1.txt'))
                     .replace(path.join(scratch, 'latin1.txt') + ': ', '');
  const query = await open('?script=key%20h%0Akey%20%E9%0A');
  assert.equal(await query.locator('#trace').textContent(), latin1);
  await query.done();
});

test('bad input gets a clear message and loses nothing', async () => {
  // Options the page does not know say so, and start nothing.
  for (const [query, said] of [['?mouse=maybe', /\?mouse= takes 0 or 1, off or on, false or true, not 'maybe'/],
                               ['?mouse=', /\?mouse= takes/],
                               ['?speed=17', /\?speed= takes a whole number from 1 to 16, not '17'/],
                               ['?speed=2x', /\?speed= takes a whole number from 1 to 16/],
                               ['?mouse=0&mouse=1', /\?mouse= is given more than once/]]) {
    const page = await open(query);
    assert.equal(await page.evaluate(() => window.velt === undefined), true, query);
    assert.match(await page.locator('#message').innerText(), said);
    await page.done();
  }
  // A query's escapes that are not escapes are read as the browser reads them: the page starts.
  for (const query of ['?%=1', '?a%ZZ=1', '?mouse=0&%=1', '?script%ZZ=key']) {
    const page = await open(query);
    assert.equal(await page.evaluate(() => window.velt.state), 'still', query);
    await page.keyboard.press('Space');
    assert.equal(await page.evaluate(() => window.velt.state), 'playing', query);
    await page.done();
  }
  // A program this browser cannot compile says so, and offers to load the page again.
  server.files.set('/velt.wasm', Buffer.from('no program here'));
  const broken = await open();
  assert.match(await broken.locator('#message').innerText(),
               /Velt cannot start: its program cannot be compiled here/);
  assert.equal(await broken.locator('#message button').innerText(), 'Load it again');
  server.files.delete('/velt.wasm');
  await broken.done();
  // Any case of the words the command line's `mouse` line takes.
  for (const [query, mouse] of [['?mouse=OFF', 'off'], ['?mouse=False', 'off'], ['?mouse=On', 'on'],
                                ['?mouse=1', 'on']]) {
    const page = await open(query);
    await step(page, () => page.keyboard.press('Space'));
    const head = Buffer.from(await page.evaluate(() => Array.from(window.velt.recording())));
    assert.match(head.toString(), new RegExp(`^mouse ${mouse}$`, 'm'), query);
    await page.done();
  }
  // Recordings that cannot be played are refused with the reason, and the page plays on.
  const packed = (text) => require('zlib').deflateRawSync(Buffer.from(text)).toString('base64url');
  let cutShort = packed('key h\nkey q\nkey y\n');
  while (cutShort.length % 4 !== 1) cutShort = cutShort.slice(0, -1);
  const damaged = /^This link is damaged: the game in it cannot be unpacked\. OK$/;
  server.files.set('/big.txt', Buffer.alloc(kMaxScriptBytes + 1, '#'));
  // An answer that never ends.
  server.files.set('/slow.txt', (request, response) => {
    response.writeHead(200, {'Content-Type': 'text/plain'});
    response.write('# velt recording\n');
  });
  const requests = [];
  for (const [address, said] of [
    ['#r=not*base64', damaged],
    ['#r=' + cutShort, damaged],
    ['#r=' + Buffer.from('no deflate here').toString('base64url'), damaged],
    ['#r=' + packed('key nosuchkey\n'), /the link: script line 1: unknown key "nosuchkey"/],
    // Unpacked only to the most a recording may hold, and said with one name.
    ['#r=' + packed(Buffer.alloc(256 << 20, '\n')),
     /cannot be played: the script the link holds more than 33554432 bytes/],
    ['?replay=', /\?replay= names no recording/],
    ['?replay=http://elsewhere.invalid/game.txt', /on this page's own server, not http:\/\/elsewhere/],
    ['?replay=missing.txt', /The recording missing.txt cannot be fetched: the server answers 404/],
    ['?replay=big.txt', /cannot be played: the script big.txt holds more than 33554432 bytes/],
    ['?replay=slow.txt', /slow.txt cannot be fetched: the server took more than 10 seconds/],
  ]) {
    const page = await open(address);
    page.on('request', (request) => requests.push(request.url()));
    await page.waitForFunction(() => !document.getElementById('notice').hidden);
    assert.match(await page.locator('#notice').innerText(), said, address.slice(0, 80));
    assert.equal(await page.evaluate(() => window.velt.state), 'still');
    await page.keyboard.press('Space');
    assert.equal(await page.evaluate(() => window.velt.state), 'playing', address);
    await page.done();
  }
  assert.deepEqual(requests.filter((url) => !url.startsWith(server.url)), []);
  // A game too long for a link is offered as a file instead.
  const page = await open();
  const noise = require('crypto').randomBytes(900000).toString('base64');
  assert.equal(await page.evaluate((t) => window.velt.share(new TextEncoder().encode(t)), noise),
               null);
  assert.match(await page.locator('#notice').innerText(),
               /characters long, more than browsers take \(1,000,000\): save it as a file/);
  await page.done();
});

// `make web`'s server on `dir`, and its address; `stop()` ends it.
async function pageServer(dir) {
  const child = spawn('python3', [path.join(sourceDir, 'scripts', 'serve-web.py'), dir,
                                  '--port', '0'], {stdio: ['ignore', 'pipe', 'ignore']});
  const url = await new Promise((resolve, reject) => {
    child.stdout.on('data', (data) => {
      const found = /http:\/\/[0-9.:]+\//.exec(data.toString());
      if (found) resolve(found[0]);
    });
    child.on('exit', () => reject(new Error('the server did not start')));
  });
  return {url, stop: () => child.kill()};
}

// An answer of the server: its status, its Content-Encoding and its bytes as sent.
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode,
                                        encoding: response.headers['content-encoding'],
                                        body: Buffer.concat(chunks)}));
    }).on('error', reject);
  });
}

test('an address too long for the page\'s server is answered with what to do instead',
     async () => {
  const server = await pageServer(pageDir);
  try {
    const page = await open(server.url);
    assert.equal(await page.evaluate(() => window.velt.state), 'still');
    await page.done();
    const {status, body} = await get(server.url + '?script=' + 'key%20h%0A'.repeat(8000));
    assert.equal(status, 414);
    assert.match(body.toString(), /too long for the server.*Open button.*#r=.*\?replay=/s);
  } finally {
    server.stop();
  }
});

test('the page\'s server sends a file packed when the browser takes gzip and the pack is fresh',
     async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velt-serve-'));
  const file = (name) => path.join(dir, name);
  fs.writeFileSync(file('a.js'), 'one');
  fs.writeFileSync(file('a.js.gz'), 'one packed');
  fs.writeFileSync(file('b.js'), 'two, changed since it was packed');
  fs.writeFileSync(file('b.js.gz'), 'two packed');
  const past = new Date(Date.now() - 60000);
  fs.utimesSync(file('a.js'), past, past);
  fs.utimesSync(file('b.js.gz'), past, past);
  const server = await pageServer(dir);
  try {
    const later = new Date(Date.now() + 3600000).toUTCString();
    const cases = [
      ['a.js', {'Accept-Encoding': 'gzip, deflate'}, 200, 'gzip', 'one packed'],
      ['a.js', {}, 200, undefined, 'one'],
      ['b.js', {'Accept-Encoding': 'gzip'}, 200, undefined, 'two, changed since it was packed'],
      // A browser's copy as new as the file is not sent again, packed or not.
      ['a.js', {'Accept-Encoding': 'gzip', 'If-Modified-Since': later}, 304, undefined, ''],
    ];
    for (const [name, headers, status, encoding, body] of cases) {
      const answer = await get(server.url + name, headers);
      assert.equal(answer.status, status, `${name} ${JSON.stringify(headers)}`);
      assert.equal(answer.encoding, encoding, `${name} ${JSON.stringify(headers)}`);
      assert.equal(answer.body.toString(), body, `${name} ${JSON.stringify(headers)}`);
    }
  } finally {
    server.stop();
    fs.rmSync(dir, {recursive: true, force: true});
  }
});
