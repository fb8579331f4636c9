// SPDX-License-Identifier: MIT
// Screen reader mode in headless Chromium: whole games played from the board's grid with the
// keyboard alone (the moves chosen from the grid's names, never from the canvas), the live
// region heard at every turn, the grid held against the board read off the canvas, the switch
// remembered, and axe-core's audit of the page with the mode on and off.
//
//   node a11y_test.js PAGE_DIR VELT_BINARY ASSETS_DIR
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const {servedPage, inputWaits, inputWaitAfter, step} = require('./browser.js');
const reader = require('./canvas_reader.js');

const [pageDir] = process.argv.slice(2);
const kWaitMs = 120000;
const kNames = {Y: 'yours', R: 'computer\'s', X: 'empty'};

const site = servedPage(pageDir);

async function open(query, context = site.browser) {
  const page = await context.newPage({viewport: {width: 1200, height: 720}});
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(site.server.url + query);
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  return page;
}

const name = (square) => 'abcdefgh'[square % 8] + (Math.floor(square / 8) + 1);
// The grid's cells as a screen reader names them, a1 first.
const gridNames = (page) => page.$$eval(
    '#a11y-board [role=gridcell]', (cells) => cells.map((cell) => cell.getAttribute('aria-label')));
const heard = (page) => page.$$eval('#a11y-log p', (lines) => lines.map((l) => l.textContent));
const focused = (page) => page.evaluate(() => {
  const active = document.activeElement;
  return active && active.dataset.square !== undefined ? Number(active.dataset.square) : active.id;
});

// The board as the grid names it, in the canvas reader's form (columns, then rows, from 2).
function boardOfGrid(names) {
  const letter = (label) => (label.endsWith('yours') ? 'Y'
                           : label.endsWith('computer\'s') ? 'R' : 'X');
  return Array.from({length: 10}, (_, c) => Array.from(
      {length: 10}, (_, r) => (c < 2 || r < 2 ? ' ' : letter(names[(r - 2) * 8 + (c - 2)]))));
}

// The grid names each square as the canvas shows it.
async function gridMatchesCanvas(page) {
  const names = await gridNames(page);
  const seen = await reader.read(page);
  for (let i = 0; i < 64; ++i) {
    assert.equal(names[i], `${name(i)}, ${kNames[seen.board[i % 8 + 2][Math.floor(i / 8) + 2]]}`);
  }
  return seen;
}

// Moves the grid's focus to `square` with the arrow keys.
async function walkTo(page, square) {
  for (;;) {
    const at = await focused(page);
    assert.equal(typeof at, 'number', 'the focus stays in the grid');
    if (at === square) return;
    const key = square % 8 > at % 8 ? 'ArrowRight' : square % 8 < at % 8 ? 'ArrowLeft'
              : square > at ? 'ArrowDown' : 'ArrowUp';
    await page.keyboard.press(key);
  }
}

// What the live region says from line `from` on, once the game waits for input again.
async function heardSince(page, from) {
  return (await heard(page)).slice(from);
}

async function wholeGame(query, placeKey) {
  const page = await open(query);
  // The switch is the first stop of Tab, and the grid the next.
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'a11y-toggle');
  assert.equal(await page.getAttribute('#a11y-toggle', 'aria-pressed'), 'true');
  await page.keyboard.press('Tab');
  assert.equal(typeof await focused(page), 'number');
  let waits = await inputWaits(page);
  await page.keyboard.press('Enter');
  await inputWaitAfter(page, waits, kWaitMs);
  // The page's own words came first.
  assert.deepEqual(await heard(page), ['click or press a key to start',
                                       'Heads or tails? Press H or T.']);
  await step(page, () => page.keyboard.press('h'));
  let lines = await heard(page);
  assert.match(lines[2], /^(You go first|The computer goes first)\.$/);

  // A square that touches no disc is refused aloud, and the game goes on.
  await walkTo(page, 0);
  let mark = lines.length;
  await step(page, () => page.keyboard.press(placeKey));
  assert.ok((await heardSince(page, mark)).includes('Not a legal move.'));

  let moves = 0;
  for (;;) {
    lines = await heard(page);
    const last = lines[lines.length - 1];
    if (last === 'New game? Press Y or N.') {
      // The end, with the score the panel shows. (The question's box hides the middle of a row
      // of squares, though not the points the game reads.)
      const seen = await reader.read(page);
      const over = lines.find((line) => line.startsWith('Game over: '));
      assert.ok(over, 'the end is told');
      const [high, low] = [Math.max(seen.you, seen.com), Math.min(seen.you, seen.com)];
      assert.match(over, new RegExp(` ${high} to ${low}\\.$`));
      break;
    }
    const seen = await gridMatchesCanvas(page);
    // At every turn the counts last said are the panel's.
    const counts = lines.filter((line) => /^You \d+, computer \d+/.test(line)).pop();
    assert.equal(counts, `You ${seen.you}, computer ${seen.com}, move ${seen.move}.`);
    const legal = reader.legalMoves(boardOfGrid(await gridNames(page)));
    assert.ok(legal.length > 0, 'the game waits for a player who can move');
    const [c, r] = legal[0];
    const square = (r - 2) * 8 + (c - 2);
    await walkTo(page, square);
    mark = lines.length;
    waits = await inputWaits(page);
    await page.keyboard.press(placeKey);
    await inputWaitAfter(page, waits, kWaitMs);
    ++moves;
    const said = await heardSince(page, mark);
    assert.match(said[0], new RegExp(`^You played ${name(square)}: \\d+ discs? turned\\.$`),
                 said.join(' | '));
    assert.ok(!said.includes('Not a legal move.'), said.join(' | '));
  }
  assert.ok(moves >= 5);
  // Counts are said when they change, never twice alike in a row.
  const counts = (await heard(page)).filter((line) => /^You \d+, computer \d+/.test(line));
  for (let i = 1; i < counts.length; ++i) assert.notEqual(counts[i], counts[i - 1]);

  // The moves were the game's own input, one for each: the trace shows them.
  const trace = await page.evaluate(() => window.velt.trace());
  const placed = trace.split('\n').filter((line) =>
      placeKey === 'Enter' ? / click \d+ \d+ left$/.test(line) : / key space /.test(line));
  assert.equal(placed.length, moves + 1);
  // The closing screen is read out; any key closes it.
  await step(page, () => page.keyboard.press('n'));
  assert.ok((await heard(page)).includes('Thank you for playing.'));
  await page.keyboard.press('x');
  await page.waitForFunction(() => window.velt.state === 'ended', null, {timeout: kWaitMs});
  await page.waitForFunction(() => document.querySelector('#a11y-log').lastChild.textContent ===
                             'The game has ended.');
  assert.deepEqual(page.errors, []);
  await page.close();
}

test('whole games from the grid and the keyboard alone', {concurrency: true}, async (t) => {
  await Promise.all([
    t.test('with the mouse: Enter clicks the square', () => wholeGame('?a11y=1&speed=16', 'Enter')),
    t.test('without it: Space moves the box there and places the disc',
           () => wholeGame('?a11y=1&mouse=0&speed=16', 'Space')),
  ]);
});

test('the switch is remembered, and off leaves the page as it was', async () => {
  const context = await site.browser.newContext();
  let page = await open('?a11y=1', context);
  assert.equal(await page.isVisible('#a11y-board'), true);
  await page.close();
  page = await open('', context);
  assert.equal(await page.isVisible('#a11y-board'), true, 'remembered');
  await page.click('#a11y-toggle');
  assert.equal(await page.isVisible('#a11y-board'), false);
  await page.close();
  // A value the switch cannot take changes nothing remembered, and says so.
  page = await open('?a11y=maybe', context);
  assert.equal(await page.isVisible('#a11y-board'), false, 'off is remembered too');
  await page.click('#a11y-toggle');
  assert.equal((await heard(page))[0],
               '?a11y= takes 0 or 1, off or on, false or true, not \'maybe\'');
  await page.click('#a11y-toggle');
  await page.close();
  page = await open('', context);
  assert.equal(await page.isVisible('#a11y-board'), false);
  assert.equal(await page.isVisible('#a11y-toggle'), true);
  assert.equal(await page.getAttribute('#screen', 'tabindex'), '0');
  assert.match(await page.getAttribute('#screen', 'aria-label'), /picture/);
  // Off, a game in the canvas keeps Tab as its fast-forward key.
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'a11y-toggle');
  await page.focus('#screen');
  await page.keyboard.press('Space');
  await page.evaluate(() => {
    window.addEventListener('keydown', (e) => { window.tabPrevented = e.defaultPrevented; });
  });
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => window.tabPrevented), true);
  await context.close();
});

async function audit(page) {
  await page.addScriptTag({path: require.resolve('axe-core/axe.min.js')});
  const result = await page.evaluate(() => axe.run(document));
  return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

test('axe finds nothing serious with the mode on or off, before and during a game', async () => {
  for (const query of ['?a11y=0', '?a11y=1']) {
    const page = await open(query);
    assert.deepEqual(await audit(page), [], `${query}, the still picture`);
    await step(page, () => page.keyboard.press('Enter'));
    assert.deepEqual(await audit(page), [], `${query}, at the coin toss`);
    await page.close();
  }
});
