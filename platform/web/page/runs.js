// SPDX-License-Identifier: MIT
// The runs: a game played, a recording watched, and the page between them.
import {openAudio} from './audio.js';
import {fail, notify} from './notices.js';
import {check, fileName, sayReplayWords} from './replay.js';
import {badge, canvas, element, ended, message, page, showTools} from './state.js';

/** @param {string} what playing or replaying */
function begin(what) {
  openAudio();
  message.hidden = true;
  ended.hidden = true;
  element('share').hidden = true;
  element('notice').hidden = true;
  Module.velt.startRun();
  canvas.classList.toggle('no-pointer', page.options.useMouse);
  canvas.focus();
  page.state = what;
  showTools();
}
/**
 * @param {string} text
 * @param {boolean} replay
 */
function finish(text, replay) {
  page.state = 'ended';
  badge.hidden = true;
  document.title = 'Velt';
  canvas.classList.remove('no-pointer');
  element('ended-text').textContent = text;
  element('watch-again').hidden = !replay;
  element('again').textContent = replay ? 'Play a game' : 'Play again';
  ended.hidden = false;
  showTools();
  element(replay ? 'watch-again' : 'again').focus();
}
/** @param {unknown} error */
function broke(error) {
  badge.hidden = true;
  fail('Velt stopped: ' + error);
}

export function play() {
  const began = new Date();
  page.game = {live: true, name: fileName(began), began};
  page.pendingReplay = null;
  begin('playing');
  Module.ccall('velt_play', 'number', ['number', 'number'],
               [page.options.useMouse ? 1 : 0, page.options.speed], {async: true})
    .then(function () { finish('The game has ended.', false); }, broke);
}

/** Plays the replay waiting for the player's gesture. */
export function watch() {
  const replay = page.pendingReplay;
  page.pendingReplay = null;
  if (!replay) return;
  const problem = check(replay.bytes, replay.name);
  if (problem) {
    notify('This recording cannot be played: ' + problem);
    return;
  }
  const game = {live: false, bytes: replay.bytes, name: replay.name.replace(/^.*\//, ''), replay};
  if (!/\.txt$/.test(game.name)) game.name = fileName(new Date());
  page.game = game;
  begin('replaying');
  sayReplayWords();
  badge.hidden = false;
  document.title = 'Velt: replay';
  Module.ccall('velt_replay', 'number', ['number'], [page.options.speed], {async: true})
    .then(function () { finish('The replay has ended.', true); }, broke);
}

/** The player's gesture on the still picture: the game, or the replay waiting. */
export function start() {
  if (page.pendingReplay) watch();
  else play();
}

export function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen().catch(function () {});
  }
}
