// Measures the browser build in headless Chromium (software WebGL) on the phone screen of the
// browser test:
//   MEASURE web-first-frame      page load to the game's first frame, mean of a few fresh loads
//   MEASURE web-download-gzip    what a first visit's page transfers from web/serve.py (which
//                                compresses with gzip), beside the files' own gzip -9 size
//   MEASURE web-slow-phone-first-frame and web-slow-phone-longest-task
//                                a first visit under the browser's own throttling as a slow
//                                phone (4x slower CPU, a slow 4G link): page load to the first
//                                frame, and the longest main-thread task until then
//   MEASURE web-frame-42-cars    the game's frame function on a 42-car board (update and draw
//                                calls), and the page's animation-frame interval beside it
//   node tests/web/browser-bench.mjs SITE_DIR [--loads N]
import { copyFileSync, mkdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { Browser } from './cdp.mjs';
import { PLAYABLE, ROOT, phonePage, serve } from './site.mjs';

// The usual slow-phone conditions: a 4x slower CPU and a slow 4G link (bytes per second).
const SLOW_CPU = 4;
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

const args = process.argv.slice(2);
const site = resolve(args.find((a) => !a.startsWith('--')) ?? join(ROOT, 'build-web/site'));
// Fresh loads to average; CI runs one.
const loadsAt = args.indexOf('--loads');
const LOADS = loadsAt >= 0 ? Number(args[loadsAt + 1]) : 3;




// Bytes on the wire for addresses under `site`, fetched by the pages watched and by the site's
// service worker (which copies the site when it installs).
async function countTransfers(browser, site) {
  const sessions = new Set();
  const transfers = new Map();  // session and request -> bytes
  const addresses = new Map();
  browser.on(async (message) => {
    const { method, params, sessionId } = message;
    if (method === 'Target.attachedToTarget') {
      if (params.targetInfo.type === 'service_worker' && params.targetInfo.url.startsWith(site)) {
        sessions.add(params.sessionId);
        await browser.send('Network.enable', {}, params.sessionId);
      }
      if (params.waitingForDebugger) await browser.send('Runtime.runIfWaitingForDebugger', {}, params.sessionId);
    } else if (sessions.has(sessionId) && method === 'Network.requestWillBeSent') {
      addresses.set(`${sessionId} ${params.requestId}`, params.request.url);
    } else if (sessions.has(sessionId) && method === 'Network.loadingFinished') {
      const key = `${sessionId} ${params.requestId}`;
      if ((addresses.get(key) ?? '').startsWith(site)) transfers.set(key, params.encodedDataLength);
    }
  });
  await browser.send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: true, flatten: true });
  return {
    async watch(sessionId) {
      sessions.add(sessionId);
      await browser.send('Network.enable', {}, sessionId);
    },
    bytes: () => [...transfers.values()].reduce((a, b) => a + b, 0),
  };
}

async function main() {
  const files = ['index.html', 'page.js', 'vorn.js', 'vorn.wasm', 'vorn.data'];
  let raw = 0;
  let gzip = 0;
  for (const name of files) {
    const bytes = readFileSync(join(site, name));
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
  }
  mkdirSync(join(site, 'bench'), { recursive: true });
  copyFileSync(join(ROOT, 'bench/web/level-42-cars.json'), join(site, 'bench/level-42-cars.json'));
  const { server, url } = await serve(site);
  try {
    const firstFrames = [];
    const transfers = [];
    for (let i = 0; i < LOADS; ++i) {
      // A fresh browser each time: nothing cached, no service worker yet.
      const browser = await Browser.launch();
      try {
        const transferred = await countTransfers(browser, url);
        const page = await phonePage(browser);
        await transferred.watch(page.sessionId);
        await page.navigate(`${url}?test`);
        await page.waitFor(PLAYABLE, 60, 'a level ready to play');
        firstFrames.push(await page.evaluate('window.vornTest.firstFrameMs'));
        // The worker's copy of the site is part of the first visit.
        await page.waitFor('navigator.serviceWorker.ready.then((r) => !!r.active)', 30, 'the service worker');
        transfers.push(transferred.bytes());
      } finally {
        await browser.close();
      }
    }
    const mean = firstFrames.reduce((a, b) => a + b, 0) / firstFrames.length;
    console.log(`MEASURE web-first-frame: ${Math.round(mean)} ms (loads: ${firstFrames.map(Math.round).join(', ')})`);
    console.log(`MEASURE web-download-gzip: ${Math.round(Math.max(...transfers) / 1000)} KB transferred ` +
                `(the files: ${Math.round(gzip / 1000)} KB gzip -9, ${Math.round(raw / 1000)} KB unpacked)`);

    {
      const browser = await Browser.launch();
      try {
        const page = await phonePage(browser);
        await page.send('Page.addScriptToEvaluateOnNewDocument', { source: `window.longTasks = [];
          new PerformanceObserver((list) => { for (const e of list.getEntries()) window.longTasks.push(e.duration); })
            .observe({ type: 'longtask', buffered: true });` });
        await page.send('Network.enable');
        await page.send('Network.emulateNetworkConditions', SLOW_4G);
        await page.send('Emulation.setCPUThrottlingRate', { rate: SLOW_CPU });
        await page.navigate(`${url}?test`);
        await page.waitFor(PLAYABLE, 120, 'a level ready to play on the slow phone');
        const { firstFrameMs, longest } = await page.evaluate(
          '({ firstFrameMs: window.vornTest.firstFrameMs, longest: Math.max(0, ...window.longTasks) })');
        console.log(`MEASURE web-slow-phone-first-frame: ${Math.round(firstFrameMs)} ms (CPU ${SLOW_CPU}x slower, ` +
                    `${SLOW_4G.downloadThroughput * 8 / 1e6} Mbit/s, ${SLOW_4G.latency} ms latency)`);
        console.log(`MEASURE web-slow-phone-longest-task: ${Math.round(longest)} ms`);
      } finally {
        await browser.close();
      }
    }

    const browser = await Browser.launch();
    try {
      const page = await phonePage(browser);
      await page.navigate(`${url}?test&level=bench/level-42-cars.json`);
      const ready = await page.waitFor(PLAYABLE, 60, 'the 42-car level');
      // Let the start-up settle, then time the animation frames the page gets; the game keeps
      // the mean of its last 120 frame functions.
      const interval = await page.evaluate(`new Promise((done) => {
        const times = [];
        const tick = (t) => { times.push(t); if (times.length < 151) requestAnimationFrame(tick);
          else done((times[150] - times[30]) / 120); };
        requestAnimationFrame(tick); })`);
      const state = await page.evaluate('window.vornTest.state()');
      console.log(`MEASURE web-frame-42-cars: ${state.frameMs.toFixed(2)} ms per frame function ` +
                  `(${ready.cars.length} cars, animation frames every ${interval.toFixed(1)} ms)`);
    } finally {
      await browser.close();
    }
  } finally {
    server.kill();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
