// Lighthouse, in Debian's headless Chromium, on pages of the web edition or
// of the reader's archive: Accessibility, Best Practices and SEO must score
// 100 and Performance at least 95. Performance depends on how busy the
// machine is: a page below it is measured twice more and the median of the
// three counts, as Lighthouse's own guidance on variability advises. Prints
// each page's scores and every audit that cost points.
//
//   node lighthouse.mjs URL...
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const CLI = path.join(path.dirname(require.resolve('lighthouse/package.json')), 'cli', 'index.js');
const WANTED = { performance: 95, accessibility: 100, 'best-practices': 100, seo: 100 };

const urls = process.argv.slice(2);
if (urls.length === 0) {
  console.error('usage: node lighthouse.mjs URL...');
  process.exit(2);
}

let failed = 0;

// One Lighthouse run on `url`: its report.
function measure(url) {
  const report = path.join(work, 'report.json');
  execFileSync(process.execPath, [
    CLI, url, '--quiet', '--output=json', `--output-path=${report}`,
    `--only-categories=${Object.keys(WANTED).join(',')}`,
    '--chrome-flags=--headless=new --no-sandbox --disable-gpu --no-first-run --disable-background-networking',
  ], { env: { ...process.env, CHROME_PATH: '/usr/bin/chromium', TMPDIR: work }, stdio: ['ignore', 'ignore', 'inherit'] });
  return JSON.parse(fs.readFileSync(report, 'utf8'));
}

const score = (result, category) => Math.round(result.categories[category].score * 100);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'newsmag-lighthouse-'));
try {
  for (const url of urls) {
    const result = measure(url);
    const performance = [score(result, 'performance')];
    if (performance[0] < WANTED.performance) {
      performance.push(score(measure(url), 'performance'), score(measure(url), 'performance'));
      performance.sort((a, b) => a - b);
    }
    const scores = Object.entries(WANTED).map(([id, least]) => {
      const got = id === 'performance' ? performance[Math.floor(performance.length / 2)] : score(result, id);
      if (got < least) failed += 1;
      const runs = id === 'performance' && performance.length > 1 ? ` (median of ${performance.join(', ')})` : '';
      return `${id} ${got}${runs}${got < least ? ` (FAIL: below ${least})` : ''}`;
    });
    console.log(`  ${url}: ${scores.join(', ')}`);
    for (const category of Object.keys(WANTED)) {
      for (const { id, weight } of result.categories[category].auditRefs) {
        const audit = result.audits[id];
        if (weight === 0 || audit.score === null || audit.score >= 1) continue;
        console.log(`      ${category}: ${id} ${audit.score}${audit.displayValue ? ` (${audit.displayValue})` : ''}`);
      }
    }
  }
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
process.exit(failed === 0 ? 0 : 1);
