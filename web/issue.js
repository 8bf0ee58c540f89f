// Another issue than the built-in one: index.html?issue=NAME shows the issue
// folder NAME beside the page. A browser cannot list a folder, so the page
// reads NAME/web-issue.json (written by newsmag-export --issue NAME
// --web-issue): the folder's files, which it fetches into the program's
// file system before the program starts with --issue NAME. The program
// reads and checks the folder as every program does, and makes the map of
// the reader's panel from what it read, so a page file changed since the
// list was written shows as it is now. Anyone can
// write such a folder, so the page holds it to the programs' own rules,
// which it asks of the program (issue/served_issue.h): plain names, each
// file within its limit and all within the folder's, counted while they
// arrive. Whatever goes wrong is said in the page's notice, and the
// magazine does not run. Built into newsmag-issue.js after reader.js, which
// index.html loads instead of newsmag.js when the address has ?issue=.
(function() {
  var MANIFEST = 'web-issue.json';
  var names = new URLSearchParams(location.search).getAll('issue');
  var name = names[0];
  var renew = 'newsmag-export --issue ' + name + ' --web-issue';
  // The program's word on the folder (or, started without one, on that).
  // The page fetches only the files web-issue.json lists: one added since
  // is not there for the program.
  Module['onIssueRefused'] = function(problems) {
    Module['refuseToRun'](name === undefined ? problems
                                             : 'The issue \u201c' + name + '\u201d has problems:\n' + problems +
                                               'A file added to the folder since its ' + MANIFEST + ' was written is ' +
                                               'not read until ' + renew + ' lists it.');
  };
  if (name === undefined) return;
  Module['arguments'] = ['--issue', name];

  // The program's answer, a number, about a name or about the folder.
  function asked(question, text) {
    return (text === undefined ? ccall(question, 'number', [], [])
                               : ccall(question, 'number', ['string', 'number'], [text, lengthBytesUTF8(text)])) >>> 0;
  }
  function mebibytes(bytes) { return bytes / 1048576 + ' MiB'; }

  function Refusal(path, text) {
    this.text = name + '/' + path + ' ' + text + (path === MANIFEST ? ' (' + renew + ' writes it).' : '.');
  }
  // A file of the folder, its plain names (checked before any fetch) each
  // sent as one part of the address.
  function address(path) { return name + '/' + path.split('/').map(encodeURIComponent).join('/'); }

  // One load: a failure anywhere stops every fetch still under way.
  var stopped = new AbortController();
  var folderBytes = 0;

  // The file's bytes, counted as they arrive (a server may send more than
  // it announces, or announce nothing): past its own limit or the folder's
  // the load stops at once.
  function fetched(path, limit, folderLimit) {
    function tooLarge() {
      return new Refusal(path, 'is larger than ' + mebibytes(limit) + ', the limit');
    }
    function counted(size) {
      if (folderLimit === undefined) return;
      folderBytes += size;
      if (folderBytes > folderLimit) {
        throw new Refusal(path, 'takes the folder\u2019s files past ' + mebibytes(folderLimit) + ', the limit');
      }
    }
    return fetch(address(path), {cache: 'no-cache', signal: stopped.signal}).then(function(response) {
      if (!response.ok) {
        var gone = path === MANIFEST ? 'is not on the server'
                                     : 'is not on the server, and ' + MANIFEST + ' lists it (' + renew + ' lists the folder\u2019s files anew)';
        throw new Refusal(path, response.status === 404 ? gone
                                                        : 'could not be loaded (the server answered ' + response.status + ')');
      }
      if (Number(response.headers.get('Content-Length')) > limit) throw tooLarge();
      var reader = response.body.getReader();
      var parts = [];
      var size = 0;
      function rest() {
        return reader.read().then(function(chunk) {
          if (chunk.done) return parts;
          size += chunk.value.length;
          if (size > limit) throw tooLarge();
          counted(chunk.value.length);
          parts.push(chunk.value);
          return rest();
        });
      }
      return rest();
    }).then(function(parts) {
      return new Blob(parts).arrayBuffer();
    }).catch(function(error) {
      if (error instanceof Refusal) throw error;
      throw new Refusal(path, error instanceof RangeError ? 'does not fit in the page\u2019s memory'
                                                          : 'could not be loaded: the connection failed');
    });
  }

  function manifestOf(bytes) {
    var manifest;
    try {
      manifest = JSON.parse(new TextDecoder('utf-8', {fatal: true}).decode(bytes));
    } catch (error) {
      manifest = null;
    }
    var good = manifest !== null && typeof manifest === 'object' && Array.isArray(manifest.files);
    if (!good) throw new Refusal(MANIFEST, 'is not what newsmag-export writes');
    // Each file once, and no more of them than the programs read from a folder.
    var files = Array.from(new Set(manifest.files));
    var most = asked('newsmag_served_file_count_limit');
    if (files.length > most) {
      throw new Refusal(MANIFEST, 'lists ' + files.length + ' files, more than the ' + most + ' an issue folder may have');
    }
    if (!files.every(function(path) { return typeof path === 'string' && asked('newsmag_served_file_limit', path) > 0; })) {
      throw new Refusal(MANIFEST, 'is not what newsmag-export writes');
    }
    return files;
  }

  // Into the program's file system, where it reads the folder.
  function kept(path, bytes) {
    var file = '/' + name + '/' + path;
    try {
      FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
      FS.writeFile(file, new Uint8Array(bytes));
    } catch (error) {
      throw new Refusal(path, error instanceof RangeError ? 'does not fit in the page\u2019s memory'
                                                          : 'cannot be put beside the folder\u2019s other files');
    }
  }

  // A few fetches at a time, as a browser sends them anyway; the first
  // failure ends them all.
  function fetchedAll(files) {
    var folderLimit = asked('newsmag_served_folder_limit');
    var next = 0;
    function worker() {
      if (next === files.length) return Promise.resolve();
      var path = files[next++];
      return fetched(path, asked('newsmag_served_file_limit', path), folderLimit).then(function(bytes) {
        kept(path, bytes);
        return worker();
      });
    }
    var workers = [];
    for (var i = 0; i < Math.min(6, files.length); i += 1) workers.push(worker());
    return Promise.all(workers);
  }

  Module['preRun'] = (Module['preRun'] || []).concat(function() {
    addRunDependency('issue');  // never removed after a problem: nothing runs
    if (names.length !== 1 || !asked('newsmag_served_name', name)) {
      Module['refuseToRun']('\u201c?issue=\u201d takes the name of one folder beside this page (letters, digits, ' +
        '\u201c-\u201d, \u201c_\u201d and \u201c.\u201d, but not \u201c.\u201d first), so this address names no issue.');
      return;
    }
    fetched(MANIFEST, asked('newsmag_served_manifest_limit')).then(manifestOf).then(fetchedAll).then(function() {
      removeRunDependency('issue');
    }, function(error) {
      stopped.abort();
      var why = error instanceof Refusal ? error.text : 'its files did not arrive whole.';
      Module['refuseToRun']('The issue \u201c' + name + '\u201d cannot be shown: ' + why);
    });
  });
})();
