#!/usr/bin/env bash
# The Debian package, as a reader gets it: builds it from BUILD (a build of
# the desktop edition) with CPack, checks it with Debian's own checkers
# (lintian, mandoc, appstreamcli, desktop-file-validate: no error, no
# warning, no note), installs it with apt into this machine (dependencies
# and all), runs the installed program, checks the icons and the man page,
# and removes the package again. Needs root (or sudo) and
# desktop-file-utils, appstream, lintian, mandoc.
#
#   tests/package/package_test.sh BUILD
set -euo pipefail
build=$(cd "${1:?usage: package_test.sh BUILD}" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
app_id=org.example.newsmag
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

fail() {
  echo "package_test: $*" >&2
  exit 1
}

rm -f "$build"/newsmag_*.deb
(cd "$build" && cpack -G DEB > cpack.log 2>&1) || fail "cpack failed: see $build/cpack.log"
deb=$(ls "$build"/newsmag_*.deb)
version=$(dpkg-deb -f "$deb" Version)
echo "package_test: $(basename "$deb"), depends: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL2"
dpkg-deb -f "$deb" Depends | grep -q libxmp || fail "the package does not depend on libxmp"

# Everything lintian says, pedantic notes and information included, but
# for spelling information about the binary: the compiler stores long
# messages in pieces, and a piece can end inside a word ("colum").
said=$(lintian --pedantic --display-info --tag-display-limit 0 "$deb" 2> "$build/lintian.err") ||
  fail "lintian failed: $said $(cat "$build/lintian.err")"
pieces=$(grep '^I: [^ ]* spelling-error-in-binary ' <<< "$said" || true)
said=$(grep -v '^I: [^ ]* spelling-error-in-binary ' <<< "$said" || true)
[ -z "$said" ] || fail "lintian says: $said"
[ -z "$pieces" ] || echo "package_test: lintian reads words in pieces of the binary's text (not a fault): $pieces"
echo "package_test: lintian --pedantic: nothing to say"

trap '$sudo apt-get remove -y -qq newsmag > /dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" > "$build/apt.log" 2>&1 ||
  fail "apt-get cannot install $deb: see $build/apt.log"

said=$(desktop-file-validate /usr/share/applications/$app_id.desktop 2>&1) && [ -z "$said" ] ||
  fail "desktop-file-validate: $said"
said=$(appstreamcli validate --pedantic --no-net /usr/share/metainfo/$app_id.metainfo.xml 2>&1) ||
  fail "appstreamcli: $said"
[ "$said" = "✔ Validation was successful." ] || fail "appstreamcli: $said"
docs=/usr/share/doc/newsmag
for guide in README.md app/pages/README.md assets/README.md docs/issue_folder.md; do
  cmp -s "$docs/$guide" "$source/$guide" || fail "$docs/$guide is missing or not the source tree's"
done
for program in newsmag:6 newsmag-replay:1 newsmag-export:1 newsmag-music:1 newsmag-pages:1; do
  name=${program%:*}
  page=/usr/share/man/man${program#*:}/$name.${program#*:}.gz
  [ "$(command -v "$name")" = "/usr/bin/$name" ] || fail "$name is not installed as /usr/bin/$name"
  answer=$("$name" --version) || fail "$name --version failed"
  [ "$answer" = "$name $version" ] || fail "$name --version says '$answer', the package is $version"
  help=$("$name" --help) || fail "$name --help failed"
  grep -q "^Guides for editors: $docs/ " <<< "$help" || fail "$name --help does not point to $docs/"
  said=$(mandoc -T lint -W all "$page" 2>&1) && [ -z "$said" ] || fail "mandoc $page: $said"
  zgrep -q '@[A-Z_]*@' "$page" && fail "$page keeps a placeholder: $(zgrep -m1 '@[A-Z_]*@' "$page")"
  zgrep -q "^\\.I $docs/\$" "$page" || fail "$page does not point to $docs/"
done
echo "package_test: desktop-file-validate, appstreamcli validate --pedantic, mandoc -T lint -W all: nothing to say"
for size in 16 32 48 64 128 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ "$(identify -format '%wx%h' "$icon" 2> /dev/null)" = "${size}x${size}" ] || fail "$icon is missing or not ${size}x${size}"
  # A round icon: transparent in the corner, opaque in the middle.
  [ "$(identify -format '%[fx:p{0,0}.a] %[fx:p{w/2,h/2}.a]' "$icon")" = "0 1" ] ||
    fail "$icon is not round on a transparent ground"
done
echo "package_test: newsmag $version installed, ran and removed"
