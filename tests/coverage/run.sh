#!/usr/bin/env bash
# Line and branch coverage of the tests, per folder: builds the tree with
# gcc's coverage instrumentation, runs the tests (ctest) and prints, for
# each source folder, the lines and branches they reached (gcovr). Figures
# only: a folder's coverage is never a reason to fail.
#
# usage: bash tests/coverage/run.sh [BUILD_DIR]   (default: build-coverage)
# Needs gcovr and what the tests need.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-coverage}
mkdir -p "$build"
build=$(cd "$build" && pwd)

# Counts of an earlier run go before the build (the test discovery runs the
# new test program) and after it.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DNEWSMAG_COVERAGE=ON -DNEWSMAG_TESTS=ON > /dev/null
find "$build" -name '*.gcda' -delete
cmake --build "$build" -j2
find "$build" -name '*.gcda' -delete
# A test that limits a tool's file size also limits the tool's coverage
# data: gcc's complaint goes to this file, not into the tool's messages.
export GCOV_ERROR_FILE=$build/gcov-errors.log
if ! ctest --test-dir "$build" -j2 > "$build/ctest.log" 2>&1; then
  echo "coverage: some tests failed (see $build/ctest.log); the figures count what ran"
fi

# The program's and the tools' sources: not the tests, not generated code.
# Branches that only an exception takes, or that the compiler made and no
# input can take, are left out.
gcovr --root "$root" --object-directory "$build" --exclude "$root/tests/" --exclude "$build/" \
  --exclude-throw-branches --exclude-unreachable-branches \
  --json-summary "$build/coverage.json" > /dev/null
python3 - "$build/coverage.json" <<'PY'
import collections, json, os, re, sys

files = json.load(open(sys.argv[1]))["files"]
folders = collections.defaultdict(lambda: [0, 0, 0, 0])
for entry in files:
    # The program's folders, also seen through the build's include root.
    folder = re.sub(r"^.*/program_include/", "", os.path.dirname(entry["filename"]))
    counts = folders[folder or "."]
    for i, key in enumerate(("line_covered", "line_total", "branch_covered", "branch_total")):
        counts[i] += entry[key]

def percent(covered, total):
    return f"{100 * covered / total:5.1f} %" if total else "    - "

print(f"{'Coverage of the tests':<24} {'lines':>8} {'of':>6} {'branches':>9} {'of':>6}")
total = [0, 0, 0, 0]
for folder in sorted(folders):
    lines, line_total, branches, branch_total = folders[folder]
    total = [a + b for a, b in zip(total, folders[folder])]
    print(f"{folder:<24} {percent(lines, line_total):>8} {line_total:>6} {percent(branches, branch_total):>9} {branch_total:>6}")
print(f"{'all':<24} {percent(total[0], total[1]):>8} {total[1]:>6} {percent(total[2], total[3]):>9} {total[3]:>6}")
PY
