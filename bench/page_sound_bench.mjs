// The page's player in WebAssembly, printed (never a reason to fail): CPU
// time per second of audio of each tune of a site's music/ folder, rendered
// by the page's worklet script and newsmag-sound.wasm under Node.js as the
// audio thread renders it, 128 frames at a time; and what turning sound on
// downloads. Build the page first with web/build.sh.
//
//   node bench/page_sound_bench.mjs [SITE] [SECONDS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { renderWorklet } from '../tests/web/worklet_render.mjs';

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = process.argv[2] || path.join(root, 'build-web', 'site');
const seconds = Number(process.argv[3] || 60);
const music = path.join(site, 'music');
if (!fs.existsSync(path.join(site, 'newsmag-sound.wasm')) || !fs.existsSync(music)) {
  console.error(`page_sound_bench: ${site} holds no built page with music; build it with: bash web/build.sh`);
  process.exit(1);
}

const sizes = (file) => {
  const bytes = fs.readFileSync(path.join(site, file));
  return [bytes.length, gzipSync(bytes, { level: 9 }).length];
};
const wanted = ['newsmag-sound.js', 'newsmag-sound.wasm', ...fs.readdirSync(music).map((file) => `music/${file}`)];
const total = wanted.map(sizes).reduce((sum, size) => [sum[0] + size[0], sum[1] + size[1]], [0, 0]);
console.log(`Turning sound on in the page downloads ${total[0]} bytes (${total[1]} gzipped): ${wanted.join(', ')}`);

// Each tune alone: a playlist of its own line, in a folder of its own.
const lines = fs.readFileSync(path.join(music, 'playlist.txt'), 'utf8').split('\n')
  .filter((line) => line.trim() !== '' && !line.startsWith('#'));
console.log(`The player in WebAssembly (Node.js), ${seconds} s of each tune:`);
for (const line of lines) {
  const file = line.split('|')[0].trim();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'newsmag-sound-bench-'));
  fs.writeFileSync(path.join(folder, 'playlist.txt'), `${line}\n`);
  fs.copyFileSync(path.join(music, file), path.join(folder, file));
  const started = process.cpuUsage();
  renderWorklet(path.join(site, 'newsmag-sound.js'), path.join(site, 'newsmag-sound.wasm'), folder, seconds * 44100);
  const used = process.cpuUsage(started);
  fs.rmSync(folder, { recursive: true });
  const perSecond = (used.user + used.system) / 1000 / seconds;
  console.log(`  ${file.padEnd(24)} ${perSecond.toFixed(2)} ms of CPU per second of audio`);
}
