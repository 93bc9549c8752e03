'use strict';
// Starts the game: downloads the code and the data with a progress bar, fetches a shared level
// (?level=PATH) when there is one, then hands everything to the generated vorn.js.
(() => {
  const params = new URLSearchParams(location.search);
  const testing = params.has('test');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const MAX_LEVEL_BYTES = 1 << 20;  // the game's own limit for a level file
  const SHARED_LEVEL_FILE = '/shared/level.json';
  const pageStart = performance.now();

  function showError(message) {
    loading.hidden = true;
    document.getElementById('canvas').hidden = true;
    document.getElementById('error-text').textContent = message;
    document.getElementById('error').hidden = false;
  }

  // Downloads `url` into an ArrayBuffer, reporting the bytes received so far.
  async function download(url, onProgress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
    if (!response.body) return response.arrayBuffer();
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      received += value.length;
      onProgress(received);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const part of parts) { bytes.set(part, at); at += part.length; }
    return bytes.buffer;
  }

  async function contentLength(url) {
    try {
      const response = await fetch(url, { method: 'HEAD' });
      return Number(response.headers.get('Content-Length')) || 0;
    } catch (error) {
      return 0;
    }
  }

  // A level file of this site only: another origin, or anything that is not http(s), is refused.
  async function fetchSharedLevel(path) {
    let url;
    try {
      url = new URL(path, location.href);
    } catch (error) {
      throw new Error(`"${path}" is not an address.`);
    }
    if (url.origin !== location.origin || !/^https?:$/.test(url.protocol))
      throw new Error(`"${path}" is not on this site; only level files of this site can be played.`);
    const response = await fetch(url);
    if (!response.ok) throw new Error(`Cannot load "${path}": HTTP ${response.status}.`);
    const bytes = new Uint8Array(await response.arrayBuffer());
    if (bytes.length > MAX_LEVEL_BYTES) throw new Error(`"${path}" is larger than a level can be.`);
    return bytes;
  }

  async function start() {
    const files = ['vorn.wasm', 'vorn.data'];
    const sizes = await Promise.all(files.map(contentLength));
    const total = sizes.reduce((a, b) => a + b, 0);
    const received = files.map(() => 0);
    const progress = () => {
      const sum = received.reduce((a, b) => a + b, 0);
      const fraction = total > 0 ? Math.min(1, sum / total) : 0;
      fill.style.width = `${Math.round(fraction * 100)}%`;
      status.textContent = total > 0 ? `Loading… ${Math.round(fraction * 100)}%` : 'Loading…';
    };
    const level = params.get('level');
    const [wasm, data, levelBytes] = await Promise.all([
      download(files[0], (n) => { received[0] = n; progress(); }),
      download(files[1], (n) => { received[1] = n; progress(); }),
      level !== null ? fetchSharedLevel(level) : Promise.resolve(null),
    ]);
    status.textContent = 'Starting…';

    const args = [];
    if (levelBytes) args.push('--level', SHARED_LEVEL_FILE, level);
    if (testing) args.push('--test');
    window.Module = {
      canvas: document.getElementById('canvas'),
      arguments: args,
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      preRun: [() => {
        if (!levelBytes) return;
        Module.FS.mkdirTree('/shared');
        Module.FS.writeFile(SHARED_LEVEL_FILE, levelBytes);
      }],
      showError,
      onFirstFrame: () => {
        loading.hidden = true;
        if (testing) window.vornTest.firstFrameMs = performance.now() - pageStart;
      },
      onAbort: (what) => showError(`The game stopped: ${what}`),
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    };
    if (testing) {
      // Only for the browser test: the game's state, read through the game's own hook.
      window.vornTest = {
        firstFrameMs: null,
        state() {
          if (!Module.vornApp || !Module._vorn_test_state) return null;
          const pointer = Module._vorn_test_state(Module.vornApp);
          const text = Module.UTF8ToString(pointer);
          Module._free(pointer);
          return JSON.parse(text);
        },
      };
    }
    const script = document.createElement('script');
    script.src = 'vorn.js';
    script.onerror = () => showError('Cannot load vorn.js.');
    document.body.appendChild(script);
  }

  if ('serviceWorker' in navigator && window.isSecureContext) {
    // Installable and playable offline; on plain http (a phone on the local network) the page
    // works without it.
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn(`vorn: no offline copy: ${error}`));
  }
  start().catch((error) => showError(error.message || String(error)));
})();
