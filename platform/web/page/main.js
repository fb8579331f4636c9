// SPDX-License-Identifier: MIT
// The page's start: its options read, its hooks for scripts and tests, its buttons and input
// wired, the data files fetched, the still picture drawn over them by its own small module
// (velt-still.js and velt-still.wasm), then the program (velt.js and velt.wasm) loaded, which is
// handed the data files, draws the still picture again as its own and is ready to play.
import {kAlt, kAltGr, kVeltTrace} from 'page.h';
import {bytesOf, inHeap, intoHeap} from './bytes.js';
import {dataFiles} from './data_files.js';
import {gifOf, saveGif} from './gif.js';
import {listen} from './input.js';
import {listenToKeys, useTouch} from './layout.js';
import {fail, failWithReload, say} from './notices.js';
import {mouseArgument, params, queryBytes, readOptions} from './options.js';
import {linkFor, openFile, openLink, openRecording, openServed, recording, save,
        share} from './replay.js';
import {play, toggleFullscreen, watch} from './runs.js';
import {startScreenReader} from './screen_reader.js';
import {canvas, element, message, page, running, showTools} from './state.js';

// The page's own hooks, for the player's scripts and for the tests.
const hooks = {
  get state() { return page.state; },
  // The game's usage of a key, by its KeyboardEvent.code ('Space', 'ArrowUp', 'KeyH').
  /** @param {string} code */
  keyUsage(code) { return page.keyUsages.get(code); },
  // When the still picture was first on the canvas, and when the program was ready to play
  // (performance.now).
  firstFrame: 0,
  readyAt: 0,
  get replayReady() { return page.replayReadyAt; },
  /**
   * A headless script on the virtual clock: the trace `velt --headless` writes for it. The
   * script is text or bytes; the time ('HH:MM:SS') and the mouse (true or false), when given,
   * stand for --time and --no-mouse; `name` is what messages call the script, as the command
   * line calls its file. Not while a game is being played: that one holds the module.
   * @param {string | Uint8Array | ArrayBuffer} script
   * @param {string} [time]
   * @param {boolean} [mouse]
   * @param {string} [name]
   * @returns {string}
   */
  runScript(script, time, mouse, name) {
    if (running()) throw new Error('a game is being played in this page');
    return inHeap(bytesOf(script), function (pointer, length) {
      return Module.ccall('velt_run_script', 'string',
                          ['number', 'number', 'string', 'string', 'number'],
                          [pointer, length, name || '', time || '', mouseArgument(mouse)]);
    });
  },
  // The trace of the game being played or watched, or of the last one.
  trace() { return new TextDecoder().decode(Module.velt.written(kVeltTrace)); },
  // The recording in hand (bytes), and what saving it calls it.
  recording,
  get recordingName() { return page.game ? page.game.name : null; },
  save,
  linkFor,
  share,
  openRecording,
  // The GIF of a recording (the one in hand by default), as bytes: `bytes`, `scale`, `speed`
  // and `loop` as `velt --gif` takes them.
  gifOf,
};

/**
 * A button of the page: it gives the keys back to the game once clicked.
 * @param {string} id
 * @param {() => void} action
 */
function button(id, action) {
  element(id).addEventListener('click', function (event) {
    /** @type {HTMLElement} */ (event.currentTarget).blur();
    canvas.focus();
    action();
  });
}
function listenToButtons() {
  const fileInput = /** @type {HTMLInputElement} */ (element('file'));
  button('fullscreen', toggleFullscreen);
  button('open', function () { fileInput.click(); });
  fileInput.addEventListener('change', function () {
    openFile(fileInput.files ? fileInput.files[0] : undefined);
    fileInput.value = '';
  });
  button('save', save);
  button('ended-save', save);
  button('notice-save', save);
  button('link', function () { share(); });
  button('ended-link', function () { share(); });
  button('ended-gif', saveGif);
  button('again', play);
  button('watch-again', function () {
    page.pendingReplay = page.game && page.game.replay || null;
    watch();
  });
  button('notice-close', function () { element('notice').hidden = true; });
  button('share-close', function () { element('share').hidden = true; });
  button('share-copy', function () {
    const link = /** @type {HTMLInputElement} */ (element('share-link')).value;
    if (navigator.clipboard) navigator.clipboard.writeText(link).catch(function () {});
  });
  window.addEventListener('hashchange', function () {
    // The state first: there is no Module until the still picture is up.
    if (page.state !== 'loading' && page.state !== 'failed' && Module.calledRun) openLink();
  });
}

// The page keeps its files for the next visit, with no network too (sw.js). Once this page has
// all of them, a new build that the browser found waiting may take over from the next visit.
function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').then(function (registration) {
    const loaded = function () {
      if (registration.waiting) registration.waiting.postMessage('loaded');
    };
    /** @param {ServiceWorker | null} worker */
    const watchWorker = function (worker) {
      if (!worker) return;
      worker.addEventListener('statechange', function () {
        if (worker.state === 'installed') loaded();
      });
    };
    loaded();
    watchWorker(registration.installing);
    registration.addEventListener('updatefound', function () {
      watchWorker(registration.installing);
    });
  }, function (error) { console.warn('Velt cannot be kept for offline use: ' + error); });
}

// The program is loaded: the game's key table, then its data files, then a headless script's
// trace, or the still picture and a replay the address asks for.
function onRuntimeInitialized() {
  setTimeout(keepForOffline, 0);  // after the first frame
  readKeyTable();
  dataFiles().then(startProgram);
}

function readKeyTable() {
  for (let usage = 1; usage < 256; ++usage) {
    const code = Module._velt_key_code(usage);
    if (!code) continue;
    page.keyUsages.set(Module.UTF8ToString(code), usage);
    // Asked now, while the program is idle: not while it sleeps in a game.
    for (const modifiers of [0, kAlt, kAltGr]) {
      for (const replaying of [0, 1]) {
        const role = Module.UTF8ToString(Module._velt_host_key(usage, modifiers, replaying));
        if (role !== 'game' && role !== 'nobody') {
          page.hostKeys.set(`${usage} ${modifiers} ${replaying}`, role);
        }
      }
    }
  }
}

/**
 * The program's data files put in its folder, then the page's run.
 * @param {import('./data_files.js').DataFiles} data
 */
function startProgram(data) {
  for (const [name, bytes] of data.files) {
    const pointer = intoHeap(Module, bytes);
    Module.ccall('velt_put_file', null, ['string', 'number', 'number'],
                 [name, pointer, bytes.length]);
    Module._free(pointer);
  }
  const script = queryBytes('script');
  if (script !== null) {
    const trace = element('trace');
    trace.textContent = hooks.runScript(script, params.get('time') || '', page.options.mouse);
    trace.hidden = false;
    message.hidden = true;
    page.state = 'ended';
    return;
  }
  // Without its data files the game shows what is wrong as it always has, and waits.
  if (!Module.ccall('velt_still', 'number', [], [])) {
    if (data.missing.length > 0) {
      failWithReload(`Velt cannot start: ${data.missing.join(' and ')} could not be loaded ` +
                     'from this server.');
    } else {
      fail('Velt cannot start: its data files VELT.COL and VELT.SCR in this page\'s folder ' +
           'cannot be read.');
    }
    return;
  }
  page.state = 'still';
  element('fullscreen').hidden = !document.fullscreenEnabled;
  say('click or press a key to start');
  hooks.readyAt = performance.now();
  showTools();
  const served = params.get('replay');
  if (served !== null) openServed(served);
  else openLink();
}

/** Starts the page, or says why it cannot run here. */
export function startPage() {
  startScreenReader();
  try {
    page.options = readOptions();
  } catch (error) {
    fail(error.message);
    return;
  }
  if (location.protocol === 'file:') {
    fail('Velt cannot run from a file opened in the browser: serve its folder over HTTP ' +
         '(make web does) and open the address it gives.');
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('Velt needs WebAssembly, which this browser does not offer.');
    return;
  }
  window.velt = hooks;
  dataFiles();
  listenToButtons();
  listen(useTouch);
  listenToKeys();
  if (matchMedia('(pointer: coarse)').matches) useTouch();

  // The program's own checks of the picture and of a link come once it is ready: a still that
  // cannot be drawn here leaves the first frame to the program too.
  if (params.has('script')) loadProgram();
  else showStill(loadProgram);
}

/** @param {number} when */
function onFirstFrame(when) {
  if (!hooks.firstFrame) hooks.firstFrame = when;
}

/**
 * The still picture's module, which velt-still.js started as the page was read (index.html).
 * @returns {Promise<VeltStillModule>}
 */
function stillModule() {
  return new Promise(function (resolve) {
    if (window.veltStill !== undefined) {
      resolve(window.veltStill);
      return;
    }
    const script = element('still');
    const settled = function () { resolve(window.veltStill); };
    script.addEventListener('load', settled);
    script.addEventListener('error', settled);
  }).then(function (still) {
    if (!still) throw new Error('velt-still.js cannot be loaded');
    return still;
  });
}

/**
 * Draws the still picture from its own module, then `then()`, whether it could or not. The
 * module is let go once it has drawn.
 * @param {() => void} then
 */
function showStill(then) {
  Promise.all([stillModule(), dataFiles()]).then(function ([still, data]) {
    const colours = data.files.get('VELT.COL');
    const picture = data.files.get('VELT.SCR');
    if (!colours || !picture) throw new Error('its data files are missing');
    still.canvas = canvas;
    still.onFirstFrame = onFirstFrame;
    if (!still._velt_still(intoHeap(still, colours), colours.length, intoHeap(still, picture),
                           picture.length)) {
      throw new Error('the data files are not those it was built with');
    }
  }).catch(function (why) {
    console.warn('Velt shows its still picture once its program is loaded: ' + why);
  }).then(then);
}

// The program, and with it the page's game.
function loadProgram() {
  window.Module = /** @type {VeltModule} */ ({
    canvas,
    onFirstFrame,
    onRuntimeInitialized,
    // The program could not start: a velt.wasm this browser cannot compile, or one cut short.
    /** @param {unknown} what */
    onAbort: function (what) {
      if (page.state !== 'loading') return;
      failWithReload(`Velt cannot start: its program cannot be compiled here (${what}).`);
    },
    /** @param {string} text */
    print: function (text) { console.log(text); },
    /** @param {string} text */
    printErr: function (text) { console.warn(text); },
  });
  const loader = document.createElement('script');
  loader.src = 'velt.js';
  loader.onerror = function () { fail('Velt could not be loaded from this server.'); };
  document.body.appendChild(loader);
}
