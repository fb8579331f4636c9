// SPDX-License-Identifier: MIT
// The player's keys and pointer, handed to the game as the page's events (page.h).
import {kAlt, kAltGr, kCapsLock, kCtrl, kNumLock, kShift, kVeltFast, kVeltHidden, kVeltKey,
        kVeltKeyUp, kVeltMove, kVeltPress, kVeltResize, kVeltShown, kVeltStop} from 'page.h';
import {playByKeys, squareAt} from './board_keys.js';
import {openFile} from './replay.js';
import {start, toggleFullscreen} from './runs.js';
import {canvas, page, running} from './state.js';

/** Where the pointer is on the picture, in the canvas's device pixels. @param {MouseEvent} event */
function pointerAt(event) {
  const box = canvas.getBoundingClientRect();
  const ratio = canvas.width / Math.max(1, box.width);
  return [Math.floor((event.clientX - box.left) * ratio),
          Math.floor((event.clientY - box.top) * (canvas.height / Math.max(1, box.height)))];
}

/** The modifier bits of a key event, as the game reads them. @param {KeyboardEvent} event */
function modifiers(event) {
  let bits = 0;
  const altGr = event.getModifierState && event.getModifierState('AltGraph');
  if (event.shiftKey) bits |= kShift;
  if (event.ctrlKey && !altGr) bits |= kCtrl;
  if (event.altKey && !altGr) bits |= kAlt;
  if (altGr) bits |= kAltGr;
  if (event.getModifierState && event.getModifierState('CapsLock')) bits |= kCapsLock;
  // A keypad key types a digit exactly when the lock is on (and Shift is not turning it off):
  // the key the system reports says so more surely than the lock state it reports.
  if (/^Numpad[0-9]$|^NumpadDecimal$/.test(event.code)) {
    if (/^[0-9.,]$/.test(event.key) !== event.shiftKey) bits |= kNumLock;
  } else if (event.getModifierState && event.getModifierState('NumLock')) {
    bits |= kNumLock;
  }
  return bits;
}

/** The replay being watched stops, as Esc stops it. */
export function stopReplay() {
  if (page.state === 'replaying') Module.velt.push(kVeltStop, 0, 0, 0);
}

/** The fast-forward key, held or let go. @param {boolean} held */
export function fast(held) {
  if (running()) Module.velt.push(kVeltFast, held ? 1 : 0, 0, 0);
}

/**
 * What a key means to the page, as the program's one host-key policy decides it (the table it
 * gave at the start): "fullscreen", "fast", "stop", or "game" for any other key.
 * @param {number | undefined} usage @param {KeyboardEvent} event
 */
function hostKey(usage, event) {
  if (usage === undefined) return 'game';
  const bits = modifiers(event) & (kAlt | kAltGr);
  return page.hostKeys.get(`${usage} ${bits} ${page.state === 'replaying' ? 1 : 0}`) || 'game';
}

/** @param {KeyboardEvent} event */
function keyDown(event) {
  const usage = page.keyUsages.get(event.code);
  const role = hostKey(usage, event);
  // Full screen is the page's to do; F11 is left to the browser, which does it its own way.
  const browserKey = /^F\d+$/.test(event.code);
  if (role === 'fullscreen' && !browserKey) {
    event.preventDefault();
    if (!event.repeat) toggleFullscreen();
    return;
  }
  if (page.state === 'still') {
    if (/^(Shift|Control|Alt|Meta|OS)/.test(event.code) || browserKey) return;
    if (event.ctrlKey || event.metaKey || event.target instanceof HTMLButtonElement) return;
    event.preventDefault();
    start();
    return;
  }
  if (!running() || usage === undefined || role === 'fullscreen') return;
  // The game's keys stay with the game: no scrolling, no find-as-you-type, no focus moving (Tab
  // held runs the game faster). Function keys and shortcuts with Ctrl or the system key are the
  // browser's.
  if (!event.ctrlKey && !event.metaKey && !browserKey) event.preventDefault();
  // The program does what the key means: types it, runs faster, or stops a replay.
  Module.velt.push(kVeltKey, usage, modifiers(event), event.repeat ? 1 : 0);
}

/** @param {PointerEvent} event */
function pointerDown(event) {
  if (page.state === 'still') {
    event.preventDefault();
    start();
    return;
  }
  if (page.state !== 'playing') return;
  canvas.focus();
  // Without the mouse a finger's tap on a square plays it with the keys.
  if (!page.options.useMouse && event.pointerType !== 'mouse') {
    event.preventDefault();
    const [x, y] = pointerAt(event);
    const square = squareAt(x, y);
    if (square >= 0) playByKeys(square);
    return;
  }
  const button = event.button === 0 ? 0 : event.button === 2 ? 1 : -1;
  if (button < 0) return;
  event.preventDefault();
  const [x, y] = pointerAt(event);
  Module.velt.push(kVeltPress, x, y, button);
}

/** The canvas has a new size: the picture is drawn again to fit it. */
export function redraw() {
  if (running()) Module.velt.push(kVeltResize, 0, 0, 0);
  else if (page.state === 'still') Module.ccall('velt_still', 'number', [], []);
}

/** A recording's file dropped on the page is opened to be watched. */
function takeDrops() {
  window.addEventListener('dragover', function (event) {
    event.preventDefault();
    if (event.dataTransfer) event.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dropping');
  });
  window.addEventListener('dragleave', function () { document.body.classList.remove('dropping'); });
  window.addEventListener('drop', function (event) {
    event.preventDefault();
    document.body.classList.remove('dropping');
    if (page.state === 'loading' || page.state === 'failed') return;
    openFile(event.dataTransfer ? event.dataTransfer.files[0] : undefined);
  });
}

/**
 * Listens to the player's keys and pointer; a touch on the canvas first calls `onTouch`.
 * @param {() => void} onTouch
 */
export function listen(onTouch) {
  window.addEventListener('keydown', keyDown);
  // Only the fast-forward key is told when it is let go: every event wakes the program.
  window.addEventListener('keyup', function (event) {
    const usage = page.keyUsages.get(event.code);
    if (running() && hostKey(usage, event) === 'fast') Module.velt.push(kVeltKeyUp, usage, 0, 0);
  });
  // The release of a key held while the focus went elsewhere never comes.
  window.addEventListener('blur', function () { fast(false); });
  canvas.addEventListener('pointerdown', function (event) {
    if (event.pointerType === 'touch') onTouch();
    pointerDown(event);
  });
  canvas.addEventListener('pointermove', function (event) {
    if (page.state !== 'playing' || event.pointerType === 'touch') return;
    const [x, y] = pointerAt(event);
    Module.velt.push(kVeltMove, x, y, 0);
  });
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  document.addEventListener('visibilitychange', function () {
    if (running()) Module.velt.push(document.hidden ? kVeltHidden : kVeltShown, 0, 0, 0);
  });
  takeDrops();
}
