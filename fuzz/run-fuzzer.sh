#!/usr/bin/env bash
# Time-bounded fuzzing of one target (never part of CI):
#     fuzz/run-fuzzer.sh <target> [seconds] [libFuzzer options...]
#     fuzz/run-fuzzer.sh --dry-run [target...]
# Builds the clang fuzzing tree build/fuzz when needed, then fuzzes with the target's seeds,
# its regression files and its dictionary, as fuzz/targets.txt names them (the table the
# ctest replay reads too). New inputs go to build/fuzz/corpus/<target>, crashes and hangs to
# build/fuzz/artifacts/<target>/. A run that finds a problem exits non-zero; keep the input
# under fuzz/regressions/<target>/ with a telling name once the cause is fixed.
# --dry-run builds and runs nothing: it lists what each target (or each one named) would be
# given, seed folder by seed folder with their files, and its dictionary.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: fuzz/run-fuzzer.sh <target> [seconds] [libFuzzer options...]
       fuzz/run-fuzzer.sh --dry-run [target...]"
table=fuzz/targets.txt

# The targets of the table, one a line.
targets() { awk '/^[a-z_]+[ \t]/ { print $1 }' "$table"; }

# Sets seeds (folders, fuzz/regressions/<target> last) and dict (a path, or empty) for $1.
lookup() {
    local row
    row=$(awk -v t="$1" '$1 == t { print $2, $3 }' "$table")
    if [ -z "$row" ]; then
        echo "fuzz/run-fuzzer.sh: no target $1 in $table; targets: $(targets | tr '\n' ' ')" >&2
        exit 2
    fi
    seeds=()
    local folder
    for folder in $(tr ',' ' ' <<< "${row% *}"); do
        seeds+=("fuzz/corpus/$folder")
    done
    seeds+=("fuzz/regressions/$1")
    dict=${row#* }
    if [ "$dict" = - ]; then dict=; else dict=fuzz/$dict; fi
}

if [ "${1:-}" = --dry-run ]; then
    shift
    [ $# -gt 0 ] || set -- $(targets)
    for target in "$@"; do
        lookup "$target"
        echo "$target: dictionary ${dict:-(none)}"
        for folder in "${seeds[@]}"; do
            if [ -d "$folder" ]; then
                echo "  $folder: $(find "$folder" -maxdepth 1 -type f | wc -l) files"
                find "$folder" -maxdepth 1 -type f -printf '    %f\n' | sort
            else
                echo "  $folder: none yet"
            fi
        done
    done
    exit 0
fi

target=${1:?$usage}
seconds=${2:-600}
shift $(( $# >= 2 ? 2 : 1 ))
lookup "$target"

tree=build/fuzz
if [ ! -f "$tree/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DVORA_FUZZ=ON -DVORA_BUILD_TESTS=OFF -DVORA_BUILD_BENCH=OFF -DVORA_WITH_QT=OFF
fi
cmake --build "$tree" -j "${VORA_FUZZ_JOBS:-4}" --target "fuzz_$target"

work="$tree/corpus/$target"
artifacts="$tree/artifacts/$target"
mkdir -p "$work" "$artifacts" "fuzz/regressions/$target"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$tree/bin/fuzz_$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
    -max_len=8192 ${dict:+-dict="$dict"} -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$@" "$work" "${seeds[@]}"
