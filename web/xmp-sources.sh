#!/usr/bin/env bash
# Fetches the source of libxmp, the module player, from Debian 12's archive
# into /usr/local/src/newsmag-web/libxmp (or NEWSMAG_XMP_SOURCES): the page
# plays the soundtrack with the same player as the native programs,
# compiled to WebAssembly. Debian's source package, with Debian's patches
# applied (web/debian_sources.sh); nothing is fetched when it is there.
set -euo pipefail
target=${NEWSMAG_XMP_SOURCES:-/usr/local/src/newsmag-web/libxmp}
[ -f "$target/src/player.c" ] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=web/debian_sources.sh
source "$(dirname "$0")/debian_sources.sh"
debian_sources "$work" libxmp
mkdir -p "$(dirname "$target")"
rm -rf "$target"
mv "$work"/libxmp-*/ "$target"
echo "web/xmp-sources.sh: the libxmp source is in $target"
