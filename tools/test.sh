#!/usr/bin/env bash
# Builds Calvorin and its tests once, then runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
# A debug build (assertions on) without debug information: the tests never
# read it, and writing it is about a quarter of the compiler's time. A build
# for the debugger: cmake -S . -B build-gdb -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG= >/dev/null
cmake --build build
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
