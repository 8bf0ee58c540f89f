#!/usr/bin/env bash
# Serves the web edition from build-web/site/ until Ctrl+C. Build it first
# with web/build.sh.
#
#   web/serve.sh [--host ADDRESS] [PORT]
#
# PORT is 8080 unless given; ADDRESS is 127.0.0.1 (this machine only)
# unless given. A port in use is reported in one line, with exit status 1.
# It serves only what resolves inside build-web/site/ (a link out of it is
# not found) and lists no folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=${NEWSMAG_WEB_BUILD:-$root/build-web}/site
host=127.0.0.1
port=8080

usage() {
  echo "web/serve.sh: $1 (usage: bash web/serve.sh [--host ADDRESS] [PORT])" >&2
  exit 2
}
port_given=""
while [ $# -gt 0 ]; do
  case $1 in
    --host) [ $# -ge 2 ] || usage "--host needs an address"; host=$2; shift 2 ;;
    --host=*) host=${1#--host=}; shift ;;
    -h|--help) echo "usage: bash web/serve.sh [--host ADDRESS] [PORT]"; exit 0 ;;
    -*) usage "unknown option '$1'" ;;
    *) [ -z "$port_given" ] || usage "one port only, not '$port_given' and '$1'"
       # At most five digits before the shell compares: a longer number is no port either.
       [[ $1 =~ ^[0-9]{1,5}$ ]] && [ $((10#$1)) -le 65535 ] || usage "'$1' is not a port number (0 to 65535)"
       port=$((10#$1)); port_given=$1; shift ;;
  esac
done
# An empty address would listen on every address.
[ -n "$host" ] || usage "--host needs an address"

if [ ! -f "$site/index.html" ]; then
  echo "web/serve.sh: $site/index.html is missing; build it first with: bash web/build.sh" >&2
  exit 1
fi
case $host in
  127.*|localhost|::1) ;;
  *) echo "web/serve.sh: note: listening on $host lets other machines that reach it read the page" >&2 ;;
esac

# Python's own server, but a busy port or a wrong address gives one line
# instead of a traceback.
exec python3 - "$site" "$host" "$port" <<'PY'
import functools, http.server, os, socket, sys, urllib.parse

site, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
site_root = os.path.realpath(site)

class Server(http.server.ThreadingHTTPServer):
    address_family = socket.AF_INET6 if ":" in host else socket.AF_INET

    # Whatever goes wrong with one request is one line in the log.
    def handle_error(self, request, client_address):
        error = sys.exc_info()[1]
        print(f"web/serve.sh: request from {client_address[0]} failed: {error!r}", file=sys.stderr, flush=True)

class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        # The query and the fragment are the page's to judge, not the server's.
        raw = self.path.split("?", 1)[0].split("#", 1)[0]
        # A path no file can have (a NUL byte, bytes that are no UTF-8) is a
        # bad request, answered as such, not an exception.
        try:
            path = urllib.parse.unquote(raw, errors="strict")
        except UnicodeDecodeError:
            path = "\0"
        if "\0" in path:
            self.send_error(400, "Bad request path")
            return None
        # Nothing that resolves outside the site, whatever links inside it
        # point at (a folder's index.html included).
        local = self.translate_path(raw)
        if os.path.isdir(local) and raw.endswith("/") and os.path.exists(os.path.join(local, "index.html")):
            local = os.path.join(local, "index.html")
        if os.path.commonpath([site_root, os.path.realpath(local)]) != site_root:
            self.send_error(404, "File not found")
            return None
        return super().send_head()

    # A folder without index.html is not listed.
    def list_directory(self, path):
        self.send_error(403, "Folders are not listed")
        return None

handler = functools.partial(Handler, directory=site)
try:
    server = Server((host, port), handler)
except (OSError, OverflowError) as error:
    reason = getattr(error, "strerror", None) or str(error)
    print(f"web/serve.sh: cannot listen on {host} port {port}: {reason}", file=sys.stderr)
    sys.exit(1)
shown = f"[{host}]" if ":" in host else host
print(f"Serving the magazine on http://{shown}:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
