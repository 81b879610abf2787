#!/usr/bin/env bash
# Configures and builds the project into ./build (or $ESCRITA_BUILD_DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ESCRITA_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Rapida} "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
