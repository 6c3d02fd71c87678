# Shared by the run and test scripts: paths and the Wine environment.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${OSKADEL_WINEPREFIX:-$ROOT/build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=C.UTF-8
# A resource database for Xlib: without one, Wine's X11 driver makes Xlib look
# for ~/.Xdefaults and ~/.Xdefaults-<host> again at every font selection.
export XENVIRONMENT="$ROOT/scripts/x-resources"
WINE=/usr/lib/wine/wine64

# Creates the Wine prefix once: explicit creation is much faster than the
# implicit one, and Debian's Wine does not find its own fonts (MS Sans Serif,
# Small Fonts, Tahoma), so they are copied in.
ensure_wineprefix() {
  if [ ! -f "$WINEPREFIX/.oskadel-ready-2" ]; then
    echo "== creating Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    # Without a window manager, let Wine draw window frames itself.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 || true
    # Unmanaged windows: hiding or destroying a shown window costs seconds otherwise.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
    wineserver -w || true
    touch "$WINEPREFIX/.oskadel-ready-2"
  fi
}

# Installs the Debian packages among "$@" that are not installed yet.
install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}
