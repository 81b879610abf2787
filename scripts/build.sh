#!/usr/bin/env bash
# Configures and builds the project into ./build (or $ESCRITA_BUILD_DIR), with $ESCRITA_JOBS
# parallel jobs (default: one per core): everything, or only the targets $ESCRITA_ALVOS names
# (separated by blanks; scripts/run.sh builds the program alone).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ESCRITA_BUILD_DIR:-$top/build}
jobs=${ESCRITA_JOBS:-$(nproc)}
case "$jobs" in
  '' | *[!0-9]* | 0) echo "ESCRITA_JOBS inválido: \"$jobs\" (use um número inteiro maior que zero)." >&2; exit 2 ;;
esac
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Rapida} "$@" >/dev/null
alvos=()
for a in ${ESCRITA_ALVOS:-}; do alvos+=(--target "$a"); done
cmake --build "$build" --parallel "$jobs" "${alvos[@]}"
