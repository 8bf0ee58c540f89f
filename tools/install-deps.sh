#!/usr/bin/env bash
# Installs what building and testing the magazine needs on Debian 12, and
# the further Debian packages named as arguments.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libgtest-dev libpng-dev zlib1g-dev libsdl2-dev
  clang-14 libclang-rt-14-dev   # the font loader's fuzz target
  xvfb xdotool x11-utils x11-xserver-utils imagemagick openbox   # the real-window test and the desktop benchmark
  desktop-file-utils appstream   # the package test
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
