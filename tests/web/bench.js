// SPDX-License-Identifier: MIT
// What the page costs: its size gzipped, the time from navigation to its first frame, the
// renderer's CPU while the game waits at the heads-or-tails prompt, and when each tone starts
// against its schedule. Figures, not pass or fail.
//
//   node bench.js PAGE_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {withBrowser} = require('./browser.js');

const pageDir = process.argv[2];
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const fixed = (x) => x.toFixed(1);

function sizes() {
  let total = 0;
  for (const name of ['index.html', 'a11y.js', 'velt.js', 'velt.wasm']) {
    const data = fs.readFileSync(path.join(pageDir, name));
    const gz = zlib.gzipSync(data, {level: 9}).length;
    total += gz;
    console.log(`size ${name}: ${data.length} bytes, ${gz} gzipped`);
  }
  console.log(`size total gzipped: ${total} bytes (${fixed(total / 1024)} KiB)`);
}

async function firstFrames(browser, url) {
  const times = [];
  for (let i = 0; i < 10; ++i) {
    const context = await browser.newContext({viewport: {width: 960, height: 720}});
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.velt && window.velt.firstFrame > 0);
    times.push(await page.evaluate(() => window.velt.firstFrame));
    await context.close();
  }
  console.log(`first frame after navigation: median ${fixed(median(times))} ms ` +
              `(of 10: ${times.map(fixed).join(', ')})`);
}

// CPU seconds of a process from /proc (user + system).
function cpuSeconds(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100;  // clock ticks of 10 ms
}
const parentOf = (pid) => Number(fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1]
                                     .split(' ')[1]);
// Our browser's renderers: descendants of this process, whatever else runs on the machine.
function renderers() {
  const found = [];
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const line = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!line.includes('--type=renderer') || line.includes('--extension-process')) continue;
      let up = Number(pid);
      while (up > 1 && up !== process.pid) up = parentOf(up);
      if (up === process.pid) found.push(pid);
    } catch (e) {
      // gone meanwhile
    }
  }
  return found;
}

async function idleAndTones(browser, url) {
  const page = await browser.newPage({viewport: {width: 960, height: 720}});
  await page.goto(url);
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  await page.evaluate(() => {
    window.toneLog = [];
    Module.onTone = (hostMs, when) => {
      const stamp = Module.velt.audio.getOutputTimestamp();
      window.toneLog.push({hostMs, when, stamp, now: performance.now(),
                           latency: Module.velt.audio.outputLatency || 0,
                           base: Module.velt.audio.baseLatency || 0});
    };
  });
  await page.keyboard.press('Space');
  await page.waitForFunction(() => Module.velt.waitingForInput, null, {timeout: 30000});
  await page.waitForTimeout(500);
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const metric = async (name) =>
    (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const pids = renderers();
  const cpuBefore = pids.map(cpuSeconds);
  const taskBefore = await metric('TaskDuration');
  const wakesBefore = await page.evaluate(() => Module.velt.inputWaits);
  const seconds = 10;
  await new Promise((done) => setTimeout(done, seconds * 1000));
  const task = (await metric('TaskDuration')) - taskBefore;
  const cpu = pids.map((pid, i) => cpuSeconds(pid) - cpuBefore[i]).reduce((a, b) => a + b, 0);
  const wakes = (await page.evaluate(() => Module.velt.inputWaits)) - wakesBefore;
  console.log(`idle at the heads-or-tails prompt for ${seconds} s: ${pids.length} renderer(s), CPU ` +
              `${fixed(cpu * 1000)} ms (${(cpu / seconds * 100).toFixed(2)} %), main-thread tasks ` +
              `${fixed(task * 1000)} ms, program woken ${wakes} times`);

  // The opening animation's tones: where each was put on the audio clock, as heard, against
  // when the program asked for it.
  const log = await page.evaluate(() => window.toneLog);
  if (log.length === 0 || !log[0].stamp) {
    console.log('tones: none placed (no audio output)');
  } else {
    const heard = log.map((t) => (t.when - t.stamp.contextTime) * 1000 + t.stamp.performanceTime);
    const late = heard.map((h, i) => h - log[i].hostMs);
    const steps = [];
    for (let i = 1; i < log.length; ++i) {
      steps.push((heard[i] - heard[i - 1]) - (log[i].hostMs - log[i - 1].hostMs));
    }
    console.log(`tones: ${log.length} of the opening animation; start after its time on the ` +
                `program's clock: median ${fixed(median(late))} ms, from ${fixed(Math.min(...late))}` +
                ` to ${fixed(Math.max(...late))} ms (output latency ${fixed(log[0].latency * 1000)}` +
                ` ms, base ${fixed(log[0].base * 1000)} ms)`);
    console.log(`tones: gap between one tone's start and the next against the schedule: ` +
                `median ${fixed(median(steps))} ms, from ${fixed(Math.min(...steps))} to ` +
                `${fixed(Math.max(...steps))} ms`);
  }
  await page.close();
}

sizes();
withBrowser(pageDir, async (browser, url) => {
  await firstFrames(browser, url);
  await idleAndTones(browser, url);
});
