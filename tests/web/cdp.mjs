// A small client of the browser's DevTools protocol over --remote-debugging-pipe: the browser
// reads commands from its fd 3 and writes answers and events to its fd 4, each message a JSON
// text ended by a NUL byte. No port is opened and no package is needed.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const CHROMIUM = process.env.VORN_CHROMIUM || '/usr/bin/chromium';

export class Browser {
  static async launch({ extraFlags = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'vorn-chromium-'));
    const flags = [
      '--headless=new',
      '--remote-debugging-pipe',
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--no-first-run',
      '--no-default-browser-check',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-extensions',
      '--mute-audio',
      `--user-data-dir=${profile}`,
      // The browser's own sandbox cannot start as root; elsewhere it stays on.
      ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
      ...extraFlags,
      'about:blank',
    ];
    const child = spawn(CHROMIUM, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile);
    child.stderr.on('data', (chunk) => { browser.stderr += chunk; });
    await browser.send('Browser.getVersion');
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.stderr = '';
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.buffer = '';
    this.exited = new Promise((resolve) => child.on('exit', resolve));
    child.on('exit', (code) => {
      for (const { reject } of this.pending.values())
        reject(new Error(`the browser exited (${code}) with commands pending\n${this.stderr}`));
      this.pending.clear();
    });
    child.stdio[4].setEncoding('utf8');
    child.stdio[4].on('data', (text) => this.receive(text));
  }

  receive(text) {
    this.buffer += text;
    let end;
    while ((end = this.buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(this.buffer.slice(0, end));
      this.buffer = this.buffer.slice(end + 1);
      if (message.id !== undefined) {
        const waiting = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (!waiting) continue;
        if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
        else waiting.resolve(message.result);
      } else {
        for (const listener of this.listeners) listener(message);
      }
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) { this.listeners.push(listener); }

  off(listener) { this.listeners = this.listeners.filter((l) => l !== listener); }

  // A new tab, attached: its commands go through the returned page.
  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    return new Page(this, sessionId, targetId);
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 3000))]);
    } catch (error) {
      // already gone
    }
    const timer = setTimeout(() => this.child.kill('SIGKILL'), 3000);
    await this.exited;
    clearTimeout(timer);
    rmSync(this.profile, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    // Warnings and errors of the page's console, the browser's own (Log domain) and exceptions.
    this.problems = [];
    browser.on((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        this.console.push(`${message.params.type}: ${text}`);
        if (['warning', 'error', 'assert'].includes(message.params.type)) this.problems.push(this.console.at(-1));
      } else if (message.method === 'Runtime.exceptionThrown') {
        const details = message.params.exceptionDetails;
        const frames = (details.stackTrace?.callFrames ?? []).slice(0, 16).map((f) => f.functionName || '?');
        this.console.push(`exception: ${details.exception?.description ?? details.text} at ${frames.join(' < ')}`);
        this.problems.push(this.console.at(-1));
      } else if (message.method === 'Log.entryAdded') {
        const { entry } = message.params;
        this.console.push(`${entry.level} (${entry.source}): ${entry.text} ${entry.url ?? ''}`);
        if (['warning', 'error'].includes(entry.level)) this.problems.push(this.console.at(-1));
      }
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Polls `expression` until it gives a truthy value; that value, or an error after `seconds`.
  async waitFor(expression, seconds, what) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const value = await this.evaluate(expression).catch(() => null);
      if (value) return value;
      if (Date.now() > until) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  // Loads `url` and waits for its load event; { errorText } when the page could not be loaded.
  async navigate(url) {
    let listener;
    const loaded = new Promise((resolve) => {
      listener = (message) => {
        if (message.sessionId === this.sessionId && message.method === 'Page.loadEventFired') resolve();
      };
      this.browser.on(listener);
    });
    try {
      const { errorText } = await this.send('Page.navigate', { url });
      if (errorText) return { errorText };
      await loaded;
      return {};
    } finally {
      this.browser.off(listener);
    }
  }

  close() { return this.browser.send('Target.closeTarget', { targetId: this.targetId }); }

  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([x, y], id) => ({ x, y, id })),
    });
  }
}
