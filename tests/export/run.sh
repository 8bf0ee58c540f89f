#!/usr/bin/env bash
# The reader's archive under audit: exports it from a native build, checks
# that a second export is byte-identical, validates every page with
# html-validate and the Nu HTML checker (no error, no warning), audits
# every page, opened from disk in headless Chromium, with axe-core at WCAG
# 2.1 AA, and the index and a screen's page, served, with Lighthouse.
# Prints the archive's size and how long the export took.
#
# usage: bash tests/export/run.sh [BUILD_DIR]   (default: build)
# Needs chromium, a Java runtime, python3 and Node.js with npm; installs the
# npm packages of tests/web (npm ci). Exit status 0 when every check passed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
export_tool=$build/newsmag-export

for tool in chromium java python3 node npm "$export_tool"; do
  if ! command -v "$tool" > /dev/null; then
    echo "tests/export/run.sh: $tool is missing (build first; bash web/install-deps.sh --test; Node.js with npm)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
server=""
trap '[ -z "$server" ] || kill "$server" 2> /dev/null; rm -rf "$work"' EXIT
site=$work/site

echo "Export:"
"$export_tool" --out "$site"
"$export_tool" --out "$work/again"
if ! diff -r "$site" "$work/again" > /dev/null; then
  echo "tests/export/run.sh: two exports differ" >&2
  exit 1
fi
echo "  two exports are byte-identical"
echo "  $(find "$site" -type f | wc -l) files, $(find "$site" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }') bytes"
if grep -l '<script' "$site"/*.html; then
  echo "tests/export/run.sh: the pages above need a script" >&2
  exit 1
fi

(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
echo "html-validate:"
(cd "$root/tests/web" && npx html-validate --config "$here/htmlvalidate.json" "$site"/*.html) && echo "  no errors"
echo "Nu HTML checker:"
java -jar "$root/tests/web/node_modules/vnu-jar/build/dist/vnu.jar" --Werror --format gnu "$site"/*.html &&
  echo "  no errors, no warnings"
echo "axe-core in Chromium:"
(cd "$root/tests/web" && node "$here/audit.mjs" "$site")

# Lighthouse wants the pages served: Python's server on a free port.
# shellcheck source=tests/web/serve_folder.sh
source "$root/tests/web/serve_folder.sh"
serve_folder "$site" "$work/server.log"
echo "Lighthouse:"
node "$root/tests/web/lighthouse.mjs" "http://127.0.0.1:$port/index.html" \
  "http://127.0.0.1:$port/releases-tracks-1995-3.html"

bash "$root/bench/export_bench.sh" "$build"
