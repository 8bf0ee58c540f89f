// Opens every page of the reader's archive from disk in headless Chromium
// and checks that it loads nothing from outside, that its pictures load,
// and that axe-core finds no violation of WCAG 2.1 A or AA.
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
  }
} finally {
  await browser.close();
}

for (const problem of problems) console.log(`  FAIL  ${problem}`);
console.log(`archive audit: ${pages.length} pages, ${problems.length} problems`);
process.exit(problems.length === 0 ? 0 : 1);
