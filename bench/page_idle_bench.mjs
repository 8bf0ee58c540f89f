// How much CPU the web edition's page takes while the magazine waits, in
// each engine (tests/web/engines.mjs: Chromium, Firefox, WebKit, or those
// NEWSMAG_ENGINES names): in the main menu with its music and without (F9),
// and after the program has ended; against a blank page in the same
// browser, in the same run. Every process the browser runs is counted
// (for WebKit its driver and X server too), from /proc, from 2 s after
// each step. Prints figures and never fails on them.
//
//   node page_idle_bench.mjs URL [SECONDS]
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

// The page test's packages and driver (tests/web: npm ci) serve here too.
const web = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'tests', 'web');
const { enginesWanted, isVisible, openEngine } = await import(pathToFileURL(path.join(web, 'engines.mjs')).href);
const { cpuShare } = await import(pathToFileURL(path.join(web, 'cpu_use.mjs')).href);

const [url, secondsArg] = process.argv.slice(2);
if (!url) {
  console.error('usage: node page_idle_bench.mjs URL [SECONDS]');
  process.exit(2);
}
const SECONDS = Number(secondsArg || 10);
const SETTLE_MS = 2000;  // after a step, before measuring
const WAIT_MS = 30000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const percent = (share) => `${(100 * share).toFixed(1).padStart(5)} %`;

async function until(condition) {
  const deadline = Date.now() + WAIT_MS;
  while (Date.now() < deadline) {
    if (await condition()) return;
    await sleep(50);
  }
  throw new Error('the page did not get there in time');
}

async function measure(engine) {
  const browser = await openEngine(engine);
  try {
    const tab = await browser.newTab({ width: 1024, height: 768 });
    await tab.goto('about:blank');
    await sleep(SETTLE_MS);
    const blank = await cpuShare(SECONDS);

    await tab.goto(url);
    await until(async () => !await isVisible(tab, '#notice'));
    // The title picture fades in; a key goes on to the main menu and starts
    // the music, which F9 turns off.
    await sleep(3000);
    await tab.press('Enter');
    await sleep(SETTLE_MS);
    const menu = await cpuShare(SECONDS);
    await tab.press('F9');
    await sleep(SETTLE_MS);
    const silent = await cpuShare(SECONDS);

    // Escape in the main menu ends the program.
    await tab.press('Escape');
    await until(() => isVisible(tab, '#read-again'));
    await sleep(SETTLE_MS);
    const ended = await cpuShare(SECONDS);

    console.log(`${engine}: idle CPU of all its processes (share of one core, ${SECONDS} s each, from 2 s after each step):`);
    console.log(`  blank page             ${percent(blank)}`);
    console.log(`  main menu, music on    ${percent(menu)}   (${percent(menu - blank)} above the blank page)`);
    console.log(`  main menu, music off   ${percent(silent)}   (${percent(silent - blank)} above the blank page)`);
    console.log(`  after the program end  ${percent(ended)}   (${percent(ended - blank)} above the blank page)`);
  } finally {
    await browser.close();
  }
}

let failed = false;
for (const engine of enginesWanted()) {
  await measure(engine).catch((error) => {
    console.log(`${engine}: no figures: ${error.message}`);
    failed = true;
  });
}
process.exit(failed ? 1 : 0);
