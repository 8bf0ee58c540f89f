#!/usr/bin/env bash
# Builds the font loader fuzz target with clang-14 and runs it for a bounded
# time under the sanitizers. Exit status 0 when no input failed.
# usage: tests/fuzz/run_fuzz.sh [SECONDS [BUILD_DIR]]
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
build=${2:-$here/../../build-fuzz}

cmake -S "$here" -B "$build" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j2 --target font_loader_fuzz

# Seeds: the default heap, the pen at (5, 70), then a font of two glyphs,
# and the same with a record cut short and a code out of range.
corpus="$build/font_corpus"
mkdir -p "$corpus"
header='20-byte font header.'
printf '\377\005\000\106\000%sA\002\002\001\002\003\004B\001\001\007' "$header" > "$corpus/two_glyphs"
printf '\001\000\001\000\000%s\140\001\001\011A\003\003\001\002' "$header" > "$corpus/cut_short"

ASAN_OPTIONS=detect_leaks=1 "$build/font_loader_fuzz" -max_total_time="$seconds" \
    -print_final_stats=1 "$corpus"
