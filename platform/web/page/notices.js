// SPDX-License-Identifier: MIT
// The page's words: the message in the middle (how to start, why it stopped) and the notice at
// the top that tells the player something without stopping anything.
import {element, message, page} from './state.js';

/** @param {string} text */
export function say(text) {
  message.textContent = text;
  message.hidden = false;
}

/** The page cannot go on: it says why. @param {string} text */
export function fail(text) {
  page.state = 'failed';
  say(text);
}

/**
 * The page cannot start: it says why, and offers to load it again.
 * @param {string} text
 */
export function failWithReload(text) {
  fail(text + ' ');
  const reload = document.createElement('button');
  reload.textContent = 'Load it again';
  reload.addEventListener('click', function () { location.reload(); });
  message.appendChild(reload);
}

/**
 * Something the player should know, without stopping anything: a recording that cannot be
 * played, a link too long.
 * @param {string} text
 * @param {boolean} [offerSave]
 */
export function notify(text, offerSave) {
  element('notice-text').textContent = text;
  element('notice-save').hidden = !offerSave;
  element('notice').hidden = false;
}

/**
 * What a replay's words say of its controls: on a touch screen the key row's buttons, else the
 * keyboard's keys.
 */
export function replayWords() {
  return page.touch
      ? {start: 'tap to watch it', stop: '\u25A0', fast: '\u25B6\u25B6 held'}
      : {start: 'click or press a key to watch it', stop: 'Esc', fast: 'Tab held'};
}
