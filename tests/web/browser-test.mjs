// The browser build played as a phone would: headless Chromium emulating a 390 x 844 screen at
// device pixel ratio 3 with touch, the page served from 127.0.0.1. Level 1 is played by dragging
// its cars with touch events at the positions the page's test hook reports; the level is won and
// the next one starts; after a reload the progress is still there; a shared level keeps its
// progress apart; a hidden page saves to IndexedDB; a bad shared level is refused and nothing but
// the site's own files is kept offline; with the server stopped, the installed copy still starts
// (and a worker without its offline copy cannot); starts log no warning or error. Saves
// screenshots.
//   node tests/web/browser-test.mjs SITE_DIR [--screenshot FILE]
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { Browser } from './cdp.mjs';
import { PHONE, PLAYABLE, ROOT, phonePage, serve, stop } from './site.mjs';

const IDLE = 0;  // MovementState::Idle
// A shipped level shared with ?level=, as a player would share a level file of the site.
const SHARED_LEVEL = 'bench/shared-level.json';
// Far larger than a level may be (1 MiB).
const BIG_LEVEL = 'bench/big-level.json';

const args = process.argv.slice(2);
const site = resolve(args[0] ?? join(ROOT, 'build-web/site'));
const screenshotAt = args.indexOf('--screenshot');
const screenshot = screenshotAt >= 0 ? resolve(args[screenshotAt + 1]) : join(site, '..', 'web-test.png');


const results = [];
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`ok ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    results.push(false);
    console.log(`FAILED ${name}: ${error.message}`);
    throw error;
  }
}

const stateOf = (page) => page.evaluate('window.vornTest ? window.vornTest.state() : null');

async function waitForPlayable(page, seconds) {
  return page.waitFor(PLAYABLE, seconds, 'a level ready to play');
}

// One finger from `from` to `to` in CSS pixels, in small steps a frame or so apart; `midway`
// runs after the first step, before the car has moved.
async function drag(page, from, to, midway) {
  const steps = 12;
  await page.touch('touchStart', [from]);
  for (let i = 1; i <= steps; ++i) {
    await new Promise((r) => setTimeout(r, 20));
    if (i === 2 && midway) await midway();
    const t = i / steps;
    await page.touch('touchMove', [[from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]]);
  }
  await new Promise((r) => setTimeout(r, 20));
  await page.touch('touchEnd', []);
}

// The winning line `vorn solve` prints for a level file (by default the shipped level of that
// id), as [{id, forwards}].
function solve(levelId, file = join(ROOT, 'data/levels', `${levelId}.json`)) {
  const vorn = process.env.VORN_BIN || join(ROOT, 'build/app/vorn');
  const found = spawnSync(vorn, ['solve', file], { encoding: 'utf8' });
  const line = (found.stdout || '').split('\n').find((l) => /^[\w.]+[+-](,[\w.]+[+-])*$/.test(l.trim()));
  if (!line) throw new Error(`${vorn} solve found no winning line for ${levelId}: ${found.stderr || found.error}`);
  return line.trim().split(',').map((move) => ({ id: move.slice(0, -1), forwards: move.endsWith('+') }));
}

// Waits until nothing drives (as vorn sim does between moves), then drags the car towards its
// front or back and waits until it has started. With `midway`, the car must first drive the way
// it was dragged (measured in the world, whatever the screen did).
async function play(page, move, midway) {
  const moving = [1, 2, 3];  // Straight, BackManeuver, OnSpline
  await page.waitFor(`(() => { const s = window.vornTest.state();
    return s.cars.every((c) => ![${moving}].includes(c.state)); })()`, 20, 'the board to settle');
  await new Promise((r) => setTimeout(r, 300));
  const car = (await stateOf(page)).cars.find((c) => c.id === move.id);
  if (!car || car.state !== IDLE) throw new Error(`car ${move.id} is not parked`);
  const to = move.forwards ? car.to : [2 * car.from[0] - car.to[0], 2 * car.from[1] - car.to[1]];
  // With `midway`, each animation frame from the touch on notes the car's first movement.
  if (midway) {
    await page.evaluate(`window.firstMove = new Promise((done) => {
      const start = ${JSON.stringify(car.position)};
      const look = () => {
        const now = window.vornTest.state().cars.find((c) => c.id === '${move.id}');
        const d = now ? now.position.map((v, i) => v - start[i]) : null;
        if (d && Math.hypot(...d) < 0.05) requestAnimationFrame(look); else done(d);
      };
      requestAnimationFrame(look); }); 0`);
  }
  await drag(page, car.from, to, midway);
  if (!midway) {
    await page.waitFor(`(() => { const s = window.vornTest.state();
      const car = s.cars.find((c) => c.id === '${move.id}'); return !car || car.state !== ${IDLE}; })()`,
                       10, `car ${move.id} to start`);
    return;
  }
  const moved = await page.evaluate('window.firstMove');
  if (!moved) throw new Error(`car ${move.id} left the board before it was seen moving`);
  const along = moved.reduce((sum, v, i) => sum + v * car.forward[i], 0);
  if ((along > 0) !== move.forwards)
    throw new Error(`car ${move.id} drove ${along > 0 ? 'forwards' : 'backwards'}, dragged ${move.forwards ? 'forwards' : 'backwards'}`);
}

// The other phone screens the page must suit.
const SMALL_PHONE = { width: 360, height: 640, deviceScaleFactor: 2, mobile: true };
const PHONE_ON_ITS_SIDE = { width: 844, height: 390, deviceScaleFactor: 3, mobile: true,
                            screenOrientation: { type: 'landscapePrimary', angle: 90 } };

// The viewport changes under a finger: the browser's bar goes (and the drawing buffer drops to a
// lower pixel ratio), then both come back.
const RESIZES_DURING_DRAGS = [{ ...PHONE, height: 700, deviceScaleFactor: 1.5 }, PHONE];
const resizeTo = (page, metrics) => async () => {
  await page.send('Emulation.setDeviceMetricsOverride', metrics);
  await new Promise((r) => setTimeout(r, 150));
};

// The page as the browser shows it when it goes to the background (hidden) and comes back.
function setHidden(page, hidden) {
  return page.evaluate(hidden
    ? `Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
       document.dispatchEvent(new Event('visibilitychange'))`
    : `delete document.hidden; document.dispatchEvent(new Event('visibilitychange'))`);
}

// Fails when the page logged a warning or an error since `mark` (an index into page.problems).
function expectClean(page, mark, what) {
  const problems = page.problems.slice(mark);
  if (problems.length > 0) throw new Error(`${what} logged:\n  ${problems.join('\n  ')}`);
}

// The addresses of everything the page's origin keeps in Cache Storage.
const KEPT_ADDRESSES = `(async () => { const urls = [];
  for (const name of await caches.keys()) for (const r of await (await caches.open(name)).keys()) urls.push(r.url);
  return urls; })()`;
const SITE_FILES = ['', 'index.html', 'page.js', 'vorn.js', 'vorn.wasm', 'vorn.data', 'manifest.webmanifest',
                    'icon-192.png', 'icon-512.png'];

// Plays `url` until its worker is installed and in charge, stops the server and loads the page
// again: the game's state when it still becomes playable (else null), and what it logged.
async function startWithServerStopped(page, server, url) {
  await page.navigate(`${url}?test`);
  await waitForPlayable(page, 60);
  await page.waitFor('navigator.serviceWorker.ready.then((r) => !!r.active && !!navigator.serviceWorker.controller)',
                     30, 'the service worker');
  await stop(server);
  const mark = page.problems.length;
  const { errorText } = await page.navigate(`${url}?test`);
  const state = errorText ? null : await waitForPlayable(page, 15).catch(() => null);
  return { state, errorText, mark };
}

// A copy of the site whose worker has lost its offline fallback: the offline check must fail on it.
function siteWithoutFallback() {
  const copy = join(site, '..', 'site-without-fallback');
  rmSync(copy, { recursive: true, force: true });
  mkdirSync(copy);
  for (const name of readdirSync(site)) if (name !== 'sw.js') symlinkSync(join(site, name), join(copy, name));
  const worker = readFileSync(join(site, 'sw.js'), 'utf8');
  const broken = worker.replace('return offlineCopy(cache, key, error);', 'throw error;');
  if (broken === worker) throw new Error('sw.js has no offline fallback to take out');
  writeFileSync(join(copy, 'sw.js'), broken);
  return copy;
}

async function saveScreenshot(page, file) {
  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  writeFileSync(file, Buffer.from(data, 'base64'));
  console.log(`screenshot: ${file}`);
}

async function main() {
  // A level file with a colour the game does not know, to be shared with ?level=.
  mkdirSync(join(site, 'bench'), { recursive: true });
  writeFileSync(join(site, 'bench/bad-level.json'), JSON.stringify({
    id: 'bad', grid: { size: [7, 9] }, lot: [1, 1, 5, 7],
    cars: [{ id: 'c1', cell: [3, 2], facing: 'down', color: 'Pink' }],
  }));
  writeFileSync(join(site, 'bench/broken-level.json'), '{"id": "broken", "grid": ');
  copyFileSync(join(ROOT, 'data/levels/level-001.json'), join(site, SHARED_LEVEL));
  writeFileSync(join(site, BIG_LEVEL), `{"id": "big", "padding": "${' '.repeat(8 << 20)}"}`);
  const { server, url } = await serve(site);
  const browser = await Browser.launch();
  let page;
  try {
    page = await phonePage(browser);
    const address = `${url}?test`;

    let first;
    await check('level 1 becomes ready to play on a phone screen', async () => {
      await page.navigate(address);
      first = await waitForPlayable(page, 60);
      if (first.level !== 1) throw new Error(`level ${first.level} instead of 1`);
      // Device pixel ratio 3 is capped at 2 drawing-buffer pixels per CSS pixel, and lower when
      // the frames are slow (software drawing here).
      const ratio = first.pixelRatio;
      if (!(ratio >= 1 && ratio <= 2) || first.width !== Math.round(390 * ratio) ||
          first.height !== Math.round(844 * ratio))
        throw new Error(`canvas ${first.width} x ${first.height} at ratio ${ratio}`);
      console.log(`canvas ${first.width} x ${first.height} (${ratio} per CSS pixel)`);
    });

    await check('the first start logs no warning and no error', async () => { expectClean(page, 0, 'the first start'); });
    const firstFrameMs = await page.evaluate('window.vornTest.firstFrameMs');
    console.log(`MEASURE web-first-frame: ${Math.round(firstFrameMs)} ms`);

    await saveScreenshot(page, screenshot);

    // The game's own solver names the moves that win the level the page shows.
    const moves = solve(first.levelId);
    const firstCar = first.onboarding ?? moves[0].id;
    const played = [moves.find((m) => m.id === firstCar), ...moves.filter((m) => m.id !== firstCar)];

    await check(`dragging ${first.onboarding ? 'the onboarding car' : 'a car'} by touch drives it out of the lot`,
                async () => { await play(page, played[0]); });

    await check('a car dragged while the viewport and the drawing buffer change drives the dragged way',
                async () => {
                  const moves = played.slice(1, 1 + RESIZES_DURING_DRAGS.length);
                  for (const [i, move] of moves.entries()) await play(page, move, resizeTo(page, RESIZES_DURING_DRAGS[i]));
                });

    await check('the other cars follow, merge, and the level is won', async () => {
      for (const move of played.slice(1 + RESIZES_DURING_DRAGS.length)) await play(page, move);
      const won = await page.waitFor('(() => { const s = window.vornTest.state(); return s.level === 2 ? s : null; })()',
                                     30, 'level 2');
      // Stars land in the counter when their flight to the star panel ends.
      await new Promise((r) => setTimeout(r, 2000));
      first.stars = (await stateOf(page)).stars;
      console.log(`level 2 after ${won.frames} frames, ${first.stars} stars`);
    });

    await saveScreenshot(page, screenshot.replace(/\.png$/, '-won.png'));

    await check('the first touch started the sound', async () => {
      await page.waitFor("Module.vornAudio && Module.vornAudio.context && Module.vornAudio.context.state === 'running'",
                         10, 'a running audio context');
    });

    await check('a reload resumes at level 2 with the same stars', async () => {
      await page.navigate(address);
      const again = await waitForPlayable(page, 60);
      if (again.level !== 2 || again.stars !== first.stars)
        throw new Error(`level ${again.level} with ${again.stars} stars after the reload`);
    });

    await check('a small phone shows the whole game, and a phone on its side asks to be turned upright', async () => {
      const upright = `getComputedStyle(document.getElementById('upright')).display !== 'none'`;
      const fits = ({ width, height }) => `(() => { const s = window.vornTest.state();
        return s.width === Math.round(${width} * s.pixelRatio) && s.height === Math.round(${height} * s.pixelRatio); })()`;
      await page.send('Emulation.setDeviceMetricsOverride', SMALL_PHONE);
      await page.waitFor(fits(SMALL_PHONE), 10, 'the canvas to fill 360 x 640');
      if (await page.evaluate(upright)) throw new Error('a phone held upright is asked to turn');
      await new Promise((r) => setTimeout(r, 500));
      await saveScreenshot(page, screenshot.replace(/\.png$/, '-360x640.png'));
      await page.send('Emulation.setDeviceMetricsOverride', PHONE_ON_ITS_SIDE);
      await page.waitFor(upright, 10, 'the prompt to turn the phone upright');
      await new Promise((r) => setTimeout(r, 500));
      await saveScreenshot(page, screenshot.replace(/\.png$/, '-landscape.png'));
      await page.send('Emulation.setDeviceMetricsOverride', PHONE);
      await page.waitFor(fits(PHONE), 10, 'the canvas to fill the phone again');
    });
    await check('a shared level won leaves the game\'s progress and stars as they were', async () => {
      await page.navigate(`${url}?test&level=${SHARED_LEVEL}`);
      const shared = await waitForPlayable(page, 60);
      if (shared.level !== 1) throw new Error(`the shared level starts at level ${shared.level}`);
      for (const move of solve(shared.levelId, join(site, SHARED_LEVEL))) await play(page, move);
      await page.waitFor('window.vornTest.state().level === 2', 30, 'the shared level to be won');
      await new Promise((r) => setTimeout(r, 2000));
      await page.navigate(address);
      const again = await waitForPlayable(page, 60);
      if (again.level !== 2 || again.stars !== first.stars)
        throw new Error(`level ${again.level} with ${again.stars} stars after the shared level (before: 2, ${first.stars})`);
    });

    await check('hiding the page pauses the game, which saves, and the save reaches IndexedDB', async () => {
      const before = await stateOf(page);
      await setHidden(page, true);
      await page.waitFor(`(() => { const s = window.vornTest.state();
        return s.saves > ${before.saves} && !s.unsaved; })()`, 20, 'a write to IndexedDB');
      await setHidden(page, false);
    });

    await check('a second tab says the game is open elsewhere, takes it over, and the first saves no more',
                async () => {
      const elsewhere = `(() => { const box = document.getElementById('elsewhere');
        return box && !box.hidden ? document.getElementById('elsewhere-text').textContent : null; })()`;
      const second = await phonePage(browser);
      try {
        await second.navigate(address);
        const said = await second.waitFor(elsewhere, 30, 'the second tab to say the game is open elsewhere');
        if (!/open in another tab/.test(said)) throw new Error(`the second tab says "${said}"`);
        if (await second.evaluate('!!(window.Module && Module.vornApp)')) throw new Error('the second tab started the game');
        await second.evaluate(`document.getElementById('take-over').click()`);
        const taken = await waitForPlayable(second, 60);
        if (taken.level !== 2) throw new Error(`the second tab took over at level ${taken.level}`);
        const left = await page.waitFor(elsewhere, 10, 'the first tab to give the game up');
        if (!/played in another tab/.test(left)) throw new Error(`the first tab says "${left}"`);
        // Hidden, the first tab would save: it must not any more.
        const saves = (await stateOf(page)).saves;
        await setHidden(page, true);
        await new Promise((r) => setTimeout(r, 1000));
        const after = await stateOf(page);
        await setHidden(page, false);
        if (after.saves !== saves || after.unsaved) throw new Error(`the first tab saved after giving the game up`);
      } finally {
        await second.close();
      }
      await page.waitFor('navigator.locks.query().then((q) => q.held.length === 0)', 10, 'the second tab to let go');
    });

    await check('a shared level that is bad, missing or elsewhere is refused on the page', async () => {
      const cases = [
        ['bench/bad-level.json', /This level cannot be played\.[\s\S]*bench\/bad-level\.json/],
        ['bench/broken-level.json', /This level cannot be played\.[\s\S]*bench\/broken-level\.json/],
        ['no-such-level.json', /HTTP 404/],
        ['https://example.invalid/level.json', /not on this site/],
        [BIG_LEVEL, /larger than a level can be/],
      ];
      for (const [path, expected] of cases) {
        await page.navigate(`${url}?test&level=${encodeURIComponent(path)}`);
        const message = await page.waitFor(`(() => { const box = document.getElementById('error');
          return box && !box.hidden ? document.getElementById('error-text').textContent : null; })()`,
                                           30, `the refusal of ${path}`);
        if (!expected.test(message)) throw new Error(`${path}: "${message}"`);
      }
    });

    await check('only the site\'s own files are kept offline, once each', async () => {
      const kept = await page.evaluate(KEPT_ADDRESSES);
      const allowed = new Set(SITE_FILES.map((name) => new URL(name, url).href));
      const stray = kept.filter((address) => !allowed.has(address));
      if (stray.length > 0 || kept.length !== new Set(kept).size) throw new Error(`kept: ${kept.join(', ')}`);
    });

    await check('with the server stopped, the installed copy starts the game where it was', async () => {
      const { state, errorText, mark } = await startWithServerStopped(page, server, url);
      if (!state) throw new Error(`the page did not start (${errorText ?? 'no level became playable'})`);
      if (state.level !== 2) throw new Error(`level ${state.level} offline`);
      expectClean(page, mark, 'the offline start');
    });

    await check('a worker without its offline copy cannot start the game with the server stopped', async () => {
      const other = await serve(siteWithoutFallback());
      try {
        const { state, errorText } = await startWithServerStopped(page, other.server, other.url);
        if (state) throw new Error('the game started: the offline check cannot tell a working worker from a broken one');
        console.log(`without the fallback: ${errorText ?? 'no level became playable'}`);
      } finally {
        await stop(other.server);
      }
    });
  } catch (error) {
    if (page) console.log(`page console:\n  ${page.console.slice(-80).join('\n  ')}`);
  } finally {
    await browser.close();
    await stop(server);
  }
  const passed = results.filter(Boolean).length;
  console.log(`browser: ${passed} passed, ${results.length - passed} failed`);
  process.exit(results.length > 0 && passed === results.length ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
