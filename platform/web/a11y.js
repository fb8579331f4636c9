// SPDX-License-Identifier: MIT
// Screen reader mode: the board as a grid a screen reader can walk and play from the keyboard,
// and a live region that says what the game writes and does. The words and the board come from
// the game's narrator (narration/), which reads them off the screen; a square is played
// the way the player plays one (a click on it, or without a mouse the box moved there and
// Space), through the page's one input path, so the game's own rules judge it. Off, none of
// this is in the way: only the switch shows, first in the Tab order.
import {kVeltBoard, kVeltKey, kVeltPoint, kVeltSentence} from 'page.h';

(function () {
  const kStore = 'velt-a11y';
  const kKeyEvent = kVeltKey, kPointEvent = kVeltPoint;  // the page's events
  const kSentence = kVeltSentence, kBoard = kVeltBoard;  // what the narrator tells
  const kLogLines = 400;  // a whole game and more
  const kNames = {Y: 'yours', R: 'computer\'s', X: 'empty', '?': 'turning'};
  const kSigns = {Y: '\u25CF', R: '\u25C6', X: '', '?': '\u25CC'};

  const params = new URLSearchParams(location.search);
  const keyboardOnly = /^(0|off|false)$/i.test(params.get('mouse') || '');
  // ?a11y= sets the mode and is remembered; without it (or with a value it cannot take, which
  // the log says) the mode is what was remembered.
  const asked = params.get('a11y');
  const given = /^(1|on|true)$/i.test(asked) ? true : /^(0|off|false)$/i.test(asked) ? false : null;
  let on = given === true;
  try {
    if (given !== null) localStorage.setItem(kStore, given ? '1' : '0');
    else on = localStorage.getItem(kStore) === '1';
  } catch (e) {
    // storage refused: this visit only
  }

  const style = document.createElement('style');
  style.textContent = `
    #a11y-toggle { position: fixed; top: 8px; left: 8px; z-index: 3; background: #111;
      color: #ccc; border: 1px solid #555; border-radius: 4px; padding: 4px 8px;
      font: 13px system-ui, sans-serif; cursor: pointer; }
    #a11y-toggle[aria-pressed=true] { color: #fff; border-color: #aaa; }
    #a11y { position: fixed; top: 40px; left: 8px; bottom: 8px; z-index: 2; width: 290px;
      box-sizing: border-box; overflow: auto; padding: 8px 10px; background: #111;
      border: 1px solid #666; border-radius: 6px; font-size: 14px; }
    body.a11y:not(.touch) #screen { margin-left: 306px; width: calc(100vw - 306px); }
    body.a11y:not(.touch) .panel { transform: translateX(calc(-50% + 153px));
      max-width: calc((100vw - 306px) * 0.8); }
    body:not(.touch) #badge { top: 40px; }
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
    /* On a touch screen the page's layout gives the switch and the panel their places (the
       panel's box, and whether its words go beside the board or under it); the board's squares
       take a finger, and the words scroll in what is left to them. */
    body.touch #a11y-toggle { z-index: auto; padding: 0 4px; font-size: 13px; line-height: 1.1; }
    body.touch #a11y { z-index: auto; bottom: auto; padding: 4px; display: grid; gap: 6px;
      grid-template: "board" auto "log" minmax(3.6em, 1fr) "help" auto / auto;
      align-content: start; overflow-x: hidden; }
    body.touch #a11y.beside { grid-template: "board log" minmax(3.6em, 1fr) "board help" auto
      / auto 1fr; }
    body.touch #a11y-board { grid-area: board; justify-self: start; align-self: start; margin: 0; }
    body.touch #a11y-log { grid-area: log; max-height: none; min-height: 0; }
    body.touch #a11y-help { grid-area: help; margin: 0; }
    body.touch #a11y th, body.touch #a11y thead td { width: 14px; height: 20px; padding: 0; }
    body.touch #a11y td { width: 43px; height: 43px; font-size: 26px; }
    .a11y-hidden { position: absolute; width: 1px; height: 1px; overflow: hidden;
      clip: rect(0 0 0 0); white-space: nowrap; }`;
  document.head.appendChild(style);

  const toggle = document.createElement('button');
  toggle.id = 'a11y-toggle';
  toggle.textContent = 'Screen reader mode';
  const panel = document.createElement('section');
  panel.id = 'a11y';
  panel.setAttribute('aria-label', 'Screen reader mode');
  panel.innerHTML =
      '<p id="a11y-help">The board: arrow keys move on it, Enter or Space plays a square; on a ' +
      'touch screen a tap does (a double tap with a screen reader). The game\'s keys work here ' +
      'too, and are buttons on a touch screen: H or T, Y or N at its questions, + and - step ' +
      'through the game, N new game, Q quit, S sound. Press Enter to begin.</p>' +
      '<table id="a11y-board" role="grid" aria-label="Board, rows 1 to 8 from the top" ' +
      'aria-describedby="a11y-help">' +
      '<thead><tr><td></td></tr></thead><tbody></tbody></table>' +
      '<div id="a11y-log" role="log" aria-live="polite" aria-label="What happens"></div>';
  const board = panel.querySelector('table');
  const log = panel.querySelector('#a11y-log');
  const head = board.querySelector('thead tr');
  const cells = [];
  for (let col = 0; col < 8; ++col) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = 'abcdefgh'[col];
    head.appendChild(th);
  }
  for (let row = 0; row < 8; ++row) {
    const tr = document.createElement('tr');
    const th = document.createElement('th');
    th.scope = 'row';
    th.textContent = String(row + 1);
    tr.appendChild(th);
    for (let col = 0; col < 8; ++col) {
      const td = document.createElement('td');
      td.setAttribute('role', 'gridcell');
      td.tabIndex = -1;
      td.dataset.square = String(row * 8 + col);
      tr.appendChild(td);
      cells.push(td);
    }
    board.tBodies[0].appendChild(tr);
  }
  document.body.prepend(toggle, panel);
  board.addEventListener('focusin', function (event) {
    if (event.target.dataset.square !== undefined) at = Number(event.target.dataset.square);
  });
  // A tap or a click on a square plays it, as Enter does; so does a screen reader's double tap.
  board.addEventListener('click', function (event) {
    const cell = event.target.closest('[role=gridcell]');
    if (!cell || !running()) return;
    move(Number(cell.dataset.square));
    play(at);
  });

  // The board as the narrator last told it: a1 first, and the square of the keyboard's box.
  let squares = 'X'.repeat(27) + 'YRXXXXXXRY' + 'X'.repeat(27);
  let box = -1;
  let at = 27;  // the cell the grid's focus is on (or comes back to)

  const name = (square) => 'abcdefgh'[square % 8] + (Math.floor(square / 8) + 1);
  function showBoard() {
    for (let i = 0; i < 64; ++i) {
      const cell = cells[i];
      const what = squares[i] in kNames ? squares[i] : '?';
      cell.setAttribute('aria-label', `${name(i)}, ${kNames[what]}`);
      if (cell.className !== what) {
        cell.className = what;
        cell.textContent = kSigns[what];
      }
      cell.tabIndex = i === at ? 0 : -1;
    }
  }
  function say(sentence) {
    const line = document.createElement('p');
    line.textContent = sentence;
    log.appendChild(line);
    while (log.childElementCount > kLogLines) log.firstElementChild.remove();
    log.scrollTop = log.scrollHeight;
  }
  window.addEventListener('velt-narration', function (event) {
    const {kind, text} = event.detail;
    if (kind === kSentence) {
      say(text);
    } else if (kind === kBoard) {
      const colon = text.indexOf(':');
      squares = text.slice(0, colon);
      box = Number(text.slice(colon + 1));
      showBoard();
    }
  });

  const running = () => window.velt && window.velt.state === 'playing';
  // A game or a replay runs: Tab is then the fast-forward key, not the focus's.
  const gameRuns = () => running() || (window.velt && window.velt.state === 'replaying');
  function apply() {
    toggle.setAttribute('aria-pressed', String(on));
    panel.hidden = !on;
    document.body.classList.toggle('a11y', on);
    const canvas = document.getElementById('screen');
    // In the mode the grid is the board: the canvas leaves the Tab order and hands its focus on.
    if (canvas) canvas.tabIndex = on ? -1 : 0;
    // The picture moves over for the panel: the page lays it out again.
    window.dispatchEvent(new Event('resize'));
  }
  toggle.addEventListener('click', function () {
    on = !on;
    try {
      localStorage.setItem(kStore, on ? '1' : '0');
    } catch (e) {
      // remembered for this visit only
    }
    apply();
    // The keys go back to the board, as after the page's other buttons.
    if (on) cells[at].focus();
    else if (running()) document.getElementById('screen').focus();
  });
  document.addEventListener('DOMContentLoaded', function () {
    apply();
    document.getElementById('screen').addEventListener('focus', function () {
      if (on) cells[at].focus();
    });
    // The page's own words (how to start, why it stopped, that a game has ended) go into the
    // log too, as they show.
    for (const id of ['message', 'ended']) {
      const element = document.getElementById(id);
      let shown = '';
      new MutationObserver(function () {
        const first = element.firstChild;
        const text = element.hidden || !first ? '' : first.textContent.trim();
        if (text && text !== shown) say(text);
        shown = text;
      }).observe(element, {attributes: true, childList: true, characterData: true, subtree: true});
    }
  });
  showBoard();
  if (asked !== null && given === null) {
    say(`?a11y= takes 0 or 1, off or on, false or true, not '${asked}'`);
  }

  // Plays a square as the player would: a click on its middle, or the box moved there and Space.
  function play(square) {
    const col = square % 8, row = Math.floor(square / 8);
    if (!keyboardOnly) {
      const x = Module._velt_square_middle_x(square), y = Module._velt_square_middle_y(square);
      Module.velt.push(kPointEvent, x, y, 0);
      return;
    }
    const from = box >= 0 ? box : 0;
    const keys = [];
    const dx = col - from % 8, dy = row - Math.floor(from / 8);
    for (let i = 0; i < Math.abs(dx); ++i) keys.push(dx > 0 ? 'ArrowRight' : 'ArrowLeft');
    for (let i = 0; i < Math.abs(dy); ++i) keys.push(dy > 0 ? 'ArrowDown' : 'ArrowUp');
    keys.push('Space');
    for (const code of keys) Module.velt.push(kKeyEvent, window.velt.keyUsage(code), 0, 0);
  }
  function move(to) {
    at = Math.max(0, Math.min(63, to));
    showBoard();
    cells[at].focus();
  }

  // Before the page's own keys: Tab moves the focus in the mode, and before a game whatever the
  // mode (it is the fast-forward key only while a game or a replay runs); the grid takes its own
  // keys.
  window.addEventListener('keydown', function (event) {
    if (event.code === 'Tab') {
      if (on || !gameRuns()) event.stopImmediatePropagation();
      return;
    }
    const target = event.target;
    if (target === toggle && (event.code === 'Enter' || event.code === 'Space')) {
      event.stopImmediatePropagation();
      return;
    }
    if (!on || !target.dataset || target.dataset.square === undefined) return;
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const col = at % 8;
    const steps = {ArrowLeft: col > 0 ? -1 : 0, ArrowRight: col < 7 ? 1 : 0, ArrowUp: -8,
                   ArrowDown: 8, Home: -col, End: 7 - col};
    if (event.code in steps) {
      event.preventDefault();
      event.stopImmediatePropagation();
      const to = at + steps[event.code];
      if (to >= 0 && to < 64) move(to);
    } else if ((event.code === 'Enter' || event.code === 'Space') && running()) {
      event.preventDefault();
      event.stopImmediatePropagation();
      if (!event.repeat) play(at);
    }
  }, true);
})();
