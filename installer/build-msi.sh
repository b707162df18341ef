#!/usr/bin/env bash
# Builds the Windows Installer package and the portable ZIP of Orvex from
# the Windows build's two programs:
#   build-msi.sh --version X.Y.Z --gui OrvexGUI.exe --launcher driverlauncher.exe
#                --out DIR [--site SITEDIR] [--help-link URL] [--company NAME]
#                [--sign-pfx FILE --sign-password-file FILE [--timestamp-url URL]]
# writes DIR/Orvex-X.Y.Z-x64.msi and DIR/Orvex-X.Y.Z-x64.zip. With --site,
# every file under SITEDIR (its OrvexGUI.tpl, default.lang, openorvex.exe
# and the files it needs, driver.bat and its driver files, in sub-folders
# too) goes beside the program in both. --help-link sets the support link
# of the Add/Remove Programs entry, --company its publisher (Orvex).
# With a code-signing certificate (a PFX file and a file whose first line
# is its password) both programs are signed before they are packaged and
# the MSI after it is built, with osslsigncode, SHA-256, and a time stamp
# from the RFC 3161 server --timestamp-url when given.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "build-msi: $*" >&2; exit 1; }

version="" gui="" launcher="" out="" site="" help_link="https://orvex.invalid/help" company=Orvex
pfx="" password_file="" timestamp_url=""
while (($#)); do
  [ $# -ge 2 ] || fail "$1 needs a value"
  case "$1" in
    --version) version=$2 ;;
    --gui) gui=$2 ;;
    --launcher) launcher=$2 ;;
    --out) out=$2 ;;
    --site) site=$2 ;;
    --help-link) help_link=$2 ;;
    --company) company=$2 ;;
    --sign-pfx) pfx=$2 ;;
    --sign-password-file) password_file=$2 ;;
    --timestamp-url) timestamp_url=$2 ;;
    *) fail "unknown option $1" ;;
  esac
  shift 2
done
[[ -n $version && -n $gui && -n $launcher && -n $out ]] ||
  fail "usage: build-msi.sh --version X.Y.Z --gui FILE --launcher FILE --out DIR [--site DIR] [--help-link URL] [--company NAME] [--sign-pfx FILE --sign-password-file FILE [--timestamp-url URL]]"

# Windows Installer compares only the first three fields, each within
# these limits; a fourth field would make two builds look like one version.
if ! [[ $version =~ ^(0|[1-9][0-9]*)\.(0|[1-9][0-9]*)\.(0|[1-9][0-9]*)$ ]] ||
   ((BASH_REMATCH[1] > 255 || BASH_REMATCH[2] > 255 || BASH_REMATCH[3] > 65535)); then
  fail "version \"$version\" is not MAJOR.MINOR.BUILD within 255.255.65535"
fi
[ -f "$gui" ] || fail "no program file $gui"
[ -f "$launcher" ] || fail "no program file $launcher"
[[ $help_link != *'"'* && $help_link != *'<'* && $help_link != *'&'* ]] ||
  fail "the help link may not hold \" < or &"
[ -n "$company" ] || fail "the company name may not be empty"
if [ -n "$pfx$password_file" ]; then
  [ -f "$pfx" ] || fail "no code-signing certificate file ${pfx:-(--sign-pfx)}"
  [ -f "$password_file" ] || fail "no password file ${password_file:-(--sign-password-file)} for the certificate"
  command -v osslsigncode >/dev/null || fail "signing needs osslsigncode (tools/setup.sh installs it)"
  pfx=$(realpath "$pfx") password_file=$(realpath "$password_file")
else
  [ -z "$timestamp_url" ] || fail "a time-stamp server without a certificate to sign with"
  echo "build-msi: no code-signing certificate given: the programs and the package are not signed"
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
stage=$(mktemp -d "$out/.stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/Orvex"
cp "$here/Orvex.wxs" "$stage/"
cp "$here/../resources/art/idle.ico" "$stage/orvex.ico"

sources=(Orvex.wxs)
defines=(-D "Version=$version" -D "HelpLink=$help_link" -D "Manufacturer=$company")
if [ -n "$site" ]; then
  [ -d "$site" ] || fail "no site folder $site"
  site=$(cd "$site" && pwd)
  # A symbolic link would reach the ZIP as the file it points to but the
  # MSI not at all, and would hide its target's name from the checks below.
  odd=$(cd "$site" && find . -mindepth 1 ! -type f ! -type d -printf '%P\n' | sort | head -n 1)
  [ -z "$odd" ] || fail "the site folder may hold only plain files and folders, not $odd (copy the file in instead of linking it)"
  mapfile -d '' site_files < <(cd "$site" && find . -type f -printf '%P\0' | sort -z)
  ((${#site_files[@]})) || fail "the site folder $site holds no files"
  for file in "${site_files[@]}"; do
    case "${file,,}" in
      orvexgui.exe | driverlauncher.exe)
        fail "the site folder may not hold $file: the package brings its own" ;;
      *.ovpn | *.pass)
        fail "the site folder may not hold $file: connection files belong to the users, who keep them over upgrades and removal" ;;
    esac
    [[ $file != *[\"\<\>\&]* ]] || fail "a file name with \" < > or & cannot go into the package: $file"
  done
  cp -R "$site/." "$stage/Orvex/"
  (cd "$stage" && printf '%s\n' "${site_files[@]/#/Orvex/}" |
    wixl-heat -p Orvex/ --component-group SiteFiles --var var.SiteDir --directory-ref INSTALLDIR --win64 >site.wxs)
  sources+=(site.wxs)
  defines+=(-D SiteDir=Orvex -D Win64=yes)
fi
# The build keeps its debugging information; the package ships without it.
x86_64-w64-mingw32-strip -o "$stage/Orvex/OrvexGUI.exe" "$gui"
x86_64-w64-mingw32-strip -o "$stage/Orvex/driverlauncher.exe" "$launcher"

sign() {  # sign FILE: signs FILE in place with the site's certificate
  local timestamp=()
  [ -z "$timestamp_url" ] || timestamp=(-ts "$timestamp_url")
  osslsigncode sign -pkcs12 "$pfx" -readpass "$password_file" -h sha256 -n Orvex -i "$help_link" \
    "${timestamp[@]}" -in "$1" -out "$1.signed" >/dev/null || fail "could not sign $(basename "$1")"
  mv "$1.signed" "$1"
}
if [ -n "$pfx" ]; then
  sign "$stage/Orvex/OrvexGUI.exe"
  sign "$stage/Orvex/driverlauncher.exe"
fi

name="Orvex-$version-x64"
(cd "$stage" && "$here/wixl-strict.sh" -a x64 "${defines[@]}" -o package.msi "${sources[@]}")

# file_version FILE: the version (four fields) and the language (a decimal
# id, empty when the resource names none) of FILE's version resource, as
# the File table takes them; fails for a file that is no program or DLL
# with a version resource (a text, a script, a PE without resources).
file_version() {
  local resource version language
  resource=$(x86_64-w64-mingw32-windres -J coff -O rc "$1" 2>/dev/null) || return 1
  version=$(sed -n 's/^ *FILEVERSION *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\) *$/\1.\2.\3.\4/p' <<<"$resource" | head -n 1)
  language=$(sed -n 's/^ *VALUE "Translation", *\(0x[0-9a-fA-F]*\),.*/\1/p' <<<"$resource" | head -n 1)
  [ -n "$version" ] || return 1
  echo "$version${language:+ $((language))}"
}
# package_files: "FILE<tab>PATH" of every file of the package, PATH under
# the stage where the Directory, Component and File tables put it (a
# directory named "." is its parent; of "short|long" names the long one).
package_files() {
  local table
  for table in Directory Component File; do
    msiinfo export "$stage/package.msi" "$table" | tr -d '\r' | tail -n +4 | sed "s/^/$table\t/"
  done |
    awk -F'\t' '
      function long_name(name) { sub(/:.*/, "", name); sub(/.*\|/, "", name); return name }
      function path(directory, result) {
        for (; parent[directory] != "" && parent[directory] != directory; directory = parent[directory])
          if (name[directory] != ".") result = name[directory] "/" result
        return result
      }
      $1 == "Directory" { parent[$2] = $3; name[$2] = long_name($4) }
      $1 == "Component" { directory_of[$2] = $4 }
      $1 == "File" { print $2 "\t" path(directory_of[$3]) long_name($4) }'
}

# What wixl cannot write itself. The row that detects the same version
# (Orvex.wxs) must include its maximum (512): wixl drops IncludeMaximum.
# The menu shortcuts' key path is under HKMU (-1), which wixl writes as 4,
# a root Windows Installer does not know. And wixl gives every file a hash
# and no version, so that Windows Installer would take our programs and a
# site's (its OpenVPN executable, its driver DLLs) for unversioned files,
# which any versioned file of the same name on disk beats (File Versioning
# Rules: a program the portable ZIP left in the folder would never be
# replaced, nor repaired): every file with a version resource gets its
# version and language, and no hash (MsiFileHash is for unversioned files
# alone); texts, scripts and PEs without a version keep their hash.
upgrade_code=$(msiinfo export "$stage/package.msi" Property | tr -d '\r' | sed -n 's/^UpgradeCode\t//p')
version_queries=() file_keys=()
declare -A file_versions
mapfile -t files < <(package_files)
for file in "${files[@]}"; do
  key=${file%%$'\t'*}
  file_keys+=("$key")
  file_versions[$key]=$(file_version "$stage/${file#*$'\t'}") || continue
  read -r number language <<<"${file_versions[$key]}"
  version_queries+=(
    -q "UPDATE \`File\` SET \`Version\`='$number', \`Language\`='$language' WHERE \`File\`='$key'"
    -q "DELETE FROM \`MsiFileHash\` WHERE \`File_\`='$key'")
done
for program in OrvexGUI.exe driverlauncher.exe; do
  [ -n "${file_versions[$program]-}" ] || fail "$program has no version resource"
done
msibuild "$stage/package.msi" \
  -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\`='ORVEX_SAME_VERSION_DETECTED'" \
  -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`,\`VersionMin\`,\`VersionMax\`,\`Attributes\`,\`ActionProperty\`) VALUES ('$upgrade_code','$version','$version',770,'ORVEX_SAME_VERSION_DETECTED')" \
  -q "UPDATE \`Registry\` SET \`Root\`=-1 WHERE \`Root\`=4" \
  "${version_queries[@]}"
versioning() {  # every file as "FILE VERSION LANGUAGE" when versioned, as "FILE hash" when hashed
  {
    msiinfo export "$stage/package.msi" File | tr -d '\r' | tail -n +4 | awk -F'\t' '$5 != "" { print $1, $5 ($6 == "" ? "" : " " $6) }'
    msiinfo export "$stage/package.msi" MsiFileHash | tr -d '\r' | tail -n +4 | awk -F'\t' '{ print $1, "hash" }'
  } | LC_ALL=C sort
}
expected_versioning() {
  local key
  for key in "${file_keys[@]}"; do echo "$key ${file_versions[$key]:-hash}"; done | LC_ALL=C sort
}
# shellcheck disable=SC2015 # fails when either step does, as meant
grep -q "$version.*$version.*770.*ORVEX_SAME_VERSION_DETECTED" <(msiinfo export "$stage/package.msi" Upgrade) &&
  ! cut -f2 <(msiinfo export "$stage/package.msi" Registry | tail -n +4) | grep -qx 4 &&
  [ "$(versioning)" = "$(expected_versioning)" ] ||
  fail "the package's tables could not be completed"

# Every file staged is in the package, and nothing else.
diff <(cd "$stage" && find Orvex -type f | LC_ALL=C sort) \
  <(mkdir "$stage/extracted" && cd "$stage/extracted" && msiextract ../package.msi | tr -d '\r' | LC_ALL=C sort) >&2 ||
  fail "the package does not hold exactly the staged files"

[ -z "$pfx" ] || sign "$stage/package.msi"

rm -f "$out/$name.zip"
(cd "$stage" && zip -q -r -X "$out/$name.zip" Orvex)
mv "$stage/package.msi" "$out/$name.msi"
echo "build-msi: wrote $out/$name.msi and $out/$name.zip"
