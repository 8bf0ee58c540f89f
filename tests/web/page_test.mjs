// Drives the web edition in each browser engine (engines.mjs: Chromium,
// Firefox, WebKit, or those NEWSMAG_ENGINES names) with replay scripts and
// holds what its canvas shows against the headless runner's snapshots of
// the same scripts.
//
//   node page_test.mjs URL REFERENCES OUTPUT SCRIPT...
//
// The scripts run one after the other in one page, with "Read again"
// between them. REFERENCES/<script name>/ holds the runner's NAME.png for
// each snap, its standard error (runner.log: the frame of each snap and the
// exit code) and its standard output (console.txt: the program's text
// console, which the page writes to the browser console). OUTPUT receives a
// screenshot of each snap, and the canvas as it was when a comparison
// failed, in a folder for each engine.
//
// Input is given the way a reader gives it: keys, and clicks at the centre
// of the screen pixel of the mouse position; a click at the picture's edge
// (x 0 or 639, y 0 or 199) is made in the black border beyond it, where the
// page must count it at the edge.
import fs from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';
import { until } from './browser_audit.mjs';
import { boxOf, clickOn, enginesWanted, isVisible, openEngine } from './engines.mjs';
import { cpuShare } from './cpu_use.mjs';

const WIDTH = 320;
const HEIGHT = 200;
const WAIT_MS = 20000;        // for any one thing the page should do
const STEADY_MS = 300;        // a canvas unchanged this long has settled
const MEASURE_SECONDS = 1;    // how long the CPU use of an idle screen is measured
// One window shape for each script in turn: upright (borders above and
// below), then wide (borders left and right).
const VIEWPORTS = [{ width: 600, height: 800 }, { width: 1000, height: 700 }];
// The page's files; after the first key also the player and the tunes.
const OWN_FILES = new Set(['/', '/index.html', '/newsmag.js', '/newsmag.wasm', '/newsmag-sound.js',
                           '/newsmag-sound.wasm']);
const ownFile = (address) => OWN_FILES.has(address.pathname) || /^\/music\/[a-z0-9_]+\.(txt|xm)$/.test(address.pathname);

const KEY_NAMES = {
  Esc: 'Escape', Enter: 'Enter', Space: 'Space', Tab: 'Tab', Backspace: 'Backspace',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End',
  PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};

const [url, referenceDir, outputDir, ...scriptFiles] = process.argv.slice(2);
if (!url || !referenceDir || !outputDir || scriptFiles.length === 0) {
  console.error('usage: node page_test.mjs URL REFERENCES OUTPUT SCRIPT...');
  process.exit(2);
}

let passed = 0;
let failed = 0;
let engine = '';
let engineOutput = '';  // OUTPUT's folder for the engine
function check(ok, what, detail = '') {
  if (ok) {
    passed += 1;
    console.log(`  ok    ${engine}: ${what}${detail ? ` (${detail})` : ''}`);
  } else {
    failed += 1;
    console.log(`  FAIL  ${engine}: ${what}${detail ? `: ${detail}` : ''}`);
  }
  return ok;
}
// What an engine cannot do headless, and what was tested instead.
const note = (what) => console.log(`  note  ${engine}: ${what}`);

// --- Scripts and references ----------------------------------------------

function pageKey(name) {
  if (KEY_NAMES[name]) return KEY_NAMES[name];
  if (/^F([1-9]|1[0-2])$/.test(name)) return name;
  const quoted = /^'(.)'$/.exec(name);
  if (quoted) return quoted[1];
  throw new Error(`key ${name} cannot be typed on the page`);
}

function parseScript(file) {
  const commands = [];
  fs.readFileSync(file, 'utf8').split('\n').forEach((raw, index) => {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) return;
    const [kind, ...args] = line.split(/\s+/);
    commands.push({ kind, args, where: `${path.basename(file)}:${index + 1}` });
  });
  return commands;
}

// The runner's lines: "snap NAME frame F" and "ended CODE frame F".
function readRunnerLog(dir) {
  const frames = {};
  let exitCode = null;
  for (const line of fs.readFileSync(path.join(dir, 'runner.log'), 'utf8').split('\n')) {
    const snap = /^snap (\S+) frame (\d+)$/.exec(line);
    if (snap) frames[snap[1]] = Number(snap[2]);
    const ended = /^ended (\d+) frame \d+$/.exec(line);
    if (ended) exitCode = Number(ended[1]);
  }
  const consoleText = fs.readFileSync(path.join(dir, 'console.txt'), 'utf8');
  const consoleLines = consoleText.split('\n').filter((line, i, all) => line !== '' || i < all.length - 1);
  return { frames, exitCode, consoleLines };
}

function readRgb(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  if (png.width !== WIDTH || png.height !== HEIGHT) throw new Error(`${file} is not ${WIDTH} x ${HEIGHT}`);
  const rgb = Buffer.alloc(WIDTH * HEIGHT * 3);
  for (let i = 0; i < WIDTH * HEIGHT; i += 1) png.data.copy(rgb, i * 3, i * 4, i * 4 + 3);
  return rgb;
}

function writeRgbPng(file, rgb) {
  const png = new PNG({ width: WIDTH, height: HEIGHT });
  for (let i = 0; i < WIDTH * HEIGHT; i += 1) {
    rgb.copy(png.data, i * 4, i * 3, i * 3 + 3);
    png.data[i * 4 + 3] = 255;
  }
  fs.writeFileSync(file, PNG.sync.write(png));
}

// --- The page --------------------------------------------------------------

// The canvas's pixels as base64 RGB, read inside the page.
// The picture as the program shows it; the visible canvas holds it
// enlarged.
function canvasRgbInPage() {
  const canvas = document.getElementById('picture');
  const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let bytes = '';
  for (let i = 0; i < rgba.length; i += 4) {
    bytes += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
  }
  return btoa(bytes);
}

async function canvasRgb(page) {
  return Buffer.from(await page.evaluate(canvasRgbInPage), 'base64');
}

// Waits until the canvas has met `matches` for STEADY_MS; returns the time
// it began to, or null.
async function waitForCanvas(page, matches) {
  const deadline = Date.now() + WAIT_MS;
  let steadySince = null;
  let previous = null;
  while (Date.now() < deadline) {
    const rgb = await canvasRgb(page);
    const good = matches(rgb, previous);
    if (!good) steadySince = null;
    else if (steadySince === null) steadySince = Date.now();
    else if (Date.now() - steadySince >= STEADY_MS) return steadySince;
    previous = rgb;
    await page.waitForTimeout(40);
  }
  return null;
}

// Like the runner, which lets the program settle before each command.
async function settle(page) {
  return waitForCanvas(page, (rgb, previous) => previous !== null && rgb.equals(previous));
}

function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < WIDTH * HEIGHT; i += 1) {
    if (a[i * 3] !== b[i * 3] || a[i * 3 + 1] !== b[i * 3 + 1] || a[i * 3 + 2] !== b[i * 3 + 2]) count += 1;
  }
  return count;
}

async function pictureBox(page) {
  return boxOf(page, '#screen');
}

async function stageBox(page) {
  return boxOf(page, '#stage');
}

// The window position for a mouse position: the centre of its screen
// pixel, or the middle of the stage's border beyond an edge.
function pagePoint(mouseX, mouseY, box, stage) {
  const column = Math.floor(mouseX / 2);
  let x = box.x + ((column + 0.5) * box.width) / WIDTH;
  let y = box.y + ((mouseY + 0.5) * box.height) / HEIGHT;
  const left = box.x - stage.x;
  const above = box.y - stage.y;
  const right = stage.x + stage.width - (box.x + box.width);
  const below = stage.y + stage.height - (box.y + box.height);
  if (column === 0 && left >= 2) x = stage.x + left / 2;
  if (column === WIDTH - 1 && right >= 2) x = stage.x + stage.width - right / 2;
  if (mouseY === 0 && above >= 2) y = stage.y + above / 2;
  if (mouseY === HEIGHT - 1 && below >= 2) y = stage.y + stage.height - below / 2;
  return { x, y };
}

// What the window shows, sampled at the centre of each screen pixel: the
// picture has to be scaled with sharp pixels, and the borders black. The
// page's own buttons stay in sight: they must not cover the picture.
async function checkScreen(page, name, expected) {
  const box = await pictureBox(page);
  const stage = await stageBox(page);
  await page.evaluate(() => { document.getElementById('notice').style.visibility = 'hidden'; });
  const shot = await page.screenshot();
  await page.evaluate(() => { document.getElementById('notice').style.visibility = ''; });
  fs.writeFileSync(path.join(engineOutput, `${name}.screen.png`), shot);
  const png = PNG.sync.read(shot);
  const at = (x, y) => {
    const i = (Math.floor(y) * png.width + Math.floor(x)) * 4;
    return [png.data[i], png.data[i + 1], png.data[i + 2]];
  };
  let wrong = 0;
  for (let row = 0; row < HEIGHT; row += 1) {
    for (let column = 0; column < WIDTH; column += 1) {
      const [r, g, b] = at(box.x + ((column + 0.5) * box.width) / WIDTH, box.y + ((row + 0.5) * box.height) / HEIGHT);
      const i = (row * WIDTH + column) * 3;
      if (r !== expected[i] || g !== expected[i + 1] || b !== expected[i + 2]) wrong += 1;
    }
  }
  check(wrong === 0, `${name}: the window shows the same picture, scaled`, wrong ? `${wrong} pixels differ` : '');
  const borders = [];
  if (box.x - stage.x >= 2) borders.push(at((stage.x + box.x) / 2, stage.y + stage.height / 2));
  if (box.y - stage.y >= 2) borders.push(at(stage.x + stage.width / 2, (stage.y + box.y) / 2));
  check(borders.length > 0 && borders.every((c) => c.every((v) => v === 0)), `${name}: the border is black`);
}

// The stage is the window less the page's bar. The program fits the
// picture at its next frame after the window changes, which a driver's
// window may do a moment after it says.
async function checkLayout(page, what) {
  let box = null;
  let stage = null;
  const fitted = await until(page, async () => {
    box = await pictureBox(page);
    stage = await stageBox(page);
    const fillsWidth = Math.abs(box.width - stage.width) <= 1;
    const fillsHeight = Math.abs(box.height - stage.height) <= 1;
    const centred = Math.abs(box.x - stage.x - (stage.width - box.width) / 2) <= 1 &&
                    Math.abs(box.y - stage.y - (stage.height - box.height) / 2) <= 1;
    return Math.abs(box.width / box.height - 4 / 3) < 0.01 && (fillsWidth || fillsHeight) && centred;
  }, 2000);
  check(fitted, `${what}: the picture is 4:3, as large as the stage allows, centred`,
        `${box.width} x ${box.height} at ${box.x},${box.y} in ${stage.width} x ${stage.height} at ${stage.x},${stage.y}`);
}

const noticeShown = (page) => isVisible(page, '#notice');

// --- Running the scripts ---------------------------------------------------

async function runScript(page, file, viewport) {
  const name = path.basename(file).replace(/\.[^.]*$/, '');
  const references = path.join(referenceDir, name);
  const runner = readRunnerLog(references);
  console.log(`${name} (window ${viewport.width} x ${viewport.height})`);
  await checkLayout(page, name);

  const consoleStart = (await page.consoleLines())?.length;
  let lastInput = Date.now();
  let inputsSinceSnap = 0;  // when the program started is not known
  let lastSnapFrame = 0;
  for (const command of parseScript(file)) {
    const { kind, args } = command;
    if (kind !== 'snap') {
      await settle(page);
      lastInput = Date.now();
      inputsSinceSnap += 1;
    }
    switch (kind) {
      case 'key':
        for (const key of args) await page.press(pageKey(key));
        break;
      case 'move':
      case 'click': {
        const point = pagePoint(Number(args[0]), Number(args[1]), await pictureBox(page), await stageBox(page));
        await page.move(point.x, point.y);
        if (kind === 'click') {
          await page.down();
          await settle(page);
          await page.up();
        }
        break;
      }
      case 'press':
      case 'release':
        if ((args[0] || 'left') !== 'left') throw new Error(`${command.where}: only the left button is used in page tests`);
        await (kind === 'press' ? page.down() : page.up());
        break;
      case 'break':
        await page.press('Control+Pause');
        break;
      case 'snap': {
        const snap = args[0];
        const expected = readRgb(path.join(references, `${snap}.png`));
        const seen = await waitForCanvas(page, (rgb) => rgb.equals(expected));
        // How long the page took for the frames that the runner counted
        // since the one input before this snap: the retrace's pace.
        const took = ((seen ?? Date.now()) - lastInput) / 1000;
        const frames = runner.frames[snap] - lastSnapFrame;
        const pace = inputsSinceSnap === 1 && frames > 0
          ? `; ${frames} frames, ${(frames / 70).toFixed(2)} s at 70 Hz` : '';
        lastSnapFrame = runner.frames[snap];
        inputsSinceSnap = 0;
        if (!check(seen !== null, `${name}/${snap}: the canvas shows the runner's snapshot`,
                   `after ${took.toFixed(2)} s${pace}`)) {
          const actual = await canvasRgb(page);
          writeRgbPng(path.join(engineOutput, `${name}-${snap}.canvas.png`), actual);
          console.log(`        ${differingPixels(actual, expected)} pixels differ; canvas saved in ${engineOutput}`);
          break;
        }
        await checkScreen(page, `${name}-${snap}`, expected);
        if (!await noticeShown(page)) {
          console.log(`        measured: the browser used ${(100 * await cpuShare(MEASURE_SECONDS)).toFixed(1)}% of a core while the program waited`);
        }
        break;
      }
      default:
        throw new Error(`${command.where}: ${kind} is not used in page tests`);
    }
  }

  await until(page, () => noticeShown(page));
  const text = (await noticeShown(page))
    ? await page.evaluate(() => document.getElementById('notice-text').textContent) : '(no notice)';
  check(text.includes(`(exit code ${runner.exitCode})`), `${name}: the page says the magazine ended with exit code ${runner.exitCode}`, text);
  const ended = check(await isVisible(page, '#read-again'), `${name}: the page offers to read again`);
  const written = (await page.consoleLines())?.slice(consoleStart);
  if (written === undefined) {
    note(`${name}: the driver reads no console; the program's console lines are not checked`);
  } else {
    check(JSON.stringify(written) === JSON.stringify(runner.consoleLines),
          `${name}: the program's console lines reach the browser console`, written.join(' | '));
  }
  return ended;
}

// The Fullscreen button, twice. Where the engine has no real fullscreen
// headless, the nearest thing: the button asked the browser for it.
async function checkFullscreen(page) {
  await page.evaluate(() => {
    window.newsmagTestFullscreenAsked = 0;
    const request = Element.prototype.requestFullscreen;
    Element.prototype.requestFullscreen = function requestFullscreen(...args) {
      window.newsmagTestFullscreenAsked += 1;
      return request.apply(this, args);
    };
  });
  for (const wanted of [true, false]) {
    await clickOn(page, '#fullscreen');
    const done = await until(page, () => page.evaluate((on) => (document.fullscreenElement !== null) === on, wanted));
    if (done) {
      check(true, wanted ? 'the fullscreen button fills the screen' : 'the fullscreen button leaves fullscreen');
    } else {
      note('no real fullscreen headless; tested instead that the button asks for it');
      check(await page.evaluate(() => window.newsmagTestFullscreenAsked) === 1, 'the fullscreen button asks for fullscreen');
      break;
    }
  }
}

async function runEngine(browser) {
  engineOutput = path.join(outputDir, engine);
  fs.mkdirSync(engineOutput, { recursive: true });
  const page = await browser.newTab(VIEWPORTS[0]);
  try {
    await page.goto(url);
    // While the title fades in: a click on the button is the page's, not
    // the magazine's, which would leave the title at once.
    await checkFullscreen(page);
    for (const [index, file] of scriptFiles.entries()) {
      const viewport = VIEWPORTS[index % VIEWPORTS.length];
      if (index > 0) {
        await page.resize(viewport);
        await clickOn(page, '#read-again');
      }
      if (!await runScript(page, file, viewport)) {
        check(false, 'the scripts after it run', 'the program did not end, so it cannot be read again');
        break;
      }
    }

    // What the page fetched, as the page itself counts it.
    const requests = await page.evaluate(() => [location.href,
      ...performance.getEntriesByType('resource').map((entry) => entry.name)]);
    const origin = new URL(url).origin;
    const foreign = requests.filter((r) => new URL(r).origin !== origin || !ownFile(new URL(r)));
    check(foreign.length === 0, 'the page loads its own files and nothing else', foreign.join(', '));
    const stored = await page.evaluate(async () => localStorage.length + sessionStorage.length +
      (await indexedDB.databases()).length + document.cookie.length);
    check(stored === 0, 'the page stores nothing');
    const errors = await page.errors();
    check(errors.length === 0, 'no errors on the page', errors.join(' | '));
  } finally {
    await page.close();
  }
}

async function main() {
  for (engine of enginesWanted()) {
    console.log(`In ${engine}:`);
    const browser = await openEngine(engine);
    try {
      await runEngine(browser);
    } finally {
      await browser.close();
    }
  }
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(`page_test: ${error.stack || error}`);
  console.log(`web: ${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
