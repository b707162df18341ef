#!/usr/bin/env bash
# The Windows Installer package under wine, in a scratch prefix of its own,
# installed, upgraded and removed with msiexec /qn and a log, as a site's
# software deployment does it:
#   msi-under-wine.sh cycle|site BUILD_DIR VERSION
# BUILD_DIR is the Windows build (with installer/Orvex-VERSION-x64.msi and
# .zip, app/OrvexGUI.exe, driverlauncher/driverlauncher.exe and the tools
# gui_remote.exe and shortcut_info.exe). Needs an X display (the installed
# program opens its window). Logs are kept in BUILD_DIR/installer-tests/CASE.
#   cycle: install; files, Start-menu shortcuts, uninstall entry; the
#          installed program opens a connection and the create wizard; a
#          connection's files made in the installed folder survive an
#          upgrade, a refused downgrade, a refused second package of the
#          same version and the removal.
#   site:  a site's own package (template, language file, driver files in a
#          sub-folder), installed into a folder of the administrator's
#          choosing; the installed program shows the language file's texts;
#          the site's next package upgrades it in that folder; the removal
#          takes every file and the folder.
set -uo pipefail
test_case=${1:?case} build=$(realpath "${2:?build dir}") version=${3:?version}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

work="$build/installer-tests/$test_case"
rm -rf "$work"
mkdir -p "$work/home" "$work/packages"
logs="$work"
# The Windows tests' wine environment, with this case's own prefix and home.
ORVEX_WINE_DIR="$work" source "$source_dir/tools/wine/wine-env.sh"

source "$source_dir/tests/support/checks.sh"
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  # The prefix is most of a gigabyte; the logs stay.
  rm -rf "$WINEPREFIX" "${work:?}/home" "$work/packages"
}
trap cleanup EXIT
step() { echo "msi-under-wine $test_case: $*"; }
abort() { echo "  FAIL $*"; exit 1; }

remote() { wine "$build/tests/probes/gui_remote.exe" "$@" | tr -d '\r'; }
reg_value() {  # reg_value KEY NAME: the value's data, nothing when absent
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
orvex_entries() {  # the uninstall entries named Orvex, one key a line
  # A listing starts with the Uninstall key itself. Under heavy load reg.exe
  # once gave an empty listing: ask again when the key is not in it.
  local listing attempt
  for attempt in 1 2 3 4 5; do
    listing=$(wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r')
    grep -qi '^HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall$' <<<"$listing" && break
    echo "    reg query gave no listing (attempt $attempt)" >&2
  done
  awk '/^HKEY/ { key = $0 } /^ *DisplayName *REG_SZ *Orvex$/ { print key }' <<<"$listing"
}
only_entry() {  # only_entry PRODUCTCODE: that product's is the one Orvex entry
  equals "$(orvex_entries)" "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1"
}
msi() {  # msi LOGNAME msiexec-arguments...: the exit code (low 8 bits under wine)
  local log=$1
  shift
  wine msiexec "$@" /qn /l*v "$(winepath -w "$logs/$log.log")" </dev/null >/dev/null 2>&1
}
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
same_tree() {  # same_tree EXPECTED_DIR ACTUAL_DIR: every expected file there, byte for byte
  local file
  while IFS= read -r -d '' file; do
    cmp -s "$1/$file" "$2/$file" || { echo "    differs or missing: $file"; return 1; }
  done < <(cd "$1" && find . -type f -print0)
}
gone() {  # gone PATH...: none of them exists
  local path
  for path in "$@"; do [ ! -e "$path" ] || { echo "    still there: $path"; return 1; }; done
}

boot_prefix() {
  step "new wine prefix"
  wineboot --init >/dev/null 2>&1
  wineserver -w
  # Without a window manager every hide or close would stall for 2 s.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -p
}

# Start-menu shortcuts: wine puts a per-machine install's into the user's
# menu, Windows into the all-users one; either is the place.
menu_folder() {
  local folder
  for folder in "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Orvex" \
                "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/'Start Menu'/Programs/Orvex; do
    [ -e "$folder" ] && { echo "$folder"; return; }
  done
}
check_shortcut() {  # check_shortcut NAME ARGUMENTS INSTALLDIR(windows)
  local link info icon
  link="$(menu_folder)/$1.lnk"
  [ -f "$link" ] || { echo "    no shortcut $link"; return 1; }
  info=$(wine "$build/tests/probes/shortcut_info.exe" "$(winepath -w "$link")" | tr -d '\r') || return 1
  # shellcheck disable=SC2015 # the fields are shown when any check fails, as meant
  equals "$(sed -n 's/^target=//p' <<<"$info")" "${3}OrvexGUI.exe" &&
    equals "$(sed -n 's/^arguments=//p' <<<"$info")" "$2" &&
    equals "$(sed -n 's/^workdir=//p' <<<"$info")" "$3" &&
    icon=$(sed -n 's/^icon=\(.*\),0$/\1/p' <<<"$info") &&
    [[ ${icon,,} == *.ico ]] && [ -f "$(unix_path "$icon")" ] ||
    { echo "    shortcut: $info"; return 1; }
}

# open_window ARGUMENT TITLE: starts the installed program and waits for
# its window; close_window TITLE closes it and waits for the program's end.
open_window() {
  wine "$installed/OrvexGUI.exe" "$1" </dev/null >/dev/null 2>&1 &
  program_pid=$!
  remote wait "$2" visible 300000 >/dev/null
}
close_window() {
  remote post "$1" 0x0010 0 0 || return 1
  wait "$program_pid"
  local status=$?
  program_pid=""
  return $status
}

package="$build/installer/Orvex-$version-x64.msi"
[ -f "$package" ] || abort "no package $package (build the target orvex_package)"
IFS=. read -r major minor patch <<<"$version"
newer="$major.$minor.$((patch + 1))"
build_package() {  # build_package OUTDIR VERSION [build-msi options]
  local out=$1 v=$2
  shift 2
  bash "$source_dir/installer/build-msi.sh" --version "$v" --gui "$build/app/OrvexGUI.exe" \
    --launcher "$build/driverlauncher/driverlauncher.exe" --out "$out" "$@" >/dev/null
}

case_cycle() {
  installed="$WINEPREFIX/drive_c/Program Files/Orvex"
  # shellcheck disable=SC1003 # a Windows folder name, ending in a backslash
  local win_dir='C:\Program Files\Orvex\'
  local expected="$work/packages/expected"
  mkdir -p "$expected"
  (cd "$expected" && unzip -q "$build/installer/Orvex-$version-x64.zip") || abort "cannot unpack the ZIP"
  build_package "$work/packages/newer" "$newer" || abort "cannot build $newer"
  mkdir -p "$expected-newer"
  (cd "$expected-newer" && unzip -q "$work/packages/newer/Orvex-$newer-x64.zip") || abort "cannot unpack the ZIP of $newer"
  build_package "$work/packages/rebuilt" "$newer" || abort "cannot build $newer again"
  local newer_package="$work/packages/newer/Orvex-$newer-x64.msi"
  local rebuilt_package="$work/packages/rebuilt/Orvex-$newer-x64.msi"

  step "install $version"
  msi install /i "$(winepath -w "$package")" || abort "msiexec /i ended with $?"
  check "the package's files in Program Files\\Orvex (those of the ZIP)" same_tree "$expected/Orvex" "$installed"
  check "\"New connection\" starts OrvexGUI.exe /Create" check_shortcut "New connection" /Create "$win_dir"
  check "\"Remove connection\" starts OrvexGUI.exe /Remove" check_shortcut "Remove connection" /Remove "$win_dir"
  local code key
  code=$(product_code "$package")
  key="$uninstall_key\\$code"
  check "one uninstall entry" only_entry "$code"
  check "its version" equals "$(reg_value "$key" DisplayVersion)" "$version"
  check "its publisher" equals "$(reg_value "$key" Publisher)" Orvex
  check "its help link" equals "$(reg_value "$key" HelpLink)" "https://orvex.invalid/help"
  check "no Modify button" equals "$(reg_value "$key" NoModify)" 0x1
  check "removal through Windows Installer" equals "$(reg_value "$key" UninstallString)" "MsiExec.exe /X$code"
  check "the shortcuts' key path value in HKLM (HKMU of a per-machine package)" \
    equals "$(reg_value 'HKLM\Software\Orvex' MenuShortcuts)" 0x1

  step "a connection made in the installed folder opens in the installed program"
  printf '#Orvex UDP 10.8.0.1 993\r\n\r\n# client related\r\nauth-user-pass Office.pass\r\n' >"$installed/Office.ovpn"
  printf 'alice\r\nS3cret-42\r\n' >"$installed/Office.pass"
  local connection="$work/packages/connection"
  mkdir -p "$connection"
  cp "$installed/Office.ovpn" "$installed/Office.pass" "$connection/"
  open_window Office "Orvex - Office" || abort "the installed program showed no window \"Orvex - Office\""
  check "the window shows the connection's server" equals "$(remote text "Orvex - Office" 1005)" 10.8.0.1
  check "the window closes and the program ends" close_window "Orvex - Office"
  open_window /Create "Orvex - Create new connection" || abort "\"/Create\" showed no create wizard"
  check "\"/Create\" opens the create wizard, which closes" close_window "Orvex - Create new connection"

  step "upgrade to $newer"
  msi upgrade /i "$(winepath -w "$newer_package")" || abort "msiexec /i of $newer ended with $?"
  local newer_code
  newer_code=$(product_code "$newer_package")
  check "the connection's files are unchanged" same_tree "$connection" "$installed"
  check "the files of $newer are there" same_tree "$expected-newer/Orvex" "$installed"
  check "one uninstall entry, the new one" only_entry "$newer_code"
  check "of version $newer" equals "$(reg_value "$uninstall_key\\$newer_code" DisplayVersion)" "$newer"

  step "$version over $newer"
  msi downgrade /i "$(winepath -w "$package")"
  local status=$?
  check "is refused" test "$status" -ne 0
  # Wine logs no message text; the log shows that the newer one was found
  # and that the launch conditions stopped the installation.
  check "because $newer is there" grep -aq "WIX_DOWNGRADE_DETECTED = $newer_code" "$logs/downgrade.log"
  check "by the launch conditions" grep -aq "LaunchConditions. Return value 0" "$logs/downgrade.log"
  check "$newer stays installed" only_entry "$newer_code"
  check "the connection's files are unchanged" same_tree "$connection" "$installed"

  step "another package of $newer (rebuilt, a product code of its own)"
  msi rebuilt /i "$(winepath -w "$rebuilt_package")"
  status=$?
  check "is refused, not installed beside it" test "$status" -ne 0
  check "because $newer is there" grep -aq "ORVEX_SAME_VERSION_DETECTED = $newer_code" "$logs/rebuilt.log"
  check "by the launch conditions" grep -aq "LaunchConditions. Return value 0" "$logs/rebuilt.log"
  check "$newer stays the one installed" only_entry "$newer_code"
  check "the connection's files are unchanged" same_tree "$connection" "$installed"

  step "uninstall"
  local menu
  menu=$(menu_folder)
  # The connection's own shortcut, as the create wizard places it.
  cp "$menu/New connection.lnk" "$menu/Connect to Office.lnk"
  msi uninstall /x "$newer_code" || abort "msiexec /x ended with $?"
  check "no uninstall entry" equals "$(orvex_entries)" ""
  check "the programs and the package's shortcuts are gone" gone "$installed/OrvexGUI.exe" \
    "$installed/driverlauncher.exe" "$menu/New connection.lnk" "$menu/Remove connection.lnk"
  check "so are the package's registry values" equals "$(reg_value 'HKLM\Software\Orvex' InstallDir)$(reg_value 'HKLM\Software\Orvex' MenuShortcuts)" ""
  check "the connection's files are still there" same_tree "$connection" "$installed"
  check "and its shortcut" test -f "$menu/Connect to Office.lnk"
}

case_site() {
  local site="$work/packages/site"
  mkdir -p "$site/drivers/amd64"
  printf 'client\r\ndev tun\r\nremote-cert-tls server\r\n' >"$site/OrvexGUI.tpl"
  printf '201=Acme VPN - %%s\r\n222=Server:\r\n' >"$site/default.lang"
  printf '@echo off\r\necho driver %%1\r\n' >"$site/driver.bat"
  printf 'driver file\r\n' >"$site/drivers/amd64/acme tap.inf"
  build_package "$work/packages/out" "$version" --site "$site" --help-link "https://help.acme.example/vpn" ||
    abort "cannot build the site's package"
  local site_package="$work/packages/out/Orvex-$version-x64.msi"

  step "install the site's package into a folder of the administrator's choosing"
  # shellcheck disable=SC1003 # a Windows folder name, ending in a backslash
  local win_dir='C:\Apps\Acme VPN\'
  msi install /i "$(winepath -w "$site_package")" "INSTALLDIR=${win_dir%\\}" || abort "msiexec /i ended with $?"
  installed=$(unix_path "$win_dir")
  check "the site's files beside the program" same_tree "$site" "$installed"
  check "the program too" test -f "$installed/OrvexGUI.exe" -a -f "$installed/driverlauncher.exe"
  check "nothing in Program Files" gone "$WINEPREFIX/drive_c/Program Files/Orvex"
  check "\"New connection\" starts the program there" check_shortcut "New connection" /Create "$win_dir"
  local key
  key="$uninstall_key\\$(product_code "$site_package")"
  check "the site's help link" equals "$(reg_value "$key" HelpLink)" "https://help.acme.example/vpn"

  step "the installed program shows the language file's texts"
  open_window Office "Acme VPN - Office" || abort "no window \"Acme VPN - Office\""
  check "the server's label" equals "$(remote text "Acme VPN - Office" 222)" "Server:"
  check "the window closes and the program ends" close_window "Acme VPN - Office"

  step "upgrade to the site's next package: it stays in the chosen folder"
  printf '#Orvex UDP 10.8.0.1 993\r\n' >"$installed/Office.ovpn"
  printf 'client\r\ndev tun\r\nverb 3\r\n' >"$site/OrvexGUI.tpl"
  build_package "$work/packages/next" "$newer" --site "$site" || abort "cannot build the site's next package"
  local next_package="$work/packages/next/Orvex-$newer-x64.msi"
  msi upgrade /i "$(winepath -w "$next_package")" || abort "msiexec /i of $newer ended with $?"
  check "the new template in the chosen folder" same_tree "$site" "$installed"
  check "the connection's file is still there" test -f "$installed/Office.ovpn"
  check "nothing in Program Files" gone "$WINEPREFIX/drive_c/Program Files/Orvex"
  check "one uninstall entry" only_entry "$(product_code "$next_package")"

  step "uninstall (the connection was removed before)"
  rm "$installed/Office.ovpn"
  local menu
  menu=$(menu_folder)
  msi uninstall /x "$(winepath -w "$next_package")" || abort "msiexec /x ended with $?"
  check "no uninstall entry" equals "$(orvex_entries)" ""
  check "every file and the folder are gone" gone "$installed"
  check "so is the Start-menu folder" gone "$menu"
}

boot_prefix
case "$test_case" in
  cycle) case_cycle ;;
  site) case_site ;;
  *) abort "unknown case $test_case" ;;
esac
((failures == 0)) || { echo "msi-under-wine $test_case: $failures check(s) failed; logs in $logs"; exit 1; }
echo "msi-under-wine $test_case: passed"
