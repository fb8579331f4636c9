// SPDX-License-Identifier: MIT
// "Save as GIF": the recording in hand (the game just played, or the replay) played once more on
// the program's virtual clock, as `velt --headless --script FILE --gif OUT.gif` plays it, its
// frames written by the GIF encoder (gif.js, loaded the first time one is asked for) with a bar
// that shows how far it has gone. Nothing leaves the browser.
import {inHeap} from './bytes.js';
import {notify} from './notices.js';
import {mouseArgument, params} from './options.js';
import {recording} from './replay.js';
import {element, page, running} from './state.js';

/** @type {Promise<VeltGif> | null} */
let encoder = null;
function loadEncoder() {
  if (!encoder) {
    encoder = new Promise(function (resolve, reject) {
      const loader = document.createElement('script');
      loader.src = 'gif.js';
      loader.onload = function () {
        if (window.veltGif) resolve(window.veltGif);
        else reject(new Error('gif.js holds no encoder'));
      };
      loader.onerror = function () {
        encoder = null;  // asked again, it is fetched again
        // Offline, the worker has it only if a GIF was made before.
        reject(new Error('the GIF encoder could not be loaded from this server' +
                         (navigator.onLine ? '' : ' (the page is offline, and keeps the encoder ' +
                                                  'for offline use once a GIF has been made)')));
      };
      document.body.appendChild(loader);
    });
  }
  return encoder;
}

/**
 * The program's frames of a script's run, packed (app/web_gif.cpp), at `scale` and `speed`.
 * @param {Uint8Array} bytes
 * @param {number} scale
 * @param {number} speed
 */
function framesOf(bytes, scale, speed) {
  const problem = inHeap(bytes, function (pointer, length) {
    return Module.ccall('velt_gif', 'string',
                        ['number', 'number', 'string', 'number', 'number', 'number'],
                        [pointer, length, params.get('time') || '',
                         mouseArgument(page.options.mouse), scale, speed]);
  });
  if (problem) throw new Error(problem);
  const pointer = Module._velt_gif_bytes();
  return Module.HEAPU8.slice(pointer, pointer + Module._velt_gif_length());
}

/**
 * The GIF of a recording (the one in hand by default), its bar shown while it is made.
 * @param {{bytes?: Uint8Array, scale?: number, speed?: number, loop?: boolean}} [options]
 * @returns {Promise<Uint8Array>}
 */
export async function gifOf(options = {}) {
  if (running()) throw new Error('a game is being played in this page');
  const bytes = options.bytes || recording();
  if (!bytes) throw new Error('there is no game to make a GIF of');
  const panel = element('gif-progress');
  const bar = /** @type {HTMLProgressElement} */ (element('gif-bar'));
  bar.removeAttribute('value');  // the game played again: no telling how far yet
  panel.hidden = false;
  try {
    const gif = await loadEncoder();
    // A moment for the bar to show before the game is played again.
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    const frames = framesOf(bytes, options.scale || 1, options.speed || 1);
    return await gif.encode(frames, {
      loop: options.loop !== false,
      progress(done, total) { bar.value = total ? done / total : 1; },
    });
  } finally {
    panel.hidden = true;
  }
}

/** What a GIF of the game in hand is called: its recording's name, as a picture. */
function gifName() {
  const name = page.game ? page.game.name : 'velt.txt';
  return name.replace(/\.txt$/i, '') + '.gif';
}

export async function saveGif() {
  if (running()) {
    notify('A game is being played: finish it (Q quits, Esc stops a replay), then save its GIF.');
    return;
  }
  let gif;
  try {
    gif = await gifOf();
  } catch (error) {
    notify('The GIF cannot be made: ' + error.message + '.');
    return;
  }
  const url = URL.createObjectURL(new Blob([/** @type {BlobPart} */ (gif)], {type: 'image/gif'}));
  const anchor = document.createElement('a');
  anchor.href = url;
  anchor.download = gifName();
  document.body.appendChild(anchor);
  anchor.click();
  anchor.remove();
  setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
}
