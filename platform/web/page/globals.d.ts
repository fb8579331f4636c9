// SPDX-License-Identifier: MIT
// What the page's script reaches outside itself, for the type check: the program as emscripten
// loads it (velt.js), the web host's side of it (library.js's Module.velt), and the page's own
// hooks on window.

interface VeltHost {
  audio: AudioContext | null;
  push(type: number, a: number, b: number, c: number): void;
  startRun(): void;
  written(channel: number): Uint8Array;
  wakeAudio(): void;
  waitingForInput: boolean;
}

interface VeltModule {
  velt: VeltHost;
  canvas?: HTMLCanvasElement;
  calledRun?: boolean;
  HEAPU8: Uint8Array;
  _malloc(size: number): number;
  _free(pointer: number): void;
  _velt_max_script_bytes(): number;
  _velt_key_code(usage: number): number;
  _velt_host_key(usage: number, modifiers: number, replaying: number): number;
  _velt_gif_bytes(): number;
  _velt_gif_length(): number;
  UTF8ToString(pointer: number): string;
  ccall(name: string, returns: null, args: string[], values: unknown[]): void;
  ccall(name: string, returns: 'number', args: string[], values: unknown[]): number;
  ccall(name: string, returns: 'string', args: string[], values: unknown[]): string;
  ccall(name: string, returns: string, args: string[], values: unknown[],
        options: {async: true}): Promise<unknown>;
  onFirstFrame?(when: number): void;
  onRuntimeInitialized?(): void;
  onAbort?(what: unknown): void;
  print?(text: string): void;
  printErr?(text: string): void;
}

declare var Module: VeltModule;

// The still picture's module (velt-still.js), made for the page's canvas: its one call draws the
// picture over the data files put in its heap, or returns 0 when they are not its own.
interface VeltStillModule {
  canvas?: HTMLCanvasElement;
  onFirstFrame?(when: number): void;
  HEAPU8: Uint8Array;
  _malloc(size: number): number;
  _velt_still(colours: number, coloursLength: number, picture: number,
              pictureLength: number): number;
}

// The GIF encoder (gif.js), once it is loaded.
interface VeltGif {
  encode(packed: Uint8Array,
         options: {loop?: boolean, progress?: (done: number, total: number) => void}):
      Promise<Uint8Array>;
}

interface Window {
  Module: VeltModule;
  veltStill?: Promise<VeltStillModule> | null;
  velt: {readonly state: string, keyUsage(code: string): number | undefined};
  webkitAudioContext?: typeof AudioContext;
  veltGif?: VeltGif;
  veltScreenReader?: VeltScreenReader;
}

// Screen reader mode (a11y.js), once it is loaded: started with what the page kept for it until
// then, the sentences heard ([words, performance.now() then, whether the mode was on]) and the
// last of each other kind of the narrator's (page.h), it hears the rest as they come.
interface ScreenReaderTold {
  on: boolean;
  heard: [string, number, boolean][];
  last: Record<number, string>;
}
interface ScreenReaderMode {
  hear(kind: number, text: string): void;
  turn(on: boolean, focus: boolean): void;
  key(event: KeyboardEvent): void;
}
interface VeltScreenReader {
  start(told: ScreenReaderTold): ScreenReaderMode;
}
