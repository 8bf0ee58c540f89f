#!/usr/bin/env bash
# Builds the web edition into build-web/site/: index.html, newsmag.js and
# newsmag.wasm, newsmag-issue.js and newsmag-issue.wasm for issue folders
# served beside the page, and newsmag-sound.js, newsmag-sound.wasm and
# music/ for the soundtrack, to be served by any web server.
#
# Needs Debian's emscripten (apt-get install -y emscripten), the sources of
# zlib and libpng that web/png-sources.sh fetches and libxmp's that
# web/xmp-sources.sh fetches (web/install-deps.sh does all). The asset
# converter, the page compiler, the exporter and the score converter run
# during the build, so they are built natively first, in build-host/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
host_build=${NEWSMAG_HOST_BUILD:-$root/build-host}
web_build=${NEWSMAG_WEB_BUILD:-$root/build-web}

if ! command -v emcmake > /dev/null; then
  echo "web/build.sh: emscripten is missing; install it with: apt-get install -y emscripten" >&2
  exit 1
fi
# Debian's emscripten runs its JavaScript helpers under the machine's
# Node.js, which does not search Debian's module folder by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cmake -S "$root" -B "$host_build" -DNEWSMAG_DESKTOP=OFF -DNEWSMAG_TESTS=OFF > /dev/null
cmake --build "$host_build" -j2 --target newsmag-assets newsmag-pages newsmag-score
emcmake cmake -S "$root" -B "$web_build" -DCMAKE_BUILD_TYPE=Release \
  -DNEWSMAG_HOST_TOOLS_DIR="$host_build" ${NEWSMAG_PNG_SOURCES:+"-DNEWSMAG_PNG_SOURCES=$NEWSMAG_PNG_SOURCES"} \
  ${NEWSMAG_XMP_SOURCES:+"-DNEWSMAG_XMP_SOURCES=$NEWSMAG_XMP_SOURCES"} > /dev/null
cmake --build "$web_build" -j2
echo "web/build.sh: the web edition is in $web_build/site"
