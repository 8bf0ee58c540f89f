// The page's side of the browser machine (see page_bridge.h).
//
// The page provides Module.stage (the box the picture is fitted into),
// Module.canvas (what the reader sees), Module.picture (a 320 x 200 canvas:
// the picture as the program shows it), Module.onProgramEnded(exitCode) and
// Module.waitForRestart(), a promise kept when the reader asks for another
// run, Module.onHostKey(action), told a key the page keeps for its host
// ('screenshot', 'music', 'next-tune'), and Module.onIssueRefused(problems); optionally
// Module.useMagazineMap(map), given the map of the issue in use,
// Module.onStop(stop), told each stop of it the reader reaches (-1 the
// title picture), and Module.pageOwnsKey(event), true for a key the page
// keeps for itself.
// Input events are handed to the program at once: the browser delivers
// them only while the program sleeps.
mergeInto(LibraryManager.library, {
  $newsmagCanvasContext: null,
  $newsmagPictureContext: null,
  // Ends the sleep of newsmag_page_wait_for_input early, while there is one.
  $newsmagWake: null,

  // The picture repeated to fill the canvas's buffer, pixel by pixel.
  $newsmagDrawCanvas__deps: ['$newsmagCanvasContext'],
  $newsmagDrawCanvas: function() {
    var canvas = Module['canvas'];
    if (!newsmagCanvasContext) newsmagCanvasContext = canvas.getContext('2d');
    newsmagCanvasContext.imageSmoothingEnabled = false;
    newsmagCanvasContext.drawImage(Module['picture'], 0, 0, canvas.width, canvas.height);
  },

  newsmag_page_listen__deps: ['newsmag_page_wake'],
  newsmag_page_listen: function() {
    var stage = Module['stage'];
    var modifiers = function(event) {
      return (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.metaKey ? 4 : 0);
    };
    var position = function(event) {
      var box = stage.getBoundingClientRect();
      return [Math.floor(event.clientX - box.left), Math.floor(event.clientY - box.top)];
    };
    window.addEventListener('keydown', function(event) {
      if (Module['pageOwnsKey'] && Module['pageOwnsKey'](event)) return;
      var top = stackSave();
      var claimed = _newsmag_key_down(allocateUTF8OnStack(event.key), allocateUTF8OnStack(event.code),
                                      modifiers(event));
      stackRestore(top);
      if (claimed) event.preventDefault();
    });
    stage.addEventListener('pointermove', function(event) {
      var at = position(event);
      _newsmag_pointer_moved(at[0], at[1]);
    });
    stage.addEventListener('pointerdown', function(event) {
      // Moves and the release still come here when the pointer leaves.
      stage.setPointerCapture(event.pointerId);
      var at = position(event);
      _newsmag_button_pressed(at[0], at[1], event.button);
      event.preventDefault();
    });
    var release = function(event) { _newsmag_button_released(event.button); };
    stage.addEventListener('pointerup', release);
    stage.addEventListener('pointercancel', release);
    stage.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    window.addEventListener('blur', function() { _newsmag_focus_lost(); });
    // Input ends a wait for it, once the handlers above have passed it on.
    ['keydown', 'blur'].forEach(function(type) { window.addEventListener(type, _newsmag_page_wake); });
    ['pointermove', 'pointerdown', 'pointerup', 'pointercancel'].forEach(function(type) {
      stage.addEventListener(type, _newsmag_page_wake);
    });

    var fit = function() { _newsmag_stage_resized(stage.clientWidth, stage.clientHeight); };
    new ResizeObserver(fit).observe(stage);
    fit();
  },

  newsmag_page_show__deps: ['$newsmagPictureContext', '$newsmagDrawCanvas'],
  newsmag_page_show: function(rgba) {
    if (!newsmagPictureContext) newsmagPictureContext = Module['picture'].getContext('2d');
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, 320 * 200 * 4);
    newsmagPictureContext.putImageData(new ImageData(pixels, 320, 200), 0, 0);
    newsmagDrawCanvas();
  },

  newsmag_page_host_key: function(action) {
    Module['onHostKey'](UTF8ToString(action));
  },

  newsmag_page_use_map: function(json) {
    if (Module['useMagazineMap']) Module['useMagazineMap'](JSON.parse(UTF8ToString(json)));
  },

  newsmag_page_at_stop: function(stop) {
    if (Module['onStop']) Module['onStop'](stop);
  },

  newsmag_page_place_canvas__deps: ['$newsmagDrawCanvas'],
  newsmag_page_place_canvas: function(x, y, width, height, canvasWidth, canvasHeight) {
    var canvas = Module['canvas'];
    var style = canvas.style;
    style.left = x + 'px';
    style.top = y + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
    // A new buffer size clears the canvas: draw the picture again.
    if (canvas.width !== canvasWidth || canvas.height !== canvasHeight) {
      canvas.width = canvasWidth;
      canvas.height = canvasHeight;
      newsmagDrawCanvas();
    }
  },

  // One timer for the whole wait, not one a frame: an idle page wakes a few
  // times a second at most.
  newsmag_page_wait_for_input__deps: ['$newsmagWake'],
  newsmag_page_wait_for_input: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      var finish = function() {
        newsmagWake = null;
        wakeUp();
      };
      var timer = setTimeout(finish, milliseconds);
      newsmagWake = function() {
        newsmagWake = null;
        clearTimeout(timer);
        timer = setTimeout(finish, 0);  // after the event, not inside it
      };
    });
  },

  newsmag_page_wake__deps: ['$newsmagWake'],
  newsmag_page_wake: function() {
    if (newsmagWake) newsmagWake();
  },

  newsmag_page_show_pointer: function(visible) {
    Module['stage'].style.cursor = visible ? '' : 'none';
  },

  newsmag_page_console_line: function(text) {
    console.log(UTF8ToString(text));
  },

  newsmag_page_issue_refused: function(problems) {
    Module['onIssueRefused'](UTF8ToString(problems));
  },

  newsmag_page_ended: function(exitCode) {
    Module['onProgramEnded'](exitCode);
  },

  newsmag_page_wait_for_restart: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      Module['waitForRestart']().then(function() { wakeUp(); });
    });
  },
});
