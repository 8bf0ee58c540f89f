// Opens every page of the reader's archive from disk in headless Chromium
// and checks that it loads nothing from outside, that its pictures load,
// that axe-core finds no violation of WCAG 2.1 A or AA, that a screen's
// text box is as wide as its picture, and that on a phone 390 pixels wide
// nothing, a screen's 40 columns of text included, scrolls sideways.
//
//   node audit.mjs SITE_DIR
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { axeViolations, launchChromium } from '../web/browser_audit.mjs';

const siteDir = process.argv[2];
if (!siteDir) {
  console.error('usage: node audit.mjs SITE_DIR');
  process.exit(2);
}
const site = path.resolve(siteDir);
const siteUrl = pathToFileURL(site).href;
const pages = fs.readdirSync(site).filter((file) => file.endsWith('.html')).sort();

const problems = [];
const browser = await launchChromium({ width: 1000, height: 800 });
try {
  const { page } = browser;
  const outside = [];
  page.on('request', (request) => {
    if (!request.url().startsWith(`${siteUrl}/`)) outside.push(request.url());
  });
  for (const file of pages) {
    outside.length = 0;
    await page.goto(`${siteUrl}/${file}`, { waitUntil: 'load' });
    const broken = await page.$$eval('img', (images) =>
      images.filter((image) => !image.complete || image.naturalWidth === 0).map((image) => image.src));
    for (const source of broken) problems.push(`${file}: picture ${source} did not load`);
    for (const url of outside) problems.push(`${file}: loads ${url} from outside the folder`);
    for (const rule of await axeViolations(page)) {
      for (const target of rule.targets) problems.push(`${file}: ${rule.id} (${rule.help}) at ${target}`);
    }
    const widths = await page.$$eval('.page', (boxes) => boxes.map((box) =>
      [box.querySelector('.frame').getBoundingClientRect().width, box.querySelector('.text').getBoundingClientRect().width]));
    for (const [picture, text] of widths) {
      if (Math.abs(picture - text) > 0.5) problems.push(`${file}: the picture is ${picture} px wide, its text box ${text} px`);
    }
  }
  await page.setViewportSize({ width: 390, height: 844 });
  for (const file of pages) {
    await page.goto(`${siteUrl}/${file}`, { waitUntil: 'load' });
    const wider = await page.evaluate(() =>
      [document.documentElement, ...document.querySelectorAll('.text, .text pre')]
        .filter((box) => box.scrollWidth > box.clientWidth)
        .map((box) => `${box.className || box.tagName}: ${box.scrollWidth} px in ${box.clientWidth}`));
    for (const box of wider) problems.push(`${file}: at 390 px wide, ${box} scrolls sideways`);
  }
} finally {
  await browser.close();
}

for (const problem of problems) console.log(`  FAIL  ${problem}`);
console.log(`archive audit: ${pages.length} pages, ${problems.length} problems`);
process.exit(problems.length === 0 ? 0 : 1);
