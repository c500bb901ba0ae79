#!/usr/bin/env bash
# Runs every test program of a built tree whole, in one process each, its tests in a
# shuffled order: a test that depends on what an earlier one left behind fails here, where
# ctest's one process per test never shows it.
#
#     tools/whole-test-binaries.sh [build dir (build/debug)] [seed...]
#
# Each seed is one round over all programs (default: one random seed). The programs run
# one after another; each prints its seed, and a failure names the program and the seed
# to repeat it with. Exit status 1 when any program failed.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
shift || true
seeds=("$@")
[ ${#seeds[@]} -eq 0 ] && seeds=(0)

# What ctest gives every test process (cmake/VoraTargets.cmake).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/testing/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

logs=$(mktemp -d "${TMPDIR:-/tmp}/vora-whole-XXXXXX")
failed=()
for seed in "${seeds[@]}"; do
    for program in "$build"/bin/*_tests; do
        [ -x "$program" ] || continue
        name=$(basename "$program")
        log="$logs/$name-$seed.log"
        start=$(date +%s)
        if (cd "$build" && "$OLDPWD/$program" --gtest_shuffle --gtest_random_seed="$seed") \
            >"$log" 2>&1; then
            status=ok
        else
            status=FAILED
            failed+=("$name seed $seed ($log)")
        fi
        used=$(grep -m1 -o 'Randomizing tests.* seed [0-9]*' "$log" | grep -o '[0-9]*$')
        echo "$status $name seed ${used:-$seed} $(($(date +%s) - start)) s"
    done
done
if [ ${#failed[@]} -ne 0 ]; then
    printf 'failed: %s\n' "${failed[@]}"
    exit 1
fi
rm -rf "$logs"
