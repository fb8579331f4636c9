// SPDX-License-Identifier: MIT
// The page's GIF encoder, loaded only when a GIF is asked for (it is not part of the page's first
// frame): the frames the program made of a run (app/web_gif.cpp packs them) written by omggif as
// the command line writes the same frames with giflib, so that both show the same pixels at the
// same delays. The build bundles it into gif.js, as `veltGif`.
import {GifWriter} from 'omggif';

/**
 * @typedef {{left: number, top: number, width: number, height: number, delay: number,
 *            colours: number[] | null, indices: Uint8Array}} Frame
 */

/**
 * A colour table as omggif takes it: 0xRRGGBB numbers, as many as the next power of two (at
 * least two), the rest black, as giflib pads one.
 * @param {number[]} colours
 */
function table(colours) {
  let size = 2;
  while (size < colours.length) size *= 2;
  const padded = colours.slice();
  while (padded.length < size) padded.push(0);
  return padded;
}

/**
 * The packed frames read: see Pack in app/web_gif.cpp.
 * @param {Uint8Array} packed
 */
export function unpack(packed) {
  const view = new DataView(packed.buffer, packed.byteOffset, packed.byteLength);
  let at = 0;
  const u16 = () => { const value = view.getUint16(at, true); at += 2; return value; };
  const colours = () => {
    const count = u16();
    const list = [];
    for (let i = 0; i < count; ++i, at += 3) {
      list.push(packed[at] << 16 | packed[at + 1] << 8 | packed[at + 2]);
    }
    return list;
  };
  const width = u16(), height = u16(), global = colours();
  const count = u16() + u16() * 65536;
  /** @type {Frame[]} */
  const frames = [];
  for (let i = 0; i < count; ++i) {
    const left = u16(), top = u16(), w = u16(), h = u16(), delay = u16();
    const own = colours();
    frames.push({left, top, width: w, height: h, delay, colours: own.length ? own : null,
                 indices: packed.subarray(at, at + w * h)});
    at += w * h;
  }
  return {width, height, colours: global, frames};
}

/**
 * The GIF of the packed frames, playing for ever unless `loop` is false. `progress(done, total)`
 * hears of the frames written; the encoder gives the page a moment between batches of them, so
 * that the bar moves.
 * @param {Uint8Array} packed
 * @param {{loop?: boolean, progress?: (done: number, total: number) => void}} [options]
 * @returns {Promise<Uint8Array>}
 */
export async function encode(packed, options = {}) {
  const {loop = true, progress = () => {}} = options;
  const image = unpack(packed);
  const global = image.colours.length ? image.colours
                                      : image.frames.length && image.frames[0].colours || [0];
  // LZW codes of up to 12 bits for 8-bit indices, in blocks of 255 bytes: at most 1.5 bytes an
  // index and a little, besides each frame's head and colour table.
  let room = 1024 + 3 * 256;
  for (const frame of image.frames) room += Math.ceil(frame.width * frame.height * 1.6) + 1024;
  const writer = new GifWriter(new Uint8Array(room), image.width, image.height,
                               {palette: table(global), loop: loop ? 0 : undefined});
  let last = performance.now();
  for (let i = 0; i < image.frames.length; ++i) {
    const frame = image.frames[i];
    writer.addFrame(frame.left, frame.top, frame.width, frame.height, frame.indices, {
      delay: frame.delay,
      disposal: 1,  // the next frame draws over this one
      palette: frame.colours ? table(frame.colours) : undefined,
    });
    if (performance.now() - last > 30) {
      progress(i + 1, image.frames.length);
      await new Promise((resolve) => setTimeout(resolve, 0));
      last = performance.now();
    }
  }
  progress(image.frames.length, image.frames.length);
  const end = writer.end();
  return writer.getOutputBuffer().slice(0, end);
}
