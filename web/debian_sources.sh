# shellcheck shell=bash
# Fetches source packages from Debian 12's archive, with Debian's patches
# applied, for the libraries the web build compiles to WebAssembly
# (web/png-sources.sh, web/xmp-sources.sh). Uses a private list of source
# packages, so the machine's apt settings stay as they are. Needs dpkg-dev
# (web/install-deps.sh installs it). Sourced.
#
#   debian_sources DIR PACKAGE...   unpacks each package into DIR/NAME-VERSION/
debian_sources() {
  local dir=$1
  shift
  local lists
  lists=$(mktemp -d)
  mkdir -p "$lists/lists/partial" "$dir"
  echo "deb-src http://deb.debian.org/debian bookworm main" > "$lists/sources.list"
  local apt=(apt-get -q -o "Dir::Etc::SourceList=$lists/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o "Dir::State::Lists=$lists/lists" -o APT::Sandbox::User=root)
  "${apt[@]}" update > /dev/null
  (cd "$dir" && "${apt[@]}" source "$@" > /dev/null)
  rm -rf "$lists"
}
