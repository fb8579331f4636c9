// SPDX-License-Identifier: MIT
// The page's side of the sound: the audio context, made on the player's first gesture (a browser
// lets none run before one) and handed to the host (library.js), which plays the tones on it.

/** @type {AudioContext | null} */
let audio = null;

export function openAudio() {
  if (!audio) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio = new Context({sampleRate: 48000});
    } catch (e) {
      audio = new Context();
    }
    Module.velt.audio = audio;
  }
  Module.velt.wakeAudio();
}
