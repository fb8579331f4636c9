// SPDX-License-Identifier: MIT
// The page on a touch screen: the game's keys are buttons of the page, and nothing may lie over
// another thing or over the picture. The key row goes below the picture or, split in two
// columns, to its sides, whichever leaves the picture larger; the page's buttons, screen reader
// mode's switch first, go beside the keys; the mode's panel, when it shows, takes a band above
// the keys or a column at the left edge, again whichever leaves the picture larger; and the notes
// go where there is room, else over the picture but above its two last text rows (the message
// bar, the closing screen's last line), else, with the panel showing, at the panel's top.
import {kVeltKey} from 'page.h';
import {fast, redraw, stopReplay} from './input.js';
import {sayReplayWords} from './replay.js';
import {start} from './runs.js';
import {panelNeeds, placePanel, screenReaderSwitch} from './screen_reader.js';
import {canvas, element, keys, page} from './state.js';

const kKey = 48, kGap = 6, kTool = {w: 88, least: 64, h: 44};
const kWords = {w: 200, h: 56};  // the least room for the panel's words beside or under its board
const kNotes = ['badge', 'ended', 'message', 'share', 'notice'];  // from the bottom up
const toolBar = element('tools');
let touch = false;

/**
 * @typedef {{x: number, y: number, w: number, h: number}} Box
 * @typedef {{x: number, y: number, w: number, h: number, beside: boolean}} PanelBox
 * @typedef {{picture: Box, keyPlaces: number[][], toolPlaces: (k: number) => number[][],
 *            toolW: number, panel: PanelBox | null, free: Box[]}} Plan
 */

/** Lays the page out for a touch screen from now on. */
export function useTouch() {
  if (touch) return;
  touch = true;
  page.touch = true;
  document.body.classList.add('touch');
  keys.hidden = false;
  sayReplayWords();
  // A note shown or hidden, or given a new text, or a page's button shown or hidden, is placed
  // again.
  const again = new MutationObserver(layOut);
  for (const id of kNotes) {
    again.observe(element(id), {subtree: true, childList: true, characterData: true,
                                attributeFilter: ['hidden']});
  }
  again.observe(toolBar, {subtree: true, attributeFilter: ['hidden']});
  // The keys shown change the picture's room: it is drawn again for its new size.
  new MutationObserver(function () {
    layOut();
    redraw();
  }).observe(keys, {subtree: true, attributeFilter: ['hidden']});
  layOut();
  redraw();
}

/**
 * n things of w x h in rows at most `room` wide: how many to a row, and the rows' extent.
 * @param {number} n @param {number} w @param {number} h @param {number} room
 */
function rowsOf(n, w, h, room) {
  if (n === 0) return {perRow: 1, w: 0, h: 0};
  const perRow = Math.max(1, Math.min(n, Math.floor((room + kGap) / (w + kGap))));
  const rows = Math.ceil(n / perRow);
  const even = Math.ceil(n / rows);
  return {perRow: even, w: even * w + (even - 1) * kGap, h: rows * h + (rows - 1) * kGap};
}
/**
 * The places of n things of w x h in rows of perRow from (x, y).
 * @param {number} n @param {number} perRow @param {number} w @param {number} h
 * @param {number} x @param {number} y
 */
function grid(n, perRow, w, h, x, y) {
  return Array.from({length: n}, (_, i) => [x + (i % perRow) * (w + kGap),
                                            y + Math.floor(i / perRow) * (h + kGap)]);
}
/**
 * The width of the page's buttons in a row: narrower than they are made, to their least, where
 * that keeps n of them to one row `room` wide.
 * @param {number} n @param {number} room
 */
function toolWidth(n, room) {
  const one = Math.floor((room - (n - 1) * kGap) / n);
  return one >= kTool.least ? Math.min(kTool.w, one) : kTool.w;
}
/**
 * The largest 4:3 picture in a box, at its top and in the middle across.
 * @param {number} x @param {number} y @param {number} w @param {number} h
 * @returns {Box}
 */
function fit(x, y, w, h) {
  const height = Math.max(0, Math.floor(Math.min(h, w * 3 / 4)));
  const width = Math.floor(height * 4 / 3);
  return {x: Math.round(x + (w - width) / 2), y, w: width, h: height};
}

/**
 * In `box`: the keys in rows at the bottom; the page's buttons beside them where the bar has
 * room, else in a bar of their own at the top; the panel (of `needs`) in a band above the keys,
 * its words beside its board where the band is wide enough; the notes in what is left below the
 * picture.
 * @param {Box} box @param {number} n @param {number} tools
 * @param {{w: number, h: number} | null} needs
 * @returns {Plan}
 */
function below(box, n, tools, needs) {
  const W = box.w, H = box.h;
  const keyRows = rowsOf(n, kKey, kKey, W - 2 * kGap);
  const toolW = toolWidth(tools, W - 2 * kGap);
  const toolRow = rowsOf(tools, toolW, kTool.h, W - 2 * kGap);
  const shared = toolRow.h <= keyRows.h + 2 * kGap &&
                 keyRows.w + 2 * kGap + toolRow.w <= W - 2 * kGap;
  const bar = Math.max(keyRows.h, shared ? toolRow.h : 0) + 2 * kGap;
  const top = shared ? 0 : toolRow.h + 2 * kGap;
  let panel = null;
  if (needs) {
    const beside = W - 3 * kGap >= needs.w + kWords.w;
    const h = needs.h + (beside ? 0 : kGap + kWords.h);
    panel = {x: box.x + kGap, y: box.y + H - bar - h, w: W - 2 * kGap, h, beside};
  }
  const room = H - top - bar - (panel ? panel.h + kGap : 0);
  const picture = fit(box.x, box.y + top, W, room);
  const keysX = box.x + (shared ? Math.round((W - keyRows.w - 2 * kGap - toolRow.w) / 2)
                                : Math.round((W - keyRows.w) / 2));
  const keysY = box.y + H - bar + kGap;
  // The buttons shown, k of them: after the keys, or at the top right.
  /** @param {number} k */
  const toolPlaces = function (k) {
    if (shared) {
      return grid(k, toolRow.perRow, toolW, kTool.h, keysX + keyRows.w + 2 * kGap, keysY);
    }
    const row = rowsOf(k, toolW, kTool.h, W - 2 * kGap);
    return grid(k, row.perRow, toolW, kTool.h, box.x + W - kGap - row.w, box.y + kGap);
  };
  const free = {x: box.x, y: picture.y + picture.h, w: W,
                h: box.y + top + room - picture.y - picture.h};
  return {picture, keyPlaces: grid(n, keyRows.perRow, kKey, kKey, keysX, keysY), toolPlaces,
          toolW, panel, free: [free]};
}

/**
 * In `box`: the keys in two columns at its edges, the page's buttons in a column beside the
 * right one, the picture between them; the notes in what is left of the left margin.
 * @param {Box} box @param {number} n @param {number} tools
 * @returns {Plan | null}
 */
function sides(box, n, tools) {
  const W = box.w, H = box.h;
  const half = Math.ceil(n / 2);
  const column = half * kKey + (half - 1) * kGap;
  const toolColumn = tools * kTool.h + (tools - 1) * kGap;
  if (column > H - 2 * kGap || toolColumn > H - 2 * kGap) return null;
  const left = kKey + 2 * kGap, right = kKey + kTool.w + 3 * kGap;
  const picture = fit(box.x, box.y, W - left - right, H);
  picture.x = Math.round(Math.min(Math.max(box.x + (W - picture.w) / 2, box.x + left),
                                  box.x + W - right - picture.w));
  picture.y = Math.round(box.y + (H - picture.h) / 2);
  const top = box.y + Math.round((H - column) / 2);
  const keyPlaces = grid(half, 1, kKey, kKey, box.x + kGap, top)
                        .concat(grid(n - half, 1, kKey, kKey, box.x + W - kGap - kKey, top));
  /** @param {number} k */
  const toolPlaces = (k) => grid(k, 1, kTool.w, kTool.h, box.x + W - 2 * kGap - kKey - kTool.w,
                                 box.y + kGap);
  const free = {x: box.x + left, y: box.y, w: picture.x - kGap - box.x - left, h: H};
  return {picture, keyPlaces, toolPlaces, toolW: kTool.w, panel: null, free: [free]};
}

/**
 * Every way to lay the page out: without the panel, the keys below the picture or beside it;
 * with it, the panel in a band above the keys, or in a column at the left edge with the rest
 * laid out either way beside it.
 * @param {number} W @param {number} H @param {number} n @param {number} tools
 * @param {{w: number, h: number} | null} needs
 * @returns {Plan[]}
 */
function plans(W, H, n, tools, needs) {
  const whole = {x: 0, y: 0, w: W, h: H};
  const laidOut = (/** @type {(Plan | null)[]} */ list) =>
      /** @type {Plan[]} */ (list.filter(Boolean));
  if (!needs) return laidOut([below(whole, n, tools, null), sides(whole, n, tools)]);
  const rest = {x: needs.w + kGap, y: 0, w: W - needs.w - kGap, h: H};
  const column = laidOut([below(rest, n, tools, null), sides(rest, n, tools)]);
  for (const plan of column) {
    plan.panel = {x: kGap, y: kGap, w: needs.w, h: H - 2 * kGap, beside: false};
  }
  return [below(whole, n, tools, needs)].concat(column);
}

/**
 * @param {HTMLElement} element
 * @param {number} x @param {number} y @param {number} [w] @param {number} [h]
 */
function place(element, x, y, w, h) {
  element.style.left = x + 'px';
  element.style.top = y + 'px';
  if (w !== undefined) element.style.width = w + 'px';
  if (h !== undefined) element.style.height = h + 'px';
}

/**
 * The notes shown, each in the first free place wide and tall enough for it, one above the
 * other from the bottom; what fits nowhere goes over the picture, above its last two rows, or
 * with the panel showing, at the panel's top, which scrolls in what is left to it.
 * @param {Plan} plan
 */
function placeNotes(plan) {
  const pic = plan.picture;
  const overPicture = {x: pic.x, y: pic.y, w: pic.w, h: Math.floor(pic.h * 22 / 25) - kGap};
  const places = plan.free.concat([overPicture]).map(function (box) {
    return {box, bottom: box.y + box.h - kGap};
  });
  const panel = plan.panel;
  const lastResort = panel ? null : places[places.length - 1];
  for (const id of kNotes) {
    const note = element(id);
    if (note.hidden) continue;
    const least = id === 'badge' ? 80 : 240;
    const placed = places.some(function (at) {
      if (at.box.w < least + 2 * kGap && at !== lastResort) return false;
      const width = Math.min(at.box.w - 2 * kGap, 560);
      note.style.width = width + 'px';
      const height = note.offsetHeight;
      if (at.bottom - height < at.box.y + kGap && at !== lastResort) return false;
      place(note, Math.round(at.box.x + (at.box.w - width) / 2), at.bottom - height);
      at.bottom -= height + kGap;
      return true;
    });
    if (!placed && panel) {
      const width = Math.min(panel.w, 560);
      note.style.width = width + 'px';
      const height = note.offsetHeight;
      place(note, Math.round(panel.x + (panel.w - width) / 2), panel.y);
      panel.y += height + kGap;
      panel.h -= height + kGap;
    }
  }
}

/** Places everything on a touch screen (nothing, on another). */
export function layOut() {
  if (!touch) return;
  const W = document.documentElement.clientWidth, H = document.documentElement.clientHeight;
  const buttons = /** @type {HTMLElement[]} */ (Array.from(keys.children))
                      .filter((button) => !button.hidden);
  const toolButtons = /** @type {HTMLElement[]} */ (
      [screenReaderSwitch(), ...Array.from(toolBar.children)].filter(Boolean));
  const plan = plans(W, H, buttons.length, toolButtons.length, panelNeeds())
                   .reduce((best, p) => (p.picture.w > best.picture.w ? p : best));
  const pic = plan.picture;
  place(canvas, pic.x, pic.y, pic.w, pic.h);
  buttons.forEach(function (button, i) {
    place(button, plan.keyPlaces[i][0], plan.keyPlaces[i][1]);
  });
  // The page's buttons take room for all of them; those shown are placed in their order.
  const shown = toolButtons.filter((button) => !button.hidden);
  const toolPlaces = plan.toolPlaces(shown.length);
  shown.forEach(function (button, i) {
    place(button, toolPlaces[i][0], toolPlaces[i][1], plan.toolW);
  });
  placeNotes(plan);
  if (plan.panel) placePanel(plan.panel, place);
}

/**
 * A key of the row pressed: the game's key, or on the still picture the start.
 * @param {Element} button
 */
function pressKey(button) {
  const code = button instanceof HTMLElement ? button.dataset.code : undefined;
  if (code && page.state === 'still') {
    start();
    return;
  }
  if (!code || page.state !== 'playing') return;
  Module.velt.push(kVeltKey, page.keyUsages.get(code), 0, 0);
}

/** The key row's buttons press the game's keys; the last, held, runs the game faster. */
export function listenToKeys() {
  /** @type {EventTarget | null} the key a finger or the mouse pressed, whose click is to come */
  let pressed = null;
  keys.addEventListener('pointerdown', function (event) {
    event.preventDefault();
    pressed = event.target;
    const target = /** @type {Element} */ (event.target);
    if (target.id === 'fast') {
      fast(true);
      return;
    }
    if (target.id === 'stop') stopReplay();
    else pressKey(target);
  });
  // A screen reader's double tap (VoiceOver, TalkBack) presses a key with a click alone.
  keys.addEventListener('click', function (event) {
    const button = /** @type {Element} */ (event.target).closest('button');
    if (pressed !== button && button && button.id === 'stop') stopReplay();
    else if (pressed !== button && button && button.id !== 'fast') pressKey(button);
    pressed = null;
  });
  const fastButton = element('fast');
  for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
    fastButton.addEventListener(type, function () { fast(false); });
  }
  window.addEventListener('resize', function () {
    layOut();
    redraw();
  });
}
