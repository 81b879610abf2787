#!/usr/bin/env bash
# Installs what is needed, builds the command-line host and runs the main job on the
# embedded default database (ESCRITA_HOME, default ./dados).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ESCRITA_BUILD_DIR:-$top/build}
bash "$top/scripts/install-deps.sh"
# The program alone: the tests and benchmarks are built by scripts/test.sh.
ESCRITA_ALVOS=escrita bash "$top/scripts/build.sh"
export ESCRITA_HOME=${ESCRITA_HOME:-$top/dados}
mkdir -p "$ESCRITA_HOME"
if [ $# -gt 0 ]; then
  exec "$build/app/escrita/escrita" "$@"
fi
# The main job: the default database, a demonstration company, NF-e files the program writes
# itself imported and confirmed, service notes of a second company the same way, what was stored,
# and the month's EFD ICMS/IPI file of the entries.
escrita="$build/app/escrita/escrita"
"$escrita" banco criar
if ! "$escrita" empresa listar | grep -Eq '^ *1 '; then
  "$escrita" empresa criar --codigo 1 --nome "Empresa Demonstração" --cnpj 11222333000181 --uf SP --municipio 3550308 \
    --ie 110042490114 --endereco "Rua das Flores" --numero 100 --bairro Centro --cep 01310-100 \
    --fone "(11) 3333-4444" --email contato@demonstracao.com.br \
    --contador-nome "Contadora Demonstração" --contador-cpf 529.982.247-25 --contador-crc SP-123456/O-8 \
    --contador-cnpj 11444777000161 --contador-cep 01001-000 --contador-endereco "Praça da Sé" --contador-numero 1 \
    --contador-bairro Sé --contador-fone "(11) 2222-3333" --contador-email contadora@demonstracao.com.br \
    --contador-municipio 3550308
fi
"$escrita" gerar nfe --empresa 1 --quantidade 20 --pasta "$ESCRITA_HOME/notas-demo"
"$escrita" importar nfe --empresa 1 "$ESCRITA_HOME/notas-demo" </dev/null
# Services taken: a second demonstration company, in a city whose notes are read in the Abrasf
# layout, its NFS-e set-up, and service notes the program writes itself imported and listed.
if ! "$escrita" empresa listar | grep -Eq '^ *2 '; then
  "$escrita" empresa criar --codigo 2 --nome "Serviços Demonstração" --cnpj 22333444000181 --uf BA --municipio 2927408
fi
"$escrita" empresa nfse --codigo 2 --participante 529.982.247-25 --nome-participante "Tomador Demonstração" \
  --especie NFSE --serie A --leiaute 10 --desde 202001
"$escrita" gerar nfse --empresa 2 --quantidade 10 --pasta "$ESCRITA_HOME/nfse-demo"
"$escrita" importar nfse --empresa 2 "$ESCRITA_HOME/nfse-demo" </dev/null
"$escrita" lancamentos listar --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 | tail -n 1
"$escrita" banco info
"$escrita" empresa sped-icms-ipi --codigo 1 --desde 202301
"$escrita" apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31
"$escrita" exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 \
  --saida "$ESCRITA_HOME/efd-icms-ipi-202403.txt" | tail -n 1
