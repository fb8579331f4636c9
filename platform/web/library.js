// SPDX-License-Identifier: MIT
// The page's side of the web host: the events the game reads, the sleeps that give the browser
// its loop back, the canvas and Web Audio. The page (index.html) owns the elements and calls
// Module.velt.* to feed events in; everything here is reached from C++ (platform/web/page.h).

mergeInto(LibraryManager.library, {
  $veltHost__postset: 'veltHost.init();',
  $veltHost: {
    events: [],
    wake: null,  // the sleeping program's way back in, while it sleeps
    timer: 0,
    restTimer: 0,
    margin: 0,  // seconds between a time of the program and where it is put on the audio clock
    canvas: null,
    context2d: null,
    image: null,
    audio: null,
    sources: null,  // made in init: a library object holds only plain values
    nextSource: 1,
    firstFrame: 0,
    inputWaits: 0,  // how often the program has waited for input, for the tests
    inputWaitAt: 0,  // when it last began to (performance.now)
    waitingForInput: false,
    output: null,  // what the run has written for the page, by channel (page.h): chunks of bytes
    init: function() {
      veltHost.sources = new Map();
      veltHost.output = {1: [], 2: []};
      Module.velt = veltHost;
    },
    // A run begins: what the last one wrote is let go.
    startRun: function() {
      veltHost.output = {1: [], 2: []};
    },
    // All a channel holds, as bytes.
    written: function(channel) {
      const chunks = veltHost.output[channel];
      let length = 0;
      for (const chunk of chunks) length += chunk.length;
      const bytes = new Uint8Array(length);
      let at = 0;
      for (const chunk of chunks) {
        bytes.set(chunk, at);
        at += chunk.length;
      }
      return bytes;
    },
    // The page has an event for the game: queue it and wake a sleeping program.
    push: function(type, a, b, c) {
      veltHost.events.push([type, a | 0, b | 0, c | 0]);
      veltHost.resume();
    },
    // A running audio context keeps its thread busy even in silence: let it rest once the last
    // sound has ended and a moment has passed.
    restWhenQuiet: function() {
      if (veltHost.sources.size > 0 || !veltHost.audio) return;
      clearTimeout(veltHost.restTimer);
      veltHost.restTimer = setTimeout(function() {
        veltHost.restTimer = 0;
        if (veltHost.sources.size === 0 && veltHost.audio.state === 'running') {
          veltHost.audio.suspend();
        }
      }, 2000);
    },
    resume: function() {
      if (!veltHost.wake) return;
      const wake = veltHost.wake;
      veltHost.wake = null;
      veltHost.waitingForInput = false;
      clearTimeout(veltHost.timer);
      veltHost.timer = 0;
      // Out of the event handler first: the program runs on in a task of its own.
      setTimeout(wake, 0);
    },
  },

  velt_next_event__deps: ['$veltHost'],
  velt_next_event: function(out) {
    const event = veltHost.events.shift();
    if (!event) return 0;
    for (let i = 0; i < 4; ++i) HEAP32[(out >> 2) + i] = event[i];
    return 1;
  },

  velt_sleep__deps: ['$veltHost', '$Asyncify'],
  velt_sleep: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      veltHost.wake = wakeUp;
      if (veltHost.events.length > 0) {
        veltHost.resume();
      } else if (ms >= 0) {
        veltHost.timer = setTimeout(veltHost.resume, ms);
      } else {
        veltHost.waitingForInput = true;
        veltHost.inputWaitAt = performance.now();
        ++veltHost.inputWaits;
      }
    });
  },

  velt_time_of_day_ms: function() {
    const now = new Date();
    const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate());
    return now.getTime() - midnight.getTime();
  },

  velt_output__deps: ['$veltHost'],
  velt_output: function(channel, text, length) {
    const chunks = veltHost.output[channel];
    if (chunks) chunks.push(HEAPU8.slice(text, text + length));
  },

  // The narrator's sentences and board, for screen reader mode (platform/web/a11y.js).
  velt_narrate: function(kind, text, length) {
    window.dispatchEvent(new CustomEvent('velt-narration',
                                         {detail: {kind, text: UTF8ToString(text, length)}}));
  },

  velt_canvas_size__deps: ['$veltHost'],
  velt_canvas_size: function(width, height) {
    const canvas = veltHost.canvas;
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

  velt_show__deps: ['$veltHost'],
  velt_show: function(frame, width, height, x, y, w, h) {
    if (!veltHost.canvas) return;
    if (!veltHost.context2d) veltHost.context2d = veltHost.canvas.getContext('2d', {alpha: false});
    if (!veltHost.image || veltHost.image.width !== width || veltHost.image.height !== height) {
      veltHost.image = new ImageData(width, height);
      x = 0, y = 0, w = width, h = height;
    }
    // The frame is 0xAARRGGBB words; the canvas wants bytes R, G, B, A.
    const data = veltHost.image.data;
    const words = HEAPU32;
    for (let row = y; row < y + h; ++row) {
      let from = (frame >> 2) + row * width + x;
      let to = (row * width + x) * 4;
      for (let i = 0; i < w; ++i, ++from, to += 4) {
        const p = words[from];
        data[to] = (p >>> 16) & 255;
        data[to + 1] = (p >>> 8) & 255;
        data[to + 2] = p & 255;
        data[to + 3] = 255;
      }
    }
    veltHost.context2d.putImageData(veltHost.image, 0, 0, x, y, w, h);
    if (!veltHost.firstFrame) {
      veltHost.firstFrame = performance.now();
      if (Module.onFirstFrame) Module.onFirstFrame(veltHost.firstFrame);
    }
  },

  // The audio clock's time at which a moment of the program's clock (performance.now) is heard,
  // plus a fixed margin for the output's own latency, so that what is scheduled there is never
  // already past; -1 without sound. A context that rested while all was quiet wakes again.
  velt_audio_time__deps: ['$veltHost'],
  velt_audio_time: function(hostMs) {
    const audio = veltHost.audio;
    if (!audio || audio.state === 'closed') return -1;
    clearTimeout(veltHost.restTimer);
    veltHost.restTimer = 0;
    // A resting context's clock stands still: its stamps are old until it runs again.
    const resting = audio.state === 'suspended';
    if (resting) audio.resume();
    if (!veltHost.margin) {
      veltHost.margin = (audio.outputLatency || 0.04) + (audio.baseLatency || 0.01) + 0.01;
    }
    let at = audio.currentTime + (hostMs - performance.now()) / 1000;
    const stamp = audio.getOutputTimestamp ? audio.getOutputTimestamp() : null;
    if (!resting && stamp && stamp.performanceTime > 0) {
      at = stamp.contextTime + (hostMs - stamp.performanceTime) / 1000;
    }
    return Math.max(at + veltHost.margin, audio.currentTime);
  },

  velt_play_samples__deps: ['$veltHost'],
  velt_play_samples: function(samples, count, rate, when) {
    const audio = veltHost.audio;
    if (!audio) return 0;
    const buffer = audio.createBuffer(1, count, rate);
    const channel = buffer.getChannelData(0);
    const first = samples >> 1;
    for (let i = 0; i < count; ++i) channel[i] = HEAP16[first + i] / 32768;
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    // A start already past is made up by skipping what should have been heard by now.
    const late = audio.currentTime - when;
    if (late > 0) {
      if (late >= buffer.duration) return 0;
      source.start(0, late);
    } else {
      source.start(when);
    }
    const id = veltHost.nextSource++;
    veltHost.sources.set(id, source);
    source.onended = function() {
      veltHost.sources.delete(id);
      veltHost.restWhenQuiet();
    };
    return id;
  },

  // Where a tone was put on the audio clock, against its time on the program's clock, and what
  // it sounds, for the benchmark and the tests.
  velt_tone_placed: function(hostMs, when, lengthMs, hz) {
    if (Module.onTone) Module.onTone(hostMs, when, lengthMs, hz);
  },

  velt_stop_samples__deps: ['$veltHost'],
  velt_stop_samples: function(id, when) {
    const source = veltHost.sources.get(id);
    if (source) source.stop(Math.max(when, veltHost.audio.currentTime));
  },

  velt_stop_all_samples__deps: ['$veltHost'],
  velt_stop_all_samples: function() {
    for (const source of veltHost.sources.values()) source.stop();
    veltHost.sources.clear();
    veltHost.restWhenQuiet();
  },
});
