#!/usr/bin/env bash
# Fetches the sources of zlib and libpng from Debian 12's archive into
# /usr/local/src/newsmag-web (or NEWSMAG_PNG_SOURCES): the web edition reads
# an issue folder's PNG files with the same libpng code as the native
# programs, compiled to WebAssembly with the rest. Debian's source packages,
# with Debian's patches applied; nothing is fetched when both are there.
# Uses a private list of source packages, so the machine's apt settings stay
# as they are. Needs dpkg-dev (web/install-deps.sh installs it).
set -euo pipefail
target=${NEWSMAG_PNG_SOURCES:-/usr/local/src/newsmag-web}
[ -f "$target/zlib/inflate.c" ] && [ -f "$target/libpng/pngread.c" ] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/src"
echo "deb-src http://deb.debian.org/debian bookworm main" > "$work/sources.list"
apt=(apt-get -q -o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
     -o "Dir::State::Lists=$work/lists" -o APT::Sandbox::User=root)
"${apt[@]}" update > /dev/null
(cd "$work/src" && "${apt[@]}" source zlib libpng1.6 > /dev/null)
mkdir -p "$target"
rm -rf "$target/zlib" "$target/libpng"
mv "$work"/src/zlib-*/ "$target/zlib"
mv "$work"/src/libpng1.6-*/ "$target/libpng"
echo "web/png-sources.sh: zlib and libpng sources are in $target"
