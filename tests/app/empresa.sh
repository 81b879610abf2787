#!/usr/bin/env bash
# "escrita empresa criar|listar|alterar|sped-icms-ipi" end to end on a copy of the tests' template
# database: the rows a creation writes, what listar shows, what alterar changes, the export parameters
# sped-icms-ipi saves, and each refused command line (one Portuguese line, exit 2 for values the
# command cannot take, 1 for a refused operation) with nothing written.
set -u
escrita=$1
modelo=$2
schema=$(cd "$(dirname "$0")/../../schema" && pwd)
raiz_tmp=${TMPDIR:-/tmp}
[ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] && raiz_tmp=/dev/shm
dir=$(mktemp -d "$raiz_tmp/escrita-empresa.XXXXXX")
trap 'rm -rf "$dir"' EXIT
unset ESCRITA_USUARIO ESCRITA_SENHA
export ESCRITA_HOME=$dir ESCRITA_SCHEMA=$schema ESCRITA_BANCO=$dir/escritorio.fdb
cp "$modelo" "$ESCRITA_BANCO"
falha() { echo "FALHOU: $*"; exit 1; }
uma_linha() { [ "$(printf '%s\n' "$1" | wc -l)" -eq 1 ] || falha "erro em mais de uma linha: $1"; }
roda() { out=$("$escrita" "$@" 2>&1); rc=$?; }
# What a refused command must leave as it was: every table's row count and the companies listed.
retrato() { "$escrita" banco info | grep -v '^Banco de dados:'; "$escrita" empresa listar; }

roda empresa listar; [[ $rc -eq 0 && $out == "Nenhuma empresa cadastrada em $ESCRITA_BANCO." ]] || falha "listar vazio ($rc): $out"

# --- creation: the company's row, its registry row and the city of its municipality -------------
roda empresa criar --codigo 1 --nome "Padaria D'Ávila Ltda" --cnpj 11222333000181 --uf sp --ie 110.042.490.114 \
  --municipio 3550308
[ $rc -eq 0 ] || falha "criar ($rc): $out"
[ "$out" = "Empresa criada: 1 - Padaria D'Ávila Ltda (CNPJ 11.222.333/0001-81, SP)" ] || falha "criar disse: $out"
roda banco info
for t in "TEMPRESAS: 1 registro(s)" "TEMPRESAS_REF: 1 registro(s)" "TCIDADE: 1 registro(s)"; do
  [[ $out == *"  $t"* ]] || falha "banco info depois de criar, falta \"$t\": $out"
done
roda empresa listar
[ "$(printf '%s\n' "$out" | sed -n 2p)" = "     1  11.222.333/0001-81  SP  3550308    110042490114    Padaria D'Ávila Ltda" ] ||
  falha "listar disse: $out"

# A second company whose municipality is already in the city table, without IE: the city is reused.
roda empresa criar --codigo 2 --nome "Padaria Filial" --cnpj 11.222.333/0002-62 --uf SP --municipio 3550308
[ $rc -eq 0 ] || falha "criar a segunda ($rc): $out"
roda banco info; [[ $out == *"  TCIDADE: 1 registro(s)"* && $out == *"  TEMPRESAS: 2 registro(s)"* ]] || falha "segunda: $out"

# --- refused command lines: one line, the exit code, the reason, nothing written -----------------
antes=$(retrato)
criar=(empresa criar --codigo 3 --nome Loja --cnpj 11222333000343 --uf RS)
declare -a casos=(
  "2|CNPJ inválido: \"11222333000344\" (dígito verificador não confere)|--cnpj 11222333000344"
  "2|CNPJ inválido: \"11.222.333/0001-8\" tem 13 dígitos; o CNPJ tem 14|--cnpj 11.222.333/0001-8"
  "2|CNPJ inválido: \"11A22333000181\"|--cnpj 11A22333000181"
  "2|CNPJ inválido: \"00000000000000\" (todos os dígitos iguais)|--cnpj 00000000000000"
  "2|UF desconhecida: XY|--uf XY"
  "2|UF inválida: \"Rio\"|--uf Rio"
  "2|Nome da empresa vazio|--nome="
  "2|Nome da empresa vazio|--nome=   "
  "2|Código de empresa inválido: \"0\"|--codigo 0"
  "2|Código de empresa inválido: \"3a\"|--codigo 3a"
  "2|Município 3550308 fora de RS: o código IBGE dos municípios de RS começa por 43|--municipio 3550308"
  "2|Município inválido: \"431490\"|--municipio 431490"
  "2|Inscrição estadual inválida: \"12A34\"|--ie 12A34"
  "1|Código de empresa já usado: 1 (Padaria D'Ávila Ltda); nada foi gravado|--codigo 1"
)
for caso in "${casos[@]}"; do
  IFS='|' read -r esperado texto opcao <<< "$caso"
  # The option replaces the one of the same name in the valid line.
  nome=${opcao%%[ =]*} valor=${opcao#"$nome"}; valor=${valor#[ =]}
  args=()
  for ((i = 0; i < ${#criar[@]}; i++)); do
    if [ "${criar[$i]}" = "$nome" ]; then args+=("$nome" "$valor"); i=$((i + 1)); else args+=("${criar[$i]}"); fi
  done
  printf '%s\n' "${args[@]}" | grep -qx -- "$nome" || args+=("$nome" "$valor")
  roda "${args[@]}"
  [ $rc -eq "$esperado" ] || falha "\"${args[*]}\" deveria sair com $esperado (saiu com $rc): $out"
  uma_linha "$out"
  [[ $out == "escrita: $texto"* ]] || falha "\"${args[*]}\" disse: $out"
done
# Options missing, and a command with nothing to change (the words before "|" are the command line,
# split by the shell; the text after it is what the line must say).
# shellcheck disable=SC2089,SC2090
for args in "empresa criar --codigo 3 --cnpj 11222333000343 --uf RS|falta a opção --nome em \"escrita empresa criar\"" \
            "empresa criar --codigo 3 --nome Loja --uf RS|falta a opção --cnpj" \
            "empresa alterar --nome Loja|falta a opção --codigo em \"escrita empresa alterar\"" \
            "empresa alterar --codigo 1|Nada a alterar"; do
  # shellcheck disable=SC2086,SC2090
  roda ${args%%|*}
  [[ $rc -eq 2 && $out == "escrita: ${args#*|}"* ]] || falha "\"${args%%|*}\" ($rc): $out"
  uma_linha "$out"
done
roda empresa alterar --codigo 9 --nome Outra
[[ $rc -eq 1 && $out == "escrita: Empresa inexistente: 9."* ]] || falha "alterar inexistente ($rc): $out"
roda empresa alterar --codigo 1 --cnpj 11222333000182
[[ $rc -eq 2 && $out == *"dígito verificador não confere"* ]] || falha "alterar com CNPJ errado ($rc): $out"
# A new state whose municipality stays in the old one.
roda empresa alterar --codigo 1 --uf RS
[[ $rc -eq 2 && $out == *"tem município de SP: informe também --municipio de RS"* ]] || falha "alterar UF ($rc): $out"
[ "$(retrato)" = "$antes" ] || falha "um comando recusado gravou: $(diff <(echo "$antes") <(retrato))"

# --- alterar changes only what it is given ---------------------------------------------------------
roda empresa alterar --codigo 1 --nome "Padaria D'Ávila S.A." --ie isento
[[ $rc -eq 0 && $out == "Empresa alterada: 1 - Padaria D'Ávila S.A." ]] || falha "alterar ($rc): $out"
roda empresa alterar --codigo 2 --uf RS --municipio 4314902 --cnpj 11.222.333/0002-62
[ $rc -eq 0 ] || falha "alterar UF e município ($rc): $out"
roda empresa listar
esperado="Código  CNPJ                UF  Município  IE              Nome
     1  11.222.333/0001-81  SP  3550308    ISENTO          Padaria D'Ávila S.A.
     2  11.222.333/0002-62  RS  4314902                    Padaria Filial"
[ "$out" = "$esperado" ] || falha "listar depois de alterar: $(diff <(echo "$esperado") <(echo "$out"))"
# An empty IE and an empty municipality take them away.
roda empresa alterar --codigo 1 --ie "" --municipio ""
[ $rc -eq 0 ] || falha "tirar IE e município ($rc): $out"
roda empresa listar
[ "$(printf '%s\n' "$out" | sed -n 2p)" = "     1  11.222.333/0001-81  SP                             Padaria D'Ávila S.A." ] ||
  falha "listar sem IE nem município: $out"

# --- a database that is missing or older than the program ------------------------------------------
roda empresa listar --banco "$dir/nao-existe.fdb"
[[ $rc -eq 1 && $out == *"Banco de dados inexistente: $dir/nao-existe.fdb"* ]] || falha "banco inexistente ($rc): $out"
uma_linha "$out"
# --- sped-icms-ipi: the export parameters in force from a month; the same month again keeps one row -
roda empresa sped-icms-ipi --codigo 1 --desde 202301
[[ $rc -eq 0 && $out == "Parâmetros da EFD ICMS/IPI da empresa 1 gravados, a partir de 01/2023." ]] ||
  falha "sped-icms-ipi ($rc): $out"
roda empresa sped-icms-ipi --codigo 1 --desde 202301 --modo-participante 2
[ $rc -eq 0 ] || falha "sped-icms-ipi de novo ($rc): $out"
roda banco info
[[ $out == *"  OKA_INT_TSPEDICMS: 1 registro(s)"* ]] || falha "sped-icms-ipi gravou outra linha: $out"
antes=$(retrato)
# shellcheck disable=SC2089,SC2090
for args in "empresa sped-icms-ipi --codigo 1 --desde 2023|Mês inválido em --desde: \"2023\"" \
            "empresa sped-icms-ipi --codigo 1 --desde 202313|Mês inválido em --desde" \
            "empresa sped-icms-ipi --codigo 1 --desde 202301 --modo-participante 3|Modo do código do participante inválido" \
            "empresa sped-icms-ipi --codigo 1|falta a opção --desde"; do
  # shellcheck disable=SC2086,SC2090
  roda ${args%%|*}
  [[ $rc -eq 2 && $out == "escrita: ${args#*|}"* ]] || falha "\"${args%%|*}\" ($rc): $out"
  uma_linha "$out"
done
roda empresa sped-icms-ipi --codigo 9 --desde 202301
[[ $rc -eq 1 && $out == "escrita: Empresa inexistente: 9."* ]] || falha "sped-icms-ipi inexistente ($rc): $out"
[ "$(retrato)" = "$antes" ] || falha "um sped-icms-ipi recusado gravou"

# A program whose schema has a file the database lacks: the database is refused, naming the update.
novo=$(mktemp -d "$dir/schema.XXXX")
cp -r "$schema"/. "$novo/"
echo "CREATE TABLE TESTE_ESQUEMA_NOVO (BDCODIGO INTEGER);" > "$novo/tabelas/999_teste.sql"
antes=$(retrato)
out=$(ESCRITA_SCHEMA=$novo "$escrita" empresa criar --codigo 3 --nome Loja --cnpj 11222333000343 --uf RS 2>&1); rc=$?
[[ $rc -eq 1 && $out == *"desatualizado"*"escrita banco atualizar"* ]] || falha "banco desatualizado ($rc): $out"
uma_linha "$out"
[ "$(retrato)" = "$antes" ] || falha "criar num banco desatualizado gravou"
roda empresa criar --banco "$dir/nao-existe.fdb" --codigo 3 --nome Loja --cnpj 11222333000343 --uf RS
[ $rc -eq 1 ] || falha "criar em banco inexistente ($rc): $out"
[ ! -e "$dir/nao-existe.fdb" ] || falha "criar em banco inexistente criou o banco"
echo "ok"
