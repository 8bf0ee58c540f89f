#!/usr/bin/env bash
# Installs on Debian 12 what building and running the magazine needs; with
# --test also what its tests and checkers need; then the further Debian
# packages named as arguments.
#
#   bash tools/install-deps.sh [--test] [PACKAGE...]
set -euo pipefail
packages=(build-essential cmake pkg-config libpng-dev zlib1g-dev libsdl2-dev libxmp-dev
  libhunspell-dev hunspell-en-us)   # newsmag-pages --spell and its English dictionary
if [ "${1:-}" = "--test" ]; then
  shift
  packages+=(
    libgtest-dev python3   # the unit tests, and web/serve.sh's
    clang-14 libclang-rt-14-dev   # the fuzz targets
    xvfb xdotool x11-utils x11-xserver-utils imagemagick openbox   # the real-window test and the desktop benchmark
    desktop-file-utils appstream lintian mandoc   # the package test and its checkers
    gcovr   # the coverage report
    time   # peak memory in the issue folder benchmark
  )
fi
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
