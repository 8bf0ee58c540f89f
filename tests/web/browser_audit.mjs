// What the web edition's reader test, its issue folder test and the
// archive's audit share: Debian's headless Chromium through playwright-core,
// a wait for a condition, axe-core's audit of a page at WCAG 2.1 levels A
// and AA, and pictures as RGB bytes.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

const require = createRequire(import.meta.url);
const AXE_SCRIPT = require.resolve('axe-core/axe.min.js');
const WCAG_21_AA = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

// A fresh browser with a throw-away profile; close() removes both.
// OPTIONS: more of the context's, such as deviceScaleFactor, and `args`,
// more of Chromium's switches.
export async function launchChromium(viewport, { args = [], ...options } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'newsmag-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    viewport,
    ...options,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--force-color-profile=srgb', ...args],
  });
  const page = context.pages()[0] || await context.newPage();
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, page, close };
}

// Waits until the condition holds in Node, checking every 30 ms for at most
// MS (20 s); true when it did in time. PAGE is a Playwright page or a tab
// of engines.mjs.
export async function until(page, condition, ms = 20000) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    if (await condition()) return true;
    await page.waitForTimeout(30);
  }
  return false;
}

// A magazine map as the page takes it from the program (newsmag-export --web-map).
export function readMap(file) {
  // eslint-disable-next-line no-new-func
  return new Function(`${fs.readFileSync(file, 'utf8')}; return newsmagMap;`)();
}

// A tally of checks: check(ok, what, detail) prints the failed ones (every
// one with VERBOSE set) and returns ok; finish(name) prints the counts and
// ends the process, 0 when nothing failed.
export function tally() {
  let passed = 0;
  let failed = 0;
  const check = (ok, what, detail = '') => {
    if (ok) passed += 1;
    else failed += 1;
    if (!ok || process.env.VERBOSE) console.log(`  ${ok ? 'ok  ' : 'FAIL'}  ${what}${detail ? `: ${detail}` : ''}`);
    return ok;
  };
  const finish = (name) => {
    console.log(`${name}: ${passed} passed, ${failed} failed`);
    process.exit(failed === 0 ? 0 : 1);
  };
  return { check, finish };
}

// axe-core's audit as checks: one for each rule broken, and one that none is.
export async function checkAxe(page, check, where) {
  const violations = await axeViolations(page);
  for (const rule of violations) check(false, `axe at ${where}: ${rule.id} (${rule.help})`, rule.targets.join('; '));
  check(violations.length === 0, `axe finds nothing at ${where}`);
}

// The rules the page breaks, each with the elements that break it.
export async function axeViolations(page) {
  await page.addScriptTag({ path: AXE_SCRIPT });
  return page.evaluate(async (tags) => {
    const result = await globalThis.axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return result.violations.map((rule) => ({
      id: rule.id,
      help: rule.help,
      targets: rule.nodes.map((node) => `${node.target.join(' ')}: ${node.failureSummary.replace(/\s+/g, ' ')}`),
    }));
  }, WCAG_21_AA);
}

// A PNG file's pixels as RGB bytes.
export function readRgb(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  const rgb = Buffer.alloc(png.width * png.height * 3);
  for (let i = 0; i < png.width * png.height; i += 1) png.data.copy(rgb, i * 3, i * 4, i * 4 + 3);
  return rgb;
}

// The picture as the program shows it (the canvas #picture, 320 x 200) as
// RGB bytes; the visible canvas #screen holds it enlarged.
export async function canvasRgb(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('picture');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let bytes = '';
    for (let i = 0; i < rgba.length; i += 4) bytes += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return btoa(bytes);
  });
  return Buffer.from(base64, 'base64');
}
