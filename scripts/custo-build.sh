#!/usr/bin/env bash
# Measures what a cold build and all the tests cost on the cores CI has: configures a fresh build
# folder, builds everything without ccache and runs every test, both held to N cores (2 by default,
# as CI; ESCRITA_CUSTO_NUCLEOS changes it) with N jobs at a time. Prints CPU and wall seconds, lines
# of code, CPU seconds per 1,000 lines and how long the finished system would take on 2 cores.
# On a machine with more cores the run is pinned to the last N (taskset; the first core takes most
# of the machine's interrupts), so that the figures are those of an N-core machine: with every core
# busy at once, the engine's page faults and the compilers' shared caches make the CPU seconds of
# the same work two to three times higher. Other programs (or other machines sharing the host)
# still change the figures by 10 to 20 %: compare runs taken side by side.
# Usage: bash scripts/custo-build.sh [build folder] (default: a temporary folder, removed afterwards)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
build=${1:-}
remove=0
if [ -z "$build" ]; then build=$(mktemp -d /tmp/escrita-custo.XXXXXX); remove=1; fi
lock=$(mktemp -d /tmp/escrita-custo-lock.XXXXXX)
trap 'rm -rf "$lock"; [ "$remove" = 1 ] && rm -rf "$build"' EXIT
export FIREBIRD_LOCK=$lock

# The finished system: about forty times the 33,645 lines this tree had when these figures were
# first taken.
linhas_sistema=1350000

nucleos=${ESCRITA_CUSTO_NUCLEOS:-2}
prender=()
if [ "$(nproc)" -gt "$nucleos" ] && command -v taskset >/dev/null; then
  prender=(taskset -c "$(($(nproc) - nucleos))-$(($(nproc) - 1))")
elif [ "$(nproc)" -lt "$nucleos" ]; then
  nucleos=$(nproc)
fi

export CCACHE_DISABLE=1
cpu() { awk '{print $14 + $15 + $16 + $17}' /proc/$$/stat; }  # own + children's user and system ticks
ticks=$(getconf CLK_TCK)

carga0=$(cut -d' ' -f1 /proc/loadavg)
t0=$(date +%s.%N); c0=$(cpu)
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Rapida} >/dev/null
"${prender[@]}" cmake --build "$build" --parallel "$nucleos" >/dev/null
t1=$(date +%s.%N); c1=$(cpu)
(cd "$build" && "${prender[@]}" ctest --parallel "$nucleos" --timeout 600 >"$build/ctest.log" 2>&1) \
  || { tail -30 "$build/ctest.log"; exit 1; }
t2=$(date +%s.%N); c2=$(cpu)
carga2=$(cut -d' ' -f1 /proc/loadavg)

linhas=$(cd "$top" && git ls-files -- 'src/*.cpp' 'src/*.h' 'app/*.cpp' 'app/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' \
  | xargs cat | wc -l)
awk -v c0="$c0" -v c1="$c1" -v c2="$c2" -v t0="$t0" -v t1="$t1" -v t2="$t2" -v hz="$ticks" \
    -v linhas="$linhas" -v sistema="$linhas_sistema" -v nucleos="$nucleos" -v maquina="$(nproc)" \
    -v carga0="$carga0" -v carga2="$carga2" '
BEGIN {
  cb = (c1 - c0) / hz; ct = (c2 - c1) / hz; wb = t1 - t0; wt = t2 - t1
  porMil = (cb + ct) / (linhas / 1000)
  # The wall time measured on N cores, scaled to the finished system and to 2 cores.
  projecao = (wb + wt) * (sistema / linhas) * nucleos / 2 / 60
  printf "núcleos usados:             %d (a máquina tem %d)\n", nucleos, maquina
  # Other programs running at the same time slow every compiler down (shared caches and cores):
  # figures taken on a busy machine are higher than on an idle one.
  printf "carga da máquina:           %s no início, %s no fim\n", carga0, carga2
  printf "linhas de código:           %d\n", linhas
  printf "compilação a frio:          %.0f s de CPU, %.0f s de relógio\n", cb, wb
  printf "testes:                     %.0f s de CPU, %.0f s de relógio\n", ct, wt
  printf "total:                      %.0f s de CPU (%.1f min), %.0f s de relógio\n", cb + ct, (cb + ct) / 60, wb + wt
  printf "CPU por 1.000 linhas:       %.2f s\n", porMil
  printf "sistema completo (%d linhas) em 2 núcleos: %.1f min (meta: 30)\n", sistema, projecao
}'
