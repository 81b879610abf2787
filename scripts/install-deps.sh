#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the command-line host need.
# Idempotent: packages already present are left alone and apt-get update runs only
# when something is missing. The Firebird server (for the office-database test) is
# installed without being started: the test starts a server of its own.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libxml2-dev nlohmann-json3-dev libfmt-dev libcli11-dev
  zlib1g-dev libzip-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev openssl
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "Instalando pacotes: ${missing[*]}"
# No service starts during the installation: a policy-rc.d of our own answers "not allowed" while
# apt-get runs (only when none exists; it is removed afterwards).
politica=/usr/sbin/policy-rc.d
nossa_politica=""
if [ ! -e "$politica" ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$politica" >/dev/null
  $SUDO chmod 755 "$politica"
  nossa_politica=$politica
fi
remove_politica() {
  if [ -n "$nossa_politica" ]; then $SUDO rm -f "$nossa_politica"; fi
}
trap remove_politica EXIT
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
