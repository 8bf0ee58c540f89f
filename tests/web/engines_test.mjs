// The page in the three engines its readers use (engines.mjs: Chromium,
// Firefox, WebKit, or those NEWSMAG_ENGINES names): one table of cases, run
// in each engine, with a line for each case and engine and the table of
// case x engine at the end. Quick clicks and taps act; links to screens and
// Back; quick Backs leave the page agreeing with itself; the text panel;
// the Screenshot button, F12 and Ctrl+F5; the layout (the picture never
// covered); an issue folder at ?issue=NAME; the exported archive's pages;
// the page opened from disk; and in WebKit the idle CPU after a screen
// change. The replay scripts, keys, Ctrl+Break and the Fullscreen button
// run in every engine in page_test.mjs.
//
//   node engines_test.mjs URL MAP SNAPSHOTS ISSUE ISSUE_MAP ISSUE_SNAPSHOTS ARCHIVE
//
// URL serves the site with the issue folder ISSUE (a path, with its
// web-issue.json) beside index.html; MAP and ISSUE_MAP are the magazine
// maps the page takes from the program, of the built-in issue and of ISSUE
// (newsmag-export --web-map writes them); SNAPSHOTS and ISSUE_SNAPSHOTS hold the
// runner's snapshot of every screen of the built-in issue and of ISSUE
// (newsmag-export --tour-script run by newsmag-replay); ARCHIVE is the
// exporter's archive of the built-in issue (newsmag-export --out).
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { PNG } from 'pngjs';
import { canvasRgb, readMap, readRgb, until } from './browser_audit.mjs';
import { cpuShare } from './cpu_use.mjs';
import { boxOf, clickOn, enginesWanted, openEngine } from './engines.mjs';

const WAIT_MS = 20000;   // for any one thing the page should do
const ACT_MS = 5000;     // a click that has not acted by then did nothing, even on a busy machine
const READY_MS = 300;    // a reader's pause on a screen before the next click
const VIEWPORT = { width: 1000, height: 700 };
// Idle CPU: counted from 2 s after a screen change, in windows of 4 s, the
// median of several (the machine is shared); at most 2 % of a core above a
// blank page.
const IDLE_AFTER_MS = 2000;
const IDLE_WINDOW_SECONDS = 4;
const IDLE_ROUNDS = 3;
const IDLE_ALLOWED = 0.02;

const [url, mapFile, snapshotDir, issueFolder, issueMapFile, issueSnapshotDir, archiveDir] = process.argv.slice(2);
if (!url || !mapFile || !snapshotDir || !issueFolder || !issueMapFile || !issueSnapshotDir || !archiveDir) {
  console.error('usage: node engines_test.mjs URL MAP SNAPSHOTS ISSUE ISSUE_MAP ISSUE_SNAPSHOTS ARCHIVE');
  process.exit(2);
}
const map = readMap(mapFile);
const stopAt = (wanted) => map.stops.find((stop) => stop.path === wanted);
const snapshot = (dir, stop) => readRgb(path.join(dir, `${stop.path.replaceAll('/', '-')}.png`));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// --- Checks, by case and engine ---------------------------------------------

let passed = 0;
let failed = 0;
const table = new Map();  // case -> engine -> 'ok', 'FAIL' or a note
let row = null;           // the table's cell of the case running
function check(ok, what, detail = '') {
  if (ok) passed += 1;
  else failed += 1;
  if (!ok) row.cell = 'FAIL';
  console.log(`  ${ok ? 'ok  ' : 'FAIL'}  ${row.engine}: ${what}${detail ? ` (${detail})` : ''}`);
  return ok;
}
// What an engine cannot do headless, and what was tested instead.
function note(what) {
  console.log(`  note  ${row.engine}: ${what}`);
  if (row.cell === 'ok') row.cell = 'ok*';
}

const heading = (tab) => tab.evaluate(() => document.getElementById('reader-heading').textContent);
const hash = (tab) => tab.evaluate(() => location.hash);
const reaches = (tab, stop, ms) => until(tab, async () => await heading(tab) === stop.place, ms);
const shows = (tab, picture) => until(tab, async () => (await canvasRgb(tab)).equals(picture));

// The middle of the screen pixel of a mouse position, in the window.
async function windowPoint(tab, at) {
  const box = await boxOf(tab, '#screen');
  return { x: box.x + ((Math.floor(at[0] / 2) + 0.5) * box.width) / 320, y: box.y + ((at[1] + 0.5) * box.height) / 200 };
}

// A panel button by its label, focused.
const focusButton = (tab, label) => tab.evaluate((wanted) => {
  const button = [...document.querySelectorAll('#reader-buttons button')]
    .find((candidate) => candidate.firstChild.textContent === wanted);
  button?.focus();
  return button !== undefined;
}, label);

// --- The cases ----------------------------------------------------------------

const main = stopAt('main');
const releasesLink = main.links.find((link) => link.label === 'RELEASES');
const releases = map.stops[releasesLink.to];

// Acts TIMES on the main menu's RELEASES, Escape back each time; the check
// counts the times it opened.
async function quickly(tab, times, act, what) {
  await tab.goto(`${url}#/main`);
  if (!check(await reaches(tab, main, WAIT_MS), 'the main menu shows')) return;
  let opened = 0;
  for (let i = 0; i < times; i += 1) {
    await tab.waitForTimeout(READY_MS);
    const point = await windowPoint(tab, releasesLink.at);
    await act(point.x, point.y);
    if (!await reaches(tab, releases, ACT_MS)) continue;
    opened += 1;
    await tab.waitForTimeout(READY_MS);
    await tab.press('Escape');
    if (!check(await reaches(tab, main, WAIT_MS), 'Escape goes back to the main menu')) return;
  }
  check(opened === times, `${what}: ${opened} of ${times} opened the RELEASES menu`);
}

async function quickClicks(tab) {
  await quickly(tab, 10, tab.click, 'clicks with press and release together');
}

async function quickTaps(tab, engine) {
  if (engine === 'webkit') note('WebKitWebDriver turns taps into mouse events: the taps reach the page as clicks');
  await quickly(tab, 5, tab.tap, 'taps on the picture');
}

async function linksAndBack(tab) {
  // The last of them is the one NEXT and Back start from.
  const picked = ['main', 'infos/members/1', map.stops[map.stops.length - 1].path, 'releases/tracks-1995/3'];
  for (const [index, where] of picked.entries()) {
    const stop = stopAt(where);
    await tab.goto(`${url}?visit=${index}#/${stop.path}`);
    check(await shows(tab, snapshot(snapshotDir, stop)), `#/${stop.path} shows the runner's snapshot of that screen`);
    check(await heading(tab) === stop.place, `#/${stop.path}: the panel names ${stop.place}`);
    check(await hash(tab) === `#/${stop.path}`, `#/${stop.path}: the address stays`);
  }
  const third = stopAt('releases/tracks-1995/3');
  const fourth = map.stops[third.links.find((link) => link.label === 'NEXT').to];
  check(await focusButton(tab, 'NEXT'), 'the panel has NEXT');
  await tab.press('Enter');
  check(await shows(tab, snapshot(snapshotDir, fourth)), 'NEXT in the panel shows the next screen');
  check(await until(tab, async () => await hash(tab) === `#/${fourth.path}`), 'the address follows the reader');
  // The browser's Back as a script gives it; Puppeteer's goBack waits for
  // a load that a step within the page never makes.
  await tab.evaluate(() => history.back());
  check(await shows(tab, snapshot(snapshotDir, third)), 'Back shows the screen before');
}

// Back three times 5 to 15 ms apart after walking five screens, then
// Forward and Back at once. A browser may drop a Back issued while another
// is under way (WebKit does, on any page): where they land is the
// browser's; that the page agrees with itself there is the page's.
async function quickBack(tab) {
  const screens = [1, 2, 3, 4, 5].map((n) => map.stops.find((stop) => stop.path.endsWith(`bbs/${n}`)));
  await tab.goto(`${url}?back-quick#/${screens[0].path}`);
  await shows(tab, snapshot(snapshotDir, screens[0]));
  for (const stop of screens.slice(1)) {
    await tab.evaluate((to) => { location.hash = to; }, `#/${stop.path}`);
    await shows(tab, snapshot(snapshotDir, stop));
  }
  const length = await tab.evaluate(() => history.length);
  await tab.evaluate(() => {
    history.back();
    setTimeout(() => history.back(), 5);
    setTimeout(() => history.back(), 15);
  });
  const landed = await settlesOnOneOf(tab, screens.slice(1, 4), 'Back three times in quick succession', length);
  if (!landed) return;
  await tab.evaluate(() => {
    history.forward();
    setTimeout(() => history.back(), 5);
  });
  await settlesOnOneOf(tab, [landed, screens[screens.indexOf(landed) + 1]], 'Forward and Back in quick succession', length);
}

// The screen among CANDIDATES that the canvas and the address settle on
// (both for half a second), checked again a moment later with the panel and
// the history's length; null when they settle on none.
async function settlesOnOneOf(tab, candidates, what, length) {
  const pictures = candidates.map((stop) => snapshot(snapshotDir, stop));
  const agreeing = async () => {
    const rgb = await canvasRgb(tab);
    const stop = candidates.find((_, i) => rgb.equals(pictures[i]));
    return stop && await hash(tab) === `#/${stop.path}` ? stop : null;
  };
  let shown = null;
  let since = 0;
  await until(tab, async () => {
    const now = await agreeing();
    if (now === null || now !== shown) {
      shown = now;
      since = Date.now();
      return false;
    }
    return Date.now() - since >= 500;
  });
  if (!check(shown !== null, `${what}: the canvas and the address agree on one of ${candidates.map((stop) => stop.path).join(', ')}`)) {
    return null;
  }
  await tab.waitForTimeout(400);
  const place = await heading(tab);
  const entries = await tab.evaluate(() => history.length);
  check(await agreeing() === shown && place === shown.place && entries === length,
        `${what}: the canvas, the panel and the address agree, a moment later too`,
        `on ${shown.path}; panel ${place}; ${entries} history entries (were ${length})`);
  return shown;
}

// Closed, the panel is still there for screen readers, in a box of 1 px.
const panelOpen = async (tab) => (await boxOf(tab, '#reader')).width > 1;
const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

async function textPanel(tab) {
  const stop = stopAt('infos/members/1');
  const next = map.stops[stop.links.find((link) => link.label === 'NEXT').to];
  await tab.goto(`${url}#/${stop.path}`);
  await reaches(tab, stop, WAIT_MS);
  check(!await panelOpen(tab), 'the panel is out of sight until opened');
  await clickOn(tab, '#reader-toggle');
  check(await until(tab, () => panelOpen(tab)), 'Text opens the panel');
  const text = await tab.evaluate(() => document.getElementById('reader-text').textContent);
  const firstRow = stop.rows[0].map((piece) => piece.text).join('').trim();
  check(text.includes(firstRow), 'the panel holds the screen\'s text', firstRow);
  const labels = await tab.evaluate(() => [...document.querySelectorAll('#reader-buttons button')]
    .map((button) => button.firstChild.textContent));
  check(JSON.stringify(labels) === JSON.stringify(stop.links.map((link) => link.label)),
        'the panel\'s buttons are the screen\'s', labels.join(', '));
  // The program fits the picture to the smaller stage at its next frame.
  const clear = async () => !overlaps(await boxOf(tab, '#screen'), await boxOf(tab, '#reader'));
  check(await until(tab, clear, ACT_MS), 'the panel is beside the picture, not over it');
  await clickOn(tab, `#reader-buttons button:nth-child(${labels.indexOf('NEXT') + 1})`);
  check(await reaches(tab, next, ACT_MS), `a click on the panel's NEXT shows ${next.place}`);
  await clickOn(tab, '#reader-close');
  check(await until(tab, async () => !await panelOpen(tab)), 'Close closes the panel');
}

async function screenshots(tab) {
  await tab.goto(`${url}#/main`);
  const expected = snapshot(snapshotDir, main);
  await shows(tab, expected);
  // The link's file, read in the page instead of a download prompt.
  await tab.evaluate(() => {
    window.newsmagTestFiles = [];
    HTMLAnchorElement.prototype.click = function keep() {
      const name = this.download;
      fetch(this.href).then((response) => response.arrayBuffer()).then((bytes) => {
        let binary = '';
        new Uint8Array(bytes).forEach((byte) => { binary += String.fromCharCode(byte); });
        window.newsmagTestFiles.push({ name, png: btoa(binary) });
      });
    };
  });
  note('no download prompt is driven headless: the file the page offers is read in the page');
  const actions = [['the Screenshot button', () => clickOn(tab, '#screenshot')], ['F12', () => tab.press('F12')],
                   ['Ctrl+F5', () => tab.press('Control+F5')]];
  for (const [index, [what, act]] of actions.entries()) {
    await act();
    const arrived = await until(tab, async () => (await tab.evaluate(() => window.newsmagTestFiles.length)) > index);
    const file = arrived ? (await tab.evaluate(() => window.newsmagTestFiles))[index] : null;
    const png = file && PNG.sync.read(Buffer.from(file.png, 'base64'));
    const rgb = png && Buffer.from(png.data.filter((_, i) => i % 4 !== 3));
    check(png !== null && png.width === 320 && png.height === 200 && rgb.equals(expected) &&
          file.name === `newsmag_000${index + 1}.png`, `${what} offers the picture as ${file?.name}`);
  }
  check(await hash(tab) === '#/main' && (await canvasRgb(tab)).equals(expected), 'the keys leave the page as it was');
}

// In a frame of each size: the window of a WebKit driven headless is kept
// at least 447 px wide, and a frame lays out as a window would.
async function layout(tab) {
  const stop = stopAt('infos/members/1');
  // The frames' host: the page of the same origin with an issue name it
  // refuses, so no magazine runs there.
  await tab.goto(`${url}?issue=.frames`);
  for (const [width, height] of [[390, 844], [1280, 800], [844, 390]]) {
    const where = `${width} x ${height}`;
    await tab.evaluate(([frameUrl, w, h]) => {
      document.body.replaceChildren(Object.assign(document.createElement('iframe'), { src: frameUrl }));
      Object.assign(document.querySelector('iframe').style, { width: `${w}px`, height: `${h}px`, border: '0' });
    }, [`${url}?layout=${width}x${height}#/${stop.path}`, width, height]);
    // FN runs in the page on the frame's window; drivers pass functions
    // by their source, so it goes as its source.
    const inFrame = (fn) => tab.evaluate((source) => new Function('win', `return (${source})(win);`)(
      document.querySelector('iframe').contentWindow), String(fn));
    const placed = await until(tab, async () => await inFrame(
      (win) => win.document?.getElementById('reader-heading')?.textContent ?? null) === stop.place);
    if (!check(placed, `${where}: the page shows ${stop.place}`)) continue;
    const boxes = () => inFrame((win) => Object.fromEntries(['screen', 'stage', 'bar', 'reader'].map((id) => {
      const { x, y, width: w, height: h } = win.document.getElementById(id).getBoundingClientRect();
      return [id, { x, y, width: w, height: h }];
    })));
    for (const open of [false, true]) {
      if (open) await inFrame((win) => win.document.getElementById('reader-toggle').click());
      // The program fits the picture to the stage at its next frame.
      let box = null;
      const good = await until(tab, async () => {
        box = await boxes();
        const inside = box.screen.x >= box.stage.x - 0.5 && box.screen.y >= box.stage.y - 0.5 &&
          box.screen.x + box.screen.width <= box.stage.x + box.stage.width + 0.5 &&
          box.screen.y + box.screen.height <= box.stage.y + box.stage.height + 0.5;
        const clear = !overlaps(box.screen, box.bar) && (!open || !overlaps(box.screen, box.reader));
        return inside && clear && box.screen.width > 0 && Math.abs(box.screen.width / box.screen.height - 4 / 3) < 0.01;
      }, ACT_MS);
      check(good, `${where}, panel ${open ? 'open' : 'closed'}: the picture is 4:3 in the stage, nothing over it`,
            JSON.stringify(box));
    }
  }
}

// The screen of the issue that differs most plainly from the built-in
// one: the first whose snapshot does.
async function issueFolderCase(tab) {
  const name = path.basename(issueFolder);
  const issueMap = readMap(issueMapFile);
  const changed = issueMap.stops.find((stop) => stopAt(stop.path) &&
    !snapshot(issueSnapshotDir, stop).equals(snapshot(snapshotDir, stopAt(stop.path))));
  await tab.goto(`${url}?issue=${name}#/${changed.path}`);
  check(await shows(tab, snapshot(issueSnapshotDir, changed)), `?issue=${name}#/${changed.path} shows the runner's snapshot of the issue's screen`);
  check(await heading(tab) === changed.place, `?issue=${name}: the panel names ${changed.place}`);
  check(await tab.evaluate(() => location.search + location.hash) === `?issue=${name}#/${changed.path}`,
        `?issue=${name}: the address keeps the issue`);
}

// The archive opens from disk: its pictures load at their size, and a
// screen's NEXT leads to the next screen's page.
async function archive(tab) {
  const stop = stopAt('releases/tracks-1995/3');
  const page = `${stop.path.replaceAll('/', '-')}.html`;
  const pictures = () => tab.evaluate(() => [...document.images].map((image) =>
    image.complete && image.naturalWidth > 0 && image.width >= image.naturalWidth / 2));
  await tab.goto(pathToFileURL(path.join(archiveDir, 'index.html')).href);
  const onIndex = await pictures();
  check(onIndex.length > 0 && onIndex.every(Boolean), 'the archive\'s index shows its pictures');
  check(await tab.evaluate((wanted) => [...document.links].some((link) => link.getAttribute('href') === wanted), page),
        `the index links to ${page}`);
  await tab.goto(pathToFileURL(path.join(archiveDir, page)).href);
  const onPage = await pictures();
  check(onPage.length > 0 && onPage.every(Boolean), `${page} shows its picture`);
  const next = map.stops[stop.links.find((link) => link.label === 'NEXT').to];
  const nextPage = `${next.path.replaceAll('/', '-')}.html`;
  const linkSelector = `a[href="${nextPage}"]`;
  if (!check(await boxOf(tab, linkSelector) !== null, `${page} links to ${nextPage}`)) return;
  await clickOn(tab, linkSelector);
  // Asked while the page changes, a driver may fail for the page it had.
  const address = () => tab.evaluate(() => location.pathname).catch(() => '');
  check(await until(tab, async () => (await address()).endsWith(`/${nextPage}`)), `its link opens ${nextPage}`);
}

// Opened from disk: Firefox loads WebAssembly from file:// and runs the
// page as served; Chromium and WebKit do not, and the page says how to
// serve it (their failed fetch is on the console, as it should be).
async function fromDisk(tab, engine) {
  const stop = stopAt('main');
  await tab.goto(`${pathToFileURL(path.join(path.dirname(issueFolder), 'index.html')).href}#/${stop.path}`);
  if (engine === 'firefox') {
    check(await shows(tab, snapshot(snapshotDir, stop)), 'from disk, #/main shows the runner\'s snapshot of the main menu');
    return;
  }
  row.errorsExpected = true;
  const said = () => tab.evaluate(() => document.getElementById('notice-text').textContent);
  check(await until(tab, async () => (await said()).includes('web/serve.sh')), 'from disk, the page says how to serve it',
        await said());
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percent = (share) => `${(100 * share).toFixed(1)} %`;

// WebKit, compositing on: no work left running after a screen change. The
// screen is reached by its address, which is no gesture, so no music plays;
// each round a fresh load, whose first screen fills the panel's text.
async function idle(tab, engine) {
  if (engine !== 'webkit') {
    note('measured in WebKit only (bench/page_idle_bench.sh prints every engine\'s figure)');
    return;
  }
  await tab.goto('about:blank');
  await sleep(IDLE_AFTER_MS);
  const blank = [];
  for (let i = 0; i < IDLE_ROUNDS; i += 1) blank.push(await cpuShare(IDLE_WINDOW_SECONDS));
  const page = [];
  for (let i = 0; i < IDLE_ROUNDS; i += 1) {
    await tab.goto(`${url}?idle=${i}#/main`);
    await reaches(tab, main, WAIT_MS);
    await sleep(IDLE_AFTER_MS);
    page.push(await cpuShare(IDLE_WINDOW_SECONDS));
  }
  const above = median(page) - median(blank);
  check(above <= IDLE_ALLOWED, `idle from ${IDLE_AFTER_MS / 1000} s after a screen change: ${percent(above)} of a core above a blank page`,
        `median of ${page.map(percent).join(', ')} against ${blank.map(percent).join(', ')}; at most ${percent(IDLE_ALLOWED)}`);
}

const CASES = [
  ['quick clicks', quickClicks],
  ['quick taps', quickTaps],
  ['links and Back', linksAndBack],
  ['quick Backs', quickBack],
  ['text panel', textPanel],
  ['screenshot button and keys', screenshots],
  ['layout', layout],
  ['issue folder', issueFolderCase],
  ['archive pages', archive],
  ['page from disk', fromDisk],
  ['idle CPU', idle],
];

for (const engine of enginesWanted()) {
  console.log(`In ${engine}:`);
  const started = Date.now();
  const browser = await openEngine(engine);
  try {
    for (const [name, run] of CASES) {
      row = { engine, cell: 'ok' };
      const tab = await browser.newTab(VIEWPORT);
      try {
        await run(tab, engine);
        const errors = await tab.errors();
        if (!row.errorsExpected) check(errors.length === 0, `${name}: no errors on the page`, errors.join(' | '));
      } catch (error) {
        check(false, `${name} ran to its end`, error.message);
      } finally {
        await tab.close().catch(() => {});
      }
      if (!table.has(name)) table.set(name, new Map());
      table.get(name).set(engine, row.cell);
    }
  } finally {
    await browser.close();
  }
  console.log(`  ${engine} took ${((Date.now() - started) / 1000).toFixed(0)} s`);
}

const engines = enginesWanted();
console.log(`\n${'case'.padEnd(30)}${engines.map((engine) => engine.padEnd(10)).join('')}`);
for (const [name, cells] of table) console.log(`${name.padEnd(30)}${engines.map((engine) => (cells.get(engine) ?? '-').padEnd(10)).join('')}`);
console.log('(ok* : the nearest thing the engine can do headless, see its note above)');
console.log(`engines: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
