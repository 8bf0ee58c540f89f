// The page around the magazine: the stage and canvas the program draws on,
// the fullscreen button, and the notice that says the magazine is loading,
// has ended (with its exit code) or could not run, with a button to read it
// again. Built into newsmag.js ahead of the program.
(function() {
  var notice = document.getElementById('notice');
  var noticeText = document.getElementById('notice-text');
  var readAgain = document.getElementById('read-again');
  var fullscreen = document.getElementById('fullscreen');
  var restart = null;
  var running = false;  // the program's functions can be called

  function say(text, offerRestart) {
    noticeText.textContent = text;
    readAgain.hidden = !offerRestart;
    notice.hidden = false;
    if (offerRestart) readAgain.focus();
  }

  Module['stage'] = document.getElementById('stage');
  Module['canvas'] = document.getElementById('screen');
  Module['picture'] = document.getElementById('picture');
  Module['onRuntimeInitialized'] = function() {
    running = true;
    notice.hidden = true;
  };
  // Why the magazine does not run: a plain message, no way to run it again.
  Module['refuseToRun'] = function(text) { say(text, false); };
  Module['onProgramEnded'] = function(exitCode) {
    say('The magazine has ended (exit code ' + exitCode + ').', true);
  };
  Module['waitForRestart'] = function() {
    return new Promise(function(resolve) { restart = resolve; });
  };
  // Browsers fetch no WebAssembly from a file opened from disk: say how to
  // serve the page instead of loading for ever.
  var fromDisk = location.protocol === 'file:';
  var serveHint = 'This page has to come from a web server: browsers do not load the ' +
    'magazine\u2019s WebAssembly from a file on disk. In the magazine\u2019s folder run ' +
    '\u201cbash web/serve.sh\u201d and open http://127.0.0.1:8080/ \u2014 or put the ' +
    'files of this folder on any web server.';
  if (fromDisk) say(serveHint, false);
  Module['onAbort'] = function(what) {
    say(fromDisk ? serveHint
                 : 'The magazine could not run: ' + what + '. Reload the page to try again.', false);
  };

  readAgain.addEventListener('click', function() {
    if (!restart) return;
    notice.hidden = true;
    readAgain.blur();
    var go = restart;
    restart = null;
    go();
  });

  // Screenshots: the picture as the program shows it, 320 x 200, saved as
  // the next numbered PNG file.
  var screenshots = 0;
  function saveScreenshot() {
    Module['picture'].toBlob(function(png) {
      screenshots += 1;
      var link = document.createElement('a');
      link.href = URL.createObjectURL(png);
      link.download = 'newsmag_' + String(screenshots).padStart(4, '0') + '.png';
      link.click();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
    }, 'image/png');
  }
  var screenshotButton = document.getElementById('screenshot');
  screenshotButton.addEventListener('click', function() {
    screenshotButton.blur();
    saveScreenshot();
  });
  Module['onHostKey'] = function(action) {
    if (action === 'screenshot') saveScreenshot();
  };
  // The keys the hosts keep for themselves (a screenshot, the music), as
  // the program names them; they never reach the magazine, nor any other
  // listener. The program hears of a press once: held keys repeat.
  window.addEventListener('keydown', function(event) {
    if (!running) return;
    var functionKey = /^F([1-9]|1[0-2])$/.test(event.key) ? Number(event.key.slice(1)) : 0;
    if (!_newsmag_host_key(functionKey, event.key === 'Enter', event.ctrlKey, event.altKey, event.repeat)) return;
    event.preventDefault();
    event.stopImmediatePropagation();
  }, true);

  if (!document.fullscreenEnabled) {
    fullscreen.hidden = true;
  } else {
    fullscreen.addEventListener('click', function() {
      fullscreen.blur();
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else {
        document.documentElement.requestFullscreen();
      }
    });
    document.addEventListener('fullscreenchange', function() {
      fullscreen.textContent = document.fullscreenElement ? 'Leave fullscreen' : 'Fullscreen';
    });
  }
})();
