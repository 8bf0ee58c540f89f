// An issue folder served beside the page (index.html?issue=NAME): the
// changed copy of the built-in issue shows exactly the headless runner's
// snapshots of the copy (its title picture, the screen with the changed
// text and palette entry, the screen it adds to a sequence, each opened by
// its link), the panel reads the changed text and its buttons lead on with
// the address keeping ?issue=; a copy whose page file changed after its
// web-issue.json was written shows the screen added since with its own
// address and place; a faulty copy shows its FILE:LINE lines; an
// address that names no folder beside the page, or a folder that is not
// there, gives a plain message and the magazine does not run. Folders made
// here beside it from the copy: the largest files the programs take (the
// page's memory grows to them) show the copy; a malformed map or list of
// files, a file or a folder over its limit and a list longer than a folder
// may have are each refused in the notice, fetching no more than needed;
// a file listed many times is fetched once.
//
//   node issue_test.mjs URL ISSUE MAP FAULTY SNAPSHOTS CHANGED_TEXT NEW_TEXT STALE STALE_SNAPSHOTS
//
// URL serves the site with the folders ISSUE (a path), FAULTY and STALE
// (names) beside index.html, each with its web-issue.json; MAP is ISSUE's
// map (newsmag-export --web-map); SNAPSHOTS holds the runner's snapshot of
// every screen of ISSUE (--tour-script of the exporter, --issue for both),
// STALE_SNAPSHOTS of STALE, whose MEMBERS got a third screen after its
// web-issue.json was written; CHANGED_TEXT is on the changed screen,
// NEW_TEXT on the added one.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { canvasRgb, launchChromium, readMap, readRgb, tally, until } from './browser_audit.mjs';

const [url, issueFolder, mapFile, faulty, snapshotDir, changedText, newText, stale, staleSnapshotDir] =
  process.argv.slice(2);
if (!url || !issueFolder || !mapFile || !faulty || !snapshotDir || !changedText || !newText || !stale ||
    !staleSnapshotDir) {
  console.error('usage: node issue_test.mjs URL ISSUE MAP FAULTY SNAPSHOTS CHANGED_TEXT NEW_TEXT STALE STALE_SNAPSHOTS');
  process.exit(2);
}
const site = new URL(url);
const map = readMap(mapFile);
const issue = path.basename(issueFolder);
const { check, finish } = tally();

const notice = async (page) => (await page.locator('#notice').isVisible()) ? page.locator('#notice-text').textContent() : '';
const snapshot = (name, dir = snapshotDir) => readRgb(path.join(dir, `${name.replaceAll('/', '-')}.png`));
const shows = (page, name, dir) => until(page, async () => (await canvasRgb(page)).equals(snapshot(name, dir)));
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

// The screen added after the folder's web-issue.json was written, reached
// with NEXT and by its link: its own address and place, not its sequence's
// last one before.
async function staleManifest(page) {
  const where = async () => ({
    address: await page.evaluate(() => location.search + location.hash),
    place: await page.locator('#reader-heading').textContent(),
  });
  const third = { address: `?issue=${stale}#/infos/members/3`, place: 'MEMBERS, screen 3 of 3' };
  const agrees = async () => { const now = await where(); return now.address === third.address && now.place === third.place; };
  await page.goto(`${url}?issue=${stale}#/infos/members/2`);
  check(await shows(page, 'infos/members/2', staleSnapshotDir), 'a stale web-issue.json: the second MEMBERS screen shows');
  await page.locator('#reader-buttons button', { hasText: 'NEXT' }).focus();
  await page.keyboard.press('Enter');
  check(await shows(page, 'infos/members/3', staleSnapshotDir), 'a stale web-issue.json: NEXT shows the screen added since');
  check(await until(page, agrees), 'a stale web-issue.json: the added screen has its address and place',
        JSON.stringify(await where()));
  await page.goto(`${url}?issue=${stale}&link#/infos/members/3`);
  check(await shows(page, 'infos/members/3', staleSnapshotDir), 'a stale web-issue.json: the added screen\'s link shows it');
  check(await until(page, async () => (await where()).place === third.place),
        'a stale web-issue.json: the link\'s panel names the added screen', JSON.stringify(await where()));
  // A file it lists that is gone since: the command that lists them anew.
  besideCopy('gone-file', {}, (manifest) => { manifest.files.push('pages/gone.txt'); return manifest; });
  await refused(page, 'issue=gone-file', 'gone-file/pages/gone.txt is not on the server, and web-issue.json lists it ' +
                '(newsmag-export --issue gone-file --web-issue lists the folder\u2019s files anew).', 'a listed file gone');
  fs.rmSync(path.join(path.dirname(issueFolder), 'gone-file'), { recursive: true });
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
  // How many of the folder's files the page asked for.
  return requests.filter((address) => new URL(address).search === '' && new URL(address).pathname.split('/').length > 2).length;
}

// Beside the copy: a folder NAME of the copy's files with its web-issue.json
// changed by edit, and FILES (path: bytes) written over them.
const manifestFile = path.join(issueFolder, 'web-issue.json');
function besideCopy(name, files = {}, edit = (manifest) => manifest) {
  const folder = path.join(path.dirname(issueFolder), name);
  fs.rmSync(folder, { recursive: true, force: true });
  fs.cpSync(issueFolder, folder, { recursive: true });
  fs.writeFileSync(path.join(folder, 'web-issue.json'), JSON.stringify(edit(JSON.parse(fs.readFileSync(manifestFile)))));
  for (const [file, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, file), bytes);
}

// The copy's title picture grown to SIZE bytes by a private chunk that
// every reader skips.
function paddedPng(size) {
  const png = fs.readFileSync(path.join(issueFolder, 'assets/title_picture.png'));
  const afterHeader = 8 + 25;
  const type = Buffer.from('paDd');
  const data = Buffer.alloc(size - png.length - 12, 0x5a);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(zlib.crc32(Buffer.concat([type, data])));
  return Buffer.concat([png.subarray(0, afterHeader), length, type, data, crc, png.subarray(afterHeader)]);
}

// The copy's page file FILE made SIZE bytes long by comment lines.
function paddedPageFile(file, size) {
  const text = fs.readFileSync(path.join(issueFolder, file));
  const line = `#${' '.repeat(62)}\n`;
  const rest = size - text.length;
  const left = rest % line.length;
  const last = left === 0 ? '' : left === 1 ? '\n' : `#${' '.repeat(left - 2)}\n`;
  return Buffer.concat([text, Buffer.from(line.repeat(Math.floor(rest / line.length)) + last)]);
}

// What the page asks the program a folder may hold.
const limitOf = (page, question) => page.evaluate((asked) => Module[`_${asked}`]() >>> 0, question);
const mib = (bytes) => `${bytes / 1048576} MiB`;

// The largest files the programs read, and a folder of the budget's size,
// show the copy like the copy itself.
async function largestFiles(page, folderLimit) {
  const manifest = JSON.parse(fs.readFileSync(manifestFile));
  // Seven page files of 4 MiB and the title picture filling the rest.
  const grown = manifest.files.filter((file) => file.startsWith('pages/')).slice(0, 7);
  const kept = manifest.files.filter((file) => !grown.includes(file) && file !== 'assets/title_picture.png');
  const keptBytes = kept.reduce((sum, file) => sum + fs.statSync(path.join(issueFolder, file)).size, 0);
  const fullFolder = Object.fromEntries(grown.map((file) => [file, paddedPageFile(file, 4 << 20)]));
  fullFolder['assets/title_picture.png'] = paddedPng(folderLimit - grown.length * (4 << 20) - keptBytes);
  const cases = [
    ['largest-title', { 'assets/title_picture.png': paddedPng(16 << 20) }, 'a title picture of 16 MiB'],
    ['largest-page', { 'pages/members.txt': paddedPageFile('pages/members.txt', 4 << 20) }, 'a page file of 4 MiB'],
    ['largest-folder', fullFolder, `a folder of ${mib(folderLimit)}`],
  ];
  for (const [name, files, what] of cases) {
    besideCopy(name, files);
    await page.goto(`${url}?issue=${name}`);
    check(await shows(page, 'title'), `${what}: the page shows the folder`, await notice(page));
    fs.rmSync(path.join(path.dirname(issueFolder), name), { recursive: true });
  }
}

// Each edit of the copy's web-issue.json is refused as not the exporter's.
async function malformedManifests(page) {
  const cases = [
    ['files not a list', (manifest) => { manifest.files = 'pages/bbs.txt'; return manifest; }],
    ['a dot file', (manifest) => { manifest.files.push('pages/.members.txt'); return manifest; }],
    ['a name past ASCII', (manifest) => { manifest.files.push('pages/\u00e9t\u00e9.txt'); return manifest; }],
    ['a file outside', (manifest) => { manifest.files.push('../next-issue/pages/bbs.txt'); return manifest; }],
  ];
  for (const [what, edit] of cases) {
    besideCopy('bad-map', {}, edit);
    await refused(page, 'issue=bad-map', 'bad-map/web-issue.json is not what newsmag-export writes', `a manifest with ${what}`);
  }
}

// Limits counted while the files arrive: the load stops at the file that
// passes one (the few fetches under way at that moment stop too), so most
// of a long list is never fetched; a file listed again is fetched once.
async function fetchLimits(page, folderLimit) {
  const mostFiles = await limitOf(page, 'newsmag_served_file_count_limit');
  const manifestLimit = await limitOf(page, 'newsmag_served_manifest_limit');
  const pageFile = Buffer.alloc(4 << 20, 0x23);
  const filling = Array.from({ length: folderLimit / pageFile.length + 12 }, (_, i) => `pages/filler${i}.txt`);
  const many = Array.from({ length: mostFiles + 1 }, (_, i) => `pages/p${i}.txt`);
  // Where a case bounds them, at most this many fetches of the folder's
  // files: the manifest, the files within the limit and those under way
  // when one passes it. (Small files fetched beside one refused for its
  // own size may all arrive first: no bound there.)
  const underWay = 6;
  const cases = [
    ['over-file', { 'pages/zz.txt': Buffer.alloc((4 << 20) + 1, 0x23) }, (m) => { m.files.unshift('pages/zz.txt'); return m; },
     'over-file/pages/zz.txt is larger than 4 MiB, the limit.', 'a page file over 4 MiB'],
    ['over-folder', Object.fromEntries(filling.map((file) => [file, pageFile])), (m) => { m.files = filling; return m; },
     `.txt takes the folder\u2019s files past ${mib(folderLimit)}, the limit.`, 'files over the folder\'s budget',
     1 + folderLimit / pageFile.length + underWay],
    ['too-many', {}, (m) => { m.files = many; return m; },
     `too-many/web-issue.json lists ${many.length} files, more than the ${mostFiles} an issue folder may have`,
     'more files than a folder may have', 1],
    ['over-manifest', { 'web-issue.json': Buffer.alloc(manifestLimit + 1, 0x20) }, (m) => m,
     `over-manifest/web-issue.json is larger than ${mib(manifestLimit)}, the limit`, 'a manifest over its limit', 1],
  ];
  for (const [name, files, edit, expected, what, most] of cases) {
    besideCopy(name, files, edit);
    const fetched = await refused(page, `issue=${name}`, expected, what);
    if (most !== undefined) check(fetched <= most, `${what}: at most ${most} fetches from the folder`, `${fetched}`);
    fs.rmSync(path.join(path.dirname(issueFolder), name), { recursive: true });
  }
  besideCopy('repeated', {}, (m) => { m.files = Array(mostFiles).fill(m.files).flat(); return m; });
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(`${url}?issue=repeated`);
  check(await shows(page, 'title'), 'a manifest listing every file again and again shows the folder', await notice(page));
  check(new Set(requests).size === requests.length, 'each file is fetched once');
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
  await staleManifest(page);
  await refused(page, `issue=${faulty}`, `${faulty}/pages/members.txt:9: row 27 is outside 1..20`, 'a faulty copy');
  await refused(page, 'issue=../x', plain, '?issue=../x');
  await refused(page, `issue=${encodeURIComponent('https://example.org/x')}`, plain, '?issue=https://example.org/x');
  await refused(page, 'issue=no-such-issue', 'no-such-issue/web-issue.json is not on the server', 'a missing folder');
  await refused(page, `issue=${issue}%00`, plain, '?issue= with a NUL');
  await refused(page, 'issue=.hidden', plain, '?issue=.hidden');
  await title(page);
  const folderLimit = await limitOf(page, 'newsmag_served_folder_limit');
  await largestFiles(page, folderLimit);
  await malformedManifests(page);
  await fetchLimits(page, folderLimit);
} finally {
  await browser.close();
}
finish('issue folder test');
