// Another issue than the built-in one: index.html?issue=NAME shows the issue
// folder NAME beside the page. A browser cannot list a folder, so the page
// reads NAME/web-issue.json (written by newsmag-export --issue NAME
// --web-issue): the folder's files, which it fetches into the program's
// file system before the program starts with --issue NAME, and the issue's
// map, which takes the built-in one's place in the reader's panel. The
// program reads and checks the folder as every program does. Whatever goes
// wrong is said in the page's notice, and the magazine does not run. Built
// into newsmag-issue.js after reader.js, which index.html loads instead of
// newsmag.js when the address has ?issue=.
(function() {
  var names = new URLSearchParams(location.search).getAll('issue');
  var name = names[0];
  // The program's word on the folder (or, started without one, on that).
  Module['onIssueRefused'] = function(problems) {
    Module['refuseToRun'](name === undefined ? problems
                                             : 'The issue \u201c' + name + '\u201d has problems:\n' + problems);
  };
  if (name === undefined) return;

  // A plain name resolves to a folder beside the page: never elsewhere on
  // the server, never on another one.
  var plain = /^[A-Za-z0-9_-][A-Za-z0-9_.-]*$/;
  // A file of the folder: names that stay inside it ("a/b.txt", never
  // "../x" or "/x"), each sent as one part of the address.
  function inFolder(path) {
    return typeof path === 'string' && path.split('/').every(function(part) {
      return part !== '' && part[0] !== '.' && !/[\\\0]/.test(part);
    });
  }
  function address(path) { return name + '/' + path.split('/').map(encodeURIComponent).join('/'); }
  var named = names.length === 1 && plain.test(name);
  if (!named) {
    Module['refuseToRun']('\u201c?issue=\u201d takes the name of one folder beside this page (letters, digits, ' +
      '\u201c-\u201d, \u201c_\u201d and \u201c.\u201d, but not \u201c.\u201d first), so this address names no issue.');
  }
  Module['arguments'] = ['--issue', name];

  var MANIFEST = 'web-issue.json';
  function Refusal(path, text) {
    this.text = name + '/' + path + ' ' + text +
      (path === MANIFEST ? ' (newsmag-export --issue ' + name + ' --web-issue writes it).' : '.');
  }
  function fetched(path, reading) {
    return fetch(address(path), {cache: 'no-cache'}).then(function(response) {
      if (!response.ok) {
        throw new Refusal(path, response.status === 404 ? 'is not on the server'
                                                        : 'could not be loaded (the server answered ' + response.status + ')');
      }
      return reading(response);
    }, function() {
      throw new Refusal(path, 'could not be loaded: the connection failed');
    });
  }
  function manifestOf(text) {
    var manifest;
    try {
      manifest = JSON.parse(text);
    } catch (error) {
      manifest = null;
    }
    var good = manifest !== null && typeof manifest === 'object' && Array.isArray(manifest.files) &&
      manifest.files.every(inFolder) &&
      manifest.map !== null && typeof manifest.map === 'object' && Array.isArray(manifest.map.stops) &&
      Array.isArray(manifest.map.fingerprintSkips);
    if (!good) throw new Refusal(MANIFEST, 'is not what newsmag-export writes');
    return manifest;
  }

  Module['preRun'] = (Module['preRun'] || []).concat(function() {
    addRunDependency('issue');  // never removed after a problem: nothing runs
    if (!named) return;
    fetched(MANIFEST, function(response) { return response.text(); }).then(manifestOf)
      .then(function(manifest) {
        return Promise.all(manifest.files.map(function(path) {
          return fetched(path, function(response) { return response.arrayBuffer(); }).then(function(bytes) {
            var file = '/' + name + '/' + path;
            FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
            FS.writeFile(file, new Uint8Array(bytes));
          });
        })).then(function() { return manifest; });
      })
      .then(function(manifest) {
        Module['useMagazineMap'](manifest.map);
        removeRunDependency('issue');
      }, function(error) {
        var why = error instanceof Refusal ? error.text : 'its files did not arrive whole.';
        Module['refuseToRun']('The issue \u201c' + name + '\u201d cannot be shown: ' + why);
      });
  });
})();
