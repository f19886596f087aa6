#!/usr/bin/env bash
# Builds Calvorin and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/, then runs every test headless.
# Any report fails the run. Usage: bash tools/sanitize.sh [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${CALVORIN_JOBS:-$(nproc)}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Plain, as a developer's or a packager's build: no unity build and no test
# batches (both said OFF, over what an older build-sanitize/ kept), so every
# file of the program and of the tests is compiled alone. A file that
# compiles only beside the others of its batch (a name declared, or a header
# included, by a file before it) stops this run, where tools/test.sh and CI,
# compiling files together, would let it through.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_UNITY_BUILD=OFF -DCALVORIN_TEST_BATCHES=OFF -DCALVORIN_TEST_TIMEOUT=1200 \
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
