# shellcheck shell=bash
# Serves a folder on 127.0.0.1 for the browser tests and benchmarks:
# Python's server on a free port, which it names when it is up. Sourced.
#
#   serve_folder DIR LOG    sets `server` (its process) and `port`; ends the
#                           caller with a message when no server comes up
serve_folder() {
  local dir=$1 log=$2
  : > "$log"  # before the server starts: the loop below reads it at once
  python3 -u -m http.server --bind 127.0.0.1 --directory "$dir" 0 > "$log" 2>&1 &
  server=$!
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$log" || true)
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  echo "$(basename "$0"): the web server did not start: $(cat "$log")" >&2
  exit 1
}
