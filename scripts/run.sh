#!/usr/bin/env bash
# Installs what is needed, builds the command-line host and runs the main job on the
# embedded default database (ESCRITA_HOME, default ./dados).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ESCRITA_BUILD_DIR:-$top/build}
bash "$top/scripts/install-deps.sh"
bash "$top/scripts/build.sh"
export ESCRITA_HOME=${ESCRITA_HOME:-$top/dados}
mkdir -p "$ESCRITA_HOME"
if [ $# -gt 0 ]; then
  exec "$build/app/escrita/escrita" "$@"
fi
"$build/app/escrita/escrita" banco criar
"$build/app/escrita/escrita" banco info
