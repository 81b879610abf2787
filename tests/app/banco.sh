#!/usr/bin/env bash
# The command-line host end to end: create a database, refuse to create it twice, describe it, and
# fail with one line on a missing database or a bad command line.
set -u
escrita=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ESCRITA_HOME=$dir
falha() { echo "FALHOU: $*"; exit 1; }

out=$("$escrita" banco criar 2>&1) || falha "criar: $out"
[[ $out == *"Banco de dados criado: $dir/escrita.fdb"* ]] || falha "criar disse: $out"
[ -f "$dir/escrita.fdb" ] || falha "arquivo não criado"

out=$("$escrita" banco criar 2>&1) || falha "criar de novo: $out"
[[ $out == *"já existe; nada foi alterado"* ]] || falha "criar de novo disse: $out"

out=$("$escrita" banco info 2>&1) || falha "info: $out"
[[ $out == *"OKA_EMP_TMOVENT: 0 registro(s)"* ]] || falha "info disse: $out"
[[ $out == *"TUF: 29 registro(s)"* ]] || falha "info sem os estados: $out"

out=$("$escrita" banco info --banco "$dir/nao-existe.fdb" 2>&1)
[ $? -eq 1 ] || falha "info de banco inexistente deveria sair com 1"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || falha "erro em mais de uma linha: $out"

"$escrita" >/dev/null 2>&1
[ $? -eq 2 ] || falha "linha de comando inválida deveria sair com 2"

out=$("$escrita" --version) || falha "--version"
[[ $out == escrita\ * ]] || falha "--version disse: $out"
echo "ok"
