#!/usr/bin/env bash
# Installs what building and running every test needs on a Debian machine:
# everything scripts/setup.sh installs, then the native compiler, GoogleTest,
# the 32-bit MinGW-w64 compiler, the benchmark libraries, faketime (a start
# with the clock outside the calendar), and node with the npm packages of the
# year-table generator and of the almanac's oracle check.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

"$ROOT/scripts/setup.sh"

packages=(g++ googletest g++-mingw-w64-i686 libbenchmark-dev libicu-dev valgrind faketime locales python3-icalendar msitools wixl khal)
# Debian's nodejs (18) is enough; a node installed from elsewhere (with its
# own npm) is used as it is.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi
install_packages "${packages[@]}"

# The Vietnamese locale: the screen tests run again under it, where Wine's
# ANSI code page is 1258 (Vietnamese Windows).
if ! locale -a 2>/dev/null | grep -qx 'vi_VN.utf8'; then
  echo "== generating the vi_VN.UTF-8 locale"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo sed -i 's/^# *\(vi_VN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'vi_VN.UTF-8 UTF-8' /etc/locale.gen || echo 'vi_VN.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
fi

# The npm packages of the year-table generator and of the almanac's oracle
# check, again whenever a lock file changes.
for dir in tools/yeartable tests/oracle; do
  LOCK="$ROOT/$dir/package-lock.json"
  STAMP="$ROOT/$dir/node_modules/.oskadel-installed"
  if [ ! -f "$STAMP" ] || [ "$LOCK" -nt "$STAMP" ]; then
    echo "== installing the npm packages of $dir"
    (cd "$ROOT/$dir" && npm ci --no-audit --no-fund --loglevel=error)
    touch "$STAMP"
  fi
done
