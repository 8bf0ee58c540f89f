// The page's soundtrack in headless Chromium, which, as browsers do, allows
// sound only after a gesture: before the reader's first key or click no
// audio context exists and no audio code is fetched; that key starts the
// music (the context runs, the panel names the tune and its composer, the
// Sound button is pressed); F10 plays the next tune, F9 and the Sound
// button turn the music off and on, and the button is a gesture of its
// own; music turned off stays off at the next key; the music stops when
// the magazine ends and plays again with "Read again". And what the
// page's worklet renders in an OfflineAudioContext, and the same worklet
// under Node.js, equal the native programs' render of the same tunes,
// sample for sample; titles in UTF-8 or Latin-1 are told as they read.
// Prints what turning sound on downloads.
//
//   node sound_test.mjs URL SITE ISSUE NATIVE_WAV SECONDS
//
// URL serves SITE, whose music/ holds the test's two tunes (Low Tide by
// Kestrel, then Night Ferry by Brisk), and beside it the issue folder ISSUE
// (a name; its web-issue.json written) with the same tunes; NATIVE_WAV is
// newsmag-music's render of the first SECONDS seconds of those tunes.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium, tally, until } from './browser_audit.mjs';
import { renderWorklet } from './worklet_render.mjs';

const [url, site, issue, nativeWav, secondsText] = process.argv.slice(2);
if (!url || !site || !issue || !nativeWav || !secondsText) {
  console.error('usage: node sound_test.mjs URL SITE ISSUE NATIVE_WAV SECONDS');
  process.exit(2);
}
const RATE = 44100;
const WAV_HEADER = 44;
const frames = Number(secondsText) * RATE;
const { check, finish } = tally();

// Every audio context the page makes, for the test to look at.
const WATCH_CONTEXTS = () => {
  const Made = window.AudioContext;
  window.madeContexts = [];
  window.AudioContext = function(options) {
    const context = new Made(options);
    window.madeContexts.push(context);
    return context;
  };
};
const contextStates = (page) => page.evaluate(() => window.madeContexts.map((context) => context.state));
const pressed = (page) => page.locator('#sound').getAttribute('aria-pressed');
const tuneLine = (page) => page.evaluate(() => {
  const line = document.getElementById('reader-tune');
  return line.hidden ? '' : line.textContent;
});
const audioFiles = (address) => /newsmag-sound\.|\/music\//.test(address);

async function openPage(page, query = '') {
  await page.addInitScript(WATCH_CONTEXTS);
  await page.goto(url + query);
  await until(page, async () => !(await page.locator('#notice').isVisible()));
}

async function firstKeyStartsSound(page) {
  const fetched = [];
  page.on('response', async (response) => {
    if (audioFiles(response.url())) fetched.push([response.url(), (await response.body()).length]);
  });
  await openPage(page);
  await page.waitForTimeout(500);
  check((await contextStates(page)).length === 0, 'before the first gesture there is no audio context');
  check(fetched.length === 0, 'before the first gesture no audio code or tune is fetched',
        fetched.map((file) => file[0]).join(' '));
  check(await pressed(page) === 'false', 'the Sound button is not pressed before');

  await page.keyboard.press('Enter');
  check(await until(page, async () => (await contextStates(page)).join() === 'running'),
        'the first key makes one audio context, and it runs', (await contextStates(page)).join());
  check(await until(page, async () => await tuneLine(page) === 'Music: \u201cLow Tide\u201d by Kestrel'),
        'the panel names the first tune and its composer', await tuneLine(page));
  check(await pressed(page) === 'true', 'the Sound button is pressed while music plays');
  const total = fetched.reduce((sum, file) => sum + file[1], 0);
  console.log(`  turning sound on downloads ${total} bytes: ` +
    fetched.map((file) => `${path.basename(new URL(file[0]).pathname)} ${file[1]}`).join(', '));

  await page.keyboard.press('F10');
  check(await until(page, async () => await tuneLine(page) === 'Music: \u201cNight Ferry\u201d by Brisk'),
        'F10 plays the next tune', await tuneLine(page));
  await page.keyboard.press('F9');
  check(await until(page, async () => (await contextStates(page)).join() === 'suspended'), 'F9 turns the music off');
  check(await pressed(page) === 'false' && await tuneLine(page) === '',
        'then the button is not pressed and the panel names no tune');
  await page.keyboard.press('F9');
  check(await until(page, async () => (await contextStates(page)).join() === 'running'), 'F9 again turns it on');
  await page.locator('#sound').click();
  check(await until(page, async () => (await contextStates(page)).join() === 'suspended'),
        'the Sound button turns it off');
  await page.locator('#sound').focus();
  await page.keyboard.press('Enter');
  check(await until(page, async () => (await contextStates(page)).join() === 'running') &&
        await pressed(page) === 'true', 'the Sound button, from the keyboard, turns it on');
  page.removeAllListeners('response');
}

async function buttonStartsSound(page) {
  await openPage(page);
  const box = await page.locator('#sound').boundingBox();
  check(box.width >= 44 && box.height >= 44, 'the Sound button is at least 44 x 44', `${box.width} x ${box.height}`);
  await page.locator('#sound').click();
  check(await until(page, async () => (await contextStates(page)).join() === 'running'),
        'the Sound button as the first gesture starts the music');
}

async function offStaysOff(page) {
  await openPage(page);
  await page.keyboard.press('F9');
  check(await until(page, async () => (await contextStates(page)).join() === 'running'),
        'F9 as the first gesture starts the music');
  await page.keyboard.press('F9');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(300);
  check((await contextStates(page)).join() === 'suspended' && await pressed(page) === 'false',
        'music turned off stays off at the next key', (await contextStates(page)).join());
}

async function endStopsTheMusic(page) {
  await openPage(page);
  await page.keyboard.press('Enter');
  await until(page, async () => (await contextStates(page)).join() === 'running');
  // Escape in the main menu ends the program, once the title has given way.
  const ended = await until(page, async () => {
    await page.keyboard.press('Escape');
    return page.locator('#read-again').isVisible();
  });
  check(ended && await until(page, async () => (await contextStates(page)).join() === 'suspended'),
        'the music stops when the magazine ends', (await contextStates(page)).join());
  await page.locator('#read-again').click();
  check(await until(page, async () => (await contextStates(page)).join() === 'running'),
        'and plays again when the reader reads again');
}

async function issueFolderPlaysItsTunes(page) {
  await openPage(page, `?issue=${issue}`);
  await page.keyboard.press('Enter');
  check(await until(page, async () => await tuneLine(page) === 'Music: \u201cLow Tide\u201d by Kestrel'),
        `?issue=${issue} plays the folder's tunes`, await tuneLine(page));
}

function nativeSamples() {
  const wav = fs.readFileSync(nativeWav);
  return new Int16Array(wav.buffer.slice(wav.byteOffset + WAV_HEADER, wav.byteOffset + wav.length));
}

function firstDifference(a, b) {
  if (a.length !== b.length) return `${a.length} samples against ${b.length}`;
  const at = a.findIndex((value, i) => value !== b[i]);
  return at < 0 ? '' : `sample ${at}: ${a[at]} against ${b[at]}`;
}

async function offlineRenderEqualsNative(page) {
  await openPage(page);
  const base64 = await page.evaluate(async (length) => {
    const audio = new OfflineAudioContext(2, length, 44100);
    await Module.connectSoundtrack(audio);
    const buffer = await audio.startRendering();
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    const samples = new Int16Array(length * 2);
    for (let i = 0; i < length; i += 1) {
      samples[2 * i] = Math.round(left[i] * 32768);
      samples[2 * i + 1] = Math.round(right[i] * 32768);
    }
    let text = '';
    const bytes = new Uint8Array(samples.buffer);
    for (let i = 0; i < bytes.length; i += 1) text += String.fromCharCode(bytes[i]);
    return btoa(text);
  }, frames);
  const bytes = Buffer.from(base64, 'base64');
  const rendered = new Int16Array(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length));
  const native = nativeSamples();
  const difference = firstDifference(rendered, native);
  check(difference === '', `the page's worklet in an OfflineAudioContext renders the native ${secondsText} s exactly`,
        difference);
}

function nodeRenderEqualsNative() {
  const { samples, tunes } = renderWorklet(path.join(site, 'newsmag-sound.js'), path.join(site, 'newsmag-sound.wasm'),
                                           path.join(site, 'music'), frames);
  const difference = firstDifference(samples, nativeSamples());
  check(difference === '', `the worklet under Node.js renders the native ${secondsText} s exactly`, difference);
  check(tunes.slice(0, 2).map((tune) => `${tune.title}/${tune.composer}`).join() === 'Low Tide/Kestrel,Night Ferry/Brisk',
        'and tells of each tune as it starts', JSON.stringify(tunes));
}

// Titles as editors write them: UTF-8, or Latin-1, which is read a byte a
// character instead of stopping the worklet.
function titlesInAnyEncoding() {
  const music = fs.mkdtempSync(path.join(os.tmpdir(), 'newsmag-sound-test-'));
  fs.copyFileSync(path.join(site, 'music', 'low_tide.xm'), path.join(music, 'low_tide.xm'));
  fs.writeFileSync(path.join(music, 'playlist.txt'), Buffer.concat([
    Buffer.from('low_tide.xm | 1 | Caf\u00e9 | Kestrel\n', 'utf8'),
    Buffer.from('low_tide.xm | 1 | Caf\u00e9 | Brisk\n', 'latin1')]));
  const { tunes } = renderWorklet(path.join(site, 'newsmag-sound.js'), path.join(site, 'newsmag-sound.wasm'), music,
                                  2 * RATE);
  fs.rmSync(music, { recursive: true });
  check(tunes.slice(0, 2).map((tune) => `${tune.title}/${tune.composer}`).join() === 'Caf\u00e9/Kestrel,Caf\u00e9/Brisk',
        'the worklet reads titles in UTF-8 and in Latin-1', JSON.stringify(tunes));
}

const { page, close } = await launchChromium({ width: 1024, height: 768 },
                                              { args: ['--autoplay-policy=user-gesture-required'] });
for (const test of [firstKeyStartsSound, buttonStartsSound, offStaysOff, endStopsTheMusic, issueFolderPlaysItsTunes,
                    offlineRenderEqualsNative]) {
  const fresh = await page.context().newPage();
  await test(fresh);
  await fresh.close();
}
await close();
nodeRenderEqualsNative();
titlesInAnyEncoding();
finish('sound test');
