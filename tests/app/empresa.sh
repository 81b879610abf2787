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
# The template leaves out the standard assessment configurations a new database receives; a company
# registered here takes configuration 1, so this database gets them back.
isql-fb -q -user SYSDBA -i "$schema/tabelas/2090_configuracoes_padrao_apuracao.sql" "$ESCRITA_BANCO" >/dev/null 2>&1 ||
  { echo "FALHOU: configurações padrão da apuração"; exit 1; }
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
  "2|CPF do contador inválido: \"52998224726\" (dígito verificador não confere)|--contador-cpf 52998224726"
  "2|CPF do contador inválido: \"5299822472\" tem 10 dígitos; o CPF tem 11|--contador-cpf 5299822472"
  "2|Contador novo (CPF 529.982.247-25) sem nome: informe --contador-nome e --contador-crc|--contador-cpf 52998224725"
  "2|A empresa 3 não tem contador: informe --contador-nome, --contador-cpf e --contador-crc|--contador-crc SP-1/O-8"
  "2|CNPJ inválido: \"11444777000162\" (dígito verificador não confere)|--contador-cnpj 11444777000162"
  "2|CEP inválido: \"0131010\" tem 7 dígitos; o CEP tem 8|--cep 0131010"
  "2|CEP do contador inválido: \"01310-10A\"|--contador-cep 01310-10A"
  "2|E-mail inválido: \"contato@empresa\"|--email contato@empresa"
  "2|E-mail do contador inválido: \"maria escritorio.com.br\"|--contador-email maria escritorio.com.br"
  "2|Perfil da EFD ICMS/IPI inválido: \"D\" (use A, B ou C)|--perfil D"
  "2|Atividade da EFD ICMS/IPI inválida: \"comercial\" (use industrial ou outros)|--atividade comercial"
  "2|Regime inválido: \"simples\" (use presumido ou real)|--regime simples"
  "2|Classificação do estabelecimento inválida: \"10\" (use o código do registro 0002, de 00 a 09|--classificacao-estabelecimento 10"
  "2|Classificação do estabelecimento inválida: \"1a\"|--classificacao-estabelecimento 1a"
  "2|Telefone inválido: \"3333-4444\"|--fone 3333-4444"
  "2|Município do contador inválido: \"9912345\"|--contador-municipio 9912345"
  "2|Número do endereço com 11 caracteres: o máximo é 10|--numero 12345678901"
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

# --- the registry data of the EFD: address, contacts, profile, activity, regime, accountant ----------
roda empresa criar --codigo 5 --nome "Indústria Modelo Ltda" --cnpj 11444777000161 --uf SP --ie 110042490114 --im 3.811.234-5 \
  --municipio 3550308 --endereco "Rua das Flores" --numero 100 --complemento "Sala 2" --bairro Centro --cep 01310-100 \
  --fone "(11) 3333-4444" --email contato@modelo.com.br --perfil b --atividade Industrial --regime real \
  --classificacao-estabelecimento 01 \
  --contador-nome "Maria Contadora" --contador-cpf 529.982.247-25 --contador-crc SP-123456/O-8 \
  --contador-cnpj 11.444.777/0001-61 --contador-cep 01001000 --contador-endereco "Praça da Sé" --contador-numero 1 \
  --contador-bairro Sé --contador-fone "11 98765-4321" --contador-email maria@escritorio.com.br \
  --contador-municipio 3550308
[ $rc -eq 0 ] || falha "criar com o cadastro ($rc): $out"
roda empresa mostrar --codigo 5
mostrado="Código: 5
Nome: Indústria Modelo Ltda
CNPJ: 11.444.777/0001-61
UF: SP
Município: 3550308 - São Paulo
Inscrição estadual: 110042490114
Inscrição municipal: 3.811.234-5
Endereço: Rua das Flores
Número: 100
Complemento: Sala 2
Bairro: Centro
CEP: 01310-100
Telefone: (11) 3333-4444
E-mail: contato@modelo.com.br
Perfil da EFD ICMS/IPI: B
Atividade da EFD ICMS/IPI: industrial
Classificação do estabelecimento: 01 - Industrial - Beneficiamento
Regime: real
Configuração do SPED ICMS: 1
Linhas de produto: entradas e saídas
Contador: Maria Contadora
CPF do contador: 529.982.247-25
CRC do contador: SP-123456/O-8
CNPJ do escritório do contador: 11.444.777/0001-61
CEP do contador: 01001-000
Endereço do contador: Praça da Sé
Número do contador: 1
Bairro do contador: Sé
Telefone do contador: (11) 98765-4321
E-mail do contador: maria@escritorio.com.br
Município do contador: 3550308 - São Paulo"
[[ $rc -eq 0 && $out == "$mostrado" ]] || falha "mostrar ($rc): $(diff <(echo "$mostrado") <(echo "$out"))"
# A phone as a note writes it, the 0 before the area code: taken without it; ten digits after a 0 are
# too few.
roda empresa alterar --codigo 5 --fone 04431414900
[ $rc -eq 0 ] || falha "telefone com o 0 antes do DDD ($rc): $out"
roda empresa mostrar --codigo 5
printf '%s\n' "$out" | grep -qx "Telefone: (44) 3141-4900" || falha "telefone sem o 0: $out"
roda empresa alterar --codigo 5 --fone 0431414900
[ $rc -eq 2 ] || falha "telefone de 9 dígitos após o 0 ($rc): $out"
roda empresa alterar --codigo 5 --fone "(11) 3333-4444"
[ $rc -eq 0 ] || falha "telefone de volta ($rc): $out"
# The file's opening registers carry them (the fields as the layout writes them: digits only; the
# municipal registration in 0000's IM).
roda empresa sped-icms-ipi --codigo 5 --desde 202301
[ $rc -eq 0 ] || falha "sped-icms-ipi da empresa 5 ($rc): $out"
efd() {
  roda apurar icms-ipi --empresa 5 --inicio 2024-03-01 --fim 2024-03-31
  [ $rc -eq 0 ] || falha "apurar icms-ipi ($rc): $out"
  roda exportar efd-icms-ipi --empresa 5 --inicio 2024-03-01 --fim 2024-03-31 --saida "$dir/efd5.txt"
  [ $rc -eq 0 ] || falha "exportar efd-icms-ipi ($rc): $out"
  iconv -f WINDOWS-1252 -t UTF-8 "$dir/efd5.txt" | tr -d '\r' | grep -E "^\|($1)\|"
}
esperado="|0000|018|0|01032024|31032024|Indústria Modelo Ltda|11444777000161||SP|110042490114|3550308|38112345||B|0|
|0002|01|
|0005|Indústria Modelo Ltda|01310100|Rua das Flores|100|Sala 2|Centro|1133334444||contato@modelo.com.br|
|0100|Maria Contadora|52998224725|SP123456O8|11444777000161|01001000|Praça da Sé|1||Sé|11987654321||maria@escritorio.com.br|3550308|"
linhas=$(efd "0000|0002|0005|0100")
[ "$linhas" = "$esperado" ] || falha "registros de abertura: $(diff <(echo "$esperado") <(echo "$linhas"))"
# alterar changes one field and leaves the others; the accountant's too.
roda empresa alterar --codigo 5 --bairro "Vila Nova" --contador-fone "(11) 2222-3333"
[ $rc -eq 0 ] || falha "alterar o bairro ($rc): $out"
roda empresa mostrar --codigo 5
esperado=$(printf '%s\n' "$mostrado" | sed -e 's/^Bairro: Centro$/Bairro: Vila Nova/' \
  -e 's/^Telefone do contador: .*/Telefone do contador: (11) 2222-3333/')
[ "$out" = "$esperado" ] || falha "mostrar depois de alterar: $(diff <(echo "$esperado") <(echo "$out"))"
# The classification by one digit or two; an empty one takes it away (0002 then empty).
roda empresa alterar --codigo 5 --classificacao-estabelecimento 5
[ $rc -eq 0 ] || falha "alterar a classificação ($rc): $out"
roda empresa mostrar --codigo 5
[[ $out == *$'\nClassificação do estabelecimento: 05 - Equiparado a industrial - Por opção\n'* ]] ||
  falha "mostrar a classificação 05: $out"
[ "$(efd "0002")" = "|0002|05|" ] || falha "0002 depois de alterar a classificação: $(efd "0002")"
roda empresa alterar --codigo 5 --classificacao-estabelecimento ""
roda empresa mostrar --codigo 5
[[ $rc -eq 0 && $out == *$'\nClassificação do estabelecimento: (não informado)\n'* ]] ||
  falha "tirar a classificação ($rc): $out"
[ "$(efd "0002")" = "|0002||" ] || falha "0002 sem classificação: $(efd "0002")"
roda empresa alterar --codigo 5 --perfil C --atividade outros
linhas=$(efd "0000|0002|0005")
esperado="|0000|018|0|01032024|31032024|Indústria Modelo Ltda|11444777000161||SP|110042490114|3550308|38112345||C|1|
|0005|Indústria Modelo Ltda|01310100|Rua das Flores|100|Sala 2|Vila Nova|1133334444||contato@modelo.com.br|"
[ "$linhas" = "$esperado" ] || falha "registros depois de alterar: $(diff <(echo "$esperado") <(echo "$linhas"))"
# Another company of the same accountant (by the CPF) shares the accountant's row; refused changes
# write nothing.
roda empresa criar --codigo 6 --nome "Comércio Modelo" --cnpj 11444777000242 --uf SP --contador-cpf 52998224725
[ $rc -eq 0 ] || falha "criar com o contador de outra ($rc): $out"
roda empresa mostrar --codigo 6
[[ $out == *"Contador: Maria Contadora"* && $out == *"Perfil da EFD ICMS/IPI: A"* &&
   $out == *"Atividade da EFD ICMS/IPI: outros"* ]] || falha "mostrar da empresa 6: $out"
roda banco info; [[ $out == *"  TCONTADOR_PADRAO: 1 registro(s)"* && $out == *"  TESCRITORIO: 1 registro(s)"* ]] ||
  falha "o contador de duas empresas: $out"
antes=$(retrato)
for args in "--cep 1234567|CEP inválido" "--municipio 4106902|Município 4106902 fora de SP" "--perfil D|Perfil" \
            "--contador-cpf 11111111111|CPF do contador inválido" "--sem-linhas-produto|opção desconhecida" \
            "--classificacao-estabelecimento 99|Classificação do estabelecimento inválida"; do
  # shellcheck disable=SC2086
  roda empresa alterar --codigo 6 ${args%%|*}
  [[ $rc -eq 2 && $out == "escrita: ${args#*|}"* ]] || falha "alterar ${args%%|*} ($rc): $out"
  uma_linha "$out"
done
[ "$(retrato)" = "$antes" ] || falha "um alterar recusado gravou"
roda empresa mostrar --codigo 9
[[ $rc -eq 1 && $out == "escrita: Empresa inexistente: 9."* ]] || falha "mostrar inexistente ($rc): $out"
# Without product lines: neither the parameter nor the standard configuration.
roda empresa criar --codigo 7 --nome "Sem Linhas" --cnpj 11444777000323 --uf SP --sem-linhas-produto
roda empresa mostrar --codigo 7
[[ $out == *"Configuração do SPED ICMS: (não informado)"* && $out == *"Linhas de produto: não guarda"* ]] ||
  falha "sem linhas de produto: $out"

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
# (the other row is company 5's)
[[ $out == *"  OKA_INT_TSPEDICMS: 2 registro(s)"* ]] || falha "sped-icms-ipi gravou outra linha: $out"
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
