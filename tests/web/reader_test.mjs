// The web edition for a reader without a mouse or without sight, and for
// links: every screen's address brings the magazine there at once (the
// canvas then equals the headless runner's snapshot of that screen), Back
// goes to the screen before, links in quick succession leave the address
// on the screen shown (quick Backs: engines_test.mjs, in every engine), a walk with Tab and Enter alone through the
// text panel reaches every screen and ends the program with exit code 0,
// and axe-core finds no WCAG 2.1 AA violation on the page.
//
//   node reader_test.mjs URL MAP SNAPSHOTS OUTPUT
//
// MAP is the page's magazine map (newsmag-export --web-map writes it);
// SNAPSHOTS holds the runner's snapshot of every screen, named after its
// file name in the map (newsmag-export --tour-script run by newsmag-replay).
import fs from 'node:fs';
import path from 'node:path';
import { canvasRgb, checkAxe, launchChromium, readMap, readRgb, tally, until } from './browser_audit.mjs';

const [url, mapFile, snapshotDir, outputDir] = process.argv.slice(2);
if (!url || !mapFile || !snapshotDir || !outputDir) {
  console.error('usage: node reader_test.mjs URL MAP SNAPSHOTS OUTPUT');
  process.exit(2);
}
const map = readMap(mapFile);
const fileName = (stop) => stop.path.replaceAll('/', '-');

const { check, finish } = tally();

const panelPlace = (page) => page.locator('#reader-heading').textContent();

async function showsStop(page, stop) {
  const expected = readRgb(path.join(snapshotDir, `${fileName(stop)}.png`));
  const landed = await until(page, async () => (await canvasRgb(page)).equals(expected));
  if (!landed) fs.writeFileSync(path.join(outputDir, `${fileName(stop)}.canvas.rgb`), await canvasRgb(page));
  return landed;
}

// Opening the address of each screen, each time a fresh page load.
async function deepLinks(page) {
  for (const [index, stop] of map.stops.entries()) {
    const started = Date.now();
    await page.goto(`${url}?visit=${index}#/${stop.path}`);
    const landed = await showsStop(page, stop);
    check(landed, `#/${stop.path} shows that screen`, landed ? '' : 'the canvas differs');
    check(await panelPlace(page) === stop.place, `#/${stop.path}: the panel names ${stop.place}`);
    check(await page.evaluate(() => location.hash) === `#/${stop.path}`, `#/${stop.path}: the address stays`);
    if (index === 0) console.log(`  the first link landed in ${Date.now() - started} ms (page load included)`);
  }
}

// Back after NEXT, from a link into the middle of a sequence.
async function back(page) {
  const third = map.stops.findIndex((stop) => stop.path === 'releases/tracks-1995/3');
  const fourth = map.stops[third].links.find((link) => link.label === 'NEXT').to;
  await page.goto(`${url}?back#/${map.stops[third].path}`);
  await showsStop(page, map.stops[third]);
  await page.locator('#reader-buttons button', { hasText: 'NEXT' }).focus();
  await page.keyboard.press('Enter');
  check(await showsStop(page, map.stops[fourth]), 'NEXT in the panel shows the next screen');
  check(await until(page, async () => (await page.evaluate(() => location.hash)) === `#/${map.stops[fourth].path}`),
        'the address follows the reader');
  await page.goBack();
  check(await showsStop(page, map.stops[third]), 'Back shows the screen before');
}

const stopAtPath = (wanted) => map.stops.find((stop) => stop.path.endsWith(wanted));
// Once the screen wanted shows, nothing late may move the address away
// from it: the canvas, the panel and the address agree, a moment later too.
async function settlesOn(page, stop, what) {
  check(await showsStop(page, stop), `${what}: shows ${stop.place}`);
  await page.waitForTimeout(400);
  const now = { hash: await page.evaluate(() => location.hash), place: await panelPlace(page) };
  check(now.hash === `#/${stop.path}` && now.place === stop.place,
        `${what}: the address and the panel are ${stop.place}'s`, `address ${now.hash}, panel ${now.place}`);
  check((await canvasRgb(page)).equals(readRgb(path.join(snapshotDir, `${fileName(stop)}.png`))),
        `${what}: still shows ${stop.place}`);
}

// Quick navigation: the run left for a link must not set the address with
// its pictures, however soon the next link comes. In a tab of its own, so
// its history is short of the browser's cap.
async function quickNavigation(context) {
  const page = await context.newPage();
  const screens = [1, 2, 3, 4, 5].map((n) => stopAtPath(`bbs/${n}`));
  // Two links in a row, 0 to 10 ms apart.
  for (const [attempt, delay] of [0, 0, 2, 2, 5, 5, 10, 10].entries()) {
    await page.goto(`${url}?quick=${attempt}#/${screens[0].path}`);
    await showsStop(page, screens[0]);
    await page.evaluate(([first, second, ms]) => {
      location.hash = first;
      setTimeout(() => { location.hash = second; }, ms);
    }, [`#/${screens[1].path}`, `#/${screens[3].path}`, delay]);
    await settlesOn(page, screens[3], `two links ${delay} ms apart`);
  }
  await page.close();
}

// The order in which a reader visits every screen: the link to the next
// one, else the way back up (the last link), as the export's tour does.
function tourSteps() {
  const steps = [{ label: map.title.links[0].label, to: 0 }];
  let at = 0;
  for (let next = 1; next <= map.stops.length; next += 1) {
    const end = next === map.stops.length;
    for (;;) {
      const links = map.stops[at].links;
      const link = (!end && links.find((candidate) => candidate.to === next)) || links[links.length - 1];
      steps.push({ label: link.label, to: link.to });
      at = link.to;
      if (at < 0 || (!end && at === next)) break;
    }
  }
  return steps;
}

// Tab until the focused panel button is the one wanted, then Enter.
async function press(page, label) {
  for (let tabs = 0; tabs < 30; tabs += 1) {
    const focused = await page.evaluate(() => {
      const element = document.activeElement;
      return element && element.closest('#reader-buttons') ? element.firstChild.textContent : null;
    });
    if (focused === label) {
      await page.keyboard.press('Enter');
      return true;
    }
    await page.keyboard.press('Tab');
  }
  return false;
}

async function keyboardWalk(page) {
  await page.goto(`${url}?walk`);
  check(await until(page, async () => await panelPlace(page) === map.title.place), 'the panel names the title');
  const visited = new Set();
  for (const step of tourSteps()) {
    if (!check(await press(page, step.label), `Tab reaches ${step.label}`)) return;
    if (step.to < 0) break;
    const stop = map.stops[step.to];
    if (!check(await until(page, async () => await panelPlace(page) === stop.place), `${step.label} leads to ${stop.place}`)) return;
    visited.add(step.to);
  }
  check(visited.size === map.stops.length, 'the walk reached every menu and screen', `${visited.size} of ${map.stops.length}`);
  const ended = await until(page, () => page.locator('#notice-text').isVisible());
  const notice = ended ? await page.locator('#notice-text').textContent() : '';
  check(notice.includes('(exit code 0)'), 'the walk ends the magazine with exit code 0', notice);
}

async function audit(page) {
  for (const [where, path] of [['the main menu', 'main'], ['a screen', 'infos/members/1']]) {
    const stop = map.stops.find((candidate) => candidate.path === path);
    await page.goto(`${url}?audit#/${stop.path}`);
    await showsStop(page, stop);
    await checkAxe(page, check, `${where}, panel closed`);
    await page.locator('#reader-toggle').click();
    await checkAxe(page, check, `${where}, panel open`);
  }
}

fs.mkdirSync(outputDir, { recursive: true });
const browser = await launchChromium({ width: 1000, height: 700 });
try {
  const { page } = browser;
  console.log('The reader: links to every screen, Back, the keyboard, the audit');
  await deepLinks(page);
  await back(page);
  await quickNavigation(browser.context);
  await keyboardWalk(page);
  await audit(page);
} finally {
  await browser.close();
}
finish('reader test');
