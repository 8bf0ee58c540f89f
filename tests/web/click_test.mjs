// Quick clicks and taps, counted: every one has to act. A click whose press
// and release reach the page together (Playwright's mouse.click, as a
// touchpad tap or many mice send them) on RELEASES in the main menu must
// open the RELEASES menu; Escape goes back and the next click follows. On a
// phone (390 x 844, touch) the same with taps on the picture, and with taps
// on the text panel's buttons. Prints how many of how many acted.
//
//   node click_test.mjs URL MAP [CLICKS] [TAPS]
//
// MAP is the page's magazine map (newsmag-export --web-map writes it).
// CLICKS (10 unless given) and TAPS (5) are how many of each are made.
import { chromium } from 'playwright-core';
import { readMap } from './browser_audit.mjs';

const WAIT_MS = 20000;   // for the page to load and reach a screen
const ACT_MS = 5000;     // a click that has not opened the menu by then did nothing, even on a busy machine
const READY_MS = 300;    // a reader's pause on a screen before the next click
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

const [url, mapFile, clicksArg, tapsArg] = process.argv.slice(2);
if (!url || !mapFile) {
  console.error('usage: node click_test.mjs URL MAP [CLICKS] [TAPS]');
  process.exit(2);
}
const CLICKS = Number(clicksArg || 10);
const TAPS = Number(tapsArg || 5);
const map = readMap(mapFile);
const main = map.stops.find((stop) => stop.path === 'main');
const releasesLink = main.links.find((link) => link.label === 'RELEASES');
const releases = map.stops[releasesLink.to];
const back = releases.links.find((link) => link.to === map.stops.indexOf(main));

let failed = 0;
function check(ok, what, detail = '') {
  console.log(`  ${ok ? 'ok  ' : 'FAIL'}  ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed += 1;
}

// The reader panel names the screen the canvas shows.
async function reaches(page, stop, ms) {
  return page.waitForFunction((place) => document.getElementById('reader-heading').textContent === place,
                              stop.place, { timeout: ms }).then(() => true, () => false);
}

// The middle of the screen pixel of a mouse position, in the window.
async function windowPoint(page, at) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + ((Math.floor(at[0] / 2) + 0.5) * box.width) / 320, y: box.y + ((at[1] + 0.5) * box.height) / 200 };
}

// Acts COUNT times on the main menu's RELEASES and goes back each time;
// returns how many opened the RELEASES menu.
async function count(page, times, act, goBack) {
  if (!await reaches(page, main, WAIT_MS)) throw new Error('the main menu never showed');
  let opened = 0;
  for (let i = 0; i < times; i += 1) {
    await page.waitForTimeout(READY_MS);
    await act();
    if (!await reaches(page, releases, ACT_MS)) {
      if (await page.locator('#reader-heading').textContent() !== main.place) throw new Error('a lost click left the main menu');
      continue;
    }
    opened += 1;
    await page.waitForTimeout(READY_MS);
    await goBack();
    if (!await reaches(page, main, WAIT_MS)) throw new Error('the RELEASES menu did not go back to the main menu');
  }
  return opened;
}

function report(opened, times, what) {
  check(opened === times, `${what}: ${opened} of ${times} opened the RELEASES menu`);
}

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--force-color-profile=srgb'],
});
try {
  console.log('Quick clicks and taps on RELEASES in the main menu');
  {
    const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
    const page = await context.newPage();
    await page.goto(`${url}#/main`);
    const click = async () => {
      const point = await windowPoint(page, releasesLink.at);
      await page.mouse.click(point.x, point.y);
    };
    report(await count(page, CLICKS, click, () => page.keyboard.press('Escape')), CLICKS,
           'mouse.click (press and release together), 1000 x 700');
    await context.close();
  }
  {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    await page.goto(`${url}#/main`);
    const tap = async () => {
      const point = await windowPoint(page, releasesLink.at);
      await page.touchscreen.tap(point.x, point.y);
    };
    report(await count(page, TAPS, tap, () => page.keyboard.press('Escape')), TAPS, 'taps on the picture, phone 390 x 844');

    await page.locator('#reader-toggle').tap();
    const panelButton = (link) => page.locator('#reader-buttons button').filter({ hasText: new RegExp(`^${link.label} \\(`) });
    report(await count(page, TAPS, () => panelButton(releasesLink).tap(), () => panelButton(back).tap()), TAPS,
           'taps on the text panel\'s RELEASES, phone 390 x 844');
    await context.close();
  }
} finally {
  await browser.close();
}
console.log(failed === 0 ? 'clicks and taps: every one acted' : `clicks and taps: ${failed} checks failed`);
process.exit(failed === 0 ? 0 : 1);
