#!/usr/bin/env bash
# Installs what building the web edition needs on Debian 12: what the
# native build needs (its host tools run during the web build) and
# emscripten, and the sources of zlib and libpng (web/png-sources.sh) and
# of libxmp (web/xmp-sources.sh), which the web build compiles to
# WebAssembly. With --test also what its page test and checkers need: the
# three engines it runs in (chromium; firefox-esr; WebKitGTK's
# WebKitWebDriver, which needs an X display: xvfb) and a Java runtime for
# the HTML checker (Node.js with npm is expected on the machine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packages=(emscripten dpkg-dev)
[ "${1:-}" = "--test" ] && packages+=(chromium firefox-esr webkit2gtk-driver xvfb default-jre-headless python3)
bash "$root/tools/install-deps.sh" "${packages[@]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo bash "$root/web/png-sources.sh"
$sudo bash "$root/web/xmp-sources.sh"
