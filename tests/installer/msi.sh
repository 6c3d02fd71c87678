#!/usr/bin/env bash
# The installer under Wine, in a Wine prefix of its own, fresh for each run
# (WORK/prefix; the tests' shared prefix is left alone): the win64 package
# installed quietly for the user, the program run from where it went, its
# Start-menu shortcut and its entry in the installed-programs list; another
# build of the same version, a newer version over it, an older one refused;
# and the removal, which takes everything away but the user's own dates.  The
# win32 package is read with msiinfo (it cannot run here).
# Usage: msi.sh WORK VERSION MSI64 MSI32 CMAKE MSI_SCRIPT [MSI_SCRIPT_ARGS...]
#   CMAKE -D... -P MSI_SCRIPT builds another package of the win64 program
#   (installer/msi.cmake, with its arguments but VERSION, WORK_DIR and OUTPUT).
set -uo pipefail
WORK=$1 VERSION=$2 MSI64=$3 MSI32=$4 CMAKE=$5 MSI_SCRIPT=$6
shift 6
BUILD_ARGS=("$@")
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# The prefix is a copy of one made once beside WORK and never installed
# into (making a prefix takes up to a minute, copying it seconds).
TEMPLATE="$WORK-prefix"
export OSKADEL_WINEPREFIX="$TEMPLATE"
source "$HERE/../../scripts/common.sh"
if [ ! -f "$TEMPLATE/.oskadel-ready-3" ]; then
  ensure_wineprefix >/dev/null
fi
rm -rf "$WORK"
mkdir -p "$WORK"
# Windows' own files are shared with the template (hard links; nothing here
# writes into them); the registry and the user's profile, which the
# installer changes, are copies.
cp -a --link "$TEMPLATE" "$WORK/prefix"
for own in system.reg user.reg userdef.reg drive_c/users; do
  rm -rf "${WORK:?}/prefix/$own"
  cp -a "$TEMPLATE/$own" "$WORK/prefix/$own"
done
export WINEPREFIX="$WORK/prefix"
OUT="$WORK/scratch"
mkdir -p "$OUT"
source "$HERE/../e2e/harness.sh"

# One Wine server for the whole run: each Wine command starts in a fraction
# of the time.
wineserver -p
trap 'wineserver -k 2>/dev/null' EXIT
wine() { "$WINE" "$@" 2>/dev/null | tr -d '\r'; }
windows_path() { wine winepath -w "$1"; }
unix_path() { wine winepath -u "$1"; }
msiexec() { "$WINE" msiexec "$1" "$(windows_path "$2")" /qn >/dev/null 2>&1; }
value() {  # value KEY NAME: the data of a registry value, or nothing
  wine reg query "$1" /v "$2" | awk -v n="$2" '$1 == n {$1 = ""; $2 = ""; sub(/^  /, ""); print}'
}
property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v p="$2" '$1 == p {print $2}'; }

LOCAL=$(unix_path "$(wine cmd /c 'echo %LOCALAPPDATA%')")
ROAMING=$(unix_path "$(wine cmd /c 'echo %APPDATA%')")
FOLDER="$LOCAL/Programs/Oskadel"
EXE="$FOLDER/oskadel.exe"
LINK="$ROAMING/Microsoft/Windows/Start Menu/Programs/Oskadel.lnk"
RUN='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
UNINSTALL='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
CODE=$(property "$MSI64" ProductCode)
ENTRY="$UNINSTALL\\$CODE"
entries() { wine uninstaller --list | grep -c '|||Oskadel$'; }

# Builds another win64 package of version $1 into $2.
build_package() {
  "$CMAKE" "${BUILD_ARGS[@]}" -DVERSION="$1" -DWORK_DIR="$WORK/build-$1" -DOUTPUT="$2" -P "$MSI_SCRIPT" >/dev/null
}

# --- The packages as files.
for m in "$MSI64" "$MSI32"; do
  name=$(basename "$m")
  [ -f "$m" ]; check "$name is built" $? "missing (cmake --build --preset win64|win32 --target msi)"
done
for m in "$MSI64" "$MSI32"; do
  name=$(basename "$m")
  sums=$(cd "$(dirname "$m")" && grep -F "  $name" SHA256SUMS | sha256sum -c 2>&1)
  check "SHA256SUMS beside $name holds its checksum" $? "$sums"
done
[ "$(property "$MSI64" ProductVersion)" = "$VERSION" ] && [ "$(property "$MSI32" ProductVersion)" = "$VERSION" ]
check "both packages carry version $VERSION" $? "$(property "$MSI64" ProductVersion) / $(property "$MSI32" ProductVersion)"
summary64=$(msiinfo suminfo "$MSI64") summary32=$(msiinfo suminfo "$MSI32")
grep -q '^Template: x64;' <<< "$summary64" && grep -q '^Template: Intel;' <<< "$summary32"
check "one package for x64 and one for x86" $? "$(grep Template <<< "$summary64$summary32")"
# Word count 10: compressed (2) and installed without elevation (8).
grep -q '^Source: 10 ' <<< "$summary64" && grep -q '^Source: 10 ' <<< "$summary32"
check "both install per user, without an administrator" $? "$(grep Source <<< "$summary64$summary32")"
[ -z "$(property "$MSI64" ALLUSERS)" ]; check "the package asks for no machine-wide install" $? "ALLUSERS=$(property "$MSI64" ALLUSERS)"
# Nothing but the program, the shortcut and the installer's own values.
[ -z "$(msiinfo export "$MSI64" ServiceInstall | tail -n +4)" ] && [ -z "$(msiinfo export "$MSI64" Environment 2>/dev/null | tail -n +4)" ]
check "no service, no environment change" $? ""
roots=$(msiinfo export "$MSI64" Registry | tail -n +4 | cut -f2 | sort -u)
[ "$roots" = "1" ]; check "every registry value it writes is the user's (HKCU)" $? "roots: $roots"

# --- Install.
msiexec /i "$MSI64"; check "msiexec /i installs quietly" $? "exit code $?"
# installer/msi.cmake leaves the stripped program it packed in the build folder.
cmp -s "$EXE" "$(dirname "$MSI64")/msi/oskadel.exe"
check "the program is in %LOCALAPPDATA%\\Programs\\Oskadel" $? "$(ls -la "$FOLDER" 2>&1)"
said=$(timeout 60 "$WINE" "$(windows_path "$EXE")" --version 2>/dev/null | tr -d '\r'; echo "rc=${PIPESTATUS[0]}")
[ "$said" = "Oskadel $VERSION"$'\n'"rc=0" ]; check "oskadel.exe --version prints the version and ends" $? "$said"

"$WINE" "$(windows_path "$EXE")" >/dev/null 2>&1 &
program=$!
wait_main_window
import -window root "$WORK/installed.png" 2>/dev/null
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null

[ -f "$LINK" ]; check "the Start-menu shortcut Oskadel is there" $? "$(ls "$(dirname "$LINK")")"
shortcut=$(/usr/bin/python3 "$HERE/shortcut.py" "$LINK" 2>&1)
field_of() { awk -F'\t' -v k="$1" '$1 == k {print $2}' <<< "$shortcut"; }
[ "$(unix_path "$(field_of target)")" = "$EXE" ]; check "the shortcut starts the installed program" $? "$shortcut"
[ "$(field_of description)" = "Lịch âm dương Việt Nam" ]; check "the shortcut's description is Vietnamese" $? "$shortcut"
icon=$(unix_path "$(field_of icon)")
[ -f "$icon" ] && cmp -s "$icon" "$HERE/../../resources/oskadel.ico"
check "the shortcut has the program's icon" $? "$shortcut"

[ "$(value "$ENTRY" DisplayName)" = "Oskadel" ] && [ "$(value "$ENTRY" DisplayVersion)" = "$VERSION" ] &&
  [ "$(value "$ENTRY" Publisher)" = "Oskadel developers" ]
check "the installed-programs list names Oskadel $VERSION" $? "$(wine reg query "$ENTRY")"
size=$(value "$ENTRY" Size)
[ "$size" -eq $(( ($(stat -c %s "$EXE") + 1023) / 1024 )) ] 2>/dev/null
check "the list gives the program's size in kB" $? "Size '$size', the program $(stat -c %s "$EXE") bytes"
packed=$(wine reg query 'HKCU\Software\Microsoft\Installer\Products' | grep -m1 'Products\\')
product_icon=$(unix_path "$(value "$packed" ProductIcon)")
cmp -s "$product_icon" "$HERE/../../resources/oskadel.ico"; check "the list shows the program's icon" $? "'$product_icon'"
[ "$(entries)" = 1 ]; check "one entry in the list" $? "$(wine uninstaller --list)"

# --- Another build of the same version: Windows refuses it as another
# version of the installed product (its product code is the same: error
# 1638); Wine runs it as a repair.  Either way, no second copy.
build_package "$VERSION" "$WORK/again.msi"
[ "$(property "$WORK/again.msi" ProductCode)" = "$CODE" ]; check "every build of a version has one product code" $? ""
msiexec /i "$WORK/again.msi"
[ "$(entries)" = 1 ] && [ "$(ls "$FOLDER")" = "oskadel.exe" ]
check "installing the same version again leaves one copy" $? "$(wine uninstaller --list; ls "$FOLDER")"

# --- A newer version over it: one copy, one entry, the newer version.
newer=$(awk -F. '{print $1 "." $2 "." $3 + 1}' <<< "$VERSION")
build_package "$newer" "$WORK/newer.msi"
msiexec /i "$WORK/newer.msi"; check "a newer package installs over the older one" $? "exit code $?"
NEWER_ENTRY="$UNINSTALL\\$(property "$WORK/newer.msi" ProductCode)"
[ "$(entries)" = 1 ] && [ "$(value "$NEWER_ENTRY" DisplayVersion)" = "$newer" ] && [ -z "$(value "$ENTRY" DisplayName)" ]
check "one entry, of version $newer" $? "$(wine uninstaller --list)"
[ "$(ls "$FOLDER")" = "oskadel.exe" ] && [ "$(ls "$(dirname "$LINK")" | grep -c Oskadel)" = 1 ]
check "one program and one shortcut" $? "$(ls "$FOLDER" "$(dirname "$LINK")")"
msiexec /i "$MSI64"; refused=$?
[ "$refused" -ne 0 ] && [ "$(value "$NEWER_ENTRY" DisplayVersion)" = "$newer" ]
check "the older package is refused over the newer one" $? "exit code $refused"

# --- Removal: the program, its folder, the shortcut, the entry and the
# start-with-Windows value go; the user's dates and another program's Run
# value stay, byte for byte.
mkdir -p "$ROAMING/Oskadel"
printf '\xef\xbb\xbfkind\tcalendar\tday\tmonth\tleap\tyear\tname\tnote\r\n# gi\xe1\xbb\x97 \xc3\xb4ng\r\ngio\tam\t10\t3\t0\t1990\t\xc3\x94ng n\xe1\xbb\x99i\t\r\n' \
  > "$ROAMING/Oskadel/ngay-ky-niem.tsv"
(cd "$ROAMING/Oskadel" && find . -type f -exec sha256sum {} + | sort) > "$OUT/dates-before"
wine reg add "$RUN" /v Oskadel /d "\"$(windows_path "$EXE")\"" /f >/dev/null
wine reg add "$RUN" /v Other /d 'C:\other\other.exe' /f >/dev/null
[ -n "$(value "$RUN" Oskadel)" ]; check "a start-with-Windows value is planted" $? ""
msiexec /x "$WORK/newer.msi"; check "msiexec /x removes quietly" $? "exit code $?"
[ ! -e "$FOLDER" ] && [ ! -e "$LOCAL/Programs" ]; check "the program and its folder are gone" $? "$(ls -R "$LOCAL/Programs" 2>&1)"
[ ! -e "$LINK" ]; check "the shortcut is gone" $? ""
[ "$(entries)" = 0 ] && [ -z "$(value "$NEWER_ENTRY" DisplayName)" ]; check "the list entry is gone" $? "$(wine uninstaller --list)"
[ -z "$(value "$RUN" Oskadel)" ]; check "the start-with-Windows value is gone" $? "$(wine reg query "$RUN")"
[ "$(value "$RUN" Other)" = 'C:\other\other.exe' ]; check "another program's Run value stays" $? "$(wine reg query "$RUN")"
! wine reg query 'HKCU\Software\Oskadel' | grep -q Oskadel; check "the installer's own values are gone" $? "$(wine reg query 'HKCU\Software\Oskadel')"
(cd "$ROAMING/Oskadel" 2>/dev/null && find . -type f -exec sha256sum {} + | sort) > "$OUT/dates-after"
cmp -s "$OUT/dates-before" "$OUT/dates-after" && [ -s "$OUT/dates-after" ]
check "the user's dates in %APPDATA%\\Oskadel are untouched" $? "$(cat "$OUT/dates-after")"

report_checks
