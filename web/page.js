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
  // The unpacked sizes of the downloads, for the progress bar (written in by the site builder).
  const FILE_SIZES = @FILE_SIZES@;
  const pageStart = performance.now();

  function showError(message) {
    loading.hidden = true;
    document.getElementById('canvas').hidden = true;
    document.getElementById('error-text').textContent = message;
    document.getElementById('error').hidden = false;
  }

  // The body of `response` as bytes, reporting the bytes received so far; past `limit` bytes the
  // download stops and `tooLarge` is thrown.
  async function readBody(response, { onProgress = () => {}, limit = Infinity, tooLarge } = {}) {
    if (Number(response.headers.get('Content-Length')) > limit) {
      response.body?.cancel();
      throw tooLarge;
    }
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      received += value.length;
      if (received > limit) {
        reader.cancel();
        throw tooLarge;
      }
      parts.push(value);
      onProgress(received);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const part of parts) { bytes.set(part, at); at += part.length; }
    return bytes;
  }

  // Compiles the game's code while it downloads, reporting the bytes received.
  async function compileWhileDownloading(url, onProgress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
    let received = 0;
    const counted = new Response(response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        received += chunk.length;
        onProgress(received);
        controller.enqueue(chunk);
      },
    })), { headers: { 'Content-Type': 'application/wasm' } });
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(counted);
    return WebAssembly.compile(await counted.arrayBuffer());
  }

  async function download(url, onProgress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
    return (await readBody(response, { onProgress })).buffer;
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
    return readBody(response, {
      limit: MAX_LEVEL_BYTES, tooLarge: new Error(`"${path}" is larger than a level can be.`),
    });
  }

  // One tab plays at a time, as the desktop game locks its data folder: the game runs only while
  // this page holds the lock. Another tab says so and offers to take over; the tab taken over
  // stops and saves nothing more. A shared level has a save of its own and needs no lock.
  const GAME_LOCK = 'vorn-game';
  const TAKE_OVER = 'vorn-take-over';

  function showElsewhere(message) {
    loading.hidden = true;
    document.getElementById('canvas').hidden = true;
    document.getElementById('elsewhere-text').textContent = message;
    document.getElementById('elsewhere').hidden = false;
  }

  function yieldToAnotherTab() {
    if (window.Module && Module.vornApp) Module._vorn_yield_to_another_tab(Module.vornApp);
    if (window.Module && Module.vornAudio && Module.vornAudio.context) Module.vornAudio.context.suspend();
    showElsewhere('vorn is being played in another tab.');
  }

  // True once this page holds the game; false when another tab does.
  function holdTheGame() {
    if (!navigator.locks) return Promise.resolve(true);
    const takeOver = sessionStorage.getItem(TAKE_OVER) !== null;
    sessionStorage.removeItem(TAKE_OVER);
    return new Promise((resolve) => {
      let held = false;
      navigator.locks.request(GAME_LOCK, takeOver ? { steal: true } : { ifAvailable: true }, (lock) => {
        held = lock !== null;
        resolve(held);
        // Held until the page goes, or until another tab takes it (the request then fails).
        return held && new Promise(() => {});
      }).catch((error) => {
        if (held) yieldToAnotherTab();
        else resolve(true);  // no lock to be had here: play as before
        if (!held) console.log(`vorn: playing without the one-tab lock: ${error}`);
      });
    });
  }

  document.getElementById('take-over').addEventListener('click', () => {
    sessionStorage.setItem(TAKE_OVER, '1');
    location.reload();
  });

  // The display's own frame interval: the median gap between animation frames while the page
  // only waits for its downloads, before the game draws anything.
  let displayFrameMs = null;
  function measureDisplay() {
    const times = [];
    const tick = (time) => {
      times.push(time);
      if (times.length < 31) { requestAnimationFrame(tick); return; }
      const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
      displayFrameMs = gaps[gaps.length >> 1];
    };
    requestAnimationFrame(tick);
  }

  async function start() {
    measureDisplay();
    if (params.get('level') === null && !(await holdTheGame())) {
      showElsewhere('vorn is open in another tab.');
      return;
    }
    const files = ['vorn.wasm', 'vorn.data'];
    const total = files.reduce((sum, name) => sum + (FILE_SIZES[name] || 0), 0);
    const received = files.map(() => 0);
    const progress = () => {
      const sum = received.reduce((a, b) => a + b, 0);
      const fraction = total > 0 ? Math.min(1, sum / total) : 0;
      fill.style.width = `${Math.round(fraction * 100)}%`;
      status.textContent = total > 0 ? `Loading… ${Math.round(fraction * 100)}%` : 'Loading…';
    };
    const level = params.get('level');
    const code = compileWhileDownloading(files[0], (n) => { received[0] = n; progress(); });
    const [data, levelBytes] = await Promise.all([
      download(files[1], (n) => { received[1] = n; progress(); }),
      level !== null ? fetchSharedLevel(level) : Promise.resolve(null),
      code,
    ]);
    status.textContent = 'Starting…';

    const args = [];
    if (levelBytes) args.push('--level', SHARED_LEVEL_FILE, level);
    if (testing) args.push('--test');
    window.Module = {
      canvas: document.getElementById('canvas'),
      arguments: args,
      instantiateWasm: (imports, done) => {
        code.then((module) => WebAssembly.instantiate(module, imports).then((instance) => done(instance, module)))
          .catch((error) => showError(`Cannot start the game: ${error}`));
        return {};
      },
      getPreloadedPackage: () => data,
      preRun: [() => {
        if (!levelBytes) return;
        Module.FS.mkdirTree('/shared');
        Module.FS.writeFile(SHARED_LEVEL_FILE, levelBytes);
      }],
      showError,
      displayFrameMs: () => displayFrameMs,
      onFirstFrame: () => {
        loading.hidden = true;
        if (testing) window.vornTest.firstFrameMs = performance.now() - pageStart;
      },
      onAbort: (what) => showError(`The game stopped: ${what}`),
      // The engine logs every line to stderr, its level in brackets.
      print: (text) => console.log(text),
      printErr: (text) => {
        const level = /^\[[^\]]*\] \[(\w+)\]/.exec(text)?.[1];
        if (level === 'warning') console.warn(text);
        else if (level === 'error' || level === 'critical' || !level) console.error(text);
        else console.log(text);
      },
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
