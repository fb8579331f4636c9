// SPDX-License-Identifier: MIT
// The page on touch screens, phones and tablets held upright and sideways, with screen reader
// mode off and on: the game's keys, the page's buttons (the mode's switch among them), its notes
// and the mode's panel each have a place of their own. Nothing lies over a button, over another
// control, over the panel's board or over the picture's last two text rows (the message bar, the
// closing screen's last line), no key, page button or panel lies over the picture, every button
// and square of the board takes a finger, the switch is the first stop of Tab, and a game is
// started, played, left and played again by taps alone (with the mode on, the move by a tap on
// the board, and a key pressed the way a screen reader's double tap presses it). Checked with the
// page's own geometry: what the browser finds at each point (elementFromPoint) and where each
// thing lies.
//
//   node touch_test.js PAGE_DIR
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {servedPage, inputWaits, inputWaitAfter, step,
       modeArrived} = require('./browser.js');
const reader = require('./canvas_reader.js');

const [pageDir] = process.argv.slice(2);
const kWaitMs = 60000;
const kScreens = [
  {name: 'phone upright', width: 390, height: 844, scale: 3},
  {name: 'phone sideways', width: 844, height: 390, scale: 3},
  {name: 'tablet upright', width: 768, height: 1024, scale: 2},
  {name: 'tablet sideways', width: 1024, height: 768, scale: 2},
];
const kCases = kScreens.flatMap((screen) => [
  {...screen, a11y: false},
  {...screen, name: `${screen.name}, screen reader mode`, a11y: true},
]);

const site = servedPage(pageDir);

// Runs in the page: what lies where it should not, as sentences.
function problemsInPage({rowPoints, rows, picture}) {
  const problems = [];
  const name = (e) => (!e ? 'nothing' : e.id ? '#' + e.id
                     : e.textContent.trim() ? `"${e.textContent.trim()}"` : e.tagName);
  const canvas = document.getElementById('screen');
  for (const [x, y] of rowPoints) {
    const hit = document.elementFromPoint(x, y);
    if (hit !== canvas) problems.push(`the picture's row at (${x}, ${y}) lies under ${name(hit)}`);
  }
  const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
  const buttons = Array.from(document.querySelectorAll('button')).filter(shown);
  for (const button of buttons) {
    const r = button.getBoundingClientRect();
    if (r.width < 44 || r.height < 44) {
      problems.push(`${name(button)} is ${r.width} x ${r.height}, less than 44 x 44`);
    }
    if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight) {
      problems.push(`${name(button)} lies partly off the screen`);
    }
    for (const [fx, fy] of [[0.5, 0.5], [0.1, 0.1], [0.9, 0.1], [0.1, 0.9], [0.9, 0.9]]) {
      const hit = document.elementFromPoint(r.left + fx * r.width, r.top + fy * r.height);
      if (!button.contains(hit)) problems.push(`${name(button)} lies under ${name(hit)}`);
    }
  }
  // The board of screen reader mode: every square in sight, under nothing, and a finger's size
  // (while the screen shows a board: without one its squares are out of sight). The panel is
  // there once the mode has been on.
  const panel = document.getElementById('a11y');
  const squares = panel && shown(panel) ? Array.from(panel.querySelectorAll('[role=gridcell]'))
      .filter((cell) => cell.getClientRects().length > 0) : [];
  for (const square of squares) {
    const r = square.getBoundingClientRect();
    const what = `the square ${square.firstChild.textContent}`;
    if (r.width < 44 || r.height < 44) problems.push(`${what} is ${r.width} x ${r.height}`);
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    if (!square.contains(hit)) problems.push(`${what} lies under ${name(hit)}`);
  }
  // The controls: the buttons that are no note's, the notes shown and the panel. None meets
  // another or the picture's last rows; the buttons and the panel stay off the picture
  // altogether.
  const notes = ['notice', 'share', 'message', 'ended', 'badge']
                    .map((id) => document.getElementById(id)).filter(shown);
  const own = buttons.filter((b) => !notes.some((note) => note.contains(b)));
  const things = own.concat(squares.length ? [panel] : [])
                     .map((b) => [name(b), b.getBoundingClientRect(), true])
                     .concat(notes.map((n) => [name(n), n.getBoundingClientRect(), false]));
  const meet = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
                         Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
  things.forEach(([what, box, solid], i) => {
    if (meet(box, rows)) problems.push(`${what} covers the picture's last two rows`);
    if (solid && meet(box, picture)) problems.push(`${what} covers the picture`);
    for (const [other, otherBox] of things.slice(i + 1)) {
      if (meet(box, otherBox)) problems.push(`${what} and ${other} overlap`);
    }
  });
  return problems;
}

// Everything in its own place, at this moment of the game.
async function checkPlaces(page, when) {
  const at = await reader.layout(page);
  const rowPoints = [];
  for (let x = 1; x < 320; x += 6) {
    for (const y of [177, 180, 183, 185, 188, 191]) rowPoints.push(reader.pagePoint(at, x, y));
  }
  const [left, top] = reader.pagePoint(at, -0.5, 176 - 0.5);
  const [right, bottom] = reader.pagePoint(at, 319.5, 191.5);
  const [x0, y0] = reader.pagePoint(at, -0.5, -0.5);
  const [x1, y1] = reader.pagePoint(at, 319.5, 199.5);
  const problems = await page.evaluate(problemsInPage, {
    rowPoints, rows: {left, top, right, bottom}, picture: {left: x0, top: y0, right: x1, bottom: y1},
  });
  assert.deepEqual(problems, [], when);
}


// A tap in the middle of an element, as a finger gives it.
// A tap on what `selector` finds, once it holds still: a page laid out again (a game begun, a
// panel shown) moves its controls for a frame or two, and a finger aims where it sees one.
async function tap(page, selector) {
  const frames = () => page.evaluate(() => new Promise((done) =>
    requestAnimationFrame(() => requestAnimationFrame(done))));
  let box = await page.locator(selector).boundingBox();
  for (;;) {
    await frames();
    const now = await page.locator(selector).boundingBox();
    if (JSON.stringify(now) === JSON.stringify(box)) break;
    box = now;
  }
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}
async function tapStep(page, selector) {
  const before = await inputWaits(page);
  await tap(page, selector);
  await inputWaitAfter(page, before);
}

async function playByTouch({name, width, height, scale, a11y}) {
  const context = await site.browser.newContext({viewport: {width, height}, hasTouch: true,
                                            isMobile: true, deviceScaleFactor: scale});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(site.server.url + (a11y ? '?a11y=1' : ''));
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  await modeArrived(page);
  assert.equal(await page.locator('#keys').isVisible(), true, `${name}: the key row shows`);
  assert.equal(await page.locator('#a11y-board').isVisible(), a11y, `${name}: the board`);
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'a11y-toggle',
               `${name}: the switch is the first stop of Tab`);
  await checkPlaces(page, `${name}, the still picture`);

  // A tap on the picture starts the game; the toss's question is in the bar, where it is read.
  const waits = await inputWaits(page);
  await tap(page, '#screen');
  await inputWaitAfter(page, waits);
  assert.equal((await reader.read(page)).bar, '<H>EADS OR <T>AILS?', name);
  await checkPlaces(page, `${name}, heads or tails`);
  if (a11y) {
    // A screen reader's double tap on a button is a click with no finger down first.
    await step(page, () => page.evaluate(() => document.querySelector('[data-code=KeyH]').click()));
  } else {
    await tapStep(page, '#keys button[data-code=KeyH]');
  }

  // A tap on a square places a disc there: on the picture, or with the mode on, on the board.
  const seen = await reader.read(page);
  const [c, r] = reader.legalMoves(seen.board)[0];
  const before = await inputWaits(page);
  if (a11y) {
    await tap(page, `#a11y-board [data-square="${(r - 2) * 8 + (c - 2)}"]`);
  } else {
    const [x, y] = reader.squareCentre(await reader.layout(page), c, r);
    await page.touchscreen.tap(x, y);
  }
  await inputWaitAfter(page, before);
  assert.equal((await reader.read(page)).move, seen.move + 1, `${name}: the tap placed a disc`);
  await checkPlaces(page, `${name}, in the game`);

  // Quit, the closing screen, its key; then the end note, and a tap on "Play again".
  await tapStep(page, '#keys button[data-code=KeyQ]');
  await tapStep(page, '#keys button[data-code=KeyY]');
  await checkPlaces(page, `${name}, the closing screen`);
  await tap(page, '#keys button[data-code=Enter]');
  await page.waitForFunction(() => window.velt.state === 'ended', null, {timeout: kWaitMs});
  await checkPlaces(page, `${name}, the end note`);
  await tap(page, '#again');
  assert.equal(await page.evaluate(() => window.velt.state), 'playing', `${name}: played again`);
  await page.waitForFunction(() => Module.velt.waitingForInput, null, {timeout: kWaitMs});
  assert.equal((await reader.read(page)).bar, '<H>EADS OR <T>AILS?', `${name}: a new game`);
  // The switch, tapped in the game, lays the page out again for the other mode; the game draws
  // its picture again for the new size, and the check waits until it has.
  await tapStep(page, '#a11y-toggle');
  await modeArrived(page);
  assert.equal(await page.locator('#a11y-board').isVisible(), !a11y, `${name}: switched`);
  await checkPlaces(page, `${name}, switched in the game`);
  assert.deepEqual(errors, [], name);
  await context.close();
}

// The games play in real time, so the screens play side by side.
test('every touch screen plays by taps, with nothing over anything, the mode off and on',
     {concurrency: true}, async (t) => {
       await Promise.all(kCases.map((screen) => t.test(screen.name, () => playByTouch(screen))));
     });

// Without the mouse, on a phone held either way: the key row has the arrows and Space, and an
// opening is played by taps on them and on the squares; then a replay, whose words name the
// screen's own controls, shows only the keys that do something in it and stops by a tap.
async function keyboardByTouch({name, width, height, scale}) {
  const context = await site.browser.newContext({viewport: {width, height}, hasTouch: true,
                                                 isMobile: true, deviceScaleFactor: scale});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(site.server.url + '?mouse=0');
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  await tapStep(page, '#screen');
  await tapStep(page, '#keys button[data-code=KeyH]');
  for (const code of ['ArrowLeft', 'ArrowUp', 'ArrowDown', 'ArrowRight', 'Space']) {
    assert.equal(await page.locator(`#keys [data-code=${code}]`).isVisible(), true, code);
  }
  await checkPlaces(page, `${name}, without the mouse`);
  for (let move = 0; move < 4; ++move) {
    const seen = await reader.read(page);
    const [c, r] = reader.legalMoves(seen.board)[0];
    if (move % 2 === 0) {
      // The box starts every turn on the top-left square.
      for (let i = 2; i < c; ++i) await tapStep(page, '#keys [data-code=ArrowRight]');
      for (let i = 2; i < r; ++i) await tapStep(page, '#keys [data-code=ArrowDown]');
      await tapStep(page, '#keys [data-code=Space]');
    } else {
      const [x, y] = reader.squareCentre(await reader.layout(page), c, r);
      const before = await inputWaits(page);
      await page.touchscreen.tap(x, y);
      await inputWaitAfter(page, before);
    }
    assert.equal((await reader.read(page)).move, seen.move + 1, `${name}: move ${move + 1}`);
  }
  await tapStep(page, '#keys button[data-code=KeyQ]');
  await tapStep(page, '#keys button[data-code=KeyY]');
  await tap(page, '#keys button[data-code=Enter]');
  await page.waitForFunction(() => window.velt.state === 'ended', null, {timeout: kWaitMs});

  const recording = fs.readFileSync(path.join(__dirname, 'recordings', 'window_keyboard.txt'));
  assert.equal(await page.evaluate((b) => window.velt.openRecording(new Uint8Array(b), 'r.txt'),
                                   Array.from(recording)), true);
  const words = await page.locator('#message').innerText();
  assert.match(words, /^A replay: tap to watch it\. \u25A0 stops it/, name);
  await tap(page, '#screen');
  await page.waitForFunction(() => window.velt.state === 'replaying');
  assert.doesNotMatch(await page.locator('#badge').innerText(), /Esc|Tab/, name);
  const shown = await page.evaluate(() => Array.from(document.querySelectorAll('#keys button'))
                                              .filter((b) => !b.hidden).map((b) => b.id));
  assert.deepEqual(shown, ['stop', 'fast'], `${name}: the keys of a replay`);
  await checkPlaces(page, `${name}, a replay`);
  await page.waitForFunction(() => window.velt.trace().split('\n').length > 40, null,
                             {timeout: kWaitMs});
  await tap(page, '#stop');
  await page.waitForFunction(() => window.velt.state === 'ended', null, {timeout: kWaitMs});
  assert.match(await page.evaluate(() => window.velt.trace()), /\d{6} end 0 replay stopped\n$/);
  assert.deepEqual(errors, [], name);
  await context.close();
}

test('without the mouse a phone plays an opening by taps on the key row and the squares, and ' +
     'stops a replay by a tap', {concurrency: true}, async (t) => {
  await Promise.all(kScreens.filter((screen) => screen.name.startsWith('phone'))
                        .map((screen) => t.test(screen.name, () => keyboardByTouch(screen))));
});
