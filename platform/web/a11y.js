// SPDX-License-Identifier: MIT
// Screen reader mode: the board as a grid a screen reader can walk and play from the keyboard,
// a live text that says what the game writes and does, one announcement at a time, and a log of
// it all to read back. The words, the board and the answers to the player's questions come from
// the game's narrator (narration/), which reads them off the screen; a square is played the way
// the player plays one (a click on it, or without a mouse the box moved there and Space),
// through the page's one input path, so the game's own rules judge it. The player's own keys
// (questions, jumps) never reach the game. Off, none of this is in the way: only the switch
// shows, first in the Tab order.
//
// The page fetches this script only once the mode is on (page/screen_reader.js, which keeps the
// switch and Tab's rules, and what the game said until the script came): start() builds the
// mode's panel, catches up on what was said and shown, and hands back what the page tells it
// from then on.
import {kVeltBoard, kVeltKey, kVeltPoint, kVeltSentence, kVeltSquares, kVeltStatus} from 'page.h';

const kKeyEvent = kVeltKey, kPointEvent = kVeltPoint;  // the page's events
// What the narrator tells.
const kSentence = kVeltSentence, kBoard = kVeltBoard, kStatus = kVeltStatus;
const kSquares = kVeltSquares;
const kLogLines = 400;  // a whole game and more
// Lines that come together (a move, then the counts) are one announcement; a screen reader
// is given each announcement as a change of its own, some time after the one before, so that
// it neither reorders nor drops them.
const kGatherMs = 80, kSpacingMs = 400;
// The player's questions (narration/narrator.h, QuestionForKey, has the window's same keys).
/** @type {Record<string, string>} */
const kQuestions = {KeyI: 'score', KeyW: 'board', KeyR: 'row', KeyV: 'column', KeyM: 'moves',
                    KeyP: 'repeat'};
/** @type {Record<string, string>} */
const kNames = {Y: 'yours', R: 'computer\'s', X: 'empty', '?': 'turning'};
/** @type {Record<string, string>} */
const kSigns = {Y: '\u25CF', R: '\u25C6', X: '', '?': '\u25CC'};

/**
 * The mode, built and caught up on what the page kept for it.
 * @param {ScreenReaderTold} told
 * @returns {ScreenReaderMode}
 */
export function start(told) {
  const params = new URLSearchParams(location.search);
  const keyboardOnly = /^(0|off|false)$/i.test(params.get('mouse') || '');
  let on = false;

  const style = document.createElement('style');
  style.textContent = `
    #a11y { position: fixed; top: 40px; left: 8px; bottom: 8px; z-index: 2; width: 290px;
      box-sizing: border-box; overflow: auto; padding: 8px 10px; background: #111;
      border: 1px solid #666; border-radius: 6px; font-size: 14px; }
    body.a11y:not(.touch) #screen { margin-left: 306px; width: calc(100vw - 306px); }
    body.a11y:not(.touch) .panel { transform: translateX(calc(-50% + 153px));
      max-width: calc((100vw - 306px) * 0.8); }
    body.a11y:not(.touch) #badge { top: 8px; left: 314px; }
    #a11y p { margin: 0 0 6px; }
    #a11y table { border-collapse: collapse; margin: 6px 0; }
    #a11y th { width: 1.7em; font-weight: normal; color: #ccc; }
    #a11y thead td { background: none; border: none; }
    #a11y td { width: 1.7em; height: 1.7em; padding: 0; text-align: center; background: #0b3d22;
      border: 1px solid #587; font-size: 18px; line-height: 1; }
    #a11y td.Y { color: #ffd84a; } #a11y td.R { color: #ff9a9a; }
    #a11y td:focus { outline: 3px solid #fff; outline-offset: -3px; }
    #a11y-log { max-height: 14em; overflow: auto; border-top: 1px solid #444; padding-top: 4px; }
    #a11y-log:focus { outline: 2px solid #aaa; }
    /* On a touch screen the page's layout gives the panel its place (its box, and whether its
       words go beside the board or under it); the board's squares take a finger, and the words
       scroll in what is left to them. */
    body.touch #a11y { z-index: auto; bottom: auto; padding: 4px; display: grid; gap: 6px;
      grid-template: "board" auto "log" minmax(3.6em, 1fr) "help" auto / auto;
      align-content: start; overflow-x: hidden; }
    body.touch #a11y.beside { grid-template: "board log" minmax(3.6em, 1fr) "board help" auto
      / auto 1fr; }
    body.touch #a11y-board { grid-area: board; justify-self: start; align-self: start; margin: 0; }
    body.touch #a11y-log { grid-area: log; max-height: none; min-height: 0; }
    body.touch #a11y-help { grid-area: help; margin: 0; }
    body.touch #a11y th, body.touch #a11y thead td { width: 14px; height: 20px; padding: 0; }
    body.touch #a11y td { width: 43px; height: 43px; font-size: 26px; }`;
  document.head.appendChild(style);

  const panel = document.createElement('section');
  panel.id = 'a11y';
  panel.hidden = true;
  panel.setAttribute('aria-label', 'Screen reader mode');
  panel.innerHTML =
      '<p id="a11y-help">The board is a grid, row 1 at the top, column a on the left. Arrows ' +
      'move; Enter or Space plays the square (a tap on a touch screen); a letter a to h and a ' +
      'digit 1 to 8 go to that column and row, so e, 3, Enter plays e3. Ask with I for the ' +
      'score and whose turn, W the whole board, R this row, V this column, M your moves, P the ' +
      'last words again. The game\'s keys: H or T, Y or N at its questions, + and - step ' +
      'through the game, N new game, Q quit, S sound. Press Enter to begin.</p>' +
      '<table id="a11y-board" role="grid" aria-label="Board" aria-rowcount="8" ' +
      'aria-colcount="8" aria-describedby="a11y-help">' +
      '<thead aria-hidden="true"><tr><td></td></tr></thead><tbody></tbody></table>' +
      '<div class="a11y-hidden" aria-live="polite" aria-atomic="true"></div>' +
      '<div class="a11y-hidden" aria-live="polite" aria-atomic="true"></div>' +
      '<section id="a11y-log" tabindex="0" aria-label="What was said"></section>';
  const board = /** @type {HTMLTableElement} */ (panel.querySelector('table'));
  const log = /** @type {HTMLElement} */ (panel.querySelector('#a11y-log'));
  const lives = panel.querySelectorAll('[aria-live]');
  const head = /** @type {HTMLTableRowElement} */ (board.querySelector('thead tr'));
  /** @type {HTMLTableCellElement[]} */
  const cells = [];
  for (let col = 0; col < 8; ++col) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = 'abcdefgh'[col];
    head.appendChild(th);
  }
  // The headers are for the eye: a screen reader counts rows and columns from the board's own
  // numbers (aria-rowindex, aria-colindex), and reads each cell's name, not its sign.
  for (let row = 0; row < 8; ++row) {
    const tr = document.createElement('tr');
    tr.setAttribute('aria-rowindex', String(row + 1));
    const th = document.createElement('th');
    th.setAttribute('aria-hidden', 'true');
    th.textContent = String(row + 1);
    tr.appendChild(th);
    for (let col = 0; col < 8; ++col) {
      const td = document.createElement('td');
      td.setAttribute('role', 'gridcell');
      td.setAttribute('aria-colindex', String(col + 1));
      td.tabIndex = -1;
      td.dataset.square = String(row * 8 + col);
      td.innerHTML = '<span class="a11y-hidden"></span><span aria-hidden="true"></span>';
      tr.appendChild(td);
      cells.push(td);
    }
    board.tBodies[0].appendChild(tr);
  }
  // After the switch, in the page's main landmark.
  /** @type {HTMLElement} */ (document.getElementById('a11y-toggle')).after(panel);
  board.addEventListener('focusin', function (event) {
    const target = /** @type {HTMLElement} */ (event.target);
    if (target.dataset.square !== undefined) at = Number(target.dataset.square);
  });
  // A tap or a click on a square plays it, as Enter does; so does a screen reader's double tap.
  board.addEventListener('click', function (event) {
    const cell = /** @type {HTMLElement | null} */ (
        /** @type {Element} */ (event.target).closest('[role=gridcell]'));
    if (!cell || !running() || !shown) return;
    move(Number(cell.dataset.square));
    play(at);
  });

  // The board as the narrator last told it: a1 first, and the square of the keyboard's box;
  // shown is false while the screen shows no board (before a game, on the closing screen).
  let squares = 'X'.repeat(27) + 'YRXXXXXXRY' + 'X'.repeat(27);
  let shown = false;
  let box = -1;
  let at = 27;  // the cell the grid's focus is on (or comes back to)
  // The narrator's answers to the player's questions as they stand (page.h's kVeltStatus).
  const kNone = 'No board is shown.';
  /** @type {{score: string, moves: string, rows: string[], columns: string[]}} */
  let status = {score: 'No game yet.', moves: kNone, rows: Array(8).fill(kNone),
                columns: Array(8).fill(kNone)};
  let answers = '';  // the letters the game's open question takes (H and T at the coin toss)
  /** @type {number[][]} */
  let middles = [];  // where a click plays each square, as the program says (kVeltSquares)

  const name = (/** @type {number} */ square) =>
      'abcdefgh'[square % 8] + (Math.floor(square / 8) + 1);
  const what = (/** @type {number} */ square) =>
      (squares[square] in kNames ? squares[square] : '?');
  // Only what changed is touched: each change is an event a screen reader looks at, and a flood
  // of them makes it skip the announcements that come with them.
  function showBoard() {
    for (let i = 0; i < 64; ++i) {
      const cell = cells[i];
      const letter = what(i);
      if (cell.className !== letter) {
        cell.className = letter;
        /** @type {ChildNode} */ (cell.firstChild).textContent = `${name(i)}, ${kNames[letter]}`;
        /** @type {ChildNode} */ (cell.lastChild).textContent = kSigns[letter];
      }
      const stop = i === at ? 0 : -1;
      if (cell.tabIndex !== stop) cell.tabIndex = stop;
    }
  }

  // One announcement at a time: what comes while one waits joins it, in order.
  /** @type {[string, boolean][]} */
  const pending = [];  // [words, whether they are the game's (not an answer)]
  let postedAt = -Infinity, timer = 0, posted = 0, lastAnnounced = '';
  function post() {
    timer = 0;
    const batch = pending.splice(0);
    const games = batch.filter(([, game]) => game).map(([words]) => words);
    if (games.length) lastAnnounced = games.join(' ');
    // Two live texts in turn: each announcement is a new change of its own object, even when
    // it repeats the last.
    lives[posted % 2].textContent = batch.map(([words]) => words).join(' ');
    lives[(posted + 1) % 2].textContent = '';
    ++posted;
    postedAt = performance.now();
  }
  /** @param {string} words @param {boolean} [game] */
  function announce(words, game = true) {
    pending.push([words, game]);
    if (!timer) {
      timer = setTimeout(post, Math.max(kGatherMs, postedAt + kSpacingMs - performance.now()));
    }
  }
  /** @param {string} sentence */
  function write(sentence) {
    const line = document.createElement('p');
    line.textContent = sentence;
    log.appendChild(line);
    while (log.firstElementChild && log.childElementCount > kLogLines) {
      log.firstElementChild.remove();
    }
    log.scrollTop = log.scrollHeight;
    // A question of the game's ends "Press H or T." (or Y or N): its letters are the game's.
    const asked = /Press ([A-Z]) or ([A-Z])\.$/.exec(sentence);
    answers = asked ? (asked[1] + asked[2]).toLowerCase() : '';
  }
  /** @param {number} kind @param {string} text */
  function hear(kind, text) {
    if (kind === kSentence) {
      write(text);
      announce(text);
    } else if (kind === kBoard) {
      const colon = text.indexOf(':');
      shown = colon === 64;
      box = Number(text.slice(colon + 1));
      // With no board on the screen the grid's squares go out of sight, in one change: emptied
      // one by one they would flood a screen reader with changes, and it would skip the words
      // that come with them (the closing screen's). They are set again while out of sight.
      const rows = board.tBodies[0];
      // The panel changes its size with them: the page lays it out again.
      const relayOut = () => window.dispatchEvent(new Event('resize'));
      if (!shown) {
        if (!rows.hidden) {
          rows.hidden = true;
          relayOut();
        }
        return;
      }
      squares = text.slice(0, colon);
      showBoard();
      if (rows.hidden) {
        const lost = !document.activeElement || document.activeElement === document.body ||
                     document.activeElement.id === 'screen';
        rows.hidden = false;
        relayOut();
        if (on && lost) cells[at].focus();
      }
    } else if (kind === kSquares) {
      middles = text.split(' ').map((pair) => pair.split(',').map(Number));
    } else if (kind === kStatus) {
      const lines = text.split('\n');
      status = {score: lines[0], moves: lines[1], rows: lines.slice(2, 10),
                columns: lines.slice(10, 18)};
    }
  }

  // The answer to a question: the narrator's, for the row and the column of the grid's focus.
  /** @param {string} question */
  function answer(question) {
    if (question === 'repeat') return lastAnnounced || 'Nothing has been said yet.';
    if (question === 'row') return status.rows[Math.floor(at / 8)];
    if (question === 'column') return status.columns[at % 8];
    if (question === 'board') return shown ? status.rows.join(' ') : kNone;
    return question === 'moves' ? status.moves : status.score;
  }

  const running = () => window.velt && window.velt.state === 'playing';
  function apply() {
    panel.hidden = !on;
    document.body.classList.toggle('a11y', on);
    // In the mode the grid is the board: the canvas leaves the Tab order and hands its focus on.
    canvas.tabIndex = on ? -1 : 0;
    // The picture moves over for the panel: the page lays it out again.
    window.dispatchEvent(new Event('resize'));
  }
  const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById('screen'));
  canvas.addEventListener('focus', function () {
    if (on) cells[at].focus();
  });
  // The mode turned on or off; by its switch, the keys go back to the board, as after the
  // page's other buttons.
  /** @param {boolean} value @param {boolean} focus */
  function turn(value, focus) {
    on = value;
    apply();
    if (!focus) return;
    if (on) cells[at].focus();
    else if (running()) canvas.focus();
  }

  // Plays a square as the player would: a click on its middle, or the box moved there and Space.
  // The game takes a move when it waits for one: a click before then would count where the
  // game puts the pointer when its turn begins, and keys would be flushed. A square chosen
  // while the computer moves (or a pass is shown) is played once the game waits.
  let waiting = 0;
  /** @param {number} square */
  function play(square) {
    if (waiting) cancelAnimationFrame(waiting);
    waiting = 0;
    if (!Module.velt.waitingForInput) {
      if (/the computer's turn\.$/.test(status.score)) {
        announce('The computer is moving; your move follows.', false);
      }
      const later = () => {
        waiting = 0;
        if (!running()) return;
        if (Module.velt.waitingForInput) play(square);
        else waiting = requestAnimationFrame(later);
      };
      waiting = requestAnimationFrame(later);
      return;
    }
    const col = square % 8, row = Math.floor(square / 8);
    if (!keyboardOnly) {
      const [x, y] = middles[square];
      Module.velt.push(kPointEvent, x, y, 0);
      return;
    }
    const from = box >= 0 ? box : 0;
    const keys = [];
    const dx = col - from % 8, dy = row - Math.floor(from / 8);
    for (let i = 0; i < Math.abs(dx); ++i) keys.push(dx > 0 ? 'ArrowRight' : 'ArrowLeft');
    for (let i = 0; i < Math.abs(dy); ++i) keys.push(dy > 0 ? 'ArrowDown' : 'ArrowUp');
    keys.push('Space');
    for (const code of keys) {
      Module.velt.push(kKeyEvent, /** @type {number} */ (window.velt.keyUsage(code)), 0, 0);
    }
  }
  /** @param {number} to */
  function move(to) {
    at = Math.max(0, Math.min(63, to));
    showBoard();
    cells[at].focus();
  }

  // A key on the grid while the mode is on (the page keeps Tab and the switch's keys): the
  // grid's own keys are the player's.
  /** @param {KeyboardEvent} event */
  function key(event) {
    const target = /** @type {HTMLElement} */ (event.target);
    if (!target.dataset || target.dataset.square === undefined) return;
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const col = at % 8;
    /** @type {Record<string, number>} */
    const steps = {ArrowLeft: col > 0 ? -1 : 0, ArrowRight: col < 7 ? 1 : 0, ArrowUp: -8,
                   ArrowDown: 8, Home: -col, End: 7 - col};
    // A key of the player's own: a question answered, or a jump to a row or a column. The
    // game never gets it.
    const mine = () => {
      event.preventDefault();
      event.stopImmediatePropagation();
    };
    const digit = /^(Digit|Numpad)([1-8])$/.exec(event.code);
    const letter = /^Key([A-H])$/.exec(event.code);
    if (event.code in steps) {
      mine();
      const to = at + steps[event.code];
      if (to >= 0 && to < 64) move(to);
    } else if (event.code in kQuestions) {
      mine();
      if (!event.repeat) announce(answer(kQuestions[event.code]), false);
    } else if (digit) {
      mine();
      move((Number(digit[2]) - 1) * 8 + col);
    } else if (letter && !answers.includes(letter[1].toLowerCase())) {
      mine();
      move(at - col + 'ABCDEFGH'.indexOf(letter[1]));
    } else if ((event.code === 'Enter' || event.code === 'Space') && running() && shown) {
      // With no board on the screen (its closing words), Enter is the game's key.
      mine();
      if (!event.repeat) play(at);
    }
  }

  // What the page kept until this script came: the last board, answers and squares, as they
  // stand, and the sentences, into the log. Those said while the mode was on are announced now;
  // of the others only the last announcement is kept, to be said again (P), gathered as the
  // announcements above would have gathered them.
  function catchUp() {
    for (const kind of [kSquares, kStatus, kBoard]) {
      if (told.last[kind] !== undefined) hear(kind, told.last[kind]);
    }
    let due = Infinity, batch = [];
    for (const [text, time, wasOn] of told.heard) {
      if (wasOn) {
        hear(kSentence, text);
        continue;
      }
      write(text);
      if (time >= due) {
        lastAnnounced = batch.join(' ');
        postedAt = due;
        batch = [];
        due = Infinity;
      }
      batch.push(text);
      if (due === Infinity) due = time + Math.max(kGatherMs, postedAt + kSpacingMs - time);
    }
    if (batch.length) lastAnnounced = batch.join(' ');
  }

  showBoard();
  catchUp();
  return {hear, turn, key};
}
