// How much CPU the web edition's page takes while the magazine waits: in
// the main menu with its music and without (F9), and after the program has
// ended; against an about:blank tab in the same browser, in the same run.
// All of Chromium's processes are counted (browser, renderer, GPU,
// utility), from /proc. Prints figures and never fails on them.
//
//   node page_idle_bench.mjs URL [SECONDS]
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

// The page test's packages (tests/web: npm ci) serve here too.
const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', 'tests', 'web', 'package.json'));
const { chromium } = require('playwright-core');

const [url, secondsArg] = process.argv.slice(2);
if (!url) {
  console.error('usage: node page_idle_bench.mjs URL [SECONDS]');
  process.exit(2);
}
const SECONDS = Number(secondsArg || 10);
const SETTLE_MS = 2000;  // after a step, before measuring
const TICKS_PER_SECOND = 100;  // USER_HZ on Linux

// CPU ticks (user + system) of all descendants of `root`, by pid.
function processTicks(root) {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;  // gone meanwhile
    }
    // The command name may hold spaces: the fields follow its ')'.
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(entry), Number(fields[1]));
    ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  const result = new Map();
  for (const [pid, tick] of ticks) {
    for (let p = parents.get(pid) ?? 0; p > 1; p = parents.get(p) ?? 0) {
      if (p === root) {
        result.set(pid, tick);
        break;
      }
    }
  }
  return result;
}

// Share of one core that Chromium used over SECONDS.
async function cpuShare(root) {
  const before = processTicks(root);
  const start = process.hrtime.bigint();
  await new Promise((resolve) => setTimeout(resolve, SECONDS * 1000));
  const after = processTicks(root);
  const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  let used = 0;
  for (const [pid, tick] of after) used += tick - (before.get(pid) ?? 0);
  return used / TICKS_PER_SECOND / elapsed;
}

const settle = () => new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
const percent = (share) => `${(100 * share).toFixed(1).padStart(5)} %`;

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  // Chromium's processes are all descendants of this one.
  const root = process.pid;
  const page = await browser.newPage({ viewport: { width: 1024, height: 768 } });
  await page.goto('about:blank');
  await settle();
  const blank = await cpuShare(root);

  await page.goto(url);
  await page.locator('#notice').waitFor({ state: 'hidden', timeout: 30000 });
  // The title picture fades in; a key goes on to the main menu and starts
  // the music, which F9 turns off.
  await page.waitForTimeout(3000);
  await page.keyboard.press('Enter');
  await settle();
  const menu = await cpuShare(root);
  await page.keyboard.press('F9');
  await settle();
  const silent = await cpuShare(root);

  // Escape in the main menu ends the program.
  await page.keyboard.press('Escape');
  await page.locator('#read-again').waitFor({ state: 'visible', timeout: 30000 });
  await settle();
  const ended = await cpuShare(root);

  console.log(`Idle CPU of all Chromium processes (share of one core, ${SECONDS} s each):`);
  console.log(`  about:blank            ${percent(blank)}`);
  console.log(`  main menu, music on    ${percent(menu)}   (${percent(menu - blank)} above about:blank)`);
  console.log(`  main menu, music off   ${percent(silent)}   (${percent(silent - blank)} above about:blank)`);
  console.log(`  after the program end  ${percent(ended)}   (${percent(ended - blank)} above about:blank)`);
} finally {
  await browser.close();
}
