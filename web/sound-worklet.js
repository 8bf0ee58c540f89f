// The soundtrack's audio worklet (newsmag-sound.js in the site): runs
// newsmag-sound.wasm, the module player and the hosts' soundtrack, on the
// audio thread, so the page's own thread does no audio work. The page
// (web/sound.js) talks to it through its port:
//
//   page -> worklet  {wasm: bytes, playlist: text}     the player and the tunes' order
//   worklet -> page  {files: [name, ...]}              the modules it wants, in that order
//   page -> worklet  {modules: [bytes or null, ...]}   they start playing
//   worklet -> page  {ready: true}                     and sound from now on
//   worklet -> page  {title, composer}                 a tune starts
//   page -> worklet  {next: true}                      the next tune (F10)
//
// Until the modules arrive it gives silence. Rendering is the wasm's alone:
// the 16-bit samples become the Web Audio API's floats by a division that
// loses nothing, so an OfflineAudioContext records exactly what the native
// programs render.
(function() {
  var FRAMES = 128;  // one render quantum

  // The wasm was built to run without emscripten's JavaScript: its few
  // imports (the C library's files, clock and exit) have nothing to do
  // here and answer that nothing happened.
  function instantiate(bytes) {
    var module = new WebAssembly.Module(bytes);
    var imports = {};
    WebAssembly.Module.imports(module).forEach(function(entry) {
      imports[entry.module] = imports[entry.module] || {};
      imports[entry.module][entry.name] = function() { return 0; };
    });
    var instance = new WebAssembly.Instance(module, imports);
    if (instance.exports._initialize) instance.exports._initialize();
    return instance.exports;
  }

  function SoundPlayer(port) {
    this.port = port;
    this.wasm = null;
    this.started = false;
    this.playing = 0;
    port.onmessage = this.receive.bind(this);
  }

  SoundPlayer.prototype.copyIn = function(bytes) {
    var at = this.wasm.sound_reserve(bytes.length);
    new Uint8Array(this.wasm.memory.buffer, at, bytes.length).set(bytes);
  };

  SoundPlayer.prototype.text = function(at) {
    var memory = new Uint8Array(this.wasm.memory.buffer);
    var end = at;
    while (memory[end] !== 0) end += 1;
    var bytes = String.fromCharCode.apply(null, memory.subarray(at, end));
    // UTF-8 by hand (worklets have no TextDecoder); text that is no UTF-8,
    // such as an editor's Latin-1, a byte a character.
    try {
      return decodeURIComponent(escape(bytes));
    } catch (error) {
      return bytes;
    }
  };

  SoundPlayer.prototype.receive = function(event) {
    var message = event.data;
    if (message.wasm) {
      this.wasm = instantiate(message.wasm);
      this.copyIn(new Uint8Array(message.playlist));
      var files = [];
      for (var i = 0, count = this.wasm.sound_read_playlist(); i < count; i += 1) {
        files.push(this.text(this.wasm.sound_tune_text(i, 0)));
      }
      this.port.postMessage({files: files});
    } else if (message.modules) {
      var wasm = this.wasm;
      message.modules.forEach(function(bytes, index) {
        if (!bytes) return;  // refused on the way: that tune is skipped
        this.copyIn(new Uint8Array(bytes));
        wasm.sound_take_module(index);
      }, this);
      wasm.sound_start();
      this.started = true;
      this.port.postMessage({ready: true});
    } else if (message.next && this.started) {
      this.wasm.sound_next();
    }
  };

  // Fills `left` and `right` with the next frames.
  SoundPlayer.prototype.render = function(left, right) {
    if (!this.started) return;
    var at = this.wasm.sound_render(left.length) >> 1;
    var samples = new Int16Array(this.wasm.memory.buffer);
    for (var i = 0; i < left.length; i += 1) {
      left[i] = samples[at + 2 * i] / 32768;
      right[i] = samples[at + 2 * i + 1] / 32768;
    }
    var playing = this.wasm.sound_playing();
    if (playing !== this.playing) {
      this.playing = playing;
      this.port.postMessage({title: this.text(this.wasm.sound_tune_text(0, 1)),
                             composer: this.text(this.wasm.sound_tune_text(0, 2))});
    }
  };

  registerProcessor('newsmag-sound', class extends AudioWorkletProcessor {
    constructor() {
      super();
      this.player = new SoundPlayer(this.port);
    }

    process(inputs, outputs) {
      var output = outputs[0];
      this.player.render(output[0], output[1] || new Float32Array(FRAMES));
      return true;
    }
  });
})();
