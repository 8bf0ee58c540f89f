// The three browser engines the page's readers use, behind one small
// interface, so a test is one table of cases with the engine a column:
// Chromium through playwright-core, Firefox (Debian's firefox-esr) through
// puppeteer-core over WebDriver BiDi, and WebKit (WebKitGTK's
// WebKitWebDriver, under xvfb-run) over W3C WebDriver.
//
//   const browser = await openEngine('webkit');
//   const tab = await browser.newTab({ width: 1000, height: 700 });
//   await tab.goto(url); await tab.press('Enter'); await tab.click(x, y);
//
// A tab: goto(url), evaluate(fn, arg), waitForTimeout(ms), press(key) (a
// key as Playwright names it, 'Control+Pause' for a chord), move, down, up,
// click(x, y) (press and release together), tap(x, y), screenshot() (the
// viewport as PNG bytes), resize({ width, height }) (of the viewport),
// errors() and consoleLines() (what the page said since it loaded; null
// where the engine's driver cannot read its console), close(). Coordinates
// are CSS pixels in the viewport.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';

export const ENGINES = ['chromium', 'firefox', 'webkit'];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One browser of ENGINE, shared by the tabs a test opens in it.
export async function openEngine(engine) {
  if (engine === 'chromium') return openChromium();
  if (engine === 'firefox') return openFirefox();
  if (engine === 'webkit') return openWebKit();
  throw new Error(`no such engine: ${engine} (one of ${ENGINES.join(', ')})`);
}

// --- Chromium: playwright-core --------------------------------------------

async function openChromium() {
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--force-color-profile=srgb'],
  });
  return {
    engine: 'chromium',
    async newTab(viewport) {
      const context = await browser.newContext({ viewport, hasTouch: true });
      const page = await context.newPage();
      const said = listen(page, (message) => message.type());
      return {
        ...said,
        goto: (url) => page.goto(url),
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        waitForTimeout: (ms) => page.waitForTimeout(ms),
        press: (key) => page.keyboard.press(key),
        move: (x, y) => page.mouse.move(x, y),
        down: () => page.mouse.down(),
        up: () => page.mouse.up(),
        click: (x, y) => page.mouse.click(x, y),
        tap: (x, y) => page.touchscreen.tap(x, y),
        screenshot: () => page.screenshot(),
        resize: (size) => page.setViewportSize(size),
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// Console lines and errors as Playwright and Puppeteer both report them.
function listen(page, typeOf) {
  const lines = [];
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (typeOf(message) === 'log') lines.push(message.text());
    if (typeOf(message) === 'error') errors.push(message.text());
  });
  return { consoleLines: async () => lines, errors: async () => errors };
}

// --- Firefox: puppeteer-core over WebDriver BiDi ---------------------------

async function openFirefox() {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    protocol: 'webDriverBiDi',
  });
  return {
    engine: 'firefox',
    // A new page each time: in the browser's first tab Enter on a focused
    // button fires no click.
    async newTab(viewport) {
      const page = await browser.newPage();
      await page.setViewport(viewport);
      const said = listen(page, (message) => message.type());
      return {
        ...said,
        goto: (url) => page.goto(url),
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        waitForTimeout: sleep,
        press: (key) => pressChord(page.keyboard, key),
        move: (x, y) => page.mouse.move(x, y),
        down: () => page.mouse.down(),
        up: () => page.mouse.up(),
        click: (x, y) => page.mouse.click(x, y),
        tap: (x, y) => page.touchscreen.tap(x, y),
        screenshot: async () => Buffer.from(await page.screenshot()),
        resize: (size) => page.setViewport(size),
        close: () => page.close(),
      };
    },
    close: () => browser.close(),
  };
}

async function pressChord(keyboard, chord) {
  const keys = chord.split('+');
  const key = keys.pop();
  for (const modifier of keys) await keyboard.down(modifier);
  await keyboard.press(key);
  for (const modifier of keys.reverse()) await keyboard.up(modifier);
}

// --- WebKit: WebKitWebDriver over W3C WebDriver ----------------------------

// WebDriver's code points for the keys the tests press.
const WEBDRIVER_KEYS = {
  Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', Backspace: '\uE003', Space: ' ',
  Control: '\uE009', Shift: '\uE008', Alt: '\uE00A', Pause: '\uE00B',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011', Insert: '\uE016', Delete: '\uE017',
};
for (let n = 1; n <= 12; n += 1) WEBDRIVER_KEYS[`F${n}`] = String.fromCharCode(0xE030 + n);

function webDriverKey(name) {
  if (WEBDRIVER_KEYS[name]) return WEBDRIVER_KEYS[name];
  if (name.length === 1) return name;
  throw new Error(`key ${name} has no WebDriver code here`);
}

// What the page says, kept in the page: WebKitWebDriver reads no console.
// Hooked once the page has loaded, so what it printed before (and the
// program's console lines, bound to console.log at load) is not seen.
function hookErrorsInPage() {
  if (window.newsmagTestErrors) return;
  window.newsmagTestErrors = [];
  window.addEventListener('error', (event) => window.newsmagTestErrors.push(event.message));
  window.addEventListener('unhandledrejection', (event) => window.newsmagTestErrors.push(String(event.reason)));
  const error = console.error;
  console.error = (...args) => {
    window.newsmagTestErrors.push(args.join(' '));
    error.apply(console, args);
  };
}

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function openWebKit() {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'newsmag-webkit-'));
  const port = await freePort();
  // WebKit needs an X display even for a window nobody sees.
  const driver = spawn('xvfb-run', ['-a', '-s', '-screen 0 1920x1200x24', 'WebKitWebDriver', `--port=${port}`], {
    env: { ...process.env, HOME: home }, detached: true, stdio: ['ignore', 'ignore', 'pipe'],
  });
  let driverSaid = '';
  driver.stderr.on('data', (chunk) => { driverSaid += chunk; });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, where, body) => {
    const response = await fetch(base + where, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${where}: ${json.value.error}: ${json.value.message}`);
    return json.value;
  };
  for (let tries = 0; ; tries += 1) {
    try {
      if ((await call('GET', '/status')).ready) break;
    } catch (error) {
      if (tries >= 100) throw new Error(`WebKitWebDriver did not start: ${error.message} ${driverSaid}`);
    }
    await sleep(100);
  }
  const sessions = new Set();
  return {
    engine: 'webkit',
    // A session of its own, a window of its own.
    async newTab(viewport) {
      const { sessionId } = await call('POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { args: [] } } },
      });
      sessions.add(sessionId);
      const session = (method, where, body) => call(method, `/session/${sessionId}${where}`, body);
      const evaluate = (fn, arg) => session('POST', '/execute/sync', {
        script: `return (${fn}).apply(null, arguments);`, args: arg === undefined ? [] : [arg],
      });
      const act = (actions) => session('POST', '/actions', { actions });
      const pointer = (type, steps) => act([{ type: 'pointer', id: type, parameters: { pointerType: type }, actions: steps }]);
      const to = (x, y) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 });
      // The window's frame differs from the viewport by what the browser
      // draws around the page; the window is kept at least 447 px wide.
      const resize = async (size) => {
        await session('POST', '/window/rect', { width: size.width, height: size.height });
        const inner = await evaluate(() => [innerWidth, innerHeight]);
        await session('POST', '/window/rect', { width: 2 * size.width - inner[0], height: 2 * size.height - inner[1] });
      };
      await resize(viewport);
      return {
        async goto(url) {
          await session('POST', '/url', { url });
          await evaluate(hookErrorsInPage);
        },
        evaluate,
        waitForTimeout: sleep,
        async press(chord) {
          const keys = chord.split('+').map(webDriverKey);
          const steps = [...keys.map((value) => ({ type: 'keyDown', value })),
                         ...keys.reverse().map((value) => ({ type: 'keyUp', value }))];
          await act([{ type: 'key', id: 'keyboard', actions: steps }]);
        },
        move: (x, y) => pointer('mouse', [to(x, y)]),
        down: () => pointer('mouse', [{ type: 'pointerDown', button: 0 }]),
        up: () => pointer('mouse', [{ type: 'pointerUp', button: 0 }]),
        click: (x, y) => pointer('mouse', [to(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]),
        tap: (x, y) => pointer('touch', [to(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]),
        screenshot: async () => Buffer.from(await session('GET', '/screenshot'), 'base64'),
        errors: async () => (await evaluate(() => window.newsmagTestErrors)) ?? [],
        consoleLines: async () => null,
        resize,
        async close() {
          sessions.delete(sessionId);
          await session('DELETE', '');
        },
      };
    },
    async close() {
      for (const sessionId of sessions) await call('DELETE', `/session/${sessionId}`).catch(() => {});
      try {
        process.kill(-driver.pid);
      } catch {
        // already gone
      }
      fs.rmSync(home, { recursive: true, force: true });
    },
  };
}

// --- What the tests do with a tab in any engine -----------------------------

// The engines a test runs in: NEWSMAG_ENGINES (a comma-separated list), or
// all three.
export function enginesWanted() {
  const named = (process.env.NEWSMAG_ENGINES || ENGINES.join(',')).split(',').filter(Boolean);
  for (const engine of named) {
    if (!ENGINES.includes(engine)) throw new Error(`NEWSMAG_ENGINES names ${engine}, not one of ${ENGINES.join(', ')}`);
  }
  return named;
}

// An element's box in the viewport, as Playwright gives it; null when the
// page has no such element.
export function boxOf(tab, selector) {
  return tab.evaluate((wanted) => {
    const element = document.querySelector(wanted);
    if (!element) return null;
    const { x, y, width, height } = element.getBoundingClientRect();
    return { x, y, width, height };
  }, selector);
}

// Whether an element is shown: in the page and not hidden or of no size.
export function isVisible(tab, selector) {
  return tab.evaluate((wanted) => {
    const element = document.querySelector(wanted);
    return element !== null && element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
  }, selector);
}

// A click in the middle of an element, as a reader makes it, scrolled into
// view first where the page scrolls.
export async function clickOn(tab, selector) {
  await tab.evaluate((wanted) => document.querySelector(wanted)?.scrollIntoView({ block: 'center' }), selector);
  const box = await boxOf(tab, selector);
  if (!box) throw new Error(`the page has no ${selector}`);
  await tab.click(box.x + box.width / 2, box.y + box.height / 2);
}
