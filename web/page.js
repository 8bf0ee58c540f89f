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

  function say(text, offerRestart) {
    noticeText.textContent = text;
    readAgain.hidden = !offerRestart;
    notice.hidden = false;
    if (offerRestart) readAgain.focus();
  }

  Module['stage'] = document.getElementById('stage');
  Module['canvas'] = document.getElementById('screen');
  Module['onRuntimeInitialized'] = function() { notice.hidden = true; };
  Module['onProgramEnded'] = function(exitCode) {
    say('The magazine has ended (exit code ' + exitCode + ').', true);
  };
  Module['waitForRestart'] = function() {
    return new Promise(function(resolve) { restart = resolve; });
  };
  Module['onAbort'] = function(what) {
    say('The magazine could not run: ' + what + '. Reload the page to try again.', false);
  };

  readAgain.addEventListener('click', function() {
    if (!restart) return;
    notice.hidden = true;
    readAgain.blur();
    var go = restart;
    restart = null;
    go();
  });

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
