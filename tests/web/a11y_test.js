// SPDX-License-Identifier: MIT
// Screen reader mode in headless Chromium: whole games played from the board's grid with the
// keyboard alone (the moves chosen from the grid's names, never from the canvas), the log read
// at every turn and every line of it announced once, in order, the player's questions and jumps
// (which never reach the game), the grid held against the board read off the canvas, the switch
// remembered, and axe-core's audit of the page with the mode on and off at every point of a
// game. The mode's script is fetched only once the mode is on: turned on in a game it catches up
// on what was said and shown; a switch pressed before it comes takes effect when it does, and a
// script that cannot be fetched is said.
//
//   node a11y_test.js PAGE_DIR VELT_BINARY ASSETS_DIR
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {servedPage, inputWaits, inputWaitAfter, step, clickSquare,
       modeArrived} = require('./browser.js');
const reader = require('./canvas_reader.js');
const {serve} = require('./serve.js');

const [pageDir] = process.argv.slice(2);
const kWaitMs = 120000;
const kNames = {Y: 'yours', R: 'computer\'s', X: 'empty'};

const site = servedPage(pageDir);

async function open(query, context = site.browser, url = site.server.url) {
  const page = await context.newPage({viewport: {width: 1200, height: 720}});
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  // Every announcement as the screen reader is given it: a live text's new words.
  await page.addInitScript(() => {
    window.announced = [];
    new MutationObserver((changes) => {
      for (const change of changes) {
        const live = change.target.nodeType === 1 ? change.target : change.target.parentNode;
        if (live && live.getAttribute && live.getAttribute('aria-live') && live.textContent) {
          window.announced.push(live.textContent);
        }
      }
    }).observe(document, {childList: true, characterData: true, subtree: true});
  });
  await page.goto(url + query);
  await page.waitForFunction(() => window.velt && window.velt.state === 'still');
  await modeArrived(page);
  return page;
}

// The switch pressed, and the mode's script there if it turned the mode on.
async function pressSwitch(page) {
  await page.click('#a11y-toggle');
  await modeArrived(page);
}

const name = (square) => 'abcdefgh'[square % 8] + (Math.floor(square / 8) + 1);
// The grid's cells as a screen reader names them, a1 first: the text it reads (the sign beside
// it is hidden from it), no label of another name.
const gridNames = (page) => page.$$eval('#a11y-board [role=gridcell]', (cells) => cells.map(
    (cell) => (cell.hasAttribute('aria-label') ? 'labelled' : '') +
              Array.from(cell.childNodes).filter((n) => n.getAttribute('aria-hidden') !== 'true')
                  .map((n) => n.textContent).join('')));
const announced = (page) => page.evaluate(() => window.announced.slice());
// Waits until every line of the log is announced, in its order (answers may come between),
// and returns the announcements.
async function allAnnounced(page) {
  await page.waitForFunction(() => {
    const spoken = window.announced.join(' ');
    let from = 0;
    for (const line of document.querySelectorAll('#a11y-log p')) {
      const at = spoken.indexOf(line.textContent, from);
      if (at < 0) return false;
      from = at + line.textContent.length;
    }
    return true;
  }, null, {timeout: kWaitMs});
  return announced(page);
}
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
  // The page shows how to start once its picture is up: a player presses only then.
  await page.waitForFunction(() => [...document.querySelectorAll('#a11y-log p')]
      .some((line) => line.textContent === 'click or press a key to start'));
  let waits = await inputWaits(page);
  await page.keyboard.press('Enter');
  await inputWaitAfter(page, waits, kWaitMs);
  // The page's own words came first.
  assert.deepEqual(await heard(page), ['click or press a key to start',
                                       'Heads or tails? Press H or T.']);
  await step(page, () => page.keyboard.press('h'));
  let lines = await heard(page);
  assert.match(lines[2], /^(You go first|The computer goes first)\.$/);

  // The player's own keys: questions answered in the narrator's words, jumps to a column and a
  // row; none of them reaches the game.
  const traceBefore = await page.evaluate(() => window.velt.trace());
  // A question asked once the game's words are out: its answer is an announcement of its own.
  const ask = async (key) => {
    const count = (await allAnnounced(page)).length;
    await page.keyboard.press(key);
    await page.waitForFunction((n) => window.announced.length > n, count, {timeout: kWaitMs});
    return (await announced(page)).pop();
  };
  assert.match(await ask('i'), /^You \d+, computer \d+, move 1; your turn\.$/);
  await page.keyboard.press('e');
  await page.keyboard.press('3');
  assert.equal(await focused(page), 2 * 8 + 4, 'e then 3 goes to e3');
  // A row or a column as the grid names its squares: its discs in order, then the empty ones
  // (the computer may have moved first).
  const line = async (heading, inLine, label) => {
    const discs = (await gridNames(page)).filter((_, i) => inLine(i))
        .map((name, i) => [label(i), name.split(', ')[1]]).filter(([, owner]) => owner !== 'empty');
    if (!discs.length) return `${heading}: empty.`;
    return `${heading}: ${discs.map((d) => d.join(' ')).join(', ')}` +
           `${discs.length < 8 ? ', the rest empty' : ''}.`;
  };
  assert.equal(await ask('r'), await line('Row 3', (i) => Math.floor(i / 8) === 2,
                                          (i) => 'abcdefgh'[i]));
  await page.keyboard.press('4');
  assert.equal(await ask('v'), await line('Column e', (i) => i % 8 === 4, (i) => String(i + 1)));
  assert.match(await ask('w'), /^Row 1: empty\. .* Row 8: empty\.$/);
  const again = await ask('p');
  assert.ok(again.endsWith((await heard(page)).slice(-1)[0]), `the last words again: ${again}`);
  assert.equal(await page.evaluate(() => window.velt.trace()), traceBefore);

  // A square that touches no disc is refused aloud, and the game goes on.
  await walkTo(page, 0);
  let mark = lines.length;
  await step(page, () => page.keyboard.press(placeKey));
  assert.ok((await heardSince(page, mark)).includes('Not a legal move.'));

  let moves = 0, reviewed = false;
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
    if (moves === 2 && !reviewed) {
      reviewed = true;
      // The moves as the narrator counts them from the board are the canvas's.
      const squares = legal.map(([c, r]) => (r - 2) * 8 + (c - 2)).sort((a, b) => a - b);
      assert.equal(await ask('m'), `Your moves: ${squares.map(name).join(', ')}.`);
      // A step back through the game says which move it shows and who played where.
      mark = (await heard(page)).length;
      await step(page, () => page.keyboard.press('-'));
      assert.match((await heardSince(page, mark))[0],
                   /^Showing (move \d+: (you|the computer) played [a-h][1-8]|the start of the game)\.$/);
      await step(page, () => page.keyboard.press('+'));
      continue;  // the board on the screen is the game's: look at it again
    }
    if (moves === 8 && query.includes('mouse=0')) {
      assert.deepEqual(await audit(page), [], 'mid-game, the log long');
    }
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
  // Counts are said when they change, never twice alike in a row, after each side's move.
  const counts = (await heard(page)).filter((line) => /^You \d+, computer \d+/.test(line));
  for (let i = 1; i < counts.length; ++i) assert.notEqual(counts[i], counts[i - 1]);
  const all = await heard(page);
  const mine = all.findIndex((line) => line.startsWith('You played'));
  assert.match(all[mine + 1], /^You \d+, computer \d+\.$/, 'the counts after the player\'s move');
  if (query.includes('mouse=0')) assert.deepEqual(await audit(page), [], 'game over');

  // The moves were the game's own input, one for each: the trace shows them.
  const trace = await page.evaluate(() => window.velt.trace());
  const placed = trace.split('\n').filter((line) =>
      placeKey === 'Enter' ? / click \d+ \d+ left$/.test(line) : / key space /.test(line));
  assert.equal(placed.length, moves + 1);
  // The closing screen is read out; any key closes it, Enter too, on the grid.
  await step(page, () => page.keyboard.press('n'));
  assert.ok((await heard(page)).includes('Thank you for playing.'));
  if (query.includes('mouse=0')) assert.deepEqual(await audit(page), [], 'the closing screen');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.velt.state === 'ended', null, {timeout: kWaitMs});
  await page.waitForFunction(() => document.querySelector('#a11y-log').lastChild.textContent ===
                             'The game has ended.');
  if (query.includes('mouse=0')) assert.deepEqual(await audit(page), [], 'the ended page');
  // Every line of the log was announced, in order (the answers to questions between them),
  // and nothing else but those answers.
  const spoken = (await allAnnounced(page)).join(' ');
  assert.ok(spoken.length < (await heard(page)).join(' ').length + 2000);
  // With the board gone from the screen the grid shows none, and played again it never shows
  // the last game's: none until the new game's board, which is the start's.
  const rowsHidden = () => page.evaluate(() => document.querySelector('#a11y-board tbody').hidden);
  assert.ok(await rowsHidden());
  const start = Array.from({length: 64}, (_, i) => `${name(i)}, ${
    [27, 36].includes(i) ? 'yours' : [28, 35].includes(i) ? 'computer\'s' : 'empty'}`);
  await page.click('#again');
  await page.waitForFunction(() => window.velt.state === 'playing');
  assert.ok(await rowsHidden() || (await gridNames(page)).join() === start.join());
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
  await pressSwitch(page);
  assert.equal(await page.isVisible('#a11y-board'), false);
  await page.close();
  // A value the switch cannot take changes nothing remembered, and says so.
  page = await open('?a11y=maybe', context);
  assert.equal(await page.isVisible('#a11y-board'), false, 'off is remembered too');
  await pressSwitch(page);
  assert.equal((await heard(page))[0],
               '?a11y= takes 0 or 1, off or on, false or true, not \'maybe\'');
  await pressSwitch(page);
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
  // Shift+Tab leaves the game's picture for the switch.
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(page), 'a11y-toggle');
  await context.close();
});

// Everything axe-core finds, moderate and minor findings too.
async function audit(page) {
  if (!await page.evaluate(() => typeof axe !== 'undefined')) {
    await page.addScriptTag({path: require.resolve('axe-core/axe.min.js')});
  }
  const result = await page.evaluate(() => axe.run(document));
  return result.violations.map(
      (v) => `${v.impact} ${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

test('axe finds nothing with the mode on or off, before and during a game', async () => {
  for (const query of ['?a11y=0', '?a11y=1']) {
    const page = await open(query);
    assert.deepEqual(await audit(page), [], `${query}, the still picture`);
    await step(page, () => page.keyboard.press('Enter'));
    assert.deepEqual(await audit(page), [], `${query}, at the coin toss`);
    await page.close();
  }
});

// The answer to a question, asked with nothing else waiting to be said.
async function askNow(page, key) {
  const count = (await announced(page)).length;
  await page.keyboard.press(key);
  await page.waitForFunction((n) => window.announced.length > n, count, {timeout: kWaitMs});
  return (await announced(page)).pop();
}
const fetchedMode = (page) => page.evaluate(() => performance.getEntriesByType('resource')
    .filter((entry) => new URL(entry.name).pathname.endsWith('/a11y.js')).length);

test('off, the mode\'s script is never fetched; turned on in a game it shows the board, the log ' +
     'and the answers as they stand, and plays on', async () => {
  const context = await site.browser.newContext();  // nothing remembered
  const page = await open('?speed=16', context);
  await step(page, () => page.keyboard.press('Enter'));
  await step(page, () => page.keyboard.press('h'));
  for (let move = 0; move < 2; ++move) {
    const seen = await reader.read(page);
    await clickSquare(page, ...reader.legalMoves(seen.board)[0]);
  }
  assert.equal(await fetchedMode(page), 0, 'off, in a game');
  // On: the grid takes the focus, and the picture is drawn again beside the panel.
  await step(page, () => pressSwitch(page));
  assert.equal(await fetchedMode(page), 1);
  assert.equal(typeof await focused(page), 'number', 'the focus is on the grid');
  assert.deepEqual(await announced(page), [], 'what was said before is in the log, not said again');
  assert.deepEqual(await audit(page), [], 'turned on in a game');
  const seen = await gridMatchesCanvas(page);
  const lines = await heard(page);
  assert.deepEqual(lines.slice(0, 2), ['click or press a key to start',
                                       'Heads or tails? Press H or T.']);
  assert.match(lines[2], /^(You go first|The computer goes first)\.$/);
  assert.equal(lines.filter((line) => line.startsWith('You played ')).length, 2, lines.join(' | '));
  assert.equal(lines.filter((line) => /^You \d+, computer \d+/.test(line)).pop(),
               `You ${seen.you}, computer ${seen.com}, move ${seen.move}.`);
  // The narrator's answers as they stand, and the last words again.
  assert.equal(await askNow(page, 'i'),
               `You ${seen.you}, computer ${seen.com}, move ${seen.move}; your turn.`);
  const legal = reader.legalMoves(boardOfGrid(await gridNames(page)))
      .map(([c, r]) => (r - 2) * 8 + (c - 2)).sort((a, b) => a - b);
  assert.equal(await askNow(page, 'm'), `Your moves: ${legal.map(name).join(', ')}.`);
  const again = await askNow(page, 'p');
  assert.ok(again.endsWith(lines[lines.length - 1]), `the last words again: ${again}`);
  // A square played from the grid is a click where the program said it is.
  await walkTo(page, legal[0]);
  const mark = lines.length;
  await step(page, () => page.keyboard.press('Enter'));
  assert.match((await heardSince(page, mark))[0],
               new RegExp(`^You played ${name(legal[0])}: \\d+ discs? turned\\.$`));
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a switch pressed before the mode\'s script has come turns the mode on once it has; a ' +
     'script that cannot be fetched is said, and the game plays on', async () => {
  // A server of the test's own, which holds back the page's fetch of the script (not the
  // service worker's, which keeps a copy of every file).
  const server = await serve(pageDir);
  let context = await site.browser.newContext();
  try {
    const script = fs.readFileSync(path.join(pageDir, 'a11y.js'));
    const answer = (response) => {
      response.writeHead(200, {'Content-Type': 'text/javascript', 'Cache-Control': 'no-store'});
      response.end(script);
    };
    const held = new Promise((resolve) => {
      server.files.set('/a11y.js', (request, response) => {
        if (request.headers['sec-fetch-dest'] === 'script') resolve(response);
        else answer(response);
      });
    });
    let page = await open('', context, server.url);
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'a11y-toggle');
    await page.keyboard.press('Enter');
    const response = await held;
    assert.equal(await page.getAttribute('#a11y-toggle', 'aria-pressed'), 'true');
    assert.equal(await page.evaluate(() => document.getElementById('a11y')), null);
    answer(response);
    await modeArrived(page);
    assert.equal(await page.isVisible('#a11y-board'), true);
    assert.equal(typeof await focused(page), 'number', 'the focus is on the grid');
    assert.deepEqual(page.errors, []);
    await context.close();

    // On from the start, the page fetches the script at once: here it cannot be had, not even
    // by the worker.
    server.files.set('/a11y.js', (request, response) => {
      response.writeHead(404, {'Cache-Control': 'no-store'}).end();
    });
    context = await site.browser.newContext();
    page = await open('?a11y=1', context, server.url);
    await page.waitForFunction(() => !document.getElementById('notice').hidden);
    assert.equal(await page.locator('#notice-text').innerText(),
                 'Screen reader mode cannot be turned on: it could not be loaded from this ' +
                 'server. The game plays on without it; its switch tries again.');
    assert.equal(await page.getAttribute('#a11y-toggle', 'aria-pressed'), 'false');
    await step(page, () => page.keyboard.press('Enter'));
    assert.equal((await reader.read(page)).bar, '<H>EADS OR <T>AILS?');
    // The switch asks again, and the script comes.
    server.files.delete('/a11y.js');
    await step(page, () => pressSwitch(page));
    assert.equal(await page.isVisible('#a11y-board'), true);
    assert.equal(await page.isVisible('#notice'), false, 'the words of the try before go');
    assert.deepEqual(await heard(page), ['click or press a key to start',
                                         'Heads or tails? Press H or T.']);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
    await server.close();
  }
});
