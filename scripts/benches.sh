#!/usr/bin/env bash
# Runs every benchmark at a small size (seconds), as CI does after the tests, so that a bench that
# breaks fails the run. The build writes the list (bench/pequenos.txt of the build folder: name,
# executable and small arguments of each bench declared with escrita_bench).
#
#   bash scripts/benches.sh [name ...]     only the benches named
#
# Each bench runs with a temporary folder of its own (removed afterwards, whatever happened) and at
# most ESCRITA_BENCH_LIMITE seconds (default 300). A bench that fails, is killed or passes the
# limit gets one line with the reason, and the run ends with 1.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ESCRITA_BUILD_DIR:-$top/build}
lista=$build/bench/pequenos.txt
limite=${ESCRITA_BENCH_LIMITE:-300}
if [ ! -f "$lista" ]; then
  echo "benches: lista dos benchmarks inexistente: $lista (compile o projeto com os benchmarks)" >&2
  exit 1
fi

# The last line of the output that says something (the bench's own reason when it failed), without
# the bench's name that begins it.
ultima_linha() { printf '%s\n' "$1" | grep -v '^[[:space:]]*$' | tail -n 1 | sed "s/^$nome: //"; }

falhas=0
rodados=0
while IFS=$'\t' read -r nome exe args; do
  [ -n "$nome" ] || continue
  if [ $# -gt 0 ]; then
    pedido=0
    for n in "$@"; do [ "$n" = "$nome" ] && pedido=1; done
    [ $pedido -eq 1 ] || continue
  fi
  rodados=$((rodados + 1))
  if [ ! -x "$exe" ]; then
    echo "FALHOU $nome: executável inexistente ($exe)"
    falhas=$((falhas + 1))
    continue
  fi
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/escrita-bench.XXXXXX")
  inicio=$(date +%s.%N)
  # shellcheck disable=SC2086
  saida=$(cd "$tmp" && TMPDIR=$tmp timeout --kill-after=10 "$limite" "$exe" $args 2>&1)
  rc=$?
  rm -rf "$tmp"
  segundos=$(awk -v a="$inicio" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
  if [ $rc -eq 0 ]; then
    echo "ok     $nome $args ($segundos s)"
    printf '%s\n' "$saida" | sed 's/^/         /'
    continue
  fi
  falhas=$((falhas + 1))
  # timeout answers 124 when it stopped the bench, 137 when it had to kill it after that.
  if [ $rc -eq 124 ] || { [ $rc -eq 137 ] && [ "${segundos%.*}" -ge "$limite" ]; }; then
    echo "FALHOU $nome: passou de $limite s e foi interrompido"
  elif [ $rc -gt 128 ]; then
    motivo=$(ultima_linha "$saida")
    echo "FALHOU $nome: morto pelo sinal $(kill -l $((rc - 128)) 2>/dev/null || echo $((rc - 128)))${motivo:+ ($motivo)}"
  else
    echo "FALHOU $nome: $(ultima_linha "$saida")"
  fi
done < "$lista"

if [ $# -gt 0 ] && [ $rodados -ne $# ]; then
  echo "benches: benchmark pedido desconhecido (conhecidos: $(cut -f1 "$lista" | tr '\n' ' '))" >&2
  exit 1
fi
if [ $falhas -gt 0 ]; then
  echo "benches: $falhas de $rodados benchmark(s) falharam"
  exit 1
fi
echo "benches: $rodados benchmark(s) rodaram na execução pequena"
