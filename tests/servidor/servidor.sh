#!/usr/bin/env bash
# The office database for real: starts a Firebird server of its own on 127.0.0.1 (a free port, a
# private configuration, security database, lock and temporary folders, a SYSDBA password made for
# this run), creates the database through the command-line host, runs the server tests against it,
# and stops the server it started, whatever happens. A server that cannot start is a failure.
#
# Usage: servidor.sh <escrita> <escrita_servidor_tests>
set -uo pipefail
escrita=$1
testes=$2

falha() {
  echo "FALHOU: $*" >&2
  exit 1
}

firebird=/usr/sbin/firebird
raiz_fb=/usr/lib/x86_64-linux-gnu/firebird/3.0
[ -x "$firebird" ] || falha "servidor Firebird não instalado ($firebird); rode scripts/install-deps.sh"
[ -d "$raiz_fb" ] || falha "pasta do Firebird não encontrada: $raiz_fb"
command -v isql-fb >/dev/null || falha "isql-fb não instalado (pacote firebird3.0-utils)"
command -v setpriv >/dev/null || falha "setpriv não encontrado (pacote util-linux)"

# The run's folder lives in memory where the machine has such a folder: the server writes every
# page of the new database synchronously, and on a disk the creation would spend most of its time
# waiting for those writes, holding a test slot while the cores stay idle. What is tested (the
# server, its protocol, passwords and keys) is the same.
raiz_tmp=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && raiz_tmp=/dev/shm
# As root the server runs as the user "firebird" in a folder it owns; otherwise as the current user.
if [ "$(id -u)" -eq 0 ]; then
  getent passwd firebird >/dev/null || falha "usuário firebird não existe (pacote firebird3.0-server)"
  dir=$(mktemp -d "$raiz_tmp/escrita-servidor.XXXXXX") || falha "não foi possível criar a pasta temporária"
  como_servidor=(setpriv --reuid=firebird --regid=firebird --init-groups)
else
  dir=$(mktemp -d "${TMPDIR:-$raiz_tmp}/escrita-servidor.XXXXXX") || falha "não foi possível criar a pasta temporária"
  como_servidor=(setpriv)
fi
chmod 700 "$dir"
pid=""

para_servidor() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null && break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  pid=""
}
encerra() {
  para_servidor
  rm -rf "$dir"
}
trap encerra EXIT
trap 'exit 1' INT TERM HUP

mkdir -p "$dir/raiz" "$dir/seguranca" "$dir/dados" "$dir/trava" "$dir/tmp"
for f in firebird.msg plugins.conf fbtrace.conf; do
  ln -s "$raiz_fb/$f" "$dir/raiz/$f"
done
# The character sets module is loaded from the configured root; the engine refuses it through a
# symbolic link (WIN1252 would be "not installed"), so the run has its own copy.
mkdir "$dir/raiz/intl"
cp "$raiz_fb/intl/libfbintl.so" "$dir/raiz/intl/" || falha "não foi possível copiar o módulo de conjuntos de caracteres do Firebird"
# The server's own configuration: everything it opens lives in the run's folder, so it shares no
# file (and no lock) with the embedded engine of the other tests running at the same time.
export FIREBIRD="$dir/raiz" FIREBIRD_LOCK="$dir/trava" FIREBIRD_TMP="$dir/tmp"
cat >"$dir/raiz/databases.conf" <<EOF
seguranca_escrita = $dir/seguranca/security3.fdb
{
  RemoteAccess = false
}
EOF
escreve_conf() {
  cat >"$dir/raiz/firebird.conf" <<EOF
${1:+RemoteServicePort = $1}
RemoteBindAddress = 127.0.0.1
SecurityDatabase = seguranca_escrita
DatabaseAccess = Restrict $dir/dados;$dir/seguranca
UdfAccess = None
ExternalFileAccess = None
EOF
}
escreve_conf ""

# A password for this run only: never printed, handed to the programs in their environment.
senha=$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
[ ${#senha} -ge 12 ] || falha "não foi possível gerar a senha do SYSDBA"

# The security database of the run, with SYSDBA's password, made by the embedded engine.
printf "CREATE DATABASE '%s' USER 'SYSDBA';\nCREATE USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" \
  "$dir/seguranca/security3.fdb" "$senha" | isql-fb -q -b >"$dir/isql.out" 2>&1
rc=$?
if [ $rc -ne 0 ]; then
  grep -vF "$senha" "$dir/isql.out" >&2
  falha "não foi possível criar o banco de segurança do servidor (isql-fb saiu com $rc)"
fi
if [ "$(id -u)" -eq 0 ]; then
  chown -R firebird:firebird "$dir" || falha "não foi possível dar a pasta ao usuário firebird"
fi
porta_livre() {
  # A port no one listens on: a connection to it is refused.
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

escuta_servidor() {
  # The server started here listens on 127.0.0.1 only, on that port (not another program that took
  # it meanwhile): a socket listening (state 0A) at 127.0.0.1 and the port is among its open files.
  local hex inode
  hex=$(printf '%04X' "$1")
  for inode in $(awk -v a="0100007F:$hex" '$2 == a && $4 == "0A" { print $10 }' /proc/net/tcp 2>/dev/null); do
    ls -l "/proc/$pid/fd" 2>/dev/null | grep -qF "socket:[$inode]" && return 0
  done
  return 1
}

log_fb=/var/log/firebird/firebird3.0.log
linhas_log=$({ wc -l <"$log_fb"; } 2>/dev/null || echo 0)
motivo=""

inicia_servidor() {
  local porta=$1 rc
  escreve_conf "$porta"
  # The server dies with this script (parent-death signal), even when the script is killed.
  "${como_servidor[@]}" --pdeathsig=KILL "$firebird" >>"$dir/servidor.out" 2>&1 </dev/null &
  pid=$!
  for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null || grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null; then
      wait "$pid" 2>/dev/null
      rc=$?
      pid=""
      motivo="o servidor terminou ao iniciar na porta $porta (código $rc)"
      return 1
    fi
    if escuta_servidor "$porta"; then
      return 0
    fi
    sleep 0.1
  done
  motivo="o servidor não atendeu em 127.0.0.1:$porta em 10 s"
  return 1
}

porta=""
for _ in 1 2 3 4 5; do
  p=$((20000 + RANDOM % 40000))
  porta_livre "$p" || continue
  if inicia_servidor "$p"; then
    porta=$p
    break
  fi
  para_servidor
done
if [ -z "$porta" ]; then
  echo "--- saída do servidor:" >&2
  cat "$dir/servidor.out" >&2 2>/dev/null
  echo "--- $log_fb (linhas novas):" >&2
  tail -n +"$((linhas_log + 1))" "$log_fb" 2>/dev/null | tail -n 20 >&2
  falha "o servidor Firebird não iniciou em 127.0.0.1: ${motivo:-nenhuma porta livre encontrada}"
fi

# Clients use the default configuration; the server's stays with the server.
unset FIREBIRD FIREBIRD_LOCK FIREBIRD_TMP
export ESCRITA_USUARIO=SYSDBA ESCRITA_SENHA="$senha"
banco="127.0.0.1/$porta:$dir/dados/escrita.fdb"

out=$("$escrita" banco criar --banco "$banco" 2>&1) || falha "criar o banco no servidor: $out"
[[ $out == *"Banco de dados criado: $banco"* ]] || falha "criar o banco no servidor disse: $out"
[ -f "$dir/dados/escrita.fdb" ] || falha "o servidor não criou o arquivo do banco"

# A schema that fails leaves no half-made database on the server.
mkdir -p "$dir/esquema-ruim/tabelas"
cp "$(dirname "$0")/../../schema/tabelas/000_controle.sql" "$dir/esquema-ruim/tabelas/"
printf 'CREATE TABLE TABELA_RUIM (A INTEIRO_QUE_NAO_EXISTE);\n' >"$dir/esquema-ruim/tabelas/001_ruim.sql"
ruim="127.0.0.1/$porta:$dir/dados/ruim.fdb"
out=$(ESCRITA_SCHEMA="$dir/esquema-ruim" "$escrita" banco criar --banco "$ruim" 2>&1) && falha "esquema com erro aceito"
[[ $out == *"001_ruim.sql"* ]] || falha "esquema com erro disse: $out"
[ ! -e "$dir/dados/ruim.fdb" ] || falha "ficou no servidor um banco criado pela metade"

# A wrong password is refused, and said so (not taken for a missing database).
out=$(ESCRITA_SENHA="x$senha" "$escrita" banco info --banco "$banco" 2>&1) && falha "o servidor aceitou uma senha errada"
[[ $out == *"Acesso recusado"* && $out != *"não existe"* && $out != *"inexistente"* ]] ||
  falha "senha errada disse: $out"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || falha "erro em mais de uma linha: $out"
out=$("$escrita" banco info --banco "$banco" 2>&1) || falha "info do banco no servidor: $out"
[[ $out == *"TUF: 29 registro(s)"* && $out != *": 0 registro(s)"* ]] || falha "info do banco no servidor disse: $out"

ESCRITA_TESTE_SERVIDOR="$banco" ESCRITA_TESTE_EXECUTAVEL="$escrita" "$testes" --gtest_brief=1 || falha "testes contra o servidor"

# The server stops when asked.
alvo=$pid
para_servidor
kill -0 "$alvo" 2>/dev/null && falha "o servidor não parou"
echo "ok"
