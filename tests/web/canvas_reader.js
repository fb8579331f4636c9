// SPDX-License-Identifier: MIT
// Reads the game off the page's canvas as a player's eyes would: where the picture lies, the
// discs on the board, and the texts of the panel and the message bar, decoded with the game's
// own font.
'use strict';

const ColumnX = (i) => 10 + 21 * (i - 1);
const RowY = (j) => 4 + 18 * (j - 1);

// Runs in the page: the picture's place on the canvas, and what it shows.
function readInPage() {
  const canvas = document.getElementById('screen');
  const w = canvas.width, h = canvas.height;
  // As the game lays it out: the largest 4:3 rectangle, centred.
  let dest;
  if (w * 3 >= h * 4) {
    dest = {w: Math.floor(h * 4 / 3), h};
  } else {
    dest = {w, h: Math.floor(w * 3 / 4)};
  }
  dest.x = Math.floor((w - dest.w) / 2);
  dest.y = Math.floor((h - dest.h) / 2);
  const data = canvas.getContext('2d').getImageData(0, 0, w, h).data;
  // The colour at the middle of one pixel of the 320 x 200 picture.
  const pixel = (x, y) => {
    const cx = dest.x + Math.floor((x + 0.5) * dest.w / 320);
    const cy = dest.y + Math.floor((y + 0.5) * dest.h / 200);
    const at = (cy * w + cx) * 4;
    return [data[at], data[at + 1], data[at + 2]];
  };
  if (!window.glyphs) {
    window.glyphs = new Map();
    for (let ch = 32; ch < 127; ++ch) {
      const rows = Module.HEAPU8.subarray(Module._velt_glyph(ch), Module._velt_glyph(ch) + 8);
      window.glyphs.set(Array.from(rows).join(','), String.fromCharCode(ch));
    }
  }
  // A text cell holds one of our glyphs in white on black, or it reads as '`'.
  const cell = (row, column) => {
    const rows = [];
    for (let y = 0; y < 8; ++y) {
      let bits = 0;
      for (let x = 0; x < 8; ++x) {
        const [r, g, b] = pixel((column - 1) * 8 + x, (row - 1) * 8 + y);
        const white = r > 200 && g > 200 && b > 200, black = r < 40 && g < 40 && b < 40;
        if (!white && !black) return '`';
        if (white) bits |= 0x80 >> x;
      }
      rows.push(bits);
    }
    return window.glyphs.get(rows.join(',')) || '`';
  };
  const text = (row, column, length) => {
    let out = '';
    for (let i = 0; i < length; ++i) out += cell(row, column + i);
    return out;
  };
  const board = [];
  for (let c = 0; c <= 9; ++c) {
    board.push([]);
    for (let r = 0; r <= 9; ++r) {
      if (c < 2 || r < 2) {
        board[c].push(' ');
        continue;
      }
      // Left and right of the middle, where a new disc wears a mark; the pointer may stand over
      // one of the two.
      const letters = [6, 14].map((dx) => {
        const [red, green, blue] = pixel(10 + 21 * (c - 1) + dx, 4 + 18 * (r - 1) + 9);
        return red > 170 && green > 150 && blue < 120 ? 'Y'
             : red > 140 && green < 100 && blue < 100 ? 'R' : 'X';
      });
      board[c].push(letters[0] !== 'X' ? letters[0] : letters[1]);
    }
  }
  return {dest, board, panel: [5, 6, 7, 8].map((row) => text(row, 30, 10)),
          bar: text(23, 6, 19)};
}

const number = (line, label) => {
  const found = line.match(new RegExp(label + ':\\s*(\\d+)'));
  return found ? Number(found[1]) : null;
};

async function read(page) {
  const seen = await page.evaluate(readInPage);
  const panel = seen.panel.join('|');
  return {...seen, you: number(panel, 'YOU'), com: number(panel, 'COM'),
          move: number(panel, 'MOVE')};
}

// Where the picture lies: in the canvas's pixels, and the canvas on the page (which a touch
// screen's layout moves from the top-left corner).
async function layout(page) {
  const [dest, ratio, left, top] = await page.evaluate(
      `[(${readInPage.toString()})().dest, window.devicePixelRatio || 1,
        document.getElementById('screen').getBoundingClientRect().left,
        document.getElementById('screen').getBoundingClientRect().top]`);
  return {dest, ratio, left, top};
}

// The point (x, y) of the 320 x 200 picture (its pixel's middle) in the page's CSS pixels.
function pagePoint({dest, ratio, left, top}, x, y) {
  return [left + (dest.x + (x + 0.5) * dest.w / 320) / ratio,
          top + (dest.y + (y + 0.5) * dest.h / 200) / ratio];
}

// The middle of square (c, r) in the page's CSS pixels.
function squareCentre(layout, c, r) {
  return pagePoint(layout, ColumnX(c) + 10, RowY(r) + 9);
}

function count(board, letter) {
  let n = 0;
  for (let c = 2; c <= 9; ++c) for (let r = 2; r <= 9; ++r) n += board[c][r] === letter ? 1 : 0;
  return n;
}

// The squares where the player's disc would turn at least one of the computer's, in the order
// the game visits them (row by row).
function legalMoves(board) {
  const moves = [];
  const at = (c, r) => (c >= 2 && c <= 9 && r >= 2 && r <= 9 ? board[c][r] : ' ');
  for (let r = 2; r <= 9; ++r) {
    for (let c = 2; c <= 9; ++c) {
      if (board[c][r] !== 'X') continue;
      let turns = false;
      for (const [dc, dr] of [[1, 0], [-1, 0], [0, 1], [0, -1], [1, 1], [1, -1], [-1, 1], [-1, -1]]) {
        let k = 1;
        while (at(c + k * dc, r + k * dr) === 'R') ++k;
        if (k > 1 && at(c + k * dc, r + k * dr) === 'Y') turns = true;
      }
      if (turns) moves.push([c, r]);
    }
  }
  return moves;
}

// The canvas's size and a digest of every byte on it: two frames that match are the same
// pixels.
function digest(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let sum = 0;
    for (let i = 0; i < data.length; ++i) sum = (sum * 31 + data[i]) >>> 0;
    return {width: canvas.width, height: canvas.height, sum};
  });
}

module.exports = {read, layout, pagePoint, squareCentre, count, legalMoves, digest};
