// SPDX-License-Identifier: MIT
// What the page costs, in headless Chromium on loopback: figures, not pass or fail.
//
//   node bench.js PAGE_DIR [OTHER_PAGE_DIR]
//
// With a second folder (another build of the page, say the one before a change) both pages are
// measured in the same run, turn about where it matters, and printed side by side.
//
// How each figure is taken:
// - size: every file the page fetched while it loaded and for half a second after its first
//   frame (as the server saw it; a service worker's copy and the icons come then), each once,
//   gzipped at level 9; requests: how many fetches that was. And the same for what the page had
//   asked for when its first frame came (the page itself and its resource timing's entries).
// - first frame: performance.now() when the page first put the still picture on its canvas (from
//   the still picture's own module, or from the program where there is none), in a fresh browser
//   context; the median of 10 loads, the two pages' loads alternating. Ready to play: when the
//   program was ready and the page said "click or press a key to start" (window.velt.readyAt);
//   a page that has no such figure said it in the same task as its first frame, so its first
//   frame stands for it.
// - idle: the page is started with a key, and from 0.5 s after the game waits at the
//   heads-or-tails prompt, for 20 s, the CPU time of every thread of the page's renderer process
//   (/proc/PID/task/*/schedstat, in nanoseconds) and how often they were woken (the times they
//   were given the CPU), each thread read every 100 ms from its first reading to its last, so a
//   thread that ends in the window keeps what it used. The page's renderer is the one whose CPU grows while the page spins for
//   150 ms: the browser's others (its own interface's pages, a spare one) are not the page's.
// - tones: the page reports each tone as it places it on the audio clock (Module.onTone: the
//   tone's time on the page's clock, performance.now, and its start on the audio clock). The
//   audio clock's output timestamp, read a tenth of a second later (a context that was resting
//   runs again by then), says when that start is heard on the page's clock. Heard less the
//   output's own latency (AudioContext.outputLatency) is when the tone leaves the page for the
//   device, and that after its cause is the figure: for the opening animation's tones, and for
//   the coin toss's after the idle wait, whose first tone wakes the audio context from its rest.
//   The spread is each tone's gap to the next on the audio clock (which the output follows to the
//   sample) against their gap on the program's clock, for tones less than a second apart; an
//   overlap is a tone placed before the last one ended; "asked for" is how long after its cause
//   the woken program asked for it (the time the page tells with the tone; a page that tells
//   none is taken to tell of each tone as it is asked for, and one that holds the tones asked
//   for while its context wakes tells of them only once they are placed). (A page that gave a
//   tone the time it was asked for, not its cause's, shows 0 there, and its figures count from
//   that later time.) The output latency subtracted is the device's own, as the context says it
//   once it runs: a context that asks for a smaller buffer may be told a smaller one too. The
//   renderer's CPU while the toss plays is read as the idle figure's, from heads pressed to the
//   toss's end (the next wait for input, and 200 ms more), and beside it that of the browser's
//   audio service (the utility process that feeds the device): both run their audio threads
//   meanwhile, the more often the smaller the buffer.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {launch} = require('./browser.js');
const {serve} = require('./serve.js');

const kViewport = {width: 960, height: 720};
const kIdleSeconds = 20;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const fixed = (x, digits = 1) => x.toFixed(digits);
const range = (xs, digits = 1) => xs.length === 0 ? 'none' :
  `${fixed(median(xs), digits)} (${fixed(Math.min(...xs), digits)} to ${fixed(Math.max(...xs), digits)})`;

// ---- the renderer's threads ----------------------------------------------------------------

const statFields = (file) => {
  const text = fs.readFileSync(file, 'utf8');
  return text.slice(text.lastIndexOf(')') + 2).split(' ');
};
const parentOf = (pid) => Number(statFields(`/proc/${pid}/stat`)[1]);
// Our browser's renderer processes (or those of another type): descendants of this process.
function renderers(type = '--type=renderer') {
  const found = [];
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(type)) continue;
      let up = Number(pid);
      while (up > 1 && up !== process.pid) up = parentOf(up);
      if (up === process.pid) found.push(pid);
    } catch (e) {
      // gone meanwhile
    }
  }
  return found;
}
// CPU nanoseconds and times run of each thread of a process, by thread id.
function threadUsage(pid) {
  const threads = new Map();
  for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
    try {
      const [ns, , runs] = fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8')
                               .split(' ').map(Number);
      threads.set(tid, {ns, runs});
    } catch (e) {
      // a thread that ended meanwhile
    }
  }
  return threads;
}
// The same, all threads together.
function usage(pid) {
  let ns = 0, runs = 0;
  for (const thread of threadUsage(pid).values()) {
    ns += thread.ns;
    runs += thread.runs;
  }
  return {ns, runs};
}
// What the threads of a process used while `wait` ran, read every 100 ms: each thread from its
// first reading (0 for one that began meanwhile) to its last, so that a thread's end takes none
// of what it used from the sum.
async function usageWhile(pid, wait) {
  const first = threadUsage(pid);
  const last = new Map(first);
  let done = false;
  const sample = () => {
    for (const [tid, thread] of threadUsage(pid)) last.set(tid, thread);
  };
  const sampling = (async () => {
    while (!done) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      sample();
    }
  })();
  await wait();
  done = true;
  await sampling;
  sample();
  let ns = 0, runs = 0;
  for (const [tid, thread] of last) {
    const from = first.get(tid) || {ns: 0, runs: 0};
    ns += thread.ns - from.ns;
    runs += thread.runs - from.runs;
  }
  return {ns, runs};
}
async function pageRenderer(page) {
  const pids = renderers();
  const before = pids.map((pid) => usage(pid).ns);
  await page.evaluate(() => {
    const end = performance.now() + 150;
    while (performance.now() < end) {
      // spin
    }
  });
  const grew = pids.map((pid, i) => usage(pid).ns - before[i]);
  return pids[grew.indexOf(Math.max(...grew))];
}

// ---- the figures of one page -------------------------------------------------------------

function sizes(dir, requests) {
  const files = [...new Set(requests.map((name) => (name === '/' ? '/index.html' : name)))];
  let total = 0;
  const each = [];
  for (const name of files) {
    const file = path.join(dir, name);
    if (!fs.existsSync(file)) continue;
    const data = fs.readFileSync(file);
    const gz = zlib.gzipSync(data, {level: 9}).length;
    total += gz;
    each.push(`${name.slice(1)} ${fixed(gz / 1024)}`);
  }
  return {total, each: each.join(', ')};
}

// A whole game as a link that replays it, for the first frame of a page opened at such a link.
const kLink = '#r=' + zlib.deflateRawSync(
    fs.readFileSync(path.join(__dirname, 'recordings', 'window_keyboard.txt'))).toString('base64url');

async function firstFrame(browser, site, address = '') {
  const context = await browser.newContext({viewport: kViewport});
  const page = await context.newPage();
  const from = site.server.requests.length;
  await page.goto(site.server.url + address);
  await page.waitForFunction(() => window.velt && window.velt.firstFrame > 0);
  await page.waitForFunction(() => window.velt.state !== 'loading');
  // What the page itself had asked for by its first frame, as its own resource timing says: the
  // server's list is read only once the wait above has seen the frame, and by then a service
  // worker may already be fetching its copy.
  const {ms, ready, early} = await page.evaluate(() => ({
    ms: window.velt.firstFrame,
    ready: window.velt.readyAt || window.velt.firstFrame,
    early: performance.getEntriesByType('resource')
               .filter((entry) => entry.startTime <= window.velt.firstFrame)
               .map((entry) => new URL(entry.name).pathname),
  }));
  // What else the page fetches once it shows (a service worker's copy, the icons) counts too.
  await page.waitForTimeout(500);
  const requests = site.server.requests.slice(from);
  await context.close();
  return {ms, ready, requests, first: [requests[0], ...early]};
}

// A first visit, until the service worker keeps every file (it is active then); a return visit
// in the same browser; and one with no network: every byte the server sent for each.
async function visits(browser, site) {
  const context = await browser.newContext({viewport: kViewport});
  const visit = async () => {
    const from = site.server.sent.length;
    const page = await context.newPage();
    await page.goto(site.server.url);
    await page.waitForFunction(() => window.velt && window.velt.firstFrame > 0);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.close();
    return site.server.sent.slice(from);
  };
  const first = await visit();
  const back = await visit();
  await context.setOffline(true);
  const offline = await visit().then((sent) => sent.length === 0, () => false);
  await context.close();
  return {wire: {first, back, offline}};
}
// What went over the wire: as the page's own server sent it (the build's packs, the rest as it
// is), and had every answer been gzipped at level 9 by a server as it went.
const onWire = (sent) => sent.reduce((sum, {wire}) => sum + wire.length, 0);
const gzippedLevel9 = (sent) =>
  sent.reduce((sum, {data}) => sum + zlib.gzipSync(data, {level: 9}).length, 0);

// The first frame in the other engines, a few loads each.
async function otherEngines(sites) {
  const {launchEngine} = require('./browser.js');
  for (const name of ['firefox', 'webkit']) {
    let browser;
    try {
      browser = await launchEngine(name);
    } catch (error) {
      for (const site of sites) site[name] = `not measured: ${error.message}`;
      continue;
    }
    try {
      for (const site of sites) site[name] = [];
      for (let i = 0; i < 5; ++i) {
        for (const site of i % 2 ? [...sites].reverse() : sites) {
          const context = await browser.newContext({viewport: kViewport});
          const page = await context.newPage();
          await page.goto(site.server.url);
          await page.waitForFunction(() => window.velt && window.velt.firstFrame > 0);
          site[name].push(await page.evaluate(() => window.velt.firstFrame));
          await page.close();
          await context.close();
        }
      }
    } finally {
      await browser.close();
    }
  }
}

async function tonesOf(page, act, until, arg) {
  await page.evaluate(() => {
    window.toneLog = [];
    // The output timestamp a while after the tone was placed: a context that was resting has
    // run again by then, and its clock's time for what is heard is good again.
    Module.onTone = (hostMs, when, lengthMs, hz, askedMs) => {
      const now = askedMs === undefined ? performance.now() : askedMs;
      const tone = {hostMs, when, lengthMs, now};
      window.toneLog.push(tone);
      setTimeout(() => {
        const audio = Module.velt.audio;
        const stamp = audio.getOutputTimestamp();
        tone.stamp = {contextTime: stamp.contextTime, performanceTime: stamp.performanceTime};
        tone.latency = audio.outputLatency || 0;
      }, 100);
    };
  });
  await act();
  await page.waitForFunction(until, arg, {timeout: 60000});
  await page.waitForTimeout(200);
  return page.evaluate(() => window.toneLog);
}

function toneFigures(log) {
  const usable = log.filter((t) => t.stamp && t.stamp.performanceTime > 0);
  const heard = usable.map((t) => (t.when - t.stamp.contextTime) * 1000 + t.stamp.performanceTime);
  const leaves = heard.map((h, i) => h - usable[i].latency * 1000 - usable[i].hostMs);
  const steps = [];
  let overlaps = 0;
  for (let i = 1; i < log.length; ++i) {
    const [a, b] = [log[i - 1], log[i]];
    // On the audio clock itself, which the output follows to the sample; but a context that
    // rested meanwhile (after a second's quiet at least) stood still for a while.
    if (b.hostMs - a.hostMs > 1000) continue;
    const gap = (b.when - a.when) * 1000;
    steps.push(gap - (b.hostMs - a.hostMs));
    if (gap < a.lengthMs - 0.1) ++overlaps;
  }
  const woke = usable.map((t) => t.now - t.hostMs);
  return {count: log.length, usable: usable.length, leaves, steps, overlaps, woke,
          latency: usable.length ? usable[0].latency * 1000 : 0};
}

async function idleAndTones(browser, site) {
  const page = await browser.newPage({viewport: kViewport});
  await page.goto(site.server.url);
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  const renderer = await pageRenderer(page);
  const opening = toneFigures(await tonesOf(page, () => page.keyboard.press('Space'),
                                            () => Module.velt.waitingForInput));
  await page.waitForTimeout(500);
  const wakesBefore = await page.evaluate(() => Module.velt.inputWaits);
  const used = await usageWhile(renderer, () => page.waitForTimeout(kIdleSeconds * 1000));
  const idle = {ms: used.ns / 1e6, runs: used.runs,
                wakes: (await page.evaluate(() => Module.velt.inputWaits)) - wakesBefore};
  // Heads: the coin toss's tones, the first after the audio context rested.
  const waits = await page.evaluate(() => Module.velt.inputWaits);
  // Meanwhile the CPU of the renderer and of the browser's audio service, which feeds the device.
  const [service] = renderers('--utility-sub-type=audio.mojom.AudioService');
  let log, served = {ns: 0};
  const from = Date.now();
  const sounding = await usageWhile(renderer, async () => {
    const play = async () => {
      log = await tonesOf(page, () => page.keyboard.press('h'),
                          (n) => Module.velt.waitingForInput && Module.velt.inputWaits > n, waits);
    };
    if (service) served = await usageWhile(service, play);
    else await play();
  });
  const cpu = {ms: sounding.ns / 1e6, serviceMs: service ? served.ns / 1e6 : NaN,
               s: (Date.now() - from) / 1000};
  const toss = {...toneFigures(log), cpu};
  const late = await page.evaluate(() => Module.velt.lateStarts);
  await page.close();
  return {idle, opening, toss, late};
}

// ---- both pages ----------------------------------------------------------------------------

async function measure(dirs) {
  const sites = [];
  for (const dir of dirs) {
    sites.push({dir, server: await serve(dir), frames: [], readies: [], linkFrames: [],
                requests: null});
  }
  const browser = await launch();
  try {
    for (let i = 0; i < 10; ++i) {
      for (const site of i % 2 ? [...sites].reverse() : sites) {
        const {ms, ready, requests, first} = await firstFrame(browser, site);
        site.frames.push(ms);
        site.readies.push(ready);
        if (!site.requests) Object.assign(site, {requests, first});
        site.linkFrames.push((await firstFrame(browser, site, kLink)).ms);
      }
    }
    for (const site of sites) Object.assign(site, await idleAndTones(browser, site));
    for (const site of sites) Object.assign(site, await visits(browser, site));
  } finally {
    await browser.close();
  }
  try {
    await otherEngines(sites);
  } finally {
    for (const site of sites) await site.server.close();
  }
  return sites;
}

function report(sites) {
  const rows = [];
  const row = (what, cell) => rows.push([what, ...sites.map(cell)]);
  row('page', (s) => s.dir);
  row('gzipped, all it loads (KiB)', (s) => fixed(sizes(s.dir, s.requests).total / 1024));
  row('  of which', (s) => sizes(s.dir, s.requests).each);
  row('requests', (s) => String(s.requests.length));
  row('gzipped, to the first frame (KiB)', (s) => fixed(sizes(s.dir, s.first).total / 1024));
  row('  requests', (s) => String(s.first.length));
  row('on the wire, first visit with the worker (KiB)',
      (s) => `${fixed(onWire(s.wire.first) / 1024)} in ${s.wire.first.length} answers`);
  row('  the same, each answer gzipped at level 9 (KiB)',
      (s) => fixed(gzippedLevel9(s.wire.first) / 1024));
  row('  return visit (KiB)', (s) => `${fixed(onWire(s.wire.back) / 1024)} in ${s.wire.back.length} answers`);
  row('  return visit offline', (s) => (s.wire.offline ? 'plays, 0 bytes' : 'does not play'));
  row('first frame after navigation, median of 10 (ms)', (s) => fixed(median(s.frames)));
  row('  the 10 (ms)', (s) => s.frames.map((x) => fixed(x, 0)).join(' '));
  row('ready to play, median of 10 (ms)',
      (s) => `${fixed(median(s.readies))} (${s.readies.map((x) => fixed(x, 0)).join(' ')})`);
  row('  opened at a link that replays a game, median of 10 (ms)',
      (s) => `${fixed(median(s.linkFrames))} (${s.linkFrames.map((x) => fixed(x, 0)).join(' ')})`);
  for (const name of ['firefox', 'webkit']) {
    row(`  in ${name === 'webkit' ? 'WebKit' : 'Firefox'}, median of 5 (ms)`,
        (s) => (Array.isArray(s[name]) ? `${fixed(median(s[name]))} (${s[name].map((x) => fixed(x, 0)).join(' ')})`
                                       : s[name]));
  }
  row(`idle at a prompt, ${kIdleSeconds} s: renderer CPU`,
      (s) => `${fixed(s.idle.ms)} ms (${fixed(s.idle.ms / kIdleSeconds / 10, 2)} %)`);
  row('  threads woken; program woken', (s) => `${s.idle.runs}; ${s.idle.wakes}`);
  for (const [name, key] of [['opening animation', 'opening'], ['coin toss after the rest', 'toss']]) {
    row(`tones of the ${name}`, (s) => `${s[key].count} (output latency ${fixed(s[key].latency)} ms)`);
    row('  leave after their cause (ms)', (s) => range(s[key].leaves));
    if (key === 'toss') row('  the first of them (ms)', (s) => s[key].leaves.length ? fixed(s[key].leaves[0]) : 'none');
    row('  gaps against the schedule (ms)', (s) => range(s[key].steps, 2));
    row('  overlapping the tone before', (s) => String(s[key].overlaps));
    row('  asked for after their cause (ms)', (s) => range(s[key].woke));
    if (key === 'toss') {
      const share = (ms, s) => `${fixed(ms)} ms in ${fixed(s)} s (${fixed(ms / s / 10, 2)} %)`;
      row('  renderer CPU while it plays', (s) => share(s.toss.cpu.ms, s.toss.cpu.s));
      row('  audio service CPU meanwhile', (s) => share(s.toss.cpu.serviceMs, s.toss.cpu.s));
    }
  }
  row('buffers started late, cut', (s) => (s.late === undefined ? 'not counted' : String(s.late)));
  const widths = rows[0].map((_, c) => Math.max(...rows.map((r) => r[c].length)));
  for (const r of rows) console.log(r.map((cell, c) => cell.padEnd(widths[c])).join('  ').trimEnd());
}

const dirs = process.argv.slice(2, 4);
if (dirs.length === 0) {
  console.error('usage: node bench.js PAGE_DIR [OTHER_PAGE_DIR]');
  process.exit(2);
}
measure(dirs.length === 2 ? [dirs[1], dirs[0]] : dirs).then(report).catch((error) => {
  console.error(error);
  process.exit(1);
});
