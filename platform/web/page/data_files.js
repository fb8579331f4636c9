// SPDX-License-Identifier: MIT
// The game's data files, VELT.COL and VELT.SCR, which sit in the page's folder: fetched once, as
// the page starts (index.html preloads them), for the still picture's module and the program
// alike. A file that cannot be fetched is left out, and the program says what is missing as the
// game always has.

const kNames = ['VELT.COL', 'VELT.SCR'];

/**
 * @typedef {{files: Map<string, Uint8Array>, missing: string[]}} DataFiles
 * `missing`: for each file that could not be fetched, why, in words.
 */

/** @type {Promise<DataFiles> | null} */
let fetched = null;

/**
 * @param {string} name
 * @returns {Promise<Uint8Array | string>} the bytes, or why there are none
 */
async function fetchFile(name) {
  try {
    const response = await fetch(name);
    if (!response.ok) return `${name} (the server answered ${response.status})`;
    return new Uint8Array(await response.arrayBuffer());
  } catch {
    return `${name} (no answer from the server)`;
  }
}

/** @returns {Promise<DataFiles>} */
export function dataFiles() {
  if (!fetched) {
    fetched = Promise.all(kNames.map(fetchFile)).then(function (results) {
      /** @type {DataFiles} */
      const found = {files: new Map(), missing: []};
      results.forEach(function (result, i) {
        if (typeof result === 'string') found.missing.push(result);
        else found.files.set(kNames[i], result);
      });
      return found;
    });
  }
  return fetched;
}
