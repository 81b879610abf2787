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
# The main job: the default database, a demonstration company, NF-e files the program writes
# itself imported and confirmed, and what was stored.
escrita="$build/app/escrita/escrita"
"$escrita" banco criar
if ! "$escrita" empresa listar | grep -Eq '^ *1 '; then
  "$escrita" empresa criar --codigo 1 --nome "Empresa Demonstração" --cnpj 11222333000181 --uf SP --municipio 3550308
fi
"$escrita" gerar nfe --empresa 1 --quantidade 20 --pasta "$ESCRITA_HOME/notas-demo"
"$escrita" importar nfe --empresa 1 "$ESCRITA_HOME/notas-demo" </dev/null
"$escrita" banco info
