#!/usr/bin/env bash
# The web edition's idle CPU use in each engine, printed (never a reason to
# fail): serves the built page from SITE (build-web/site unless given) on a
# free port and runs page_idle_bench.mjs against it. Build the page first
# with web/build.sh; needs the engines and Node.js with npm, as
# tests/web/run.sh.
#
#   bench/page_idle_bench.sh [SITE] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=${1:-$root/build-web/site}
seconds=${2:-10}
if [ ! -f "$site/newsmag.wasm" ]; then
  echo "page_idle_bench: $site holds no built page; build it with: bash web/build.sh" >&2
  exit 1
fi
[ -d "$root/tests/web/node_modules/puppeteer-core" ] ||
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)

log=$(mktemp)
server=""
trap '[ -z "$server" ] || kill "$server" 2> /dev/null || true; rm -f "$log"' EXIT
# shellcheck source=tests/web/serve_folder.sh
source "$root/tests/web/serve_folder.sh"
serve_folder "$site" "$log"
node "$root/bench/page_idle_bench.mjs" "http://127.0.0.1:$port/" "$seconds" || echo "page_idle_bench: no figures (see above)"
