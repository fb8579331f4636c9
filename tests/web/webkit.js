// SPDX-License-Identifier: MIT
// WebKit for the browser tests: Debian's WebKitGTK MiniBrowser, driven by its WebKitWebDriver
// over plain W3C WebDriver, on an X server of its own (MiniBrowser has no headless switch). A
// page here answers the few Playwright calls the tests for every browser make; a call it does
// not have fails, rather than doing something else.
'use strict';
const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

const kMiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

function findDriver() {
  try {
    return execFileSync('sh', ['-c', 'command -v WebKitWebDriver']).toString().trim() || null;
  } catch (e) {
    return null;
  }
}
// Whether this machine has what the WebKit tests need.
const haveWebKit = () => Boolean(findDriver()) && fs.existsSync(kMiniBrowser);

// A port free on the loopback address a moment ago: the driver takes a number, not a socket.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// An X server of our own: its display number comes back once it is ready.
function startX() {
  return new Promise((resolve, reject) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velt-webkit-'));
    const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                    {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
    let text = '';
    x.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({process: x, display: ':' + text.trim(), dir});
    });
    x.on('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it was ready`)));
  });
}

// Speaks WebDriver to the driver at `base`; an error answer is thrown with its message.
async function call(base, method, route, body) {
  const response = await fetch(base + route, {
    method,
    headers: {'Content-Type': 'application/json'},
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = await response.json();
  if (answer.value && answer.value.error) {
    throw new Error(`WebDriver ${route}: ${answer.value.error}: ${answer.value.message}`);
  }
  return answer.value;
}

// The driver answers once it is up; until then its port refuses.
async function untilReady(base, driver) {
  for (;;) {
    if (driver.exitCode !== null) throw new Error('WebKitWebDriver ended at its start');
    try {
      const status = await call(base, 'GET', '/status');
      if (status.ready) return;
    } catch (e) {
      // not listening yet
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// Playwright's key names as WebDriver's key values.
const kKeys = {Space: ' ', Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', ArrowLeft: '\uE012',
               ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Shift: '\uE008',
               Control: '\uE009', Alt: '\uE00A'};
const keyValue = (key) => kKeys[key] || (key.match(/^Key([A-Z])$/) || [0, key])[1].toLowerCase();

// A function and its argument, run in the page; what it returns (or its promise gives) comes
// back, a throw is thrown here.
const kRun = `const done = arguments[arguments.length - 1];
  Promise.resolve().then(() => (FN)(arguments[0]))
    .then((value) => done({value}),
          (error) => done({failed: String(error && error.message || error)}));`;

function webkitPage(base, session) {
  const route = (to) => `/session/${session}${to}`;
  const send = (method, to, body) => call(base, method, route(to), body);
  // A function, or an expression in a string, as Playwright takes them.
  const source = (fn) => (typeof fn === 'string' ? `() => (${fn})` : fn.toString());
  // The source of a function, called with `arg` in the page.
  const run = async (fnSource, arg) => {
    const result = await send('POST', '/execute/async',
                              {script: kRun.replace('FN', () => fnSource), args: [arg]});
    if (result && 'failed' in result) throw new Error(result.failed);
    return result ? result.value : undefined;
  };
  const evaluate = (fn, arg) => run(source(fn), arg);
  const actions = (list) => send('POST', '/actions', {actions: list});
  const keys = (list) => actions([{type: 'key', id: 'keys', actions: list}]);
  const pointer = {x: 0, y: 0};
  const pointerDo = (list) => actions([{type: 'pointer', id: 'mouse',
                                        parameters: {pointerType: 'mouse'}, actions: list}]);
  const moveTo = (x, y) => {
    pointer.x = Math.round(x);
    pointer.y = Math.round(y);
    return {type: 'pointerMove', origin: 'viewport', x: pointer.x, y: pointer.y, duration: 0};
  };
  const keyboard = {
    async press(chord) {
      const parts = chord.split('+').map(keyValue);
      const downs = parts.map((value) => ({type: 'keyDown', value}));
      const ups = parts.reverse().map((value) => ({type: 'keyUp', value}));
      await keys(downs.concat(ups));
    },
    down: (key) => keys([{type: 'keyDown', value: keyValue(key)}]),
    up: (key) => keys([{type: 'keyUp', value: keyValue(key)}]),
  };
  const mouse = {
    move: (x, y) => pointerDo([moveTo(x, y)]),
    down: () => pointerDo([{type: 'pointerDown', button: 0}]),
    up: () => pointerDo([{type: 'pointerUp', button: 0}]),
    click: (x, y) => pointerDo([moveTo(x, y), {type: 'pointerDown', button: 0},
                                {type: 'pointerUp', button: 0}]),
  };
  const box = (selector) => evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
  }, selector);
  return {
    goto: (url) => send('POST', '/url', {url}),
    close: () => send('DELETE', '/window').catch(() => {}),
    title: () => send('GET', '/title'),
    // WebDriver tells nothing of a page's errors: there are none to hand on.
    on: () => {},
    evaluate,
    // Waited for in the page a second at a time, so that no one script runs long: the driver
    // now and then cannot read back the result of a long one ("unknown error"), and such a
    // round is tried again.
    waitForFunction: async (fn, arg, {timeout = 30000} = {}) => {
      const until = Date.now() + timeout;
      const waited = `(arg) => new Promise((resolve, reject) => {
        const until = performance.now() + 1000;
        const check = () => {
          let value;
          try { value = (${source(fn)})(arg); } catch (error) { reject(error); return; }
          if (value) resolve({value});
          else if (performance.now() > until) resolve(null);
          else setTimeout(check, 5);
        };
        check();
      })`;
      for (let unreadable = 0; ;) {
        let result;
        try {
          result = await run(waited, arg);
        } catch (error) {
          if (!/unknown error/.test(error.message) || ++unreadable > 3) throw error;
          continue;
        }
        if (result) return result.value;
        if (Date.now() > until) throw new Error('the page never came to it');
      }
    },
    keyboard,
    mouse,
    click: async (selector) => {
      const b = await box(selector);
      await mouse.click(b.x + b.width / 2, b.y + b.height / 2);
    },
    locator: (selector) => ({
      innerText: () => evaluate((s) => document.querySelector(s).innerText, selector),
      boundingBox: () => box(selector),
      isVisible: () => evaluate((s) => {
        const e = document.querySelector(s);
        return Boolean(e && e.getClientRects().length);
      }, selector),
    }),
  };
}

// A driver of its own for each page (a driver holds one session, a MiniBrowser), all on one X
// server.
async function launchWebKit() {
  const driverPath = findDriver();
  if (!driverPath || !fs.existsSync(kMiniBrowser)) {
    throw new Error('no WebKitWebDriver and MiniBrowser (Debian\'s webkit2gtk-driver)');
  }
  const x = await startX();
  const open = new Set();
  const drivers = new Set();
  // A test that ends without closing its browser leaves no X server or driver behind.
  const leftOver = () => {
    for (const driver of drivers) driver.kill();
    x.process.kill();
  };
  process.on('exit', leftOver);
  const newPage = async ({viewport} = {}) => {
    const port = await freePort();
    const driver = spawn(driverPath, [`--port=${port}`],
                         {stdio: 'ignore', env: {...process.env, DISPLAY: x.display}});
    drivers.add(driver);
    driver.on('exit', () => drivers.delete(driver));
    const base = `http://127.0.0.1:${port}`;
    await untilReady(base, driver);
    const session = await call(base, 'POST', '/session', {capabilities: {alwaysMatch: {
      'browserName': 'MiniBrowser',
      'webkitgtk:browserOptions': {binary: kMiniBrowser,
                                   args: ['--automation', '--autoplay-policy=allow']},
    }}});
    const id = session.sessionId;
    const page = webkitPage(base, id);
    if (viewport) await call(base, 'POST', `/session/${id}/window/rect`, viewport);
    const end = async () => {
      open.delete(end);
      await call(base, 'DELETE', `/session/${id}`).catch(() => {});
      driver.kill();
    };
    open.add(end);
    page.close = end;
    return page;
  };
  return {
    newPage,
    newContext: async (options) => ({newPage: () => newPage(options), close: async () => {}}),
    close: async () => {
      for (const end of [...open]) await end();
      process.off('exit', leftOver);
      x.process.kill();
      fs.rmSync(x.dir, {recursive: true, force: true});
    },
  };
}

module.exports = {launchWebKit, haveWebKit};
