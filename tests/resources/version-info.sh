#!/usr/bin/env bash
# The version resources of both programs, read back under wine the way
# Explorer's file properties read them (tests/probes/file_version_info.exe):
#   version-info.sh BUILD_DIR VERSION COMPANY
# BUILD_DIR is the Windows build; VERSION and COMPANY are what it was
# configured with. Then a site's company name (quotes, an ampersand, a
# backslash) and another version, through the same header script and
# resource script, in a small program built here.
set -uo pipefail
build=$(realpath "${1:?build dir}") version=${2:?version} company=${3:?company}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-version-info.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$source_dir/tests/support/checks.sh"
# shows FILE VERSION COMPANY DESCRIPTION ORIGINAL-NAME: its version resource says so
shows() {
  local info expected
  info=$("$source_dir/tools/wine/wine-test-run" "$build/tests/probes/file_version_info.exe" "Z:${1//\//\\}" | tr -d '\r') ||
    { echo "    no version resource in $1"; return 1; }
  expected="file-version=$2.0
product-version=$2.0
translation=040904b0
CompanyName=$3
FileDescription=$4
FileVersion=$2
InternalName=$5
OriginalFilename=$5
ProductName=Orvex
ProductVersion=$2"
  [ "$info" = "$expected" ] || { diff <(echo "$expected") <(echo "$info") | sed 's/^/    /'; return 1; }
}

echo "== the build's programs"
check "OrvexGUI.exe" shows "$build/app/OrvexGUI.exe" "$version" "$company" Orvex OrvexGUI.exe
check "driverlauncher.exe" shows "$build/driverlauncher/driverlauncher.exe" "$version" "$company" \
  "Orvex driver launcher" driverlauncher.exe

echo "== a site's company name and another version"
site_company='Acme "Net" & Sons \ Ltd'
cmake -DVERSION=2.3.40 "-DCOMPANY=$site_company" -DOUTPUT="$work/VersionInfo.h" \
  -P "$source_dir/cmake/VersionHeader.cmake" || exit 1
x86_64-w64-mingw32-windres -I "$work" -I "$source_dir/resources" -O coff -o "$work/version.o" \
  "$source_dir/resources/driverlauncher.rc" || exit 1
echo 'int main(void) { return 0; }' >"$work/main.c"
x86_64-w64-mingw32-gcc -o "$work/site.exe" "$work/main.c" "$work/version.o" || exit 1
check "the name as given, the version's three numbers" shows "$work/site.exe" 2.3.40 "$site_company" \
  "Orvex driver launcher" driverlauncher.exe
for bad in 1.2 1.2.3.4 v1.2.3; do
  # shellcheck disable=SC2016 # expanded by eval when check runs it
  check "version \"$bad\" is refused" eval '! cmake -DVERSION=$bad -DCOMPANY=Acme -DOUTPUT="$work/bad.h" \
    -P "$source_dir/cmake/VersionHeader.cmake" >/dev/null 2>&1 && [ ! -e "$work/bad.h" ]'
done
# shellcheck disable=SC2016 # expanded by eval when check runs it
check "an empty company name is refused" eval '! cmake -DVERSION=1.2.3 -DCOMPANY= -DOUTPUT="$work/bad.h" \
  -P "$source_dir/cmake/VersionHeader.cmake" >/dev/null 2>&1 && [ ! -e "$work/bad.h" ]'

checks_done version-info
