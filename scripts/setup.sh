#!/usr/bin/env bash
# Installs what building and running oskadel.exe needs on a Debian machine
# (packages that are already there are skipped): the MinGW-w64 compiler, the
# font generator's Python, Wine, and Xvfb with the screenshot tools for a
# machine without a display.  scripts/setup-tests.sh adds what testing needs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages \
  make cmake g++-mingw-w64-x86-64 \
  python3 python3-fonttools fonts-liberation2 \
  wine wine64 fonts-wine \
  xvfb xauth xdotool imagemagick
