#!/usr/bin/env bash
# web/serve.sh on what a user may get wrong and what a client may send:
# each mistake on the command line is refused in one line with exit status
# 2, before anything listens; a request for a path no file can have is
# answered 400 like any bad request, never with a traceback in the log,
# while the query is left to the page; nothing that resolves outside the
# site is served, through whatever link, and no folder is listed.
# usage: serve_test.sh SOURCE_DIR
set -u
serve="$1/web/serve.sh"
dir=$(mktemp -d)
server=""
trap '[ -z "$server" ] || kill "$server" 2> /dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$dir/site"
echo '<!doctype html><title>t</title>' > "$dir/site/index.html"
echo secret > "$dir/outside.txt"
mkdir -p "$dir/outside" "$dir/site/issue/pages" "$dir/site/linked"
echo '<!doctype html><title>o</title>' > "$dir/outside/index.html"
ln -s "$dir/outside.txt" "$dir/site/issue/pages/zz.txt"
ln -s / "$dir/site/issue/rootlink"
ln -s ../../outside/index.html "$dir/site/linked/index.html"
ln -s ../../index.html "$dir/site/issue/pages/inside.html"
export NEWSMAG_WEB_BUILD=$dir

usage="(usage: bash web/serve.sh [--host ADDRESS] [PORT])"
# Each case: the one line expected on standard error, then the arguments.
refused() {
    local expected="web/serve.sh: $1 $usage"
    shift
    timeout 5 bash "$serve" "$@" > "$dir/out" 2> "$dir/err" < /dev/null
    local status=$?
    [ $status -eq 2 ] || fail "$*: status $status, not 2"
    [ "$(cat "$dir/err")" = "$expected" ] || fail "$*: said: $(cat "$dir/err")"
    [ ! -s "$dir/out" ] || fail "$*: printed: $(cat "$dir/out")"
}
refused "--host needs an address" --host= 8129
refused "--host needs an address" --host "" 8129
refused "--host needs an address" 8129 --host
refused "'123456789012345678901' is not a port number (0 to 65535)" 123456789012345678901
refused "'65536' is not a port number (0 to 65535)" 65536
refused "'80a' is not a port number (0 to 65535)" 80a
refused "one port only, not '8129' and '8130'" 8129 8130
refused "unknown option '--port'" --port 8129

# Served: port 0 takes a free one and says which.
bash "$serve" 0 > "$dir/log" 2>&1 &
server=$!
port=""
for _ in $(seq 100); do
    port=$(sed -n 's|^Serving the magazine on http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$dir/log")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || fail "the server did not start: $(cat "$dir/log")"

# Each case: the path requested, then the status expected.
cases=("/ 200" "/index.html 200" "/index.html%00.js 400" "/%00 400" "/%ff 400" "/missing.js 404"
       "/?issue=good%00 200" "/index.html?issue=%ff#%00 200" "/issue/pages/inside.html 200"
       "/issue/pages/zz.txt 404" "/issue/rootlink/etc/passwd 404" "/issue/rootlink/ 404" "/linked/ 404"
       "/issue/ 403" "/issue/pages/ 403")
for case in "${cases[@]}"; do
    set -- $case
    got=$(python3 - "$port" "$1" <<'PY'
import http.client, sys
connection = http.client.HTTPConnection("127.0.0.1", int(sys.argv[1]), timeout=5)
connection.request("GET", sys.argv[2])
print(connection.getresponse().status)
PY
    ) || fail "GET $1: no answer"
    [ "$got" = "$2" ] || fail "GET $1: status $got, not $2"
done
sleep 0.2
# Only the start line, the request lines and the server's one-line notes of errors.
! grep -qv -e '^Serving the magazine on ' -e '^127\.0\.0\.1 - - \[.*\] "GET ' -e '^127\.0\.0\.1 - - \[.*\] code [0-9]*, message ' \
    "$dir/log" || fail "the log holds more than request lines: $(cat "$dir/log")"
requests=$(grep -c '"GET ' "$dir/log")
[ "$requests" -eq ${#cases[@]} ] || fail "the log has $requests request lines, not ${#cases[@]}: $(cat "$dir/log")"
grep -q secret "$dir/log" && fail "the log shows what is outside the site"
echo "web/serve.sh: refusals, bad requests, links out and folders ok"
