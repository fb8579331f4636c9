// SPDX-License-Identifier: MIT
// Bytes in and out of the program: scripts and recordings go into its heap, and a stream is read
// no further than the most a script may hold.

/**
 * A script's bytes: a string as UTF-8, bytes as they are.
 * @param {string | Uint8Array | ArrayBuffer} script
 */
export function bytesOf(script) {
  if (script instanceof Uint8Array) return script;
  if (script instanceof ArrayBuffer) return new Uint8Array(script);
  return new TextEncoder().encode(String(script));
}

/**
 * Runs `body(pointer, length)` with the bytes in the module's heap. Past the most a script may
 * hold only one byte more goes in: enough for the program to refuse it.
 * @template T
 * @param {Uint8Array} bytes
 * @param {(pointer: number, length: number) => T} body
 * @returns {T}
 */
export function inHeap(bytes, body) {
  const length = Math.min(bytes.length, Module._velt_max_script_bytes() + 1);
  const pointer = intoHeap(Module, bytes.subarray(0, length));
  try {
    return body(pointer, length);
  } finally {
    Module._free(pointer);
  }
}

/**
 * Copies bytes into a module's heap (the program's, or the still picture's module's) and returns
 * where they are, for the caller to free or leave to the module.
 * @param {{_malloc(size: number): number, HEAPU8: Uint8Array}} module
 * @param {Uint8Array} bytes
 */
export function intoHeap(module, bytes) {
  const pointer = module._malloc(Math.max(bytes.length, 1));
  if (!pointer) throw new Error(`no room for ${bytes.length} bytes in the page`);
  module.HEAPU8.set(bytes, pointer);
  return pointer;
}

/**
 * A stream's bytes, but no more than one past the most a script may hold.
 * @param {ReadableStream<Uint8Array>} stream
 */
export async function readAll(stream) {
  const most = Module._velt_max_script_bytes() + 1;
  const reader = stream.getReader();
  const chunks = [];
  let length = 0;
  for (;;) {
    const {done, value} = await reader.read();
    if (done) break;
    chunks.push(value);
    length += value.length;
    if (length >= most) {
      reader.cancel().catch(function () {});
      break;
    }
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes.subarray(0, Math.min(length, most));
}
