#!/usr/bin/env bash
# The command-line host end to end: creating, describing and updating a database; a creation that
# is killed halfway leaves nothing; files that are not databases are left alone; paths in any
# script; one Portuguese line for each kind of failure; usage errors in Portuguese.
set -u
escrita=$1
schema=$(cd "$(dirname "$0")/../../schema" && pwd)
# The databases are made in memory where the machine has such a folder (unless TMPDIR says where):
# each creation ends by writing the whole file to the disk, and the run would mostly wait for it.
raiz_tmp=${TMPDIR:-/tmp}
[ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] && raiz_tmp=/dev/shm
dir=$(mktemp -d "$raiz_tmp/escrita-app.XXXXXX")
chmod 755 "$dir"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$dir" "${mini:-}"' EXIT
export ESCRITA_HOME=$dir ESCRITA_SCHEMA=$schema
# A small schema (the control tables, the states, keys and the entry tables) for the cases that test
# paths, interruptions and updates rather than the schema itself: a full creation costs more with
# every schema file, and only the first creation needs it.
mini=$(mktemp -d)
mkdir "$mini/tabelas"
for f in 000 010 060 100; do cp "$schema"/tabelas/${f}_*.sql "$mini/tabelas/"; done
unset ESCRITA_BANCO ESCRITA_USUARIO ESCRITA_SENHA
falha() { echo "FALHOU: $*"; exit 1; }
uma_linha() { [ "$(printf '%s\n' "$1" | wc -l)" -eq 1 ] || falha "erro em mais de uma linha: $1"; }
# Runs escrita and keeps its output in $out and its exit code in $rc.
roda() { out=$("$escrita" "$@" 2>&1); rc=$?; }

# --- creation, a second creation, description ---------------------------------------------------
roda banco criar; [ $rc -eq 0 ] || falha "criar: $out"
[[ $out == *"Banco de dados criado: $dir/escrita.fdb"* ]] || falha "criar disse: $out"
[ -f "$dir/escrita.fdb" ] || falha "arquivo não criado"
[ -z "$(ls -A "$dir" | grep -v '^escrita.fdb$')" ] || falha "a criação deixou arquivos: $(ls -A "$dir")"

roda banco criar; [ $rc -eq 0 ] || falha "criar de novo: $out"
[[ $out == *"já existe; nada foi alterado"* ]] || falha "criar de novo disse: $out"

roda banco info; [ $rc -eq 0 ] || falha "info: $out"
[[ $out == *"TUF: 29 registro(s)"* ]] || falha "info sem os estados: $out"
# Only the tables with rows, unless --todas.
[[ $out != *"OKA_EMP_TMOVENT: 0 registro(s)"* && $out != *": 0 registro(s)"* ]] || falha "info listou tabela vazia: $out"
[[ $out == *'tabela(s) vazia(s) não listada(s); use "escrita banco info --todas" para vê-las.' ]] || falha "info sem o fim: $out"
roda banco info --todas; [ $rc -eq 0 ] || falha "info --todas: $out"
[[ $out == *"OKA_EMP_TMOVENT: 0 registro(s)"* && $out == *"TUF: 29 registro(s)"* ]] || falha "info --todas disse: $out"
[[ $out != *"vazia(s) não listada(s)"* ]] || falha "info --todas omitiu tabelas: $out"
[[ $out != *"desatualizado"* ]] || falha "info de um banco atual disse: $out"

# --- usage errors: Portuguese, one line, exit 2, each saying what is wrong ----------------------
roda; [ $rc -eq 2 ] || falha "escrita sem comando deveria sair com 2"
[[ $out == *"falta o comando"* ]] || falha "escrita sem comando disse: $out"
declare -A uso=(
  ["banco"]="falta o comando"
  ["banco xyz"]="comando desconhecido em \"escrita banco\": xyz"
  ["xyz"]="comando desconhecido em \"escrita\": xyz"
  ["banco info --xyz"]="opção desconhecida em \"escrita banco info\": --xyz"
  ["banco info a-mais"]="argumento inesperado em \"escrita banco info\": a-mais"
  ["banco info --banco"]="falta o valor de uma opção"
)
for args in "${!uso[@]}"; do
  # shellcheck disable=SC2086
  roda $args
  [ $rc -eq 2 ] || falha "\"escrita $args\" deveria sair com 2 (saiu com $rc): $out"
  uma_linha "$out"
  [[ $out == *"${uso[$args]}"* ]] || falha "\"escrita $args\" disse: $out"
  [[ $out != *"subcommand"* && $out != *"required"* && $out != *"expected"* ]] || falha "erro de uso em inglês: $out"
done

roda --version; [ $rc -eq 0 ] || falha "--version"
[[ $out == escrita\ * ]] || falha "--version disse: $out"

# --- a creation killed halfway leaves nothing, not even the folders it made ---------------------
for sinal in KILL INT; do
  alvo="$dir/interrompido-$sinal/a/b/empresa.fdb"
  # The process killed here keeps the engine's shared state (its lock folder) to itself: a kill that
  # lands inside one of the engine's shared sections leaves it held, and every later open on the
  # machine would wait on it forever.
  FIREBIRD_LOCK="$dir/trava-$sinal" "$escrita" banco criar --banco "$alvo" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 500); do
    compgen -G "$dir/interrompido-$sinal/a/b/.empresa.fdb.criando-*" >/dev/null && break
    sleep 0.01
  done
  compgen -G "$dir/interrompido-$sinal/a/b/.empresa.fdb.criando-*" >/dev/null || falha "a criação não começou ($sinal)"
  sleep 0.2
  kill -$sinal $pid
  wait $pid 2>/dev/null
  [ -e "$alvo" ] && falha "a criação terminou antes de ser interrompida ($sinal)"
  for _ in $(seq 1 200); do [ -e "$dir/interrompido-$sinal" ] || break; sleep 0.02; done
  [ -e "$dir/interrompido-$sinal" ] && falha "criação interrompida ($sinal) deixou: $(find "$dir/interrompido-$sinal")"
  out=$(ESCRITA_SCHEMA=$mini "$escrita" banco criar --banco "$alvo" 2>&1) || falha "criar depois da interrupção ($sinal): $out"
  out=$(ESCRITA_SCHEMA=$mini "$escrita" banco info --banco "$alvo" 2>&1)
  [[ $? -eq 0 && $out == *"TUF: 29 registro(s)"* ]] || falha "info depois da interrupção: $out"
done

# --- files that are not databases: exit 1, one line, the file left as it was --------------------
printf 'não sou um banco\n' > "$dir/texto.txt"
head -c 65536 /dev/urandom > "$dir/aleatorio.bin"
mkdir "$dir/pasta"
mkfifo "$dir/fifo"
for alvo in "$dir/texto.txt" "$dir/aleatorio.bin" "$dir/pasta" /dev/null "$dir/fifo"; do
  antes=$(stat -c '%s %Y %F' "$alvo"; [ -f "$alvo" ] && md5sum < "$alvo")
  for cmd in criar info atualizar; do
    out=$(timeout 20 "$escrita" banco $cmd --banco "$alvo" 2>&1); rc=$?
    [ $rc -eq 1 ] || falha "$cmd em $alvo deveria sair com 1 (saiu com $rc): $out"
    uma_linha "$out"
    [[ $out == *"não é um banco de dados do sistema"* ]] || falha "$cmd em $alvo disse: $out"
  done
  depois=$(stat -c '%s %Y %F' "$alvo"; [ -f "$alvo" ] && md5sum < "$alvo")
  [ "$antes" = "$depois" ] || falha "$alvo foi alterado"
done

# --- an older schema: info says so, other commands refuse it naming "banco atualizar" -----------
antigo="$dir/schema-antigo"
mkdir "$antigo"
mkdir "$antigo/tabelas"
ls "$mini"/tabelas/*.sql | head -n -2 | xargs -I{} cp {} "$antigo/tabelas/"
ESCRITA_SCHEMA=$antigo "$escrita" banco criar --banco "$dir/antigo.fdb" >/dev/null || falha "criar com o esquema antigo"
ESCRITA_SCHEMA=$mini "$escrita" banco criar --banco "$dir/minimo.fdb" >/dev/null || falha "criar com o esquema mínimo"
export ESCRITA_SCHEMA=$mini
roda banco info --banco "$dir/antigo.fdb"; [ $rc -eq 0 ] || falha "info do banco antigo: $out"
[[ $out == *"desatualizado"*"escrita banco atualizar"* ]] || falha "info do banco antigo disse: $out"
roda banco criar --banco "$dir/antigo.fdb"; [ $rc -eq 1 ] || falha "criar sobre o banco antigo deveria sair com 1: $out"
uma_linha "$out"
[[ $out == *"escrita banco atualizar"* ]] || falha "criar sobre o banco antigo disse: $out"
roda banco atualizar --banco "$dir/antigo.fdb"; [ $rc -eq 0 ] || falha "atualizar: $out"
[[ $out == *"(2 arquivo(s) do esquema aplicado(s))"* ]] || falha "atualizar disse: $out"
roda banco info --banco "$dir/antigo.fdb"; [ $rc -eq 0 ] || falha "info depois de atualizar: $out"
[[ $out != *"desatualizado"* ]] || falha "o banco atualizado ainda está desatualizado: $out"
novo=$("$escrita" banco info --banco "$dir/minimo.fdb" | grep -v "^Banco de dados:")
velho=$("$escrita" banco info --banco "$dir/antigo.fdb" | grep -v "^Banco de dados:")
[ "$novo" = "$velho" ] || falha "o banco atualizado difere de um criado agora: $(diff <(echo "$novo") <(echo "$velho") | head)"
roda banco atualizar --banco "$dir/antigo.fdb"; [[ $rc -eq 0 && $out == *"já está atualizado"* ]] || falha "atualizar de novo: $out"

# --- paths with accents, CJK and emoji, whatever the locale (small schema) ----------------------
for caso in "C:Escritório Contábil/empresa.fdb" "C:会計事務所/データ.fdb" "POSIX:📒 Livros/ação.fdb" \
            "C.UTF-8:Escritório Contábil/empresa.fdb"; do
  loc=${caso%%:*} nome=${caso#*:}
  alvo="$dir/$loc/$nome"
  out=$(LC_ALL=$loc "$escrita" banco criar --banco "$alvo" 2>&1) || falha "criar em $alvo ($loc): $out"
  [ -f "$alvo" ] || falha "$alvo não foi criado ($loc)"
  out=$(LC_ALL=$loc "$escrita" banco info --banco "$alvo" 2>&1) || falha "info em $alvo ($loc): $out"
  [[ $out == *"TUF: 29 registro(s)"* ]] || falha "info em $alvo ($loc) disse: $out"
done

# --- one line of its own for each failure -------------------------------------------------------
declare -A linhas=()
# A missing file.
roda banco info --banco "$dir/nao-existe.fdb"
[ $rc -eq 1 ] || falha "info de banco inexistente deveria sair com 1"
uma_linha "$out"
[[ $out == *"Banco de dados inexistente: $dir/nao-existe.fdb"*"escrita banco criar"* ]] || falha "inexistente disse: $out"
linhas[inexistente]=$out

# A server that cannot be reached (a closed port on this machine).
porta=""
for p in $(seq 47001 47100); do
  if ! (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null; then porta=$p; break; fi
done
[ -n "$porta" ] || falha "nenhuma porta fechada encontrada"
roda banco info --banco "127.0.0.1/$porta:/tmp/escrita-nao-existe.fdb"
[ $rc -eq 1 ] || falha "servidor inacessível deveria sair com 1: $out"
uma_linha "$out"
[[ $out == *"Servidor do banco de dados inacessível"* ]] || falha "servidor inacessível disse: $out"
[[ $out != *"banco criar"* ]] || falha "servidor inacessível sugeriu criar: $out"
linhas[servidor]=$out

# No permission on the file.
cp "$dir/escrita.fdb" "$dir/restrito.fdb"
chmod 600 "$dir/restrito.fdb"
if [ "$(id -u)" -eq 0 ]; then
  travas=$(mktemp -d "$dir/travas.XXXX"); chmod 777 "$travas"
  out=$(FIREBIRD_LOCK=$travas setpriv --reuid=65534 --regid=65534 --clear-groups "$escrita" banco info --banco "$dir/restrito.fdb" 2>&1); rc=$?
else
  chmod 000 "$dir/restrito.fdb"
  roda banco info --banco "$dir/restrito.fdb"
fi
[ $rc -eq 1 ] || falha "sem permissão deveria sair com 1: $out"
uma_linha "$out"
[[ $out == *"Sem permissão para abrir o banco de dados $dir/restrito.fdb"* ]] || falha "sem permissão disse: $out"
linhas[permissao]=$out

# A database another program holds with the embedded engine.
if command -v isql-fb >/dev/null; then
  mkfifo "$dir/entrada-isql"
  isql-fb -user SYSDBA "$dir/escrita.fdb" < "$dir/entrada-isql" >/dev/null 2>&1 &
  isql=$!
  pids+=($isql)
  exec 3>"$dir/entrada-isql"
  # Probe only once isql holds the file: a probe that has the database open while isql attaches
  # would make isql fail instead.
  for _ in $(seq 1 600); do
    ls -l "/proc/$isql/fd" 2>/dev/null | grep -q "$dir/escrita.fdb" && break
    sleep 0.1
  done
  roda banco info
  exec 3>&-
  [ $rc -eq 1 ] || falha "banco em uso deveria sair com 1: $out"
  uma_linha "$out"
  [[ $out == *"em uso por outro programa: $dir/escrita.fdb"*"servidor Firebird"* ]] || falha "banco em uso disse: $out"
  linhas[emuso]=$out
else
  echo "isql-fb ausente: o caso do banco em uso não foi testado"
fi

[ "$(printf '%s\n' "${linhas[@]}" | sort -u | wc -l)" -eq "${#linhas[@]}" ] || falha "falhas diferentes com a mesma linha"
echo "ok"
