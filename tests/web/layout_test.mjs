// The page's layout in every window a reader may have: from 320 x 480 to
// 3840 x 2160, upright and wide, at device pixel ratios 1 to 3, with the
// text panel closed and open, at the main menu (the screen with the most
// buttons). Nothing of the page may lie over the picture: the bar, its
// buttons and the open panel share no pixel with the canvas, and at a grid
// of points over the picture the canvas is what the browser finds. The
// picture is 4:3 and as large as the room left to it allows. Every button
// is at least 44 x 44 CSS pixels and inside the window; in a phone's
// windows (390 x 844 and 844 x 390) the open panel shows all its buttons
// and its Close button without scrolling, and axe-core finds nothing.
//
//   node layout_test.mjs URL MAP
import { checkAxe, launchChromium, readMap, tally } from './browser_audit.mjs';

const WAIT_MS = 20000;
const RATIOS = [1, 1.25, 1.5, 2, 3];
// Upright windows; each is also tried turned on its side.
const UPRIGHT = [
  [320, 480], [360, 640], [390, 844], [412, 915], [600, 800], [768, 1024], [800, 1280], [820, 1180],
  [1000, 1000], [1080, 1920], [1440, 2560], [2160, 3840],
];
// Where the layout changes (6:5 and 3:2) and what the issue measured.
const MORE = [[1200, 1000], [1199, 1000], [1500, 1000], [1499, 1000], [1024, 768], [1180, 820], [1280, 800], [1000, 700]];
const VIEWPORTS = [...UPRIGHT, ...UPRIGHT.map(([w, h]) => [h, w]), ...MORE];
const PHONES = ['390x844', '844x390'];
const TARGET = 44;

const [url, mapFile] = process.argv.slice(2);
if (!url || !mapFile) {
  console.error('usage: node layout_test.mjs URL MAP');
  process.exit(2);
}
const map = readMap(mapFile);
const main = map.stops.find((stop) => stop.path === 'main');

const { check, finish } = tally();

// The page's boxes once the program has fitted the picture to the window.
function measure() {
  return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
    const rect = (element) => {
      const r = element.getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height, name: element.id || element.firstChild.textContent.trim(),
               inPanel: element !== panel && panel.contains(element) };
    };
    const panel = document.getElementById('reader');
    const canvas = document.getElementById('screen');
    const picture = rect(canvas);
    // What the browser finds at points spread over the picture, inside its edges.
    let covered = 0;
    for (let row = 0; row < 20; row += 1) {
      for (let column = 0; column < 32; column += 1) {
        const x = picture.x + 0.5 + ((column + 0.5) * (picture.w - 1)) / 32;
        const y = picture.y + 0.5 + ((row + 0.5) * (picture.h - 1)) / 20;
        if (document.elementFromPoint(x, y) !== canvas) covered += 1;
      }
    }
    const open = panel.classList.contains('open');
    const controls = [document.getElementById('bar'), ...document.querySelectorAll('#bar > *')];
    if (open) controls.push(panel);
    const buttons = [...document.querySelectorAll(open ? 'button:not([hidden])' : '#bar button:not([hidden])')]
      .filter((button) => button.id !== 'read-again');
    resolve({
      picture,
      stage: rect(document.getElementById('stage')),
      covered,
      controls: controls.map(rect),
      buttons: buttons.map(rect),
      panel: open ? { ...rect(panel), scrolls: panel.scrollHeight > panel.clientHeight + 1 } : null,
    });
  })));
}

const overlap = (a, b) => Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x) > 0.01 &&
                          Math.min(a.y + a.h, b.y + b.h) - Math.max(a.y, b.y) > 0.01;
const inside = (a, b) => a.x >= b.x - 0.01 && a.y >= b.y - 0.01 && a.x + a.w <= b.x + b.w + 0.01 && a.y + a.h <= b.y + b.h + 0.01;
const size = (r) => `${r.w.toFixed(1)} x ${r.h.toFixed(1)} at ${r.x.toFixed(1)},${r.y.toFixed(1)}`;

function checkLayout(m, where, width, height) {
  const { picture, stage } = m;
  const fits = inside(picture, stage) && Math.abs(picture.w / picture.h - 4 / 3) < 0.01 &&
    (stage.w - picture.w <= 1 || stage.h - picture.h <= 1);
  check(fits, `${where}: the picture is 4:3 and fills its room`, `${size(picture)} in ${size(stage)}`);
  const over = m.controls.filter((control) => overlap(control, picture));
  check(over.length === 0 && m.covered === 0, `${where}: nothing lies over the picture`,
        `${over.map((c) => `${c.name} ${size(c)}`).join(', ')}; ${m.covered} of 640 points covered; picture ${size(picture)}`);
  const window = { x: 0, y: 0, w: width, h: height };
  // Buttons in a panel that has to scroll (only in the smallest windows) are in reach by scrolling.
  const bad = m.buttons.filter((b) => b.w < TARGET || b.h < TARGET ||
                                      (!inside(b, window) && !(b.inPanel && m.panel.scrolls)));
  check(bad.length === 0, `${where}: every button is at least ${TARGET} x ${TARGET} and in the window`,
        bad.map((b) => `${b.name} ${size(b)}`).join(', '));
}

let smallest = null;
for (const ratio of RATIOS) {
  const { page, close } = await launchChromium({ width: 1000, height: 700 }, { deviceScaleFactor: ratio });
  try {
    console.log(`device pixel ratio ${ratio}: ${VIEWPORTS.length} windows, text panel closed and open`);
    await page.goto(`${url}#/main`);
    await page.waitForFunction((place) => document.getElementById('reader-heading').textContent === place,
                               main.place, { timeout: WAIT_MS });
    for (const [width, height] of VIEWPORTS) {
      await page.setViewportSize({ width, height });
      const name = `${width}x${height}`;
      for (const open of [false, true]) {
        await page.evaluate((wanted) => {
          if (document.getElementById('reader').classList.contains('open') !== wanted) {
            document.getElementById('reader-toggle').click();
          }
        }, open);
        const m = await page.evaluate(measure);
        const where = `${name} @${ratio}, panel ${open ? 'open' : 'closed'}`;
        checkLayout(m, where, width, height);
        if (open && PHONES.includes(name)) {
          check(!m.panel.scrolls, `${where}: the panel shows its buttons without scrolling`);
          const inPanel = m.buttons.filter((b) => b.inPanel);
          const hidden = inPanel.filter((b) => !inside(b, m.panel));
          check(inPanel.length === main.links.length + 1 && hidden.length === 0,
                `${where}: the panel's buttons and Close are in its view`, hidden.map((b) => b.name).join(', '));
          for (const b of inPanel) if (!smallest || b.w * b.h < smallest.w * smallest.h) smallest = { ...b, where };
          if (ratio === 1) await checkAxe(page, check, where);
        }
      }
    }
  } finally {
    await close();
  }
}
if (smallest) console.log(`  measured: the smallest button in a phone's open panel is ${smallest.name}, ${size(smallest)} (${smallest.where})`);
finish('layout');
