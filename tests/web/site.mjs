// Serves a built site on 127.0.0.1 with the project's own server (web/serve.py), on a free port.
import { spawn } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };

// { server, url } on `port` (0: a free one); kill the server when done, or stop() it.
export function serve(folder, port = 0) {
  const server = spawn('python3', [join(ROOT, 'web/serve.py'), '--dir', folder, '--port', String(port), '--quiet'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolveUrl, reject) => {
    server.on('exit', (code) => reject(new Error(`the server exited (${code})`)));
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const match = /http:\/\/[^\s]+/.exec(text);
      if (match) resolveUrl({ server, url: match[0] });
    });
  });
}

// Stops a server of serve() and waits until it is gone.
export function stop(server) {
  if (server.exitCode !== null || server.signalCode !== null) return Promise.resolve();
  const gone = new Promise((resolve) => server.once('exit', resolve));
  server.kill();
  return gone;
}

// A tab showing pages as the phone of the browser tests: 390 x 844 CSS pixels, device pixel
// ratio 3, touch.
export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.send('Page.enable');
  await page.send('Runtime.enable');
  await page.send('Log.enable');
  await page.send('Emulation.setDeviceMetricsOverride', PHONE);
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  return page;
}

// The test hook's state once a level is ready to play and the start-up splash has gone.
export const PLAYABLE = `(() => { const s = window.vornTest && window.vornTest.state();
  return s && s.ready && !s.splash && s.cars && s.cars.length > 0 && s.cars[0].from ? s : null; })()`;
