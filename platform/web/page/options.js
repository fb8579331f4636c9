// SPDX-License-Identifier: MIT
// The page's options, from its address: ?mouse= 0/1, off/on, false/true; ?speed= 1 to 16;
// ?time= and ?script= for a headless run; ?replay= for a recording on the page's server.

export const params = new URLSearchParams(location.search);
const kOptions = ['mouse', 'speed', 'time', 'script', 'replay'];

/**
 * A switch of the address: undefined when it is not given; throws, saying why, for a value it
 * cannot take.
 * @param {string} name
 */
export function flag(name) {
  if (!params.has(name)) return undefined;
  const value = String(params.get(name)).toLowerCase();
  if (/^(1|on|true)$/.test(value)) return true;
  if (/^(0|off|false)$/.test(value)) return false;
  throw new Error(`?${name}= takes 0 or 1, off or on, false or true, not '${params.get(name)}'`);
}

function speedOption() {
  if (!params.has('speed')) return 1;
  const text = String(params.get('speed'));
  if (!/^[0-9]{1,2}$/.test(text) || Number(text) < 1 || Number(text) > 16) {
    throw new Error(`?speed= takes a whole number from 1 to 16, not '${text}'`);
  }
  return Number(text);
}

/**
 * The options the page runs with; throws, saying why, for a value it cannot take.
 * @returns {{mouse: boolean | undefined, useMouse: boolean, speed: number}}
 */
export function readOptions() {
  for (const name of kOptions) {
    if (params.getAll(name).length > 1) {
      throw new Error(`?${name}= is given more than once: give it once`);
    }
  }
  const mouse = flag('mouse');
  return {mouse, useMouse: mouse !== false, speed: speedOption()};
}

/**
 * The mouse option as the program takes it: -1 not given, 1 on, 0 off.
 * @param {boolean | undefined} mouse
 */
export function mouseArgument(mouse) {
  return mouse === undefined ? -1 : mouse ? 1 : 0;
}

/**
 * The bytes a part of the query stands for: each escape of two hex digits the byte it names, a +
 * a blank, and the rest as UTF-8. A % without two hex digits after it is itself, as the browser's
 * own parser reads it.
 * @param {string} text
 */
function bytesOfQuery(text) {
  const out = [];
  const utf8 = new TextEncoder();
  for (let i = 0; i < text.length;) {
    if (text[i] === '%' && /^[0-9a-fA-F]{2}$/.test(text.substr(i + 1, 2))) {
      out.push(parseInt(text.substr(i + 1, 2), 16));
      i += 3;
    } else if (text[i] === '+') {
      out.push(32);
      ++i;
    } else {
      const ch = String.fromCodePoint(/** @type {number} */ (text.codePointAt(i)));
      out.push(...utf8.encode(ch));
      i += ch.length;
    }
  }
  return new Uint8Array(out);
}

/**
 * The value of a query parameter as the bytes its percent escapes stand for (URLSearchParams
 * would read them as UTF-8 and replace what is not).
 * @param {string} name
 */
export function queryBytes(name) {
  const wanted = new TextEncoder().encode(name).join();
  for (const part of location.search.slice(1).split('&')) {
    const eq = part.indexOf('=');
    if (eq < 0 || bytesOfQuery(part.slice(0, eq)).join() !== wanted) continue;
    return bytesOfQuery(part.slice(eq + 1));
  }
  return null;
}
