# Shared by the run and test scripts: paths and the Wine environment.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${OSKADEL_WINEPREFIX:-$ROOT/build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=C.UTF-8
# A resource database for Xlib: without one, Wine's X11 driver makes Xlib look
# for ~/.Xdefaults and ~/.Xdefaults-<host> again at every font selection.
export XENVIRONMENT="$ROOT/scripts/x-resources"
# The one place that names Wine's loader: wine64 directly, as /usr/bin/wine
# breaks when a 32-bit loader is present.
WINE=/usr/lib/wine/wine64

# Creates the Wine prefix once: explicit creation is much faster than the
# implicit one, and Debian's Wine does not find its own fonts (MS Sans Serif,
# Small Fonts, Tahoma), so they are copied in.  Wine's Tahoma has no
# Vietnamese letters beyond Latin-1 (Windows' Tahoma has them all), so the
# prefix links Tahoma to Liberation Sans for the letters it lacks, the way
# Windows links fonts (FontLink\SystemLink): message boxes and the month
# selector then read as they do on Windows.
ensure_wineprefix() {
  if [ ! -f "$WINEPREFIX/.oskadel-ready-3" ]; then
    echo "== creating Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    cp /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf \
       /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    # Without a window manager, let Wine draw window frames itself.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 || true
    # Unmanaged windows: hiding or destroying a shown window costs seconds otherwise.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
    wineserver -w || true
    touch "$WINEPREFIX/.oskadel-ready-3"
  fi
  link_tahoma
  # The server started here has no X display; wait until it ends, so that a
  # later run in Xvfb starts one of its own instead of reusing this one.
  wineserver -w || true
}

# Wine rewrites its default font links whenever a process starts under
# another ANSI code page than the last one, so the link is set again after a
# start under the current locale.  Wine's caption font (message box titles,
# window captions) is Tahoma Bold, a face of its own for the links.
link_tahoma() {
  "$WINE" wineboot >/dev/null 2>&1 || true
  "$WINE" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
    /t REG_MULTI_SZ /d 'LiberationSans-Regular.ttf,Liberation Sans' /f >/dev/null 2>&1 || true
  "$WINE" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v 'Tahoma Bold' \
    /t REG_MULTI_SZ /d 'LiberationSans-Bold.ttf,Liberation Sans' /f >/dev/null 2>&1 || true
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
  $sudo apt-get -o DPkg::Lock::Timeout=300 update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -q --no-install-recommends "${missing[@]}"
}
