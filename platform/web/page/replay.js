// SPDX-License-Identifier: MIT
// Replays and sharing: the recording in hand saved as a file or packed into a link, and a
// recording opened from a file, a link or the page's server to be watched.
import {kVeltRecording} from 'page.h';
import {inHeap, readAll} from './bytes.js';
import {notify, replayWords, say} from './notices.js';
import {mouseArgument, params} from './options.js';
import {badge, canvas, element, ended, page, running, showTools} from './state.js';

// Browsers take links up to this long: Chromium 2 MiB (kMaxURLChars), Firefox 1 MiB
// (network.standard-url.max-length); a longer one is offered as a file instead.
const kMaxLinkChars = 1000000;

/** @param {Uint8Array} bytes */
function base64url(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, /** @type {any} */ (bytes.subarray(i, i + 0x8000)));
  }
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}
/** @param {string} text */
function unbase64url(text) {
  // Base64 without its padding leaves no single character over.
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) throw new Error('not base64url');
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
/**
 * The link that replays a recording: the recording deflated, in the address's fragment (which
 * never leaves the browser).
 * @param {Uint8Array} bytes
 */
export async function linkFor(bytes) {
  const packed = new Blob([/** @type {BlobPart} */ (bytes)]).stream()
                     .pipeThrough(new CompressionStream('deflate-raw'));
  const data = new Uint8Array(await new Response(packed).arrayBuffer());
  return location.origin + location.pathname + '#r=' + base64url(data);
}
// Unpacked a little at a time, so a link that packs a great deal into a few characters is
// stopped at the most a recording may hold, not unpacked whole first.
const kPackedSlice = 1024;

/**
 * The recording a link holds, but no more than one byte past the most a script may hold; throws
 * for a link that is no link of ours.
 * @param {string} data
 */
async function recordingOfLink(data) {
  const packed = unbase64url(data);
  const unpack = new DecompressionStream('deflate-raw');
  const writer = unpack.writable.getWriter();
  // Each slice waits until what it unpacked to has been read; once reading has stopped at the
  // limit, the next write fails, and the rest stays packed.
  (async function () {
    for (let at = 0; at < packed.length; at += kPackedSlice) {
      await writer.write(packed.subarray(at, at + kPackedSlice));
    }
    await writer.close();
  })().catch(function () {});  // a damaged link is the reader's to find
  return readAll(unpack.readable);
}

/** @param {number} n */
function two(n) { return String(n).padStart(2, '0'); }
/** What a saved game is called, from when it began. @param {Date} date */
export function fileName(date) {
  return `velt-${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}-` +
         `${two(date.getHours())}${two(date.getMinutes())}${two(date.getSeconds())}.txt`;
}
/** The recording in hand, as bytes, or null. */
export function recording() {
  const game = page.game;
  if (!game) return null;
  return game.live ? Module.velt.written(kVeltRecording) : game.bytes || null;
}
export function save() {
  const bytes = recording();
  if (!bytes || !page.game) return;
  const blob = new Blob([/** @type {BlobPart} */ (bytes)], {type: 'text/plain'});
  const url = URL.createObjectURL(blob);
  const anchor = document.createElement('a');
  anchor.href = url;
  anchor.download = page.game.name;
  document.body.appendChild(anchor);
  anchor.click();
  anchor.remove();
  setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
}
/**
 * Shows the link that replays a recording (the one in hand by default), or says why it cannot.
 * @param {Uint8Array} [bytes]
 */
export async function share(bytes) {
  bytes = bytes || recording() || undefined;
  if (!bytes) return null;
  const link = await linkFor(bytes);
  if (link.length > kMaxLinkChars) {
    notify(`A link to this game would be ${link.length.toLocaleString('en')} characters long, ` +
           `more than browsers take (${kMaxLinkChars.toLocaleString('en')}): save it as a ` +
           'file instead, and open that here.', true);
    return null;
  }
  const field = /** @type {HTMLInputElement} */ (element('share-link'));
  field.value = link;
  element('share').hidden = false;
  field.select();
  return link;
}

/**
 * Reads a recording for the program, which says why when it cannot be played.
 * @param {Uint8Array} bytes
 * @param {string} name
 * @returns {string}
 */
export function check(bytes, name) {
  const options = page.options;
  const problem = inHeap(bytes, function (pointer, length) {
    return Module.ccall('velt_open_recording', 'string',
                        ['number', 'number', 'string', 'string', 'number'],
                        [pointer, length, name, params.get('time') || '',
                         mouseArgument(options.mouse)]);
  });
  // Each name said once: "NAME: the script NAME holds ..." is "the script NAME holds ...".
  const rest = problem.slice(name.length + 2);
  return problem.startsWith(name + ': ') && rest.includes(name) ? rest : problem;
}

/**
 * A recording to watch, from a file, a link or the page's server: it waits for the player's
 * gesture (sound needs one). False, with the reason shown, when it cannot be played.
 * @param {Uint8Array} bytes
 * @param {string} name
 */
export function openRecording(bytes, name) {
  if (running()) {
    notify(`A game is being played: finish it (Q quits, ${replayWords().stop} stops a replay), ` +
           'then open the recording.');
    return false;
  }
  const problem = check(bytes, name);
  if (problem) {
    notify('This recording cannot be played: ' + problem);
    return false;
  }
  page.pendingReplay = {bytes, name};
  page.replayReadyAt = performance.now();
  if (page.state === 'ended') {
    ended.hidden = true;
    page.state = 'still';
    canvas.focus();  // not the hidden panel's buttons: the player's key starts the replay
  }
  if (page.state === 'still') sayReplayWords();
  showTools();
  return true;
}

/** The words of the replay waiting, or of the one being watched, for this device. */
export function sayReplayWords() {
  const words = replayWords();
  if (page.state === 'still' && page.pendingReplay) {
    say(`A replay: ${words.start}. ${words.stop} stops it, ${words.fast} runs it 4 times ` +
        'faster.');
  }
  badge.textContent = `Replay \u00B7 ${words.stop} stops it, ${words.fast} runs it 4\u00D7 faster`;
}

/** @param {File | undefined} file */
export async function openFile(file) {
  if (!file) return;
  let bytes;
  try {
    bytes = await readAll(file.stream());
  } catch (error) {
    notify(`${file.name} cannot be read: ${error.message}`);
    return;
  }
  openRecording(bytes, file.name);
}
export async function openLink() {
  const data = location.hash.startsWith('#r=') ? location.hash.slice(3) : null;
  if (data === null) return;
  let bytes;
  try {
    bytes = await recordingOfLink(data);
  } catch (error) {
    notify('This link is damaged: the game in it cannot be unpacked.');
    return;
  }
  openRecording(bytes, 'the link');
}

// How long the page's server may take to give a recording, all of it.
const kServedMs = 10000;
/** ?replay=PATH: a recording on the page's own server, and nowhere else. @param {string} path */
export async function openServed(path) {
  if (path === '') {
    notify('?replay= names no recording: give the path of one on this page\'s own server.');
    return;
  }
  const url = new URL(path, location.href);
  if (url.origin !== location.origin) {
    notify(`?replay= takes a recording on this page's own server, not ${url.origin}.`);
    return;
  }
  const stop = new AbortController();
  const timer = setTimeout(function () { stop.abort(); }, kServedMs);
  let bytes;
  try {
    const response = await fetch(url, {signal: stop.signal});
    if (!response.ok) throw new Error(`the server answers ${response.status}`);
    if (!response.body) throw new Error('the server answers with nothing');
    bytes = await readAll(response.body);
  } catch (error) {
    const why = stop.signal.aborted ? `the server took more than ${kServedMs / 1000} seconds`
                                    : error.message;
    notify(`The recording ${path} cannot be fetched: ${why}.`);
    return;
  } finally {
    clearTimeout(timer);
  }
  openRecording(bytes, path);
}
