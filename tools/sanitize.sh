#!/usr/bin/env bash
# Builds Calvorin and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/, then runs every test headless.
# Any report fails the run. Usage: bash tools/sanitize.sh [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${CALVORIN_JOBS:-$(nproc)}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_UNITY_BUILD=ON -DCALVORIN_TEST_BATCHES=ON -DCALVORIN_TEST_TIMEOUT=1200 \
      -DCMAKE_CXX_FLAGS="$flags" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-sanitize -j "$jobs"
cd build-sanitize
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Qt and the system libraries keep a few allocations until exit.
export LSAN_OPTIONS="suppressions=$PWD/../tools/lsan.supp:print_suppressions=0"
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" "$@" || status=$?
bash ../tools/skipped_rows.sh Testing/Temporary/LastTest.log
exit "$status"
