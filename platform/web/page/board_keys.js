// SPDX-License-Identifier: MIT
// A square of the board played with the keys, as a player without a mouse plays it: the box
// moved there by the arrows, then Space. The game's own rules judge the move. Where the box is
// comes from the narrator's board ("squares:box"), which the program tells the page as it draws,
// and where the squares lie from its list of their middles ("x,y x,y ...", told at the start).
import {kVeltBoard, kVeltKey, kVeltSquares} from 'page.h';
import {canvas, page} from './state.js';

let box = -1;  // the square the box is on, 0 (a1) to 63, once the program has said
/** @type {number[][]} */
let middles = [];  // each square's middle, a pixel of the picture, once the program has said
window.addEventListener('velt-narration', function (event) {
  const {kind, text} = /** @type {CustomEvent} */ (event).detail;
  if (kind === kVeltBoard) box = Number(text.slice(text.indexOf(':') + 1));
  if (kind === kVeltSquares) {
    middles = text.split(' ').map((/** @type {string} */ pair) => pair.split(',').map(Number));
  }
});

/**
 * The square under a point of the canvas (device pixels), or -1: the picture lies in the
 * largest 4:3 box in the middle of the canvas, as the game lays it out, and the squares are
 * where the program says their middles are.
 * @param {number} x @param {number} y
 */
export function squareAt(x, y) {
  const w = canvas.width, h = canvas.height;
  const pw = w * 3 >= h * 4 ? Math.floor(h * 4 / 3) : w;
  const ph = w * 3 >= h * 4 ? h : Math.floor(w * 3 / 4);
  const px = (x - Math.floor((w - pw) / 2)) * 320 / pw;
  const py = (y - Math.floor((h - ph) / 2)) * 200 / ph;
  if (middles.length !== 64) return -1;
  const halfW = (middles[1][0] - middles[0][0]) / 2, halfH = (middles[8][1] - middles[0][1]) / 2;
  return middles.findIndex(([mx, my]) => Math.abs(px - mx) <= halfW && Math.abs(py - my) <= halfH);
}

/** Moves the box to `square` and places a disc there. @param {number} square */
export function playByKeys(square) {
  const from = box >= 0 ? box : 0;
  const dx = square % 8 - from % 8, dy = Math.floor(square / 8) - Math.floor(from / 8);
  const codes = [];
  for (let i = 0; i < Math.abs(dx); ++i) codes.push(dx > 0 ? 'ArrowRight' : 'ArrowLeft');
  for (let i = 0; i < Math.abs(dy); ++i) codes.push(dy > 0 ? 'ArrowDown' : 'ArrowUp');
  codes.push('Space');
  for (const code of codes) Module.velt.push(kVeltKey, page.keyUsages.get(code), 0, 0);
}
