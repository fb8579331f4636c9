// SPDX-License-Identifier: MIT
// The canvas's side of platform/web/canvas.cpp, for both the program (velt.js) and the still
// picture's module (velt-still.js): each is handed the page's canvas as Module.canvas, and tells
// the page of its first frame on it through Module.onFirstFrame.

mergeInto(LibraryManager.library, {
  $veltCanvas: {
    context2d: null,
    image: null,
    shown: false,
  },

  velt_canvas_size: function(width, height) {
    const canvas = Module.canvas;
    let w = 0, h = 0;
    if (canvas) {
      const ratio = window.devicePixelRatio || 1;
      w = Math.max(1, Math.round(canvas.clientWidth * ratio));
      h = Math.max(1, Math.round(canvas.clientHeight * ratio));
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
    }
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
  },

  velt_show__deps: ['$veltCanvas'],
  velt_show: function(frame, width, height, x, y, w, h) {
    const canvas = Module.canvas;
    if (!canvas) return;
    if (!veltCanvas.context2d) veltCanvas.context2d = canvas.getContext('2d', {alpha: false});
    // The frame is the canvas's bytes R, G, B, A in the module's memory: the image is a view of
    // it, made again when the frame moves or the memory grows (and its buffer is another).
    let image = veltCanvas.image;
    if (!image || image.width !== width || image.height !== height ||
        image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== frame) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, frame, width * height * 4),
                            width, height);
      veltCanvas.image = image;
    }
    veltCanvas.context2d.putImageData(image, 0, 0, x, y, w, h);
    if (!veltCanvas.shown) {
      veltCanvas.shown = true;
      if (Module.onFirstFrame) Module.onFirstFrame(performance.now());
    }
  },
});
