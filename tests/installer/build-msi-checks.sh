#!/usr/bin/env bash
# The package build without Windows: what goes into the MSI and the ZIP,
# the validation rules its tables pass (ice-rules.sh), what it refuses, and
# that a wixl warning fails it.
#   build-msi-checks.sh BUILD_DIR VERSION
# BUILD_DIR is the Windows build (app/OrvexGUI.exe, driverlauncher/
# driverlauncher.exe, installer/Orvex-VERSION-x64.msi).
set -uo pipefail
build=$(realpath "${1:?build dir}") version=${2:?version}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_msi="$source_dir/installer/build-msi.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-build-msi.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$source_dir/tests/support/checks.sh"
build_package() {  # build_package OUTDIR [options]: build-msi.sh with the build's programs
  local out=$1
  shift
  bash "$build_msi" --version "$version" --gui "$build/app/OrvexGUI.exe" \
    --launcher "$build/driverlauncher/driverlauncher.exe" --out "$out" "$@"
}
property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
listing() { (cd "$1" && find . -type f | LC_ALL=C sort); }
same_files() {  # same_files DIR1 DIR2: the same file names with the same bytes
  [ "$(listing "$1")" = "$(listing "$2")" ] || { diff <(listing "$1") <(listing "$2"); return 1; }
  local file
  while IFS= read -r file; do cmp -s "$1/$file" "$2/$file" || { echo "    differs: $file"; return 1; }; done < <(listing "$1")
}

echo "== a site's package: the MSI and the ZIP hold the programs and every site file"
site="$work/site"
mkdir -p "$site/drivers/amd64"
printf 'client\r\n' >"$site/OrvexGUI.tpl"
printf '201=Acme - %%s\r\n' >"$site/default.lang"
printf 'stand-in\r\n' >"$site/openorvex.exe"
printf '@echo off\r\n' >"$site/driver.bat"
printf 'inf\r\n' >"$site/drivers/amd64/acme tap.inf"
# The site's own PEs, built here: NAME|FILEVERSION|TRANSLATION of its
# version resource (none when both are empty), and the File table's
# VERSION LANGUAGE for it, or "hash" for an unversioned file.
site_pes="acmetap.dll|2,4,12,7|0x407, 1200|2.4.12.7 1031
acmevpn.dll|3,1,0,5||3.1.0.5
acmecoinst.dll|||hash"
printf 'int acme(void) { return 1; }\n' >"$work/acme.c"
while IFS='|' read -r name file_version translation _; do
  resource=()
  if [ -n "$file_version" ]; then
    {
      printf '1 VERSIONINFO\nFILEVERSION %s\nBEGIN\n BLOCK "StringFileInfo"\n BEGIN\n  BLOCK "040704b0"\n' "$file_version"
      printf '  BEGIN\n   VALUE "FileVersion", "%s"\n  END\n END\n' "${file_version//,/.}"
      [ -z "$translation" ] || printf ' BLOCK "VarFileInfo"\n BEGIN\n  VALUE "Translation", %s\n END\n' "$translation"
      printf 'END\n'
    } >"$work/$name.rc"
    x86_64-w64-mingw32-windres -O coff -o "$work/$name.o" "$work/$name.rc" || { echo "FAIL: cannot compile $name.rc"; exit 1; }
    resource=("$work/$name.o")
  fi
  x86_64-w64-mingw32-gcc -shared -s -o "$site/drivers/amd64/$name" "$work/acme.c" "${resource[@]}" ||
    { echo "FAIL: cannot build $name"; exit 1; }
done <<<"$site_pes"
out="$work/out"
build_output=$(build_package "$out" --site "$site" --company "Acme & Sons") ||
  { echo "FAIL: the site's package was not built"; exit 1; }
check "unsigned, which the build says once" equals "$(grep -c 'not signed' <<<"$build_output")" 1
msi="$out/Orvex-$version-x64.msi"
mkdir -p "$work/msi" "$work/zip" "$work/expected/Orvex"
(cd "$work/msi" && msiextract "$msi" >/dev/null)
(cd "$work/zip" && unzip -q "$out/Orvex-$version-x64.zip")
cp -R "$site/." "$work/expected/Orvex/"
cp "$work/zip/Orvex/OrvexGUI.exe" "$work/zip/Orvex/driverlauncher.exe" "$work/expected/Orvex/"
check "the MSI and the ZIP hold the same files" same_files "$work/msi" "$work/zip"
check "the site's files and the two programs, nothing else" same_files "$work/expected" "$work/zip"
x86_64-w64-mingw32-strip -o "$work/stripped.exe" "$build/app/OrvexGUI.exe"
check "the program is the build's, without debugging information" \
  equals "$(stat -c %s "$work/zip/Orvex/OrvexGUI.exe")" "$(stat -c %s "$work/stripped.exe")"
check "an x64 package" equals "$(msiinfo suminfo "$msi" | tr -d '\r' | sed -n 's/^Template: //p')" "x64;1033"
check "per machine" equals "$(property "$msi" ALLUSERS)" 1
check "of the project's version" equals "$(property "$msi" ProductVersion)" "$version"
plain="$build/installer/Orvex-$version-x64.msi"
check "the same upgrade code as the build's package" equals "$(property "$msi" UpgradeCode)" "$(property "$plain" UpgradeCode)"
check "a product code of its own" test "$(property "$msi" ProductCode)" != "$(property "$plain" ProductCode)"
check "the site's company as publisher" equals "$(property "$msi" Manufacturer)" "Acme & Sons"
check "and as the package's author" equals "$(msiinfo suminfo "$msi" | tr -d '\r' | sed -n 's/^Author: //p')" "Acme & Sons"
check "the plain package's publisher" equals "$(property "$plain" Manufacturer)" Orvex
upgrade=$(msiinfo export "$msi" Upgrade | tr -d '\r' | tail -n +4 | cut -f2-6 | LC_ALL=C sort)
check "replaces older versions, detects the same and newer ones" equals "$upgrade" \
  "$(printf '\t%s\t\t1\t\n%s\t\t\t2\t\n%s\t%s\t\t770\t' "$version" "$version" "$version" "$version")"
check "a package of the same version is refused" grep -q $'^Installed OR NOT ORVEX_SAME_VERSION_DETECTED\t' \
  <(msiinfo export "$msi" LaunchCondition | tr -d '\r')

echo "== the programs and the site's PEs with a version resource are versioned files, the other files are not"
file_rows() {  # file_rows PACKAGE: "FILE VERSION LANGUAGE" of every file
  msiinfo export "$1" File | tr -d '\r' | tail -n +4 | awk -F'\t' '{ print $1, $5, $6 }' | LC_ALL=C sort
}
hashed() {  # hashed PACKAGE: the files with a hash row
  msiinfo export "$1" MsiFileHash | tr -d '\r' | tail -n +4 | cut -f1 | LC_ALL=C sort
}
# The version resource says MAJOR.MINOR.PATCH.0, US English (1033).
for kind in build site; do
  package=$plain
  [ "$kind" = build ] || package=$msi
  check "the $kind package: both programs carry their version and language" \
    equals "$(file_rows "$package" | grep -E '^(OrvexGUI|driverlauncher)\.exe ')" \
    "$(printf 'OrvexGUI.exe %s.0 1033\ndriverlauncher.exe %s.0 1033' "$version" "$version")"
  check "the $kind package: neither has a hash row" \
    equals "$(hashed "$package" | grep -E '^(OrvexGUI|driverlauncher)\.exe$')" ""
done
check "the build's package hashes nothing else" equals "$(hashed "$plain")" ""
versioning() {  # versioning PACKAGE: "NAME VERSION LANGUAGE" of each versioned file, "NAME hash" of each hashed one
  awk -F'\t' '
    FNR <= 3 { next }
    FNR == NR { sub(/.*\|/, "", $3); name[$1] = $3; if ($5 != "") print $3, $5 ($6 == "" ? "" : " " $6); next }
    { print name[$1], "hash" }' <(msiinfo export "$1" File | tr -d '\r') <(msiinfo export "$1" MsiFileHash | tr -d '\r') |
    LC_ALL=C sort
}
expected=$( (cd "$site" && find . -type f ! -name '*.dll' -printf '%f hash\n')
  while IFS='|' read -r name _ _ row; do echo "$name $row"; done <<<"$site_pes")
check "the site's PEs with a version resource carry its version and language, every other site file its hash" \
  equals "$(versioning "$msi" | grep -vE '^(OrvexGUI|driverlauncher)\.exe ')" "$(LC_ALL=C sort <<<"$expected")"

echo "== Windows Installer's validation rules (ICE38, ICE43, ICE61)"
ice_rules="$source_dir/tests/installer/ice-rules.sh"
check "the build's package passes them" bash "$ice_rules" "$plain"
check "the site's package too" bash "$ice_rules" "$msi"
# Each fault the rules must catch, made in a copy of the package by its
# queries (separated by ";;"; a key column changes by delete and insert).
while IFS='|' read -r what message queries; do
  cp "$msi" "$work/faulty.msi"
  query_options=()
  # shellcheck disable=SC2001 # any number of blanks around the separator: a regular expression
  while IFS= read -r query; do query_options+=(-q "$query"); done < <(sed 's/ *;; */\n/g' <<<"$queries")
  msibuild "$work/faulty.msi" "${query_options[@]}" || { check "$what: made" false; continue; }
  # shellcheck disable=SC2016 # expanded by eval when check runs it
  check "$what" eval '! violations=$(bash "$ice_rules" "$work/faulty.msi") && grep -qF -- "$message" <<<"$violations" ||
    { echo "    $violations"; false; }'
done <<FAULTS
shortcuts keyed to an HKLM value|ICE43: component MenuShortcuts has non-advertised shortcuts, but its key path registry value is under root 2|UPDATE \`Registry\` SET \`Root\`=2 WHERE \`Component_\`='MenuShortcuts'
a profile folder's component keyed to a file|ICE38: component MenuShortcuts installs to a user profile folder, but its key path is not a registry value|UPDATE \`Component\` SET \`Attributes\`=256, \`KeyPath\`='OrvexGUI.exe' WHERE \`Component\`='MenuShortcuts'
a row that also removes the same version|ICE61: WIX_UPGRADE_DETECTED removes this very version|DELETE FROM \`Upgrade\` WHERE \`ActionProperty\`='WIX_UPGRADE_DETECTED' ;; INSERT INTO \`Upgrade\` (\`UpgradeCode\`,\`VersionMax\`,\`Attributes\`,\`ActionProperty\`) VALUES ('$(property "$msi" UpgradeCode)','$version',513,'WIX_UPGRADE_DETECTED')
an action property outside SecureCustomProperties|ICE61: ORVEX_SAME_VERSION_DETECTED is not in SecureCustomProperties|UPDATE \`Property\` SET \`Value\`='WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED' WHERE \`Property\`='SecureCustomProperties'
FAULTS

echo "== what the build refuses: nothing is written"
# shellcheck disable=SC2016,SC2034 # the test goes to eval, which reads the variables when check runs it
refusal() {  # refusal DESCRIPTION EXPECTED-MESSAGE build-msi-options...
  local what=$1 message=$2 out="$work/refused" errors
  shift 2
  rm -rf "$out"
  errors=$(bash "$build_msi" --out "$out" "$@" 2>&1 >/dev/null)
  local status=$?
  check "$what" eval '[ $status -ne 0 ] && grep -qF -- "$message" <<<"$errors" && [ -z "$(ls -A "$out" 2>/dev/null)" ] ||
    { echo "    exit $status: $errors"; false; }'
}
programs=(--gui "$build/app/OrvexGUI.exe" --launcher "$build/driverlauncher/driverlauncher.exe")
for bad in 1.0 1.0.0.1 256.0.0 1.256.0 1.0.65536 01.0.0 1.0.x -1.0.0; do
  refusal "version \"$bad\"" "is not MAJOR.MINOR.BUILD" --version "$bad" "${programs[@]}"
done
refusal "a program without a version resource" "OrvexGUI.exe has no version resource" \
  --version "$version" --gui "$site/drivers/amd64/acmecoinst.dll" --launcher "$build/driverlauncher/driverlauncher.exe"
refusal "a missing program" "no program file" --version "$version" --gui "$work/none.exe" --launcher "$build/driverlauncher/driverlauncher.exe"
mkdir -p "$work/empty-site"
refusal "an empty site folder" "holds no files" --version "$version" "${programs[@]}" --site "$work/empty-site"
refusal "a missing site folder" "no site folder" --version "$version" "${programs[@]}" --site "$work/no-site"
# Links: the ZIP would hold the linked file, the MSI not, and a link's own
# name would escape the checks above.
printf 'x\r\n' >"$work/outside.txt"
while IFS='|' read -r name target; do
  bad_site="$work/bad-site"
  rm -rf "$bad_site"
  cp -R "$site/." "$bad_site/"
  ln -s "$target" "$bad_site/$name"
  refusal "a site folder holding a link $name" "not $name (copy the file in" --version "$version" "${programs[@]}" --site "$bad_site"
done <<LINKS
Home.pass|$work/outside.txt
notes.txt|$work/outside.txt
drivers/x86|amd64
LINKS
for name in Office.ovpn sub/Home.PASS OrvexGUI.exe DriverLauncher.EXE 'a&b.txt'; do
  bad_site="$work/bad-site"
  rm -rf "$bad_site"
  mkdir -p "$(dirname "$bad_site/$name")"
  cp -R "$site/." "$bad_site/"
  printf 'x\r\n' >"$bad_site/$name"
  refusal "a site folder holding $name" "$name" --version "$version" "${programs[@]}" --site "$bad_site"
done

echo "== a wixl warning fails the build"
strict="$source_dir/installer/wixl-strict.sh"
mkdir -p "$work/wxs"
printf 'x\r\n' >"$work/wxs/file.txt"
wxs() {  # wxs COMPONENT-ATTRIBUTES EXTRA-ELEMENTS FILE-ID: a small package source
  cat >"$work/wxs/p.wxs" <<WXS
<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="*" Name="T" Language="1033" Version="1.0.0" Manufacturer="T" UpgradeCode="4C3F2E1D-0B9A-4877-8655-443322110000">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"/>
    <Media Id="1" Cabinet="t.cab" EmbedCab="yes"/>
    <Directory Id="TARGETDIR" Name="SourceDir"><Directory Id="ProgramFiles64Folder"><Directory Id="INSTALLDIR" Name="T">
      <Component Id="C" Guid="*" Win64="yes" $1><File Id="$3" Source="file.txt" KeyPath="yes"/>$2</Component>
    </Directory></Directory></Directory>
    <Feature Id="F" Level="1"><ComponentRef Id="C"/></Feature>
  </Product>
</Wix>
WXS
}
strict_case() {  # strict_case DESCRIPTION pass|fail COMPONENT-ATTRIBUTES EXTRA-ELEMENTS [FILE-ID]
  wxs "$3" "$4" "${5-file.txt}"
  rm -f "$work/wxs/p.msi"
  (cd "$work/wxs" && bash "$strict" -a x64 -o p.msi p.wxs >/dev/null 2>&1)
  local status=$?
  if [ "$2" = pass ]; then
    check "$1: built" test $status -eq 0 -a -s "$work/wxs/p.msi"
  else
    check "$1: fails" test $status -ne 0
  fi
}
strict_case "a source wixl knows whole" pass "" ""
strict_case "an attribute wixl ignores (Permanent)" fail 'Permanent="yes"' ""
strict_case "an attribute wixl ignores (NeverOverwrite)" fail 'NeverOverwrite="yes"' ""
strict_case "an element wixl does not know (RemoveFile)" fail "" '<RemoveFile Id="R" Name="*.log" On="uninstall"/>'
strict_case "a file that is not there" fail "" '<File Id="G" Source="missing.txt"/>'
# wixl ends with 0 here, having written a File table without the file.
strict_case "a file without an Id" fail "" "" ""

checks_done build-msi-checks
