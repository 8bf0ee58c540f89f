#!/usr/bin/env bash
# The web edition's test: builds it, serves it on 127.0.0.1, drives it in
# headless Chromium, Firefox and WebKit through the replay scripts in this
# folder, and compares its canvas with the headless runner's snapshots of
# the same scripts; then, in Chromium, the reader's panel, the layout at
# every window size, quick clicks and taps, the soundtrack, and an issue
# folder served beside the page (with folders made to break it); the page
# passes the Nu HTML checker and Lighthouse; last the table of cases run
# in all three engines (engines_test.mjs). Also prints the size of what a
# browser downloads, and what turning sound on adds. NEWSMAG_ENGINES (a
# comma-separated list) narrows the engines of the tests that run in all.
#
# Needs (installs none of them): emscripten, chromium, firefox-esr,
# WebKitWebDriver and xvfb-run, Node.js with npm,
# python3, the zlib, libpng and libxmp sources (web/png-sources.sh,
# web/xmp-sources.sh), what the native build needs, and the desktop program
# (build/newsmag, or NEWSMAG).
# Installs the test's own npm packages in this folder (npm ci). Exit status
# 0 when every check passed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
host_build=${NEWSMAG_HOST_BUILD:-$root/build-host}
web_build=${NEWSMAG_WEB_BUILD:-$root/build-web}
site=$web_build/site
work=$web_build/page-test
# The desktop program, for --write-issue: the changed copy of the built-in
# issue starts from it.
newsmag=${NEWSMAG:-$root/build/newsmag}
export NEWSMAG_HOST_BUILD=$host_build NEWSMAG_WEB_BUILD=$web_build

for tool in emcmake chromium firefox-esr WebKitWebDriver xvfb-run java node npm python3; do
  if ! command -v "$tool" > /dev/null; then
    echo "tests/web/run.sh: $tool is missing (bash web/install-deps.sh --test; Node.js with npm)" >&2
    exit 1
  fi
done
if [ ! -x "$newsmag" ]; then
  echo "tests/web/run.sh: $newsmag is missing: build the desktop edition first (the README's second command), or name it in NEWSMAG" >&2
  exit 1
fi

bash "$root/web/build.sh"
cmake --build "$host_build" -j2 --target newsmag-replay newsmag-music newsmag-export

scripts=("$here/read_and_leave.replay" "$here/break_in_menu.replay")
rm -rf "$work"
for script in "${scripts[@]}"; do
  name=$(basename "$script" .replay)
  mkdir -p "$work/references/$name"
  "$host_build/newsmag-replay" --out "$work/references/$name" "$script" \
    > "$work/references/$name/console.txt" 2> "$work/references/$name/runner.log"
  if ! grep -q '^ended ' "$work/references/$name/runner.log"; then
    echo "tests/web/run.sh: $name does not end the program in the headless runner" >&2
    exit 1
  fi
done

(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)

# The server picks a free port and says which.
server=""
trap '[ -z "$server" ] || kill "$server" 2> /dev/null || true' EXIT
# shellcheck source=tests/web/serve_folder.sh
source "$here/serve_folder.sh"
serve_folder "$site" "$work/server.log"

# Measured and reported, never a reason to fail: the budget is what a
# reader on a slow line should not notice.
budget=262144
budget_gz=81920
echo "What a browser downloads (bytes, and gzipped with gzip -9):"
code=0
code_gz=0
for file in index.html newsmag.js newsmag.wasm; do
  size=$(stat -c %s "$site/$file")
  gz=$(gzip -9c "$site/$file" | wc -c)
  printf '  %-13s %8d %8d\n' "$file" "$size" "$gz"
  if [ "$file" != index.html ]; then
    code=$((code + size))
    code_gz=$((code_gz + gz))
  fi
done
verdict=within
[ "$code" -le "$budget" ] && [ "$code_gz" -le "$budget_gz" ] || verdict=OVER
printf '  %-13s %8d %8d  (%s the budget of %d and %d)\n' "wasm + js" "$code" "$code_gz" "$verdict" "$budget" "$budget_gz"
echo "and instead of newsmag.js and .wasm where the page shows an issue folder (?issue=):"
for file in newsmag-issue.js newsmag-issue.wasm; do
  printf '  %-18s %8d %8d\n' "$file" "$(stat -c %s "$site/$file")" "$(gzip -9c "$site/$file" | wc -c)"
done
echo "and when sound is first wanted, the player and the built-in tunes:"
for file in newsmag-sound.js newsmag-sound.wasm $(cd "$site" && echo music/*); do
  printf '  %-28s %8d %8d\n' "$file" "$(stat -c %s "$site/$file")" "$(gzip -9c "$site/$file" | wc -c)"
done

echo "The page under the Nu HTML checker and Lighthouse:"
java -jar "$here/node_modules/vnu-jar/build/dist/vnu.jar" --Werror --format gnu "$site/index.html" &&
  echo "  no errors, no warnings"
node "$here/lighthouse.mjs" "http://127.0.0.1:$port/"

node "$here/page_test.mjs" "http://127.0.0.1:$port/" "$work/references" "$work/output" "${scripts[@]}"
node "$here/scaling_test.mjs" "http://127.0.0.1:$port/" "$site"
# web/serve.sh on the port in use: one line and exit status 1.
if said=$(bash "$root/web/serve.sh" "$port" 2>&1); then
  echo "tests/web/run.sh: web/serve.sh served on a port in use" >&2
  exit 1
fi
[ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] || { echo "tests/web/run.sh: web/serve.sh on a busy port said: $said" >&2; exit 1; }
echo "  ok    web/serve.sh on a port in use: $said"

# The reader: links to every screen, Back, the keyboard alone, the audit;
# against the runner's snapshot of every screen, and the map the page takes
# from the program as the exporter writes it.
map="$work/magazine_map.js"
"$host_build/newsmag-export" --web-map "$map"
mkdir -p "$work/references/tour"
"$host_build/newsmag-export" --tour-script > "$work/tour.replay"
"$host_build/newsmag-replay" --out "$work/references/tour" "$work/tour.replay" > /dev/null 2>&1
node "$here/reader_test.mjs" "http://127.0.0.1:$port/" "$map" \
  "$work/references/tour" "$work/output/reader"
# The page's bar and panel never over the picture, at every window size.
node "$here/layout_test.mjs" "http://127.0.0.1:$port/" "$map"
# Quick clicks and taps: every one acts.
node "$here/click_test.mjs" "http://127.0.0.1:$port/" "$map" 20 10

# The soundtrack: a copy of the site whose music/ holds the test's two
# tunes, and an issue folder beside it with the same tunes, against
# newsmag-music's render of them.
kill "$server"
sound_site=$work/sound-site
sound_issue=$sound_site/sound-issue
cp -r "$site" "$sound_site"
rm -rf "$sound_site/music"
mkdir -p "$sound_site/music"
cp "$here/music/playlist.txt" "$sound_site/music/"
for score in "$here"/music/*.score; do
  "$host_build/newsmag-score" "$score" "$sound_site/music/$(basename "$score" .score).xm"
done
"$newsmag" --write-issue "$sound_issue" > /dev/null
rm -rf "$sound_issue/music"
cp -r "$sound_site/music" "$sound_issue/music"
"$host_build/newsmag-export" --issue "$sound_issue" --web-issue
"$host_build/newsmag-music" --issue "$sound_issue" --seconds 5 --wav "$work/sound.wav"
serve_folder "$sound_site" "$work/sound-server.log"
node "$here/sound_test.mjs" "http://127.0.0.1:$port/" "$sound_site" sound-issue "$work/sound.wav" 5

# An issue folder beside the page (index.html?issue=NAME), served from a
# folder of its own: the changed copy of the built-in issue that the tests
# of edited issues share, written for the web by the exporter, against the
# runner's snapshots of it; the same copy made faulty after its export;
# the built-in issue whose MEMBERS page file became the copy's (a third
# screen) after its export; names of no folder beside the page; hostile
# folders that the test makes beside the copy.
kill "$server"
issue_site=$work/issue-site
issue=$issue_site/next-issue
mkdir -p "$issue_site"
cp -r "$site"/* "$issue_site/"
bash "$root/tests/issue/make_changed_copy.sh" "$newsmag" "$issue"
"$host_build/newsmag-export" --issue "$issue" --web-issue
cp -r "$issue" "$issue_site/faulty-issue"
sed -i 's/^ 7  1   1 |Kestrel/27  1   1 |Kestrel/' "$issue_site/faulty-issue/pages/members.txt"
stale=$issue_site/stale-issue
"$newsmag" --write-issue "$stale" > /dev/null
"$host_build/newsmag-export" --issue "$stale" --web-issue
cp "$issue/pages/members.txt" "$stale/pages/members.txt"
for folder in "$issue" "$stale"; do
  name=$(basename "$folder")
  mkdir -p "$work/references/$name"
  "$host_build/newsmag-export" --issue "$folder" --tour-script > "$work/$name-tour.replay"
  "$host_build/newsmag-replay" --issue "$folder" --out "$work/references/$name" "$work/$name-tour.replay" > /dev/null 2>&1
done
"$host_build/newsmag-export" --issue "$issue" --web-map "$work/issue-map.js"
serve_folder "$issue_site" "$work/issue-server.log"
node "$here/issue_test.mjs" "http://127.0.0.1:$port/" "$issue" "$work/issue-map.js" faulty-issue \
  "$work/references/next-issue" " Music, founder, editor of our issues" "Aster - Lotta Presser, 23 years" \
  stale-issue "$work/references/stale-issue"

# The cases run in every engine: against the issue folder's server, which
# serves the page too, with the exporter's archive of the built-in issue.
"$host_build/newsmag-export" --out "$work/archive" > /dev/null
node "$here/engines_test.mjs" "http://127.0.0.1:$port/" "$map" \
  "$work/references/tour" "$issue" "$work/issue-map.js" "$work/references/next-issue" "$work/archive"
