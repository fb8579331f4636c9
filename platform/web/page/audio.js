// SPDX-License-Identifier: MIT
// The page's side of the sound: the audio context, made on the player's first gesture (a browser
// lets none run before one) and handed to the host (library.js), which plays the tones on it.

/** @type {AudioContext | null} */
let audio = null;

// The smallest buffer the device takes (latencyHint 0): a tone can be heard no sooner after its
// cause than the output renders ahead of what is heard, and a browser's usual buffer for
// 'interactive' (10 ms in Chromium) is most of that. A device that has no smaller one keeps
// its usual. Older browsers that refuse the options get what they give.
const kOptions = [{sampleRate: 48000, latencyHint: 0}, {sampleRate: 48000}, undefined];

export function openAudio() {
  if (!audio) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    for (const options of kOptions) {
      try {
        audio = new Context(options);
        break;
      } catch (e) {
        // the next, plainer options
      }
    }
    if (!audio) return;
    Module.velt.audio = audio;
  }
  Module.velt.wakeAudio();
}
