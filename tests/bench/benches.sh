#!/usr/bin/env bash
# The small run of the benchmarks (scripts/benches.sh) fails when a bench breaks: the staging bench
# given a column list the physical table refuses, a bench killed, a bench past its time limit. Each
# gives one line with the reason, never an abort, and leaves no temporary file behind.
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${ESCRITA_BUILD_DIR:?ESCRITA_BUILD_DIR não definido}
bench=$build/bench/escrita_bench_importacao
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
falha() { echo "FALHOU: $*"; exit 1; }
linhas() { printf '%s\n' "$1" | grep -c "$2"; }
sem_aborto() {
  [[ $1 != *"terminate called"* && $1 != *"Aborted"* && $1 != *"core dumped"* ]] || falha "o bench abortou: $1"
}

# --- the columns of the session table, which the physical table lacks: the small run fails ------
out=$(ESCRITA_BENCH_COLUNAS=sessao bash "$top/scripts/benches.sh" escrita_bench_importacao 2>&1); rc=$?
[ $rc -eq 1 ] || falha "a execução pequena com a lista de colunas errada deveria sair com 1 (saiu com $rc): $out"
sem_aborto "$out"
[ "$(linhas "$out" '^FALHOU')" -eq 1 ] || falha "uma linha FALHOU esperada: $out"
linha=$(printf '%s\n' "$out" | grep '^FALHOU')
[[ $linha == "FALHOU escrita_bench_importacao: "*"Column unknown"* ]] || falha "o motivo do banco faltou: $linha"
[[ $out == *"1 de 1 benchmark(s) falharam"* ]] || falha "o resumo faltou: $out"

# The bench itself: one line on stderr, exit 1, its temporary database removed.
mkdir "$dir/falha"
out=$(cd "$dir/falha" && ESCRITA_BENCH_COLUNAS=sessao TMPDIR=$dir/falha "$bench" 50 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] || falha "o bench com a lista de colunas errada deveria sair com 1 (saiu com $rc): $out"
sem_aborto "$out"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || falha "o erro do bench tem mais de uma linha: $out"
[[ $out == "escrita_bench_importacao: "*"Column unknown"* ]] || falha "o bench disse: $out"
[ -z "$(ls -A "$dir/falha")" ] || falha "o bench que falhou deixou: $(ls -A "$dir/falha")"

# An option the bench does not know is refused the same way, before any database is made.
out=$(cd "$dir/falha" && ESCRITA_BENCH_COLUNAS=outra TMPDIR=$dir/falha "$bench" 50 2>&1 >/dev/null); rc=$?
[[ $rc -eq 1 && $out == *"ESCRITA_BENCH_COLUNAS inválido: outra"* ]] || falha "opção desconhecida ($rc): $out"

# --- a bench killed (Ctrl-C, kill) says so in one line and removes its temporary database --------
mkdir "$dir/morto"
(cd "$dir/morto" && TMPDIR=$dir/morto exec "$bench" 2000000 2>"$dir/morto.err" >/dev/null) &
pid=$!
for _ in $(seq 1 600); do
  compgen -G "$dir/morto/escrita-bench-*.fdb" >/dev/null && break
  sleep 0.05
done
compgen -G "$dir/morto/escrita-bench-*.fdb" >/dev/null || falha "o bench não criou o banco temporário"
sleep 0.5
kill -TERM $pid
wait $pid; rc=$?
out=$(cat "$dir/morto.err")
[ $rc -eq 143 ] || falha "o bench morto deveria terminar pelo sinal 15 (saiu com $rc): $out"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || falha "o bench morto escreveu mais de uma linha: $out"
[[ $out == "escrita_bench_importacao: interrompido pelo sinal 15"* ]] || falha "o bench morto disse: $out"
for _ in $(seq 1 100); do [ -z "$(ls -A "$dir/morto")" ] && break; sleep 0.05; done
[ -z "$(ls -A "$dir/morto")" ] || falha "o bench morto deixou: $(ls -A "$dir/morto")"

# --- a bench past the time limit fails the run with one line --------------------------------------
out=$(ESCRITA_BENCH_LIMITE=1 bash "$top/scripts/benches.sh" escrita_bench_importacao 2>&1); rc=$?
[ $rc -eq 1 ] || falha "um bench além do limite deveria falhar a execução (saiu com $rc): $out"
[ "$(linhas "$out" '^FALHOU')" -eq 1 ] || falha "uma linha FALHOU esperada: $out"
[[ $out == *"FALHOU escrita_bench_importacao: passou de 1 s e foi interrompido"* ]] || falha "limite: $out"

# --- a bench asked by a name the build does not know ----------------------------------------------
out=$(bash "$top/scripts/benches.sh" escrita_bench_nenhum 2>&1); rc=$?
[[ $rc -eq 1 && $out == *"benchmark pedido desconhecido"* ]] || falha "nome desconhecido ($rc): $out"
echo "ok"
