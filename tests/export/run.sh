#!/usr/bin/env bash
# The reader's archive under audit: exports it from a native build, checks
# that a second export is byte-identical, validates every page with
# html-validate and audits every page, opened from disk in headless
# Chromium, with axe-core at WCAG 2.1 AA. Prints the archive's size and
# how long the export took.
#
# usage: bash tests/export/run.sh [BUILD_DIR]   (default: build)
# Needs chromium and Node.js with npm; installs the npm packages of
# tests/web (npm ci). Exit status 0 when every check passed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
export_tool=$build/newsmag-export

for tool in chromium node npm "$export_tool"; do
  if ! command -v "$tool" > /dev/null; then
    echo "tests/export/run.sh: $tool is missing (build first; apt-get install -y chromium; Node.js with npm)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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
echo "axe-core in Chromium:"
(cd "$root/tests/web" && node "$here/audit.mjs" "$site")

bash "$root/bench/export_bench.sh" "$build"
