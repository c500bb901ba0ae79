#!/usr/bin/env bash
# Time-bounded fuzzing of one target (never part of CI):
#     fuzz/run-fuzzer.sh <target> [seconds] [libFuzzer options...]
# Builds the clang fuzzing tree build/fuzz when needed, then fuzzes with the target's seed
# corpus, its regression files and its dictionary. New inputs go to
# build/fuzz/corpus/<target>, crashes and hangs to build/fuzz/artifacts/<target>/.
# A run that finds a problem exits non-zero; keep the input under
# fuzz/regressions/<target>/ with a telling name once the cause is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: fuzz/run-fuzzer.sh <target> [seconds] [libFuzzer options...]}
seconds=${2:-600}
shift $(( $# >= 2 ? 2 : 1 ))

tree=build/fuzz
if [ ! -f "$tree/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DVORA_FUZZ=ON -DVORA_BUILD_TESTS=OFF -DVORA_BUILD_BENCH=OFF -DVORA_WITH_QT=OFF
fi
cmake --build "$tree" -j "${VORA_FUZZ_JOBS:-4}" --target "fuzz_$target"

case "$target" in
    command_line) seeds=fuzz/corpus/command_line; dict=fuzz/command_line.dict ;;
    *) seeds=fuzz/corpus/recordings; dict=fuzz/recordings.dict ;;
esac
work="$tree/corpus/$target"
artifacts="$tree/artifacts/$target"
mkdir -p "$work" "$artifacts" "fuzz/regressions/$target"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$tree/bin/fuzz_$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
    -max_len=8192 -dict="$dict" -artifact_prefix="$artifacts/" -print_final_stats=1 "$@" \
    "$work" "$seeds" "fuzz/regressions/$target"
