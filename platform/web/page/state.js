// SPDX-License-Identifier: MIT
// What the page's modules share: where the page is, the game in hand, and the elements that
// every part of the page shows or reads.

export const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById('screen'));
export const message = /** @type {HTMLElement} */ (document.getElementById('message'));
export const ended = /** @type {HTMLElement} */ (document.getElementById('ended'));
export const badge = /** @type {HTMLElement} */ (document.getElementById('badge'));
export const keys = /** @type {HTMLElement} */ (document.getElementById('keys'));

/**
 * @typedef {{bytes: Uint8Array, name: string}} Replay
 * @typedef {{live: boolean, name: string, began?: Date, bytes?: Uint8Array, replay?: Replay}} Game
 */
export const page = {
  /** loading, still, playing, replaying, ended, failed */
  state: 'loading',
  // The recording of the game in hand: the one being played or last played (its bytes come from
  // the program), or the one opened to be watched.
  /** @type {Game | null} */
  game: null,
  /** @type {Replay | null} opened, waiting for the player's gesture */
  pendingReplay: null,
  replayReadyAt: 0,
  /** @type {{mouse: boolean | undefined, useMouse: boolean, speed: number}} */
  options: {mouse: undefined, useMouse: true, speed: 1},
  /** KeyboardEvent.code to the key's usage, from the game's table */
  keyUsages: new Map(),
  /** whether the page is laid out for a touch screen: its words then name no keyboard's keys */
  touch: false,
  /**
   * The host keys, from the program's one policy: "usage modifiers replaying" (the modifiers
   * Alt or AltGr, replaying 0 or 1) to "fullscreen", "fast" or "stop"; any other key is the game's
   * (or, in a replay, nobody's).
   * @type {Map<string, string>}
   */
  hostKeys: new Map(),
};

export const running = () => page.state === 'playing' || page.state === 'replaying';

/** @param {string} id */
export function element(id) {
  return /** @type {HTMLElement} */ (document.getElementById(id));
}

const tools = {open: element('open'), save: element('save'), link: element('link')};
/**
 * The page's buttons that fit where the page is: Open between games, Save and Link with one; and
 * of the key row, those that do something: in a replay only the stop and fast-forward, else the
 * game's keys (the arrows and Space without the mouse) and fast-forward.
 */
export function showTools() {
  const busy = running();
  tools.open.hidden = busy || page.state === 'loading' || page.state === 'failed';
  tools.save.hidden = tools.link.hidden = !page.game || page.state === 'still';
  const replaying = page.state === 'replaying';
  for (const key of /** @type {HTMLElement[]} */ (Array.from(keys.children))) {
    const hidden = key.id === 'stop' ? !replaying
                 : key.id === 'fast' ? false
                 : replaying || ('keyboard' in key.dataset && page.options.useMouse);
    if (key.hidden !== hidden) key.hidden = hidden;
  }
}
