// SPDX-License-Identifier: MIT
// The page's side of the web host: the events the game reads, the sleeps that give the browser
// its loop back, the canvas and Web Audio. The page (index.html) owns the elements and calls
// Module.velt.* to feed events in; everything here is reached from C++ (platform/web/page.h).

mergeInto(LibraryManager.library, {
  $veltHost__postset: 'veltHost.init();',
  $veltHost: {
    events: [],
    wake: null,  // the sleeping program's way back in, while it sleeps
    woken: null,  // the same, once it is to go on: called in a task of its own
    port: null,
    timer: 0,
    restTimer: 0,
    // Seconds by which the audio clock's next sample to be rendered leads the sample being heard:
    // the device's latency and one of its buffers, the most seen so far.
    lead: 0,
    wokenAt: 0,  // while a resting context wakes: when it was asked to (performance.now)
    wokenClock: 0,  // and its clock then, which stands still until it runs
    guessLag: 0,  // the wake's lag the program's times were given by, until the true one shows
    // Seconds by which the program's times on the audio clock lie behind the clock itself: a wake
    // moves what the program was told while its context woke to where it is truly heard.
    shift: 0,
    // Buffers made while the context wakes, by id, started once it runs: {source, when, stop}.
    held: null,
    heldTones: [],  // and the tones they sound, told of (Module.onTone) once they are placed
    lastWake: null,  // the last start or wake, {at, clock, resting}, until its lag is known
    wakeLag: 0,  // milliseconds from asking a resting context to run to its first sample heard
    wokeOnce: false,  // whether that was learnt from a wake yet, or only from the start
    lateStarts: 0,  // buffers the clock had passed, moved later: for the benchmark
    askedAt: 0,  // when the program last asked where a time falls on the audio clock
    audio: null,
    sources: null,  // made in init: a library object holds only plain values
    nextSource: 1,
    inputWaits: 0,  // how often the program has waited for input, for the tests
    inputWaitAt: 0,  // when it last began to (performance.now)
    waitingForInput: false,
    output: null,  // what the run has written for the page, by channel (page.h): chunks of bytes
    init: function() {
      veltHost.sources = new Map();
      veltHost.held = new Map();
      veltHost.output = {1: [], 2: []};
      // The program goes on in a task of its own, posted through a channel: a timeout set from
      // a timeout waits at least 4 ms once five are nested, and every wait of the game would
      // end that late.
      const channel = new MessageChannel();
      channel.port1.onmessage = function() {
        const wake = veltHost.woken;
        veltHost.woken = null;
        if (wake) wake();
      };
      veltHost.port = channel.port2;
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
    // Asks a resting (or new) audio context to run, and notes when, to learn how long after
    // that its first samples are heard. It runs on until a sound has come and gone.
    wakeAudio: function() {
      const audio = veltHost.audio;
      if (!audio || audio.state === 'closed') return;
      if (audio.state !== 'running' || audio.currentTime === 0) {
        veltHost.lastWake = {at: performance.now(), clock: audio.currentTime,
                             resting: audio.currentTime > 0};
      }
      if (audio.state !== 'running') audio.resume().then(veltHost.placeHeld, function() {});
    },
    // A woken context runs: its output timestamp tells where the clock's time at the wake is
    // heard, and so where what was asked for meanwhile truly goes (it was placed by a lag learnt
    // from earlier wakes, which is a few milliseconds out from one wake to the next). Until the
    // timestamp is fresh, the program's times stay as they were given; a browser that gives none
    // within 20 ms of the wake keeps them so.
    placeHeld: function() {
      const audio = veltHost.audio;
      if (!veltHost.wokenAt || !audio || audio.state !== 'running') return;
      const now = performance.now();
      const stamp = audio.getOutputTimestamp ? audio.getOutputTimestamp() : null;
      const fresh = stamp && stamp.performanceTime > veltHost.wokenAt &&
                    now - stamp.performanceTime < 100;
      if (!fresh && stamp && now - veltHost.wokenAt < 20) {
        setTimeout(veltHost.placeHeld, 1);
        return;
      }
      if (fresh) {
        const lag = stamp.performanceTime + (veltHost.wokenClock - stamp.contextTime) * 1000 -
                    veltHost.wokenAt;
        veltHost.shift += (veltHost.guessLag - lag) / 1000;
      }
      // By the time the word comes, the clock may have rendered past where the first of them
      // belongs: all go that much later rather than any being cut.
      let first = Infinity;
      veltHost.held.forEach(function(held) { first = Math.min(first, held.when); });
      veltHost.shift += Math.max(audio.currentTime + 0.0002 - (first + veltHost.shift), 0);
      veltHost.wokenAt = 0;
      veltHost.held.forEach(function(held, id) {
        veltHost.start(id, held.source, held.when);
        if (held.stop !== null) {
          held.source.stop(Math.max(held.stop + veltHost.shift, audio.currentTime));
        }
      });
      veltHost.held.clear();
      const tones = veltHost.heldTones;
      veltHost.heldTones = [];
      for (const tone of tones) veltHost.told(tone[0], tone[1], tone[2], tone[3], tone[4]);
    },
    // Starts a buffer at `when` of the program's times. The program may take a while between
    // asking for the time and playing (its first tones run code not yet compiled to the full; a
    // busy machine), and the audio clock runs on while the page works: a buffer the clock has
    // passed, or nearly, goes later, and with it all that follow, rather than losing its
    // beginning.
    start: function(id, source, when) {
      const late = veltHost.audio.currentTime + 0.0002 - (when + veltHost.shift);
      if (late > 0) {
        veltHost.shift += late;
        ++veltHost.lateStarts;
      }
      source.start(when + veltHost.shift);
      source.onended = function() {
        veltHost.sources.delete(id);
        veltHost.restWhenQuiet();
      };
    },
    // What waits for a context that does not wake is let go.
    forgetHeld: function() {
      for (const id of veltHost.held.keys()) veltHost.sources.delete(id);
      veltHost.held.clear();
      veltHost.heldTones = [];
    },
    // Tells the benchmark and the tests of a tone where it is placed on the audio clock, and
    // when the program asked for it (performance.now: as it asked where it falls).
    told: function(hostMs, when, lengthMs, hz, askedMs) {
      if (Module.onTone) Module.onTone(hostMs, when + veltHost.shift, lengthMs, hz, askedMs);
    },
    // Once a context that woke has run a while, its clock and the page's go in step again: where
    // the first sample after the wake was heard tells the lag. It differs by a few milliseconds
    // from one wake to the next (the output starts again at its own moment): the mean is kept.
    learnWakeLag: function(stamp) {
      const wake = veltHost.lastWake;
      if (!wake || !stamp || stamp.performanceTime < wake.at + 200) return;
      const lag = stamp.performanceTime + (wake.clock - stamp.contextTime) * 1000 - wake.at;
      // A new context starts a little sooner than a resting one wakes (in Chromium by some 2 ms):
      // its lag stands only until a wake tells better.
      if (wake.resting) {
        veltHost.wakeLag = veltHost.wokeOnce ? (veltHost.wakeLag + lag) / 2 : lag;
        veltHost.wokeOnce = true;
      } else if (!veltHost.wokeOnce) {
        veltHost.wakeLag = lag;
      }
      veltHost.lastWake = null;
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
          if (veltHost.audio.getOutputTimestamp) {
            veltHost.learnWakeLag(veltHost.audio.getOutputTimestamp());
          }
          veltHost.audio.suspend();
          veltHost.wokenAt = 0;
        }
      }, 2000);
    },
    resume: function() {
      if (!veltHost.wake) return;
      veltHost.woken = veltHost.wake;
      veltHost.wake = null;
      veltHost.waitingForInput = false;
      clearTimeout(veltHost.timer);
      veltHost.timer = 0;
      // Out of the event handler or the timeout first: the program runs on in a task of its own.
      veltHost.port.postMessage(0);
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

  // The audio clock's time at which a moment of the program's clock (performance.now) is best
  // placed: where it is heard, one lead of the output later, and a little more for the program's
  // own wake-ups, which come a millisecond or so after their time; but never where the output has
  // already rendered. -1 without sound. A context that rested while all was quiet wakes again.
  velt_audio_time__deps: ['$veltHost'],
  velt_audio_time: function(hostMs) {
    const audio = veltHost.audio;
    if (!audio || audio.state === 'closed') return -1;
    clearTimeout(veltHost.restTimer);
    veltHost.restTimer = 0;
    const now = performance.now();
    veltHost.askedAt = now;
    const slack = 2;  // ms for the program's wake-ups
    if (!veltHost.lead) {
      // A first guess, before the output has shown how far ahead it renders: the latencies it
      // tells of, which come to that within a fraction of a millisecond in Chromium.
      veltHost.lead = (audio.outputLatency || 0) + (audio.baseLatency || 0) + 0.0005;
    }
    // A resting context's clock stands still until it runs again, and its first samples then
    // are heard a while later (wakeLag, learnt from the last wakes): what is asked for meanwhile
    // goes where it would be heard as late after its cause as from a running context, or as
    // soon as can be before that is known; and once the context runs, where it truly is so
    // (placeHeld moves it all alike).
    veltHost.placeHeld();
    if (audio.state !== 'running' || veltHost.wokenAt) {
      if (!veltHost.wokenAt) {
        veltHost.wokenAt = now;
        veltHost.wokenClock = audio.currentTime;
        veltHost.guessLag = veltHost.wakeLag || veltHost.lead * 1000 + slack;
        veltHost.wakeAudio();
      }
      const heardAfter = veltHost.lead * 1000 + slack - veltHost.guessLag;
      return veltHost.wokenClock - veltHost.shift +
             Math.max(hostMs + heardAfter - veltHost.wokenAt, 0) / 1000;
    }
    const stamp = audio.getOutputTimestamp ? audio.getOutputTimestamp() : null;
    if (!stamp || !(stamp.performanceTime > 0) || now - stamp.performanceTime > 100) {
      // No word yet of what is heard when (the context has just begun to run).
      return audio.currentTime - veltHost.shift + (Math.max(hostMs - now, 0) + slack) / 1000;
    }
    // The page's clock and the audio clock's time heard then go in step.
    const heard = function(ms) { return stamp.contextTime + (ms - stamp.performanceTime) / 1000; };
    veltHost.learnWakeLag(stamp);
    // The most seen so far; and never less than the latencies it tells of once it runs (a new
    // context has shown only a few of its buffers' phases when its first tones come).
    veltHost.lead = Math.max(veltHost.lead, audio.currentTime - heard(now),
                             (audio.outputLatency || 0) + (audio.baseLatency || 0));
    return Math.max(heard(hostMs + slack) + veltHost.lead, heard(now) + veltHost.lead + 0.0002,
                    audio.currentTime) - veltHost.shift;
  },

  velt_play_samples__deps: ['$veltHost'],
  velt_play_samples: function(samples, count, rate, when) {
    const audio = veltHost.audio;
    if (!audio) return 0;
    // A context asked to wake a second ago that still does not run will not soon (a browser
    // that keeps the page silent): what it would play only piles up unheard until then.
    if (audio.state !== 'running' && veltHost.wokenAt &&
        performance.now() - veltHost.wokenAt > 1000) {
      veltHost.forgetHeld();
      return 0;
    }
    const buffer = audio.createBuffer(1, count, rate);
    const channel = buffer.getChannelData(0);
    const first = samples >> 1;
    for (let i = 0; i < count; ++i) channel[i] = HEAP16[first + i] / 32768;
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    const id = veltHost.nextSource++;
    veltHost.sources.set(id, source);
    if (veltHost.wokenAt) {
      veltHost.held.set(id, {source, when, stop: null});
      return id;
    }
    veltHost.start(id, source, when);
    return id;
  },

  // Where a tone was put on the audio clock, against its time on the program's clock, and what
  // it sounds, for the benchmark and the tests.
  velt_tone_placed__deps: ['$veltHost'],
  velt_tone_placed: function(hostMs, when, lengthMs, hz) {
    if (veltHost.wokenAt) {
      veltHost.heldTones.push([hostMs, when, lengthMs, hz, veltHost.askedAt]);
    } else {
      veltHost.told(hostMs, when, lengthMs, hz, veltHost.askedAt);
    }
  },

  velt_stop_samples__deps: ['$veltHost'],
  velt_stop_samples: function(id, when) {
    const held = veltHost.held.get(id);
    if (held) {
      held.stop = when;
      return;
    }
    const source = veltHost.sources.get(id);
    if (source) source.stop(Math.max(when + veltHost.shift, veltHost.audio.currentTime));
  },

  velt_stop_all_samples__deps: ['$veltHost'],
  velt_stop_all_samples: function() {
    veltHost.forgetHeld();
    for (const source of veltHost.sources.values()) source.stop();
    veltHost.sources.clear();
    veltHost.restWhenQuiet();
  },
});
