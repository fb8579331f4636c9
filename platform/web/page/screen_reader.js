// SPDX-License-Identifier: MIT
// Screen reader mode (a11y.js) as the rest of the page sees it: its switch, which goes first
// among the page's buttons, and its panel, which the touch layout gives a place of its own.

const toggle = document.getElementById('a11y-toggle');
const panel = document.getElementById('a11y');

/** The mode's switch, if the page has the mode. */
export function screenReaderSwitch() {
  return toggle;
}

/**
 * What the panel of screen reader mode needs when it shows: room for its whole board.
 * @returns {{w: number, h: number} | null}
 */
export function panelNeeds() {
  if (!panel || panel.hidden) return null;
  panel.style.width = 'max-content';
  const board = /** @type {HTMLElement} */ (document.getElementById('a11y-board'));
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
  if (!panel) return;
  place(panel, box.x, box.y, box.w, box.h);
  panel.classList.toggle('beside', box.beside);
}
