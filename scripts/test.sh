#!/usr/bin/env bash
# Installs what is needed, builds everything, runs every test and then every benchmark at a small
# size (a bench that breaks fails the run).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ESCRITA_BUILD_DIR:-$top/build}
bash "$top/scripts/install-deps.sh"
# The embedded database engine keeps its lock files in a folder shared by every program of the
# machine; the tests get one of their own, so that no other program (nor a killed earlier run)
# can hold them up.
if [ -z "${FIREBIRD_LOCK:-}" ]; then
  FIREBIRD_LOCK=$(mktemp -d /tmp/escrita-testes-lock.XXXXXX)
  trap 'rm -rf "$FIREBIRD_LOCK"' EXIT
fi
export FIREBIRD_LOCK
bash "$top/scripts/build.sh"
cd "$build"
ctest --output-on-failure --parallel "${ESCRITA_JOBS:-$(nproc)}" --timeout 600
ESCRITA_BUILD_DIR=$build bash "$top/scripts/benches.sh"
