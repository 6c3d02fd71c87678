#!/usr/bin/env bash
# Runs a Windows program under the project's Wine (the loader and environment
# of scripts/common.sh): the cross build's emulator.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
exec "$WINE" "$@"
