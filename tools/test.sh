#!/usr/bin/env bash
# Builds Calvorin and its tests once, then runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
# A debug build (assertions on) without debug information: the tests never
# read it, and writing it is about a quarter of the compiler's time. The
# libraries' files and a folder's tests are compiled a few to one compiler run
# (CMAKE_UNITY_BUILD, CALVORIN_TEST_BATCHES), which more than halves the
# compiling. A build for the debugger, every file compiled alone:
# cmake -S . -B build-gdb -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG= \
      -DCMAKE_UNITY_BUILD=ON -DCALVORIN_TEST_BATCHES=ON >/dev/null
cmake --build build
cd build
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" || status=$?
# A test that skips rows (another user's rows, run by anyone but the
# administrator) still passes: the run says what it left out, and why.
bash ../tools/skipped_rows.sh Testing/Temporary/LastTest.log
exit "$status"
