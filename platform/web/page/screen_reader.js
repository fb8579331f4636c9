// SPDX-License-Identifier: MIT
// Screen reader mode as the rest of the page sees it. The mode itself (a11y.js: its panel, its
// grid, its announcements) is fetched only when it is on, at the start or once its switch is
// pressed; most players never turn it on. What must work with the mode off is here: the switch,
// first in the Tab order; the mode read from the address (?a11y=) or as it was remembered; and
// Tab's rules. So that the mode, turned on late, shows at once what it would have shown all
// along, this part also keeps what the game told it until then: the sentences (and the page's
// own words), and the last board, answers and squares the narrator gave.
import {kVeltSentence} from 'page.h';
import {notify} from './notices.js';
import {flag} from './options.js';
import {element, running} from './state.js';

const kStore = 'velt-a11y';
const kLogLines = 400;  // as many as the mode's log holds
const kMissing = 'Screen reader mode cannot be turned on: ';

const toggle = /** @type {HTMLButtonElement} */ (element('a11y-toggle'));
/** @type {ScreenReaderTold} the mode's start-up: what it is to catch up on */
const told = {on: false, heard: [], last: {}};
/** @type {ScreenReaderMode | null} */
let mode = null;
/** @type {Promise<void> | null} */
let loading = null;
let focusOnArrival = false;

/** @param {number} kind @param {string} text */
function hear(kind, text) {
  if (mode) {
    mode.hear(kind, text);
  } else if (kind === kVeltSentence) {
    told.heard.push([text, performance.now(), told.on]);
    if (told.heard.length > kLogLines) told.heard.shift();
  } else {
    told.last[kind] = text;
  }
}

/** @param {boolean} on */
function remember(on) {
  try {
    localStorage.setItem(kStore, on ? '1' : '0');
  } catch (e) {
    // storage refused: this visit only
  }
}

/** @param {boolean} on */
function turn(on) {
  told.on = on;
  toggle.setAttribute('aria-pressed', String(on));
}

// The mode's script, fetched once; one that cannot be fetched is said, and asked for again the
// next time the switch is pressed.
function load() {
  if (loading) return;
  loading = new Promise(function (/** @type {(mode: VeltScreenReader) => void} */ resolve,
                                  reject) {
    const script = document.createElement('script');
    script.src = 'a11y.js';
    script.onload = function () {
      if (window.veltScreenReader) resolve(window.veltScreenReader);
      else reject(new Error('a11y.js holds no screen reader mode'));
    };
    script.onerror = function () { reject(new Error('it could not be loaded from this server')); };
    document.body.appendChild(script);
  }).then(function (script) {
    // Its words of a try before are no longer so.
    const notice = String(element('notice-text').textContent);
    if (notice.startsWith(kMissing)) element('notice').hidden = true;
    mode = script.start(told);
    mode.turn(told.on, focusOnArrival);
  }, function (error) {
    loading = null;
    turn(false);
    notify(`${kMissing}${error.message}. The game plays on without it; its switch tries again.`);
  });
}

function listenToSwitch() {
  toggle.addEventListener('click', function () {
    const on = !told.on;
    turn(on);
    remember(on);
    if (mode) {
      mode.turn(on, true);
    } else {
      focusOnArrival = on;
      if (on) load();
    }
  });
  // Before the page's own keys: Tab moves the focus in the mode, and before a game whatever the
  // mode (it is the fast-forward key only while a game or a replay runs); Shift+Tab always
  // does, so that a game in the picture can be left for the switch. Enter and Space on the
  // switch are the switch's. The mode's grid takes its own keys.
  window.addEventListener('keydown', function (event) {
    if (event.code === 'Tab') {
      if (told.on || !running() || event.shiftKey) event.stopImmediatePropagation();
    } else if (event.target === toggle && (event.code === 'Enter' || event.code === 'Space')) {
      event.stopImmediatePropagation();
    } else if (mode && told.on) {
      mode.key(event);
    }
  }, true);
}

// The page's own words (how to start, why it stopped, that a game has ended) are told as they
// show, as the game's sentences are.
function listenToPage() {
  window.addEventListener('velt-narration', function (event) {
    const {kind, text} = /** @type {CustomEvent<{kind: number, text: string}>} */ (event).detail;
    hear(kind, text);
  });
  for (const id of ['message', 'ended']) {
    const words = element(id);
    let shown = '';
    new MutationObserver(function () {
      const first = words.firstChild;
      const text = words.hidden || !first ? '' : String(first.textContent).trim();
      if (text && text !== shown) hear(kVeltSentence, text);
      shown = text;
    }).observe(words, {attributes: true, childList: true, characterData: true, subtree: true});
  }
}

/**
 * The mode as the address sets it, and remembers, or as it was remembered; with it on, its
 * script is fetched at once.
 */
export function startScreenReader() {
  // ?a11y= sets the mode and is remembered; without it (or with a value it cannot take, which
  // the log says) the mode is what was remembered.
  let given, refused = '';
  try {
    given = flag('a11y');
  } catch (error) {
    refused = error.message;
  }
  let on = given === true;
  if (given !== undefined) {
    remember(given);
  } else {
    try {
      on = localStorage.getItem(kStore) === '1';
    } catch (e) {
      // storage refused: off
    }
  }
  turn(on);
  listenToSwitch();
  listenToPage();
  if (refused) hear(kVeltSentence, refused);
  if (on) load();
}

/** The mode's switch. */
export function screenReaderSwitch() {
  return toggle;
}

/**
 * What the panel of screen reader mode needs when it shows: room for its whole board.
 * @returns {{w: number, h: number} | null}
 */
export function panelNeeds() {
  const panel = element('a11y');
  if (!panel || panel.hidden) return null;
  panel.style.width = 'max-content';
  const board = element('a11y-board');
  const style = /** @type {Record<string, any>} */ (getComputedStyle(panel));
  /** @param {string[]} sides */
  const frame = (sides) => sides.reduce((sum, side) => sum + parseFloat(style[side]), 0);
  return {w: Math.ceil(board.offsetWidth + frame(['paddingLeft', 'paddingRight',
                                                   'borderLeftWidth', 'borderRightWidth'])),
          h: Math.ceil(board.offsetHeight + frame(['paddingTop', 'paddingBottom',
                                                    'borderTopWidth', 'borderBottomWidth']))};
}

/**
 * The panel in its place on a touch screen, its words beside its board or under it.
 * @param {{x: number, y: number, w: number, h: number, beside: boolean}} box
 * @param {(element: HTMLElement, x: number, y: number, w?: number, h?: number) => void} place
 */
export function placePanel(box, place) {
  const panel = element('a11y');
  if (!panel) return;
  place(panel, box.x, box.y, box.w, box.h);
  panel.classList.toggle('beside', box.beside);
}
