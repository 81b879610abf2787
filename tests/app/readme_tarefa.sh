#!/usr/bin/env bash
# The README's main job ("## A tarefa principal, passo a passo") run as a user runs it: each
# "$ " line of its console blocks, in order, in a fresh data folder, with the lines the README
# shows after it found in what the command prints (in their order; "…" stands for any text), and
# every command ending with code 0 unless the README shows its code with "$ echo $?".
# Usage: readme_tarefa.sh ESCRITA README.md
set -uo pipefail
escrita=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
readme=$2
falhas=0
falha() { echo "FALHA: $*" >&2; falhas=$((falhas + 1)); }

pasta=$(mktemp -d /tmp/readme-tarefa.XXXXXX)
trap 'rm -rf "$pasta"' EXIT
mkdir -p "$pasta/bin" "$pasta/home" "$pasta/trabalho"
ln -s "$escrita" "$pasta/bin/escrita"

# The section's console blocks as records: "C<TAB>command" and "S<TAB>expected line".
roteiro=$(awk '
  /^## / { secao = ($0 ~ /^## A tarefa principal/); next }
  !secao { next }
  /^ *```console/ { bloco = 1; next }
  bloco && /^ *```/ { bloco = 0; next }
  !bloco { next }
  {
    sub(/^   /, "")
    if (cont) { t = $0; sub(/^ +/, "", t); c = c " " t }
    else if (substr($0, 1, 2) == "$ ") c = substr($0, 3)
    else { print "S\t" $0; next }
    cont = (c ~ /\\$/)
    if (cont) { sub(/ *\\$/, "", c); next }
    print "C\t" c
  }' "$readme")
[ "$(grep -c $'^C\t' <<<"$roteiro")" -ge 5 ] || falha "o README não tem a tarefa principal com os seus comandos"

# One expected line as a pattern: glob characters taken literally, "…" any text.
padrao() {
  local p=$1
  p=${p//\\/\\\\}; p=${p//\*/\\*}; p=${p//\?/\\?}; p=${p//\[/\\[}
  printf '%s' "${p//…/*}"
}

saida=""; codigo=0; comando=""; esperadas=()
confere() {
  [ -n "$comando" ] || return 0
  local linhas=() l i=0 p
  mapfile -t linhas <<<"${saida//$'\r'/}"
  for l in "${esperadas[@]}"; do
    p=$(padrao "$l")
    while [ $i -lt ${#linhas[@]} ] && ! [[ "${linhas[$i]}" == $p ]]; do i=$((i + 1)); done
    if [ $i -ge ${#linhas[@]} ]; then
      falha "\"$comando\" não imprimiu a linha do README: $l"$'\n'"--- o que imprimiu:"$'\n'"$saida"
      break
    fi
    i=$((i + 1))
  done
}

anterior=""
while IFS=$'\t' read -r tipo texto; do
  if [ "$tipo" = S ]; then esperadas+=("$texto"); continue; fi
  confere
  if [ "$texto" = 'echo $?' ]; then
    saida=$codigo
  else
    [ -n "$anterior" ] && [ "$codigo" -ne 0 ] && falha "\"$anterior\" terminou com código $codigo e o README não o mostra"
    saida=$(cd "$pasta/trabalho" && PATH="$pasta/bin:$PATH" ESCRITA_HOME="$pasta/home" bash -c "$texto" </dev/null 2>&1)
    codigo=$?
    anterior=$texto
  fi
  [ "$texto" = 'echo $?' ] && anterior=""
  comando=$texto; esperadas=()
done <<<"$roteiro"
confere
[ -n "$anterior" ] && [ "$codigo" -ne 0 ] && falha "\"$anterior\" terminou com código $codigo e o README não o mostra"

[ $falhas -eq 0 ] || exit 1
echo "README: $(grep -c $'^C\t' <<<"$roteiro") comandos da tarefa principal conferidos"
