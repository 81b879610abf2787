#!/usr/bin/env bash
# The README's command list ("Linha de comando") against the program: every command that
# "escrita --help" and each group's help show has its line in the list, and every line of the list
# names a command the program has. A command added to the program needs only its README line.
# Usage: readme.sh ESCRITA README.md
set -uo pipefail
escrita=$1
readme=$2
falhas=0
falha() { echo "FALHA: $*" >&2; falhas=$((falhas + 1)); }

# The subcommands a help text lists under "Comandos:".
comandos() { awk '/^Comandos:/ { em = 1; next } em && /^$/ { exit } em && /^  [a-z]/ { print $1 }'; }

# The list: the lines of the block that follows "## Linha de comando" that start a command.
lista=$(awk '/^## Linha de comando/ { secao = 1; next } secao && /^```/ { if (bloco) exit; bloco = 1; next }
             bloco && /^escrita [a-z]/ { if ($3 ~ /^-/ || $3 == "") print $2; else print $2 " " $3 }' "$readme" | sort -u)
[ -n "$lista" ] || falha "o README não tem a lista de comandos"

programa=""
for grupo in $("$escrita" --help | comandos); do
  # The help read whole first: a reader that stops at its first match would cut a long help short.
  ajuda=$("$escrita" "$grupo" --help)
  subs=$(printf '%s\n' "$ajuda" | comandos)
  # A command of its own, outside the groups ("escrita troca-global"): its help lists options only.
  if [ -z "$subs" ] && printf '%s\n' "$ajuda" | grep -q '^Opções:'; then programa+="$grupo"$'\n'; continue; fi
  [ -n "$subs" ] || falha "\"escrita $grupo --help\" não lista comandos"
  for sub in $subs; do programa+="$grupo $sub"$'\n'; done
done
programa=$(printf '%s' "$programa" | sort -u)

while read -r c; do
  [ -z "$c" ] && continue
  grep -qxF "$c" <<<"$lista" || falha "comando sem linha no README: escrita $c"
done <<<"$programa"
while read -r c; do
  [ -z "$c" ] && continue
  grep -qxF "$c" <<<"$programa" || falha "o README lista um comando que o programa não tem: escrita $c"
done <<<"$lista"

# "O que ainda não faz" says only what the program lacks: every command it names (`escrita grupo
# comando`) is missing from the program, every option it names (`--opcao`) is none of the options
# the commands' help shows.
faltas=$(awk '/^## O que ainda não faz/ { secao = 1; next } secao && /^## / { exit } secao { print }' "$readme")
[ -n "$faltas" ] || falha "o README não tem a seção \"O que ainda não faz\""
opcoes=""
while read -r c; do
  [ -z "$c" ] && continue
  # shellcheck disable=SC2086
  opcoes+=$("$escrita" $c --help | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)$'\n'
done <<<"$programa"
citados=$(grep -oE '`escrita [a-z-]+ [a-z0-9-]+`' <<<"$faltas" | tr -d '`' | awk '{ print $2 " " $3 }' | sort -u)
while read -r c; do
  [ -z "$c" ] && continue
  grep -qxF "$c" <<<"$programa" && falha "\"O que ainda não faz\" cita um comando que o programa tem: escrita $c"
done <<<"$citados"
while read -r o; do
  [ -z "$o" ] && continue
  grep -qxF -- "$o" <<<"$opcoes" && falha "\"O que ainda não faz\" cita uma opção que o programa tem: $o"
done <<<"$(grep -oE -- '`--[a-z][a-z0-9-]*`' <<<"$faltas" | tr -d '`' | sort -u)"
[ $falhas -eq 0 ] || exit 1
echo "README: $(wc -l <<<"$programa") comandos conferidos com a ajuda do programa; \"O que ainda não faz\" conferido"

