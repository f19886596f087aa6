#!/usr/bin/env bash
# Builds Calvorin (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALVORIN_TESTS=OFF \
      -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build build-release
exec ./build-release/calvorin
