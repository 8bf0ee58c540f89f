#!/usr/bin/env bash
# Serves the web edition from build-web/site/ on http://127.0.0.1:PORT/
# (PORT 8080 unless given) until Ctrl+C. Build it first with web/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=${NEWSMAG_WEB_BUILD:-$root/build-web}/site
port=${1:-8080}
if [ ! -f "$site/index.html" ]; then
  echo "web/serve.sh: $site/index.html is missing; build it first with: bash web/build.sh" >&2
  exit 1
fi
echo "Serving the magazine on http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
