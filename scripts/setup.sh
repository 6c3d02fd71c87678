#!/usr/bin/env bash
# Installs what building, running and testing need on a Debian machine
# (packages that are already there are skipped), and the generator's npm packages.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

PACKAGES=(
  g++ make cmake googletest
  g++-mingw-w64-x86-64 g++-mingw-w64-i686
  wine wine64 fonts-wine
  xvfb xauth xdotool imagemagick
  python3 python3-fonttools fonts-dejavu-core
  nodejs npm
  libbenchmark-dev libicu-dev valgrind zip
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A machine may have node and npm from elsewhere.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs}"); missing=("${missing[@]/npm}")
fi
list=()
for p in "${missing[@]}"; do [ -n "$p" ] && list+=("$p"); done

if [ ${#list[@]} -gt 0 ]; then
  echo "== installing: ${list[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${list[@]}"
fi

# The generator's npm packages, again whenever the lock file changes.
LOCK="$ROOT/tools/yeartable/package-lock.json"
STAMP="$ROOT/tools/yeartable/node_modules/.oskadel-installed"
if [ -f "$LOCK" ] && { [ ! -f "$STAMP" ] || [ "$LOCK" -nt "$STAMP" ]; }; then
  echo "== installing the year-table generator's npm packages"
  (cd "$ROOT/tools/yeartable" && npm ci --no-audit --no-fund --loglevel=error)
  touch "$STAMP"
fi
