// The page's soundtrack worklet (web/sound-worklet.js) run under Node.js,
// without a browser: the script as the site serves it, given a stand-in for
// the audio worklet's scope, fed newsmag-sound.wasm and a music/ folder as
// the page feeds them, and pulled 128 frames at a time as the audio thread
// pulls them. For the sound test, which compares what it renders with the
// native programs' render of the same tunes.
import fs from 'node:fs';
import path from 'node:path';

const QUANTUM = 128;

// The worklet's processor with its port: `sent` holds what it posted.
function loadProcessor(script) {
  let Processor = null;
  const sent = [];
  class AudioWorkletProcessor {
    constructor() {
      this.port = { onmessage: null, postMessage: (message) => sent.push(message) };
    }
  }
  // eslint-disable-next-line no-new-func
  new Function('registerProcessor', 'AudioWorkletProcessor', fs.readFileSync(script, 'utf8'))(
    (name, processor) => { Processor = processor; }, AudioWorkletProcessor);
  return { processor: new Processor(), sent };
}

// The first `frames` stereo frames of the soundtrack of MUSIC (a music/
// folder with its playlist.txt), as 16-bit samples interleaved left
// first, and the tunes the worklet said it started.
export function renderWorklet(script, wasm, music, frames) {
  const { processor, sent } = loadProcessor(script);
  const tell = (data) => processor.port.onmessage({ data });
  const bytes = (file) => {
    const buffer = fs.readFileSync(file);
    return buffer.buffer.slice(buffer.byteOffset, buffer.byteOffset + buffer.length);
  };
  tell({ wasm: bytes(wasm), playlist: bytes(path.join(music, 'playlist.txt')) });
  const files = sent.find((message) => message.files).files;
  tell({ modules: files.map((file) => bytes(path.join(music, file))) });

  const samples = new Int16Array(frames * 2);
  const left = new Float32Array(QUANTUM);
  const right = new Float32Array(QUANTUM);
  for (let done = 0; done < frames; done += QUANTUM) {
    processor.process([], [[left, right]]);
    for (let i = 0; i < QUANTUM && done + i < frames; i += 1) {
      samples[2 * (done + i)] = Math.round(left[i] * 32768);
      samples[2 * (done + i) + 1] = Math.round(right[i] * 32768);
    }
  }
  return { samples, tunes: sent.filter((message) => message.title !== undefined) };
}
