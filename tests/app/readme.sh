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
             bloco && /^escrita [a-z]/ { print $2 " " $3 }' "$readme" | sort -u)
[ -n "$lista" ] || falha "o README não tem a lista de comandos"

programa=""
for grupo in $("$escrita" --help | comandos); do
  subs=$("$escrita" "$grupo" --help | comandos)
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

[ $falhas -eq 0 ] || exit 1
echo "README: $(wc -l <<<"$programa") comandos conferidos com a ajuda do programa"
