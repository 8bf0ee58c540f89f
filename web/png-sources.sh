#!/usr/bin/env bash
# Fetches the sources of zlib and libpng from Debian 12's archive into
# /usr/local/src/newsmag-web (or NEWSMAG_PNG_SOURCES): the web edition reads
# an issue folder's PNG files with the same libpng code as the native
# programs, compiled to WebAssembly with the rest. Debian's source packages,
# with Debian's patches applied (web/debian_sources.sh); nothing is fetched
# when both are there.
set -euo pipefail
target=${NEWSMAG_PNG_SOURCES:-/usr/local/src/newsmag-web}
[ -f "$target/zlib/inflate.c" ] && [ -f "$target/libpng/pngread.c" ] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=web/debian_sources.sh
source "$(dirname "$0")/debian_sources.sh"
debian_sources "$work" zlib libpng1.6
mkdir -p "$target"
rm -rf "$target/zlib" "$target/libpng"
mv "$work"/zlib-*/ "$target/zlib"
mv "$work"/libpng1.6-*/ "$target/libpng"
echo "web/png-sources.sh: zlib and libpng sources are in $target"
