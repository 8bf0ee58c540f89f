// An issue folder served beside the page (index.html?issue=NAME): the
// changed copy of the built-in issue shows exactly the headless runner's
// snapshots of the copy (its title picture, the screen with the changed
// text and palette entry, the screen it adds to a sequence, each opened by
// its link), the panel reads the changed text and its buttons lead on with
// the address keeping ?issue=; a faulty copy shows its FILE:LINE lines; an
// address that names no folder beside the page, or a folder that is not
// there, gives a plain message and the magazine does not run.
//
//   node issue_test.mjs URL ISSUE FAULTY SNAPSHOTS CHANGED_TEXT NEW_TEXT
//
// URL serves the site with the folders ISSUE (a path) and FAULTY (a name)
// beside index.html, each with its web-issue.json; SNAPSHOTS holds the
// runner's snapshot of every screen of ISSUE (--tour-script of the
// exporter, --issue for both); CHANGED_TEXT is on the changed screen,
// NEW_TEXT on the added one.
import fs from 'node:fs';
import path from 'node:path';
import { canvasRgb, launchChromium, readRgb, tally, until } from './browser_audit.mjs';

const [url, issueFolder, faulty, snapshotDir, changedText, newText] = process.argv.slice(2);
if (!url || !issueFolder || !faulty || !snapshotDir || !changedText || !newText) {
  console.error('usage: node issue_test.mjs URL ISSUE FAULTY SNAPSHOTS CHANGED_TEXT NEW_TEXT');
  process.exit(2);
}
const site = new URL(url);
const map = JSON.parse(fs.readFileSync(path.join(issueFolder, 'web-issue.json'), 'utf8')).map;
const issue = path.basename(issueFolder);
const { check, finish } = tally();

const notice = async (page) => (await page.locator('#notice').isVisible()) ? page.locator('#notice-text').textContent() : '';
const snapshot = (name) => readRgb(path.join(snapshotDir, `${name.replaceAll('/', '-')}.png`));
const shows = (page, name) => until(page, async () => (await canvasRgb(page)).equals(snapshot(name)));
const stopWith = (text) => map.stops.find((stop) => stop.rows.flat().some((piece) => piece.text.includes(text)));

async function title(page) {
  await page.goto(`${url}?issue=${issue}`);
  check(await shows(page, 'title'), `?issue=${issue} shows the copy's title picture`);
}

async function addedScreen(page) {
  const stop = stopWith(newText);
  if (!check(stop !== undefined, `the copy's map has a screen with "${newText}"`)) return;
  await page.goto(`${url}?issue=${issue}#/${stop.path}`);
  check(await shows(page, stop.path), `?issue=${issue}#/${stop.path}, the added screen, shows it`);
}

async function changedScreen(page) {
  const stop = stopWith(changedText);
  if (!check(stop !== undefined, `the copy's map has a screen with "${changedText}"`)) return;
  await page.goto(`${url}?issue=${issue}#/${stop.path}`);
  check(await shows(page, stop.path), `?issue=${issue}#/${stop.path} shows the runner's snapshot of the copy there`);
  check(await until(page, async () => (await page.locator('#reader-text').textContent()).includes(changedText)),
        'the panel reads the changed text');
  const next = stop.links.find((link) => link.label === 'NEXT');
  await page.locator('#reader-buttons button', { hasText: 'NEXT' }).focus();
  await page.keyboard.press('Enter');
  const wanted = `?issue=${issue}#/${map.stops[next.to].path}`;
  check(await shows(page, map.stops[next.to].path), 'NEXT in the panel shows the copy\'s next screen');
  check(await until(page, async () => await page.evaluate(() => location.search + location.hash) === wanted),
        'the address keeps the issue', await page.evaluate(() => location.search + location.hash));
}

// The page shows the message and runs nothing: no picture is drawn.
async function refused(page, query, expected, what) {
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(`${url}?${query}`);
  const shown = await until(page, async () => (await notice(page)).includes(expected));
  check(shown, `${what}: the notice says so`, shown ? '' : await notice(page));
  // A run takes the stage first: it places the canvas in it.
  await page.waitForTimeout(300);
  check(await page.evaluate(() => document.getElementById('screen').style.width === ''),
        `${what}: the magazine does not run`);
  const elsewhere = requests.filter((address) => new URL(address).origin !== site.origin);
  check(elsewhere.length === 0, `${what}: nothing is fetched from elsewhere`, elsewhere.join(' '));
  page.removeAllListeners('request');
}

const plain = 'takes the name of one folder beside this page';
const browser = await launchChromium({ width: 1000, height: 700 });
try {
  const { page } = browser;
  console.log('An issue folder beside the page');
  await title(page);
  await changedScreen(page);
  await addedScreen(page);
  await refused(page, `issue=${faulty}`, `${faulty}/pages/members.txt:9: row 27 is outside 1..20`, 'a faulty copy');
  await refused(page, 'issue=../x', plain, '?issue=../x');
  await refused(page, `issue=${encodeURIComponent('https://example.org/x')}`, plain, '?issue=https://example.org/x');
  await refused(page, 'issue=no-such-issue', 'no-such-issue/web-issue.json is not on the server', 'a missing folder');
} finally {
  await browser.close();
}
finish('issue folder test');
