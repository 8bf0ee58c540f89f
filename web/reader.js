// The reader's panel beside the magazine: the screen's text as real text
// (a live region that screen readers announce when the screen changes), the
// screen's clickable things as real buttons, and an address for every
// screen. The program gives the page the magazine map of the issue it reads
// (the built-in one, or the issue folder the page shows instead,
// web/issue.js) and tells it each screen the reader reaches; it also takes
// the way to a screen the reader asks for. Built into newsmag.js after
// page.js, and into newsmag-issue.js.
(function() {
  var map = null;
  var panel = document.getElementById('reader');
  var heading = document.getElementById('reader-heading');
  var text = document.getElementById('reader-text');
  var buttons = document.getElementById('reader-buttons');
  var toggle = document.getElementById('reader-toggle');
  var readAgain = document.getElementById('read-again');

  var TITLE = -1;     // the program's number for the title picture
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

  // Each screen the reader reaches: the panel follows, and so does the
  // address, unless a link or Back brought the reader there. A run that was
  // left tells nothing more, so every stop is the current run's.
  Module['onStop'] = function(stop) {
    if (stop === shown) return;
    shown = stop;
    render(stop);
    if (stop === wanted) {
      wanted = null;
    } else if (location.hash !== address(stop)) {
      history.pushState(null, '', address(stop) || location.pathname + location.search);
    }
  };

  // Brings the magazine to a screen: a new run that takes the way there,
  // which the program knows, at full speed.
  function goTo(stop) {
    wanted = stop;
    shown = null;  // the run shown is left
    _newsmag_path_to(stop);
    if (!readAgain.hidden) readAgain.click(); else _newsmag_path_go();
  }

  // The screen to compare with is the one on its way, if a run is taking
  // the way to one: Back and Forward in quick succession may return to the
  // screen still shown.
  window.addEventListener('popstate', function() {
    if (!map) return;  // no run yet, or none at all
    var stop = stopAt(location.hash);
    if (stop !== undefined && stop !== (wanted !== null ? wanted : shown)) goTo(stop);
  });

  // The map comes before the first run; a link to a screen: that run takes
  // the way there.
  Module['useMagazineMap'] = function(programsMap) {
    map = programsMap;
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
