// The reader's panel beside the magazine: the screen's text as real text
// (a live region that screen readers announce when the screen changes), the
// screen's clickable things as real buttons, and an address for every
// screen. The page knows the screen from the picture the program shows: a
// fingerprint of the canvas, looked up in the magazine map (newsmagMap,
// written by newsmag-export --web-map), or in the map of the issue folder
// the page shows instead (web/issue.js). Built into newsmag.js after
// page.js, and into newsmag-issue.js.
(function() {
  var map = null;
  var panel = document.getElementById('reader');
  var heading = document.getElementById('reader-heading');
  var text = document.getElementById('reader-text');
  var buttons = document.getElementById('reader-buttons');
  var toggle = document.getElementById('reader-toggle');
  var readAgain = document.getElementById('read-again');

  var TITLE = 'title';
  var byFingerprint = {};
  var shown = null;    // the screen shown: a stop's index, TITLE, or null
  var wanted = null;   // the screen a link asked for, until it shows

  function place(stop) { return stop === TITLE ? map.title : map.stops[stop]; }
  function address(stop) { return stop === TITLE ? '' : '#/' + map.stops[stop].path; }
  function stopAt(hash) {
    if (hash === '' || hash === '#' || hash === '#/') return TITLE;
    for (var i = 0; i < map.stops.length; i += 1) {
      if ('#/' + map.stops[i].path === hash) return i;
    }
    return undefined;
  }

  // FNV-1a over red, green and blue outside the button cells, whose words
  // light up under the pointer: the map lists the pixels newsmag-export
  // leaves out, so the page leaves out the same.
  var skipped = new Uint8Array(320 * 200);

  function useMap(newMap) {
    map = newMap;
    byFingerprint = {};
    map.stops.forEach(function(stop, index) { byFingerprint[stop.fingerprint] = index; });
    skipped.fill(0);
    map.fingerprintSkips.forEach(function(run) { skipped.fill(1, run[0], run[0] + run[1]); });
  }
  // The built-in issue's, where the page has it; another issue's comes
  // before the program runs.
  if (typeof newsmagMap !== 'undefined') useMap(newsmagMap);
  Module['useMagazineMap'] = useMap;

  function fingerprint(rgba) {
    var hash = 0x811c9dc5;
    for (var y = 0; y < 200; y += 1) {
      for (var x = 0; x < 320; x += 1) {
        if (skipped[y * 320 + x]) continue;
        var i = (y * 320 + x) * 4;
        for (var c = 0; c < 3; c += 1) hash = Math.imul(hash ^ rgba[i + c], 16777619) >>> 0;
      }
    }
    return ('0000000' + hash.toString(16)).slice(-8);
  }

  function element(tag, content) {
    var made = document.createElement(tag);
    made.textContent = content;
    return made;
  }

  function destination(to) {
    return to < 0 ? 'leaves the magazine' : 'to ' + map.stops[to].place;
  }

  function render(stop) {
    var where = place(stop);
    var kept = panel.contains(document.activeElement);
    heading.textContent = where.place;
    text.replaceChildren();
    if (stop !== TITLE) {
      text.append(element('h3', where.title));
      var lines = element('pre', '');
      where.rows.forEach(function(row, index) {
        if (index > 0) lines.append('\n');
        row.forEach(function(piece) {
          var span = element('span', piece.text);
          span.style.color = piece.ink;
          lines.append(' '.repeat(piece.indent), span);
        });
      });
      text.append(lines);
    }
    buttons.replaceChildren();
    where.links.forEach(function(link) {
      var button = element('button', link.label);
      button.type = 'button';
      button.append(element('span', ' (' + (stop === TITLE ? 'to the main menu' : destination(link.to)) + ')'));
      button.addEventListener('click', function() { _newsmag_click_at(link.at[0], link.at[1]); });
      buttons.append(button);
    });
    // A reader who works the panel stays in it on the new screen.
    if (kept && buttons.firstChild) buttons.firstChild.focus();
  }

  function clear() {
    heading.textContent = '';
    text.replaceChildren();
    buttons.replaceChildren();
  }

  // Each screen the program shows: the panel follows, and so does the
  // address, unless a link or Back brought the reader there. A run that was
  // left shows nothing more, so every picture is the current run's.
  Module['onPicture'] = function(rgba) {
    var found = fingerprint(rgba);
    var stop = found === map.title.fingerprint ? TITLE : byFingerprint[found];
    if (stop === undefined || stop === shown) return;
    shown = stop;
    render(stop);
    if (stop === wanted) {
      wanted = null;
    } else if (location.hash !== address(stop)) {
      history.pushState(null, '', address(stop) || location.pathname + location.search);
    }
  };

  // From the main menu, the clicks that reach a stop: each stop's step from
  // the stop before it, which comes earlier in the map.
  function clicksTo(stop) {
    var clicks = [];
    for (var at = stop; map.stops[at].from >= 0; at = map.stops[at].from) clicks.push(map.stops[at].step);
    return clicks.reverse();
  }

  // Brings the magazine to a screen: a new run that takes the way there at
  // full speed.
  function goTo(stop) {
    wanted = stop;
    shown = null;  // the run shown is left
    _newsmag_path_clear();
    if (stop !== TITLE) {
      _newsmag_path_leave_title();
      clicksTo(stop).forEach(function(point) { _newsmag_path_click(point[0], point[1]); });
    }
    if (!readAgain.hidden) readAgain.click(); else _newsmag_path_go();
  }

  // The screen to compare with is the one on its way, if a run is taking
  // the way to one: Back and Forward in quick succession may return to the
  // screen still shown.
  window.addEventListener('popstate', function() {
    var stop = stopAt(location.hash);
    if (stop !== undefined && stop !== (wanted !== null ? wanted : shown)) goTo(stop);
  });

  var initialized = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function() {
    initialized();
    // A link to a screen: the first run takes the way there.
    var stop = stopAt(location.hash);
    if (stop !== undefined && stop !== TITLE) goTo(stop);
  };
  var ended = Module['onProgramEnded'];
  Module['onProgramEnded'] = function(exitCode) {
    shown = null;
    clear();
    ended(exitCode);
  };

  // Tab moves between the page's controls, and keys in the panel are the
  // panel's; every other key goes to the magazine.
  Module['pageOwnsKey'] = function(event) {
    return event.key === 'Tab' || panel.contains(event.target);
  };

  function setOpen(open) {
    panel.classList.toggle('open', open);
    toggle.setAttribute('aria-expanded', open ? 'true' : 'false');
  }
  toggle.addEventListener('click', function() { setOpen(!panel.classList.contains('open')); });
  // Focus left inside would keep the panel in view.
  document.getElementById('reader-close').addEventListener('click', function() {
    setOpen(false);
    toggle.focus();
  });
})();
