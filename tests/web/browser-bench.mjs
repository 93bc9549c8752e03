// Measures the browser build in headless Chromium (software WebGL) on the phone screen of the
// browser test:
//   MEASURE web-first-frame      page load to the game's first frame, mean of a few fresh loads
//   MEASURE web-download-gzip    what a first visit downloads (page, script, code, data), gzip -9
//   MEASURE web-frame-42-cars    the game's frame function on a 42-car board (update and draw
//                                calls), and the page's animation-frame interval beside it
//   node tests/web/browser-bench.mjs SITE_DIR
import { copyFileSync, mkdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { Browser } from './cdp.mjs';
import { PLAYABLE, ROOT, phonePage, serve } from './site.mjs';

const LOADS = 3;
const site = resolve(process.argv[2] ?? join(ROOT, 'build-web/site'));




async function main() {
  const files = ['index.html', 'page.js', 'vorn.js', 'vorn.wasm', 'vorn.data'];
  let raw = 0;
  let gzip = 0;
  for (const name of files) {
    const bytes = readFileSync(join(site, name));
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`MEASURE web-download-gzip: ${Math.round(gzip / 1024)} KiB (${Math.round(raw / 1024)} KiB unpacked)`);

  mkdirSync(join(site, 'bench'), { recursive: true });
  copyFileSync(join(ROOT, 'bench/web/level-42-cars.json'), join(site, 'bench/level-42-cars.json'));
  const { server, url } = await serve(site);
  try {
    const firstFrames = [];
    for (let i = 0; i < LOADS; ++i) {
      // A fresh browser each time: nothing cached, no service worker yet.
      const browser = await Browser.launch();
      try {
        const page = await phonePage(browser);
        await page.navigate(`${url}?test`);
        await page.waitFor(PLAYABLE, 60, 'a level ready to play');
        firstFrames.push(await page.evaluate('window.vornTest.firstFrameMs'));
      } finally {
        await browser.close();
      }
    }
    const mean = firstFrames.reduce((a, b) => a + b, 0) / firstFrames.length;
    console.log(`MEASURE web-first-frame: ${Math.round(mean)} ms (loads: ${firstFrames.map(Math.round).join(', ')})`);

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
