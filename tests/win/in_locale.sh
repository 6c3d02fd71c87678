#!/usr/bin/env bash
# Runs a Win32 test program under Wine in a locale (LANG), which decides the
# ANSI code page (C.UTF-8: 1252, vi_VN.UTF-8: 1258).  Wine resets its font
# links when the code page changes, so the prefix's links are set again first.
# Usage: in_locale.sh LANG PROGRAM [ARGS...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
export LANG="$1"
shift
link_tahoma
exec "$WINE" "$@"
