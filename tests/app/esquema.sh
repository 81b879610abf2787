#!/usr/bin/env bash
# The schema's layout kept honest. A database made by the layout before the tables were
# consolidated (kept as a backup of one holding entries, their items, postings and links) passes
# "banco atualizar" and then has exactly the metadata "banco criar" makes now, with every row it
# held; a second update changes nothing. No routine has two homes, and none reaches a session
# table whose name it knows through statement text.
# tests/fixtures/esquema/consolidacao-metadados.diff keeps what the consolidation changed in the
# template database's metadata (isql -x before and after): the session copies hold every column of
# their tables and are made in another order, views come in another order, and the routines that
# reached session tables through statement text name them in static SQL.
set -u
escrita=$1
modelo=$2
schema=$(cd "$(dirname "$0")/../../schema" && pwd)
fixtures=$(cd "$(dirname "$0")/../fixtures/esquema" && pwd)
normaliza=$(dirname "$0")/normaliza-metadados.awk
raiz_tmp=${TMPDIR:-/tmp}
[ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] && raiz_tmp=/dev/shm
dir=$(mktemp -d "$raiz_tmp/escrita-esquema.XXXXXX")
trap 'rm -rf "$dir"' EXIT
export ESCRITA_HOME=$dir ESCRITA_SCHEMA=$schema
unset ESCRITA_BANCO ESCRITA_USUARIO ESCRITA_SENHA
falha() { echo "FALHOU: $*"; exit 1; }

# --- one home per routine, session tables in static SQL -----------------------------------------
# Every routine's name, with the file that makes it (a recursive procedure declared first and then
# given its body counts once, in its own file).
rotinas=$(awk 'BEGIN { IGNORECASE = 1 }
  match($0, /^CREATE OR ALTER (PROCEDURE|FUNCTION|TRIGGER|VIEW|EXCEPTION) +[A-Z0-9_$]+/) {
    split(substr($0, RSTART, RLENGTH), p, / +/); print toupper(p[5]) " " FILENAME }' "$schema"/rotinas/*.sql | sort -u)
duas=$(echo "$rotinas" | awk '{ print $1 }' | uniq -d)
[ -z "$duas" ] || falha "rotinas com mais de uma casa: $(echo "$rotinas" | grep -wF "$duas" | tr '\n' ' ')"
[ "$(echo "$rotinas" | wc -l)" -gt 100 ] || falha "a lista de rotinas não foi lida: $rotinas"
# The routine files make nothing but routines; the table files make no routine.
grep -il "^ *CREATE \(OR ALTER \)\?\(PROCEDURE\|FUNCTION\|TRIGGER\|VIEW\)" "$schema"/tabelas/*.sql && falha "rotina num arquivo de tabelas"
grep -il "^ *\(CREATE\|ALTER\|RECREATE\) \(GLOBAL TEMPORARY \)\?TABLE\|^ *CREATE \(UNIQUE \)\?INDEX\|^ *CREATE SEQUENCE" "$schema"/rotinas/*.sql \
  && falha "tabela num arquivo de rotinas"
# The routines whose statement text reaches a session or work table (TMP_...): only those that
# take their tables at run time from a list (the registry of document trees, the transfer's detail
# tables and payroll links, the session tables re-keyed through the map of their keys, the session's
# map written from the staged headers of the registry's document kind), where the table's name is data.
por_texto=$(awk 'match($0, /^CREATE OR ALTER (PROCEDURE|FUNCTION|TRIGGER|VIEW) +[A-Z0-9_$]+/) {
    split(substr($0, RSTART, RLENGTH), p, / +/); r = p[5] }
  /EXECUTE STATEMENT/ { texto = 1 }
  texto && /TMP_/ { print r }
  texto && /;[ \t]*$/ { texto = 0 }' "$schema"/rotinas/*.sql | sort -u | tr '\n' ' ')
lista="SP_COMMIT_IMP_DOCUMENTOS SP_COPIAR_LANCAMENTO SP_COPIA_SESSAO_SAIDA SP_MOVE_CHAVES_SESSAO SP_TRANSFERENCIA_LAN SP_TRANSFERENCIA_PRE_CONTABIL SP_TRANSF_CHAVES_FOLHA \
SP_TRANSF_COPIA_TABELA SP_TRANSF_MOVE_DETALHES SP_TRANSF_MOVE_VINCULOS_FOLHA SP_TRANSF_RETENCAO_TAXA "
[ "$por_texto" = "$lista" ] || falha "rotinas que alcançam tabelas de sessão por texto: $por_texto"
# Each routine file names the test that exercises it in its opening comment.
for f in "$schema"/rotinas/*.sql; do
  head -20 "$f" | grep -q "^-- .*tests/.*\.\(cpp\|sh\)" || falha "$(basename "$f") não diz qual teste o exercita"
done

# --- a database of the layout before the consolidation ------------------------------------------
xz -dc "$fixtures/banco-antes-consolidacao.fbk.xz" > "$dir/antes.fbk" || falha "backup do banco antigo ilegível"
gbak -c -user SYSDBA "$dir/antes.fbk" "$dir/antigo.fdb" >/dev/null 2>&1 || falha "restauração do banco antigo"
info() { "$escrita" banco info --banco "$1" | grep -v "^Banco de dados:\|^Versão do esquema:\|TSCHEMA_ARQUIVOS\|^Tabelas:"; }
linhas_antes=$(info "$dir/antigo.fdb" | grep -v "^Esquema\|^  falta")
out=$("$escrita" banco atualizar --banco "$dir/antigo.fdb" 2>&1) || falha "atualizar o banco antigo: $out"
[[ $out == *"Banco de dados atualizado"* ]] || falha "atualizar disse: $out"
out=$("$escrita" banco info --banco "$dir/antigo.fdb" 2>&1) || falha "info do banco atualizado: $out"
[[ $out != *"desatualizado"* ]] || falha "o banco atualizado ainda está desatualizado: $out"
# Every row is still there (tables the update made are new; the session copies hold no rows): each
# table the old database had keeps at least its rows, since a later table file may add reference
# rows to an older table.
perdidas=$(awk -F': ' 'NR == FNR { antes[$1] = $2 + 0; next }
  { depois[$1] = $2 + 0; tem[$1] = 1 }
  END { for (t in antes) if (!tem[t] || depois[t] < antes[t]) print t ": " antes[t] " -> " depois[t] }' \
  <(echo "$linhas_antes" | grep "registro(s)") <(info "$dir/antigo.fdb" | grep "registro(s)"))
[ -z "$perdidas" ] || falha "linhas perdidas: $perdidas"
[[ $linhas_antes == *"OKA_EMP_TMOVENT: 40 registro(s)"* ]] || falha "o banco antigo não tem os lançamentos: $linhas_antes"
# The same metadata as a database made now.
cp "$modelo" "$dir/novo.fdb"
for b in antigo novo; do
  isql-fb -x -user SYSDBA "$dir/$b.fdb" > "$dir/$b.sql" 2>&1 || falha "extração dos metadados de $b"
  awk -f "$normaliza" "$dir/$b.sql" | sort > "$dir/$b.norm"
done
[ "$(wc -l < "$dir/novo.norm")" -gt 500 ] || falha "extração dos metadados vazia"
diff "$dir/antigo.norm" "$dir/novo.norm" > "$dir/diferenca" || falha "o banco atualizado difere de um criado agora: $(tr '\001' '\n' < "$dir/diferenca" | head -30)"
# The version and the applied files are the same too.
versao() { "$escrita" banco info --banco "$1" | grep "^Versão do esquema:"; }
[ "$(versao "$dir/antigo.fdb")" = "$(versao "$dir/novo.fdb")" ] || falha "versões: $(versao "$dir/antigo.fdb") / $(versao "$dir/novo.fdb")"

arquivos() { echo "SET HEADING OFF; SELECT BDARQUIVO FROM TSCHEMA_ARQUIVOS ORDER BY 1;" | isql-fb -q -ch UTF8 -user SYSDBA "$1" | sed '/^$/d'; }
[ "$(arquivos "$dir/antigo.fdb")" = "$(arquivos "$dir/novo.fdb")" ] || falha "arquivos aplicados diferem"
out=$("$escrita" banco atualizar --banco "$dir/antigo.fdb" 2>&1)
[[ $out == *"já está atualizado"* ]] || falha "atualizar de novo: $out"

# --- the official ICMS CST table every database comes with ----------------------------------------
sql() { printf 'SET HEADING OFF;\n%s\n' "$2" | isql-fb -q -ch UTF8 -user SYSDBA "$1" | sed -e 's/ *$//' -e '/^$/d' -e 's/^ *//' -e 's/  */ /g'; }
csts() { sql "$1" "SELECT TRIM(BDCSTICMS) || ' ' || COALESCE(BDSUFIXO, '-') FROM OKA_BASE_TTABCSTICMS ORDER BY 1;"; }
# Every origin (0 to 8) with every situation, and the CSOSNs; the five codes that are both keep their
# two rows apart by the suffix.
oficial=$(for o in 0 1 2 3 4 5 6 7 8; do
            for c in 00 02 10 15 20 30 40 41 50 51 53 60 61 70 90; do echo "$o$c $c"; done
          done
          for c in 101 102 103 201 202 203 300 400 500 900; do echo "$c -"; done)
oficial=$(echo "$oficial" | LC_ALL=C sort)
[ "$(csts "$dir/novo.fdb" | LC_ALL=C sort)" = "$oficial" ] ||
  falha "tabela de CST do ICMS: $(diff <(echo "$oficial") <(csts "$dir/novo.fdb" | LC_ALL=C sort) | head)"
# The keys the programs name ("000" 1, "040" 5, "041" 6, "060" 9, "090" 11) and those of the codes
# that are also CSOSNs.
chaves=$(sql "$dir/novo.fdb" "SELECT BDCODCSTICMS || ' ' || TRIM(BDCSTICMS) || ' ' || COALESCE(BDSUFIXO, '-') FROM OKA_BASE_TTABCSTICMS
  WHERE BDCODCSTICMS IN (1, 5, 6, 9, 11, 23, 56, 102, 500, 1102, 1815) ORDER BY BDCODCSTICMS;")
esperado="1 000 00
5 040 40
6 041 41
9 060 60
11 090 90
23 200 00
56 500 00
102 102 -
500 500 -
1102 102 02
1815 815 15"
[ "$chaves" = "$esperado" ] || falha "chaves da tabela de CST: $(diff <(echo "$esperado") <(echo "$chaves"))"
# An office's own rows survive "banco atualizar" of a database made before the table came: none
# replaced, none doubled; an official code whose key the office uses for another takes a free key.
cp "$dir/novo.fdb" "$dir/escritorio.fdb"
sql "$dir/escritorio.fdb" "DELETE FROM TSCHEMA_ARQUIVOS WHERE BDARQUIVO = '2141_tabela_cst_icms.sql';
  DELETE FROM OKA_BASE_TTABCSTICMS;
  INSERT INTO OKA_BASE_TTABCSTICMS (BDCODCSTICMS, BDCSTICMS, BDDESCRICAO) VALUES (7, '000', 'Do escritório');
  INSERT INTO OKA_BASE_TTABCSTICMS (BDCODCSTICMS, BDCSTICMS, BDDESCRICAO) VALUES (1, '010', 'Substituição');
  INSERT INTO OKA_BASE_TTABCSTICMS (BDCODCSTICMS, BDCSTICMS, BDDESCRICAO) VALUES (300, '300', 'Imune');
  COMMIT;" >/dev/null
out=$("$escrita" banco atualizar --banco "$dir/escritorio.fdb" 2>&1) || falha "atualizar o banco do escritório: $out"
# (the office's rows have no suffix: the codes are compared)
codigos() { echo "$1" | cut -d' ' -f1 | LC_ALL=C sort; }
[ "$(codigos "$(csts "$dir/escritorio.fdb")")" = "$(codigos "$oficial")" ] ||
  falha "tabela de CST do escritório: $(diff <(codigos "$oficial") <(codigos "$(csts "$dir/escritorio.fdb")") | head)"
proprias=$(sql "$dir/escritorio.fdb" "SELECT BDCODCSTICMS || ' ' || TRIM(BDCSTICMS) || ' ' || BDDESCRICAO FROM OKA_BASE_TTABCSTICMS
  WHERE BDCODCSTICMS IN (1, 7, 300) OR BDCSTICMS = '050' ORDER BY BDCODCSTICMS;")
esperado="1 010 Substituição
7 000 Do escritório
300 300 Imune"
[ "$(echo "$proprias" | grep -av " 050 ")" = "$esperado" ] || falha "linhas do escritório: $proprias"
[[ $(echo "$proprias" | grep -a " 050 ") =~ ^1[0-9]{4}\ 050\ Suspensão$ ]] || falha "o 050, cuja chave o escritório usa: $proprias"
# The codes after it keep their own keys.
[ "$(sql "$dir/escritorio.fdb" "SELECT TRIM(BDCSTICMS) FROM OKA_BASE_TTABCSTICMS WHERE BDCODCSTICMS = 9;")" = "060" ] ||
  falha "o 060 do banco do escritório não tem a chave 9"
out=$("$escrita" banco atualizar --banco "$dir/escritorio.fdb" 2>&1)
[[ $out == *"já está atualizado"* ]] || falha "atualizar de novo o banco do escritório: $out"

# --- the possession codes and the PIS/COFINS CST tables every database comes with -----------------
posses=$(sql "$dir/novo.fdb" "SELECT BDCODPOSSE || ' ' || TRIM(BDCODPOSSEEX) FROM OKA_BASE_TTABCODPOS ORDER BY 1;")
[ "$posses" = "$(printf '1 0\n2 1\n3 2')" ] || falha "tabela de posse: $posses"
oficial_pc="01 02 03 04 05 06 07 08 09 49 50 51 52 53 54 55 56 60 61 62 63 64 65 66 67 70 71 72 73 74 75 98 99"
for t in PIS COF; do
  c=$(sql "$dir/novo.fdb" "SELECT TRIM(BDCST$t) FROM OKA_BASE_TTABCST$t WHERE BDCODCST$t = CAST(BDCST$t AS INTEGER) ORDER BY 1;" | tr '\n' ' ')
  [ "$c" = "$oficial_pc " ] || falha "tabela de CST do $t: $c"
done
# An office's own rows survive "banco atualizar" of a database made before the tables came: none
# replaced, none doubled; a code whose key the office uses for another takes a free key.
cp "$dir/novo.fdb" "$dir/escritorio2.fdb"
sql "$dir/escritorio2.fdb" "DELETE FROM TSCHEMA_ARQUIVOS WHERE BDARQUIVO IN ('2290_tabela_posse_estoque.sql', '2291_tabelas_cst_pis_cofins.sql');
  DELETE FROM OKA_BASE_TTABCODPOS; DELETE FROM OKA_BASE_TTABCSTPIS; DELETE FROM OKA_BASE_TTABCSTCOF;
  INSERT INTO OKA_BASE_TTABCODPOS (BDCODPOSSE, BDDESCPOSSE, BDCODPOSSEEX) VALUES (1, 'Do escritório', '0');
  INSERT INTO OKA_BASE_TTABCSTPIS (BDCODCSTPIS, BDCSTPIS, BDDESCSTPIS) VALUES (1, '50', 'Crédito do escritório');
  INSERT INTO OKA_BASE_TTABCSTCOF (BDCODCSTCOF, BDCSTCOF, BDDESCSTCOF) VALUES (101, '01', 'Básica do escritório');
  COMMIT;" >/dev/null
out=$("$escrita" banco atualizar --banco "$dir/escritorio2.fdb" 2>&1) || falha "atualizar o banco do escritório (posse, CST): $out"
posses=$(sql "$dir/escritorio2.fdb" "SELECT BDCODPOSSE || ' ' || TRIM(BDCODPOSSEEX) || ' ' || BDDESCPOSSE FROM OKA_BASE_TTABCODPOS ORDER BY 1;")
[ "$posses" = "$(printf '1 0 Do escritório\n2 1 Item de propriedade do informante em posse de terceiros\n3 2 Item de propriedade de terceiros em posse do informante')" ] ||
  falha "posses do escritório: $posses"
for t in PIS COF; do
  n=$(sql "$dir/escritorio2.fdb" "SELECT COUNT(*) || ' ' || COUNT(DISTINCT TRIM(BDCST$t)) FROM OKA_BASE_TTABCST$t;")
  [ "$n" = "33 33" ] || falha "CST do $t do escritório: $n"
done
[ "$(sql "$dir/escritorio2.fdb" "SELECT TRIM(BDCSTPIS) || ' ' || BDDESCSTPIS FROM OKA_BASE_TTABCSTPIS WHERE BDCODCSTPIS = 1;")" = "50 Crédito do escritório" ] ||
  falha "a linha do escritório na tabela de CST do PIS"
[[ $(sql "$dir/escritorio2.fdb" "SELECT BDCODCSTPIS FROM OKA_BASE_TTABCSTPIS WHERE BDCSTPIS = '01';") =~ ^1[0-9]{4}$ ]] ||
  falha "o CST 01 do PIS, cuja chave o escritório usa"
[ "$(sql "$dir/escritorio2.fdb" "SELECT BDCODCSTCOF || ' ' || BDDESCSTCOF FROM OKA_BASE_TTABCSTCOF WHERE BDCSTCOF = '01';")" = "101 Básica do escritório" ] ||
  falha "a linha do escritório na tabela de CST da COFINS"

# --- the item types of register 0200 every database comes with --------------------------------------
tipos=$(sql "$dir/novo.fdb" "SELECT BDTIPOSER || ' ' || TRIM(BDTIPOITEMEXP) FROM TTIPO_SERVICO ORDER BY BDTIPOSER;" | tr '\n' ';')
[ "$tipos" = "1 00;2 01;3 02;4 03;5 04;6 05;7 06;8 07;9 08;10 09;11 10;12 99;" ] || falha "tipos de item do 0200: $tipos"
# An office's own types survive "banco atualizar": a code it exports is not doubled, a key it uses
# for another type pushes the official one past 9999.
cp "$dir/novo.fdb" "$dir/escritorio3.fdb"
sql "$dir/escritorio3.fdb" "DELETE FROM TSCHEMA_ARQUIVOS WHERE BDARQUIVO = '2360_tipos_item_0200.sql';
  DELETE FROM TTIPO_SERVICO;
  INSERT INTO TTIPO_SERVICO (BDTIPOSER, BDDESCSER, BDTIPOITEMEXP) VALUES (1, 'Revenda do escritório', '00');
  INSERT INTO TTIPO_SERVICO (BDTIPOSER, BDDESCSER) VALUES (2, 'Tipo do escritório');
  COMMIT;" >/dev/null
out=$("$escrita" banco atualizar --banco "$dir/escritorio3.fdb" 2>&1) || falha "atualizar o banco do escritório (tipos de item): $out"
[ "$(sql "$dir/escritorio3.fdb" "SELECT COUNT(*) || ' ' || COUNT(DISTINCT TRIM(BDTIPOITEMEXP)) FROM TTIPO_SERVICO;")" = "13 12" ] ||
  falha "tipos de item do escritório: $(sql "$dir/escritorio3.fdb" "SELECT BDTIPOSER || ' ' || COALESCE(BDTIPOITEMEXP, '-') FROM TTIPO_SERVICO ORDER BY 1;" | tr '\n' ';')"
[ "$(sql "$dir/escritorio3.fdb" "SELECT BDDESCSER FROM TTIPO_SERVICO WHERE BDTIPOSER = 2;")" = "Tipo do escritório" ] ||
  falha "o tipo do escritório de chave 2"
[[ $(sql "$dir/escritorio3.fdb" "SELECT BDTIPOSER FROM TTIPO_SERVICO WHERE BDTIPOITEMEXP = '01';") =~ ^1[0-9]{4}$ ]] ||
  falha "o tipo 01, cuja chave o escritório usa"
echo "ok"
