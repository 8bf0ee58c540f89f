#!/usr/bin/env bash
# Builds the fuzz targets with clang-14 and runs each in turn for a bounded
# time under the sanitizers, from seeds made of the real files. Exit status
# 0 when no input failed.
# usage: tests/fuzz/run_fuzz.sh [SECONDS [BUILD_DIR [TARGET...]]]
#   SECONDS per target (60); TARGET defaults to every target.
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${2:-$root/build-fuzz}
shift $(( $# < 2 ? $# : 2 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
    targets=(font_loader_fuzz page_file_fuzz replay_script_fuzz png_reader_fuzz asset_text_fuzz issue_folder_fuzz score_fuzz)

cmake -S "$here" -B "$build" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j2 --target "${targets[@]}"

# Fills the corpus folder $1 with the seeds of target $2.
seed() {
    local corpus=$1 i=0 file
    mkdir -p "$corpus"
    case $2 in
    font_loader_fuzz)
        # The default heap, the pen at (5, 70), then a font of two glyphs,
        # and the same with a record cut short and a code out of range.
        local header='20-byte font header.'
        printf '\377\005\000\106\000%sA\002\002\001\002\003\004B\001\001\007' "$header" > "$corpus/two_glyphs"
        printf '\001\000\001\000\000%s\140\001\001\011A\003\003\001\002' "$header" > "$corpus/cut_short"
        ;;
    page_file_fuzz)
        # A choosing byte, then a page file; the byte picks the file it
        # replaces, so a real file in its own place compiles.
        for file in "$root"/app/pages/*.txt; do
            [ "$(basename "$file")" != CMakeLists.txt ] || continue
            { printf "\\$(printf '%03o' $i)"; cat "$file"; } > "$corpus/$(basename "$file")"
            i=$((i + 1))
        done
        ;;
    replay_script_fuzz)
        cp "$root"/tests/window/*.txt "$root"/tests/web/*.replay "$corpus/"
        ;;
    png_reader_fuzz)
        cp "$root"/assets/title_picture.png "$root"/tests/fixtures/assets/*.png "$corpus/"
        cp "$root"/assets/fonts/*.png "$corpus/"
        ;;
    asset_text_fuzz)
        # A choosing byte (even: palette, odd: font description), then the text.
        { printf '\000'; cat "$root/assets/menu_palette.txt"; } > "$corpus/menu_palette"
        for file in "$root"/assets/fonts/*.txt; do
            { printf '\001'; cat "$file"; } > "$corpus/$(basename "$file")"
        done
        ;;
    issue_folder_fuzz)
        # The built-in issue as it is, and one record for each of its files
        # that writes the file again (PATH NUL, HOW 0, the length), for the
        # fuzzer to change.
        : > "$corpus/builtin"
        local path size
        for file in "$root"/app/pages/*.txt "$root"/assets/title_picture.png "$root"/assets/menu_palette.txt \
                    "$root"/assets/fonts/*_font.*; do
            case $file in
            */CMakeLists.txt) continue ;;
            */app/pages/*) path=pages/$(basename "$file") ;;
            *) path=assets/${file#"$root"/assets/} ;;
            esac
            size=$(stat -c %s "$file")
            { printf '%s\000\000' "$path"
              printf "\\$(printf '%03o' $((size % 256)))\\$(printf '%03o' $((size / 256)))"
              cat "$file"; } > "$corpus/$(echo "$path" | tr / _)"
        done
        ;;
    score_fuzz)
        cp "$root"/assets/music/*.score "$corpus/"
        ;;
    esac
}

for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    seed "$corpus" "$target"
    echo "== $target for $seconds s"
    ASAN_OPTIONS=detect_leaks=1 "$build/$target" -max_total_time="$seconds" \
        -print_final_stats=1 -artifact_prefix="$build/$target-" "$corpus"
done
