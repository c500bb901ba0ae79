#!/usr/bin/env bash
# tsan-tests.sh [ctest arguments...]
# Builds build/tsan with ThreadSanitizer (VORA_TSAN) and runs under it the suites whose code
# runs threads: the viewer's (its event-log pages lay out on workers), the event-log page's,
# and the anonymizer's (its tasks run on threads of their own). Only those suites, the two
# programs and the modules are built. A report fails the test that made it; the sanitizer's
# options and suppressions (testing/tsan.supp) come with each test (cmake/VoraTargets.cmake).
# VORA_TSAN_JOBS sets the build's and the run's parallelism (default: the processors here).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/tsan
jobs=${VORA_TSAN_JOBS:-$(nproc)}
suites=(vora_visual_page_tests vora_viewer_tests vora_viewer_process_tests
        vora_anonymizer_tests vora_anonymizer_mt_tests vora_anonymizer_directory_tests
        vora_anonymizer_ui_tests)
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORA_TSAN=ON -DVORA_BUILD_BENCH=OFF \
    "${launcher[@]}"
cmake --build "$build" -j "$jobs" --target "${suites[@]}" voraviewer voranonymizer \
    VorStorage VorInput VorParser VorAdapter VorVisual
labels=$(IFS='|'; echo "^(${suites[*]})\$")
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 900 -L "$labels" "$@"
