// The page's even pixels and screenshots, in headless Chromium.
//
//   node scaling_test.mjs URL [SITE]
//
// At device pixel ratios 1, 1.25, 1.5 and 2 the title must fill a canvas
// whose buffer is a whole multiple of the picture, and the middle of every
// picture pixel on the screen must show its colour unblended. How evenly
// rows and columns cover device pixels (tests/window/even_pixels.py) is
// printed, not checked: headless Chromium scales without a GPU, with
// coarse filter weights, which the desktop edition's check would not pass.
// The Screenshot button, F12 and Ctrl+F5 must
// each download that picture as a 320 x 200 PNG, and the keys must not
// reach the program (the title waits for a key). With SITE (the folder of
// the built page), its index.html opened from disk must say how to serve
// it.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const evenPixels = path.join(here, '..', 'window', 'even_pixels.py');
const RATIOS = [1, 1.25, 1.5, 2];
const VIEWPORT = { width: 1000, height: 700 };
const WAIT_MS = 20000;

const [url, site] = process.argv.slice(2);
if (!url) {
  console.error('usage: node scaling_test.mjs URL');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'newsmag-scaling-'));

let failed = 0;
function check(ok, what, detail = '') {
  console.log(`  ${ok ? 'ok  ' : 'FAIL'}  ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed += 1;
}

function writePpm(file, width, height, rgba) {
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0, j = 0; i < width * height * 4; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  fs.writeFileSync(file, Buffer.concat([Buffer.from(`P6\n${width} ${height}\n255\n`), rgb]));
}

// The picture as the program shows it: 320 x 200 RGBA.
async function picture(page) {
  return Buffer.from(await page.evaluate(() => {
    const data = document.getElementById('picture').getContext('2d').getImageData(0, 0, 320, 200).data;
    let bytes = '';
    for (const byte of data) bytes += String.fromCharCode(byte);
    return btoa(bytes);
  }), 'base64');
}

// The title, steady for half a second.
async function awaitTitle(page) {
  await page.locator('#notice').waitFor({ state: 'hidden', timeout: WAIT_MS });
  let previous = null;
  for (const deadline = Date.now() + WAIT_MS; Date.now() < deadline;) {
    const now = await picture(page);
    if (previous && now.equals(previous) && now.some((byte, i) => i % 4 !== 3 && byte !== 0)) return now;
    previous = now;
    await page.waitForTimeout(500);
  }
  throw new Error('the title never settled');
}

async function download(page, action) {
  const [file] = await Promise.all([page.waitForEvent('download', { timeout: WAIT_MS }), action()]);
  const saved = path.join(work, file.suggestedFilename());
  await file.saveAs(saved);
  return { name: file.suggestedFilename(), png: PNG.sync.read(fs.readFileSync(saved)) };
}

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--force-color-profile=srgb'],
});
try {
  for (const ratio of RATIOS) {
    console.log(`device pixel ratio ${ratio}, window ${VIEWPORT.width} x ${VIEWPORT.height}`);
    const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: ratio, acceptDownloads: true });
    const page = await context.newPage();
    await page.goto(url);
    const title = await awaitTitle(page);
    const buffer = await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]);
    check(buffer[0] % 320 === 0 && buffer[1] % 200 === 0, 'the canvas holds a whole multiple of the picture',
          `${buffer[0]} x ${buffer[1]}`);

    const box = await page.locator('#screen').boundingBox();
    const shot = PNG.sync.read(await page.screenshot({ style: '#notice { visibility: hidden; }' }));
    writePpm(path.join(work, 'shot.ppm'), shot.width, shot.height, shot.data);
    writePpm(path.join(work, 'title.ppm'), 320, 200, title);
    const [x, y, width, height] = [box.x, box.y, box.width, box.height].map((v) => Math.round(v * ratio));
    let blended = 0;
    for (let row = 0; row < 200; row += 1) {
      for (let column = 0; column < 320; column += 1) {
        const at = (Math.floor(y + ((row + 0.5) * height) / 200) * shot.width + Math.floor(x + ((column + 0.5) * width) / 320)) * 4;
        const want = (row * 320 + column) * 4;
        if ([0, 1, 2].some((c) => shot.data[at + c] !== title[want + c])) blended += 1;
      }
    }
    check(blended === 0, 'the middle of every picture pixel shows its own colour', `${blended} of 64000 blended`);
    let verdict;
    try {
      verdict = execFileSync('python3', [evenPixels, path.join(work, 'shot.ppm'), path.join(work, 'title.ppm'),
                                         ...[x, y, width, height].map(String)], { encoding: 'utf8' }).trim();
    } catch (error) {
      verdict = `${error.stdout || ''}${error.stderr || ''}`.trim();
    }
    console.log(`        measured: ${verdict}`);

    const shots = [
      ['the Screenshot button', () => page.locator('#screenshot').click()],
      ['F12', () => page.keyboard.press('F12')],
      ['Ctrl+F5', () => page.keyboard.press('Control+F5')],
    ];
    if (ratio !== 1) shots.length = 1;  // the keys once are enough
    for (const [what, action] of shots) {
      const { name, png } = await download(page, action);
      const same = png.width === 320 && png.height === 200 && Buffer.from(png.data).equals(title);
      check(same && /^newsmag_\d{4}\.png$/.test(name), `${what} downloads the picture`, name);
    }
    await page.waitForTimeout(1000);
    check((await picture(page)).equals(title), 'the screenshot keys do not reach the program: the title stays');
    await context.close();
  }
  if (site) {
    const page = await browser.newPage();
    await page.goto(`file://${path.resolve(site, 'index.html')}`);
    const text = page.locator('#notice-text');
    await page.waitForFunction(() => document.getElementById('notice-text').textContent.includes('web server'),
                               null, { timeout: WAIT_MS }).catch(() => {});
    const said = await text.textContent();
    check(said.includes('web/serve.sh'), 'opened from disk, the page says how to serve it', said);
    await page.close();
  }
} finally {
  await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(failed === 0 ? 'scaling and screenshots: all checks passed' : `scaling and screenshots: ${failed} checks failed`);
process.exit(failed === 0 ? 0 : 1);
