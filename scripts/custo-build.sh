#!/usr/bin/env bash
# Measures what a cold build costs: configures a fresh build folder, builds everything without
# ccache and runs every test, then prints CPU and wall seconds, lines of code and CPU seconds per
# 1,000 lines, with the projection for a tree forty times larger built on two cores.
# Usage: bash scripts/custo-build.sh [build folder] (default: a temporary folder, removed afterwards)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
build=${1:-}
remove=0
if [ -z "$build" ]; then build=$(mktemp -d /tmp/escrita-custo.XXXXXX); remove=1; fi
trap '[ "$remove" = 1 ] && rm -rf "$build"' EXIT

export CCACHE_DISABLE=1
cpu() { awk '{print $14 + $15 + $16 + $17}' /proc/$$/stat; }  # own + children's user and system ticks
ticks=$(getconf CLK_TCK)

carga0=$(cut -d' ' -f1 /proc/loadavg)
t0=$(date +%s.%N); c0=$(cpu)
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Rapida} >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null
t1=$(date +%s.%N); c1=$(cpu)
(cd "$build" && ctest --parallel "$(nproc)" --timeout 600 >"$build/ctest.log" 2>&1) || { tail -30 "$build/ctest.log"; exit 1; }
t2=$(date +%s.%N); c2=$(cpu)
carga2=$(cut -d' ' -f1 /proc/loadavg)

linhas=$(cd "$top" && git ls-files -- 'src/*.cpp' 'src/*.h' 'app/*.cpp' 'app/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' \
  | xargs cat | wc -l)
awk -v c0="$c0" -v c1="$c1" -v c2="$c2" -v t0="$t0" -v t1="$t1" -v t2="$t2" -v hz="$ticks" \
    -v linhas="$linhas" -v nucleos="$(nproc)" -v carga0="$carga0" -v carga2="$carga2" '
BEGIN {
  cb = (c1 - c0) / hz; ct = (c2 - c1) / hz; wb = t1 - t0; wt = t2 - t1
  porMil = (cb + ct) / (linhas / 1000)
  printf "núcleos:                    %d\n", nucleos
  # Other programs running at the same time slow every compiler down (shared caches and cores):
  # figures taken on a busy machine are higher than on an idle one.
  printf "carga da máquina:           %s no início, %s no fim\n", carga0, carga2
  printf "linhas de código:           %d\n", linhas
  printf "compilação a frio:          %.0f s de CPU, %.0f s de relógio\n", cb, wb
  printf "testes:                     %.0f s de CPU, %.0f s de relógio\n", ct, wt
  printf "total:                      %.0f s de CPU (%.1f min)\n", cb + ct, (cb + ct) / 60
  printf "CPU por 1.000 linhas:       %.2f s\n", porMil
  printf "projeção 40x em 2 núcleos:  %.1f min\n", porMil * linhas * 40 / 1000 / 2 / 60
}'
