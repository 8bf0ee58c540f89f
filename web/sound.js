// The soundtrack in the page: the issue's tunes, played by an audio worklet
// (newsmag-sound.js running newsmag-sound.wasm, web/sound-worklet.js), which
// the page fetches only when sound is first wanted. Browsers allow sound
// only after the reader's first gesture, so it starts with the key or click
// that the title waits for, or with the Sound button, and never before.
// The Sound button and F9 turn it off and on, F10 plays the next tune (keys
// the magazine never sees); the reader's panel says which tune plays and
// by whom. The built-in issue's tunes are the site's music/ folder; an
// issue folder's are those the page put in the program's file system.
// Built into newsmag.js and newsmag-issue.js after reader.js.
(function() {
  var RATE = 44100;
  var button = document.getElementById('sound');
  var tuneLine = document.getElementById('reader-tune');
  var stage = document.getElementById('stage');
  var context = null;  // made by the first gesture that wants sound
  var node = null;     // the worklet's node, once its tunes play
  var on = false;      // what the reader hears, or will as soon as it loads
  var ended = false;   // the program has ended: silence until it runs again
  var tune = null;     // the tune that plays: {title, composer}

  // Audio worklets run only on secure pages (https, or this machine's own
  // addresses): elsewhere the page stays silent and offers no Sound button.
  if (!window.isSecureContext || typeof AudioWorkletNode === 'undefined') {
    button.hidden = true;
    return;
  }

  // A file of the issue's music/, as bytes; null where there is none.
  function musicFile(file) {
    var args = Module['arguments'] || [];
    var issue = args.indexOf('--issue');
    if (issue >= 0) {
      var path = '/' + args[issue + 1] + '/music/' + file;
      return Promise.resolve(FS.analyzePath(path).exists ? FS.readFile(path).buffer : null);
    }
    return fetch('music/' + encodeURIComponent(file)).then(function(response) {
      return response.ok ? response.arrayBuffer() : null;
    }, function() { return null; });
  }

  // The soundtrack's worklet in `audio` (an AudioContext, or an
  // OfflineAudioContext in the tests), fed with the issue's tunes; kept
  // once they play, or null for an issue without tunes. `told(tune)` hears
  // of every tune that starts.
  function connectSoundtrack(audio, told) {
    return Promise.all([
      audio.audioWorklet.addModule('newsmag-sound.js'),
      fetch('newsmag-sound.wasm').then(function(response) {
        if (!response.ok) throw new Error('newsmag-sound.wasm could not be loaded');
        return response.arrayBuffer();
      }),
      musicFile('playlist.txt')
    ]).then(function(got) {
      if (got[2] === null) return null;
      var worklet = new AudioWorkletNode(audio, 'newsmag-sound',
                                         {numberOfInputs: 0, outputChannelCount: [2]});
      worklet.connect(audio.destination);
      return new Promise(function(resolve) {
        worklet.port.onmessage = function(event) {
          var message = event.data;
          if (message.files) {
            Promise.all(message.files.map(musicFile)).then(function(modules) {
              worklet.port.postMessage({modules: modules}, modules.filter(Boolean));
            });
          } else if (message.ready) {
            resolve(worklet);
          } else if (told) {
            told(message);
          }
        };
        worklet.port.postMessage({wasm: got[1], playlist: got[2]}, [got[1], got[2]]);
      });
    });
  }
  Module['connectSoundtrack'] = connectSoundtrack;

  function show() {
    var audible = on && !ended;
    button.setAttribute('aria-pressed', on ? 'true' : 'false');
    tuneLine.hidden = !(audible && tune);
    if (tune) tuneLine.textContent = 'Music: \u201c' + tune.title + '\u201d by ' + tune.composer;
    if (context) {
      if (audible) context.resume(); else context.suspend();
    }
  }

  function start() {
    on = true;
    if (!context) {
      context = new AudioContext({sampleRate: RATE});
      connectSoundtrack(context, function(playing) {
        tune = playing;
        show();
      }).then(function(worklet) { node = worklet; }, function(error) {
        console.error('newsmag: no sound: ' + error.message);
      });
    }
    show();
  }

  function toggle() {
    if (on) {
      on = false;
      show();
    } else {
      start();
    }
  }

  // The gesture the title waits for: a key that goes to the magazine, or
  // a click or tap on its picture. Music the reader turned off stays off.
  function gesture() {
    if (!context) start();
  }

  // Enter and Space on the Sound button, reached with Tab, are the
  // button's; clicked with the pointer, it gives the keys back to the
  // magazine.
  var pageOwnsKey = Module['pageOwnsKey'];
  Module['pageOwnsKey'] = function(event) {
    return (event.target === button && (event.key === 'Enter' || event.key === ' ')) || pageOwnsKey(event);
  };
  // The music's keys, which the program names (page.js asks it).
  var hostKey = Module['onHostKey'];
  Module['onHostKey'] = function(action) {
    if (action === 'music') toggle();
    else if (action === 'next-tune') { if (node) node.port.postMessage({next: true}); }
    else hostKey(action);
  };
  window.addEventListener('keydown', function(event) {
    if (!(Module['pageOwnsKey'] && Module['pageOwnsKey'](event))) gesture();
  }, true);
  stage.addEventListener('pointerdown', gesture, true);
  button.addEventListener('click', function(event) {
    if (event.detail > 0) button.blur();
    toggle();
  });

  var programEnded = Module['onProgramEnded'];
  Module['onProgramEnded'] = function(exitCode) {
    ended = true;
    show();
    programEnded(exitCode);
  };
  var waitForRestart = Module['waitForRestart'];
  Module['waitForRestart'] = function() {
    return waitForRestart().then(function() {
      ended = false;
      show();
    });
  };
})();
