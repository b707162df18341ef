#!/usr/bin/env bash
# Builds the Windows Installer package and the portable ZIP of Orvex from
# the Windows build's two programs:
#   build-msi.sh --version X.Y.Z --gui OrvexGUI.exe --launcher driverlauncher.exe
#                --out DIR [--site SITEDIR] [--help-link URL]
# writes DIR/Orvex-X.Y.Z-x64.msi and DIR/Orvex-X.Y.Z-x64.zip. With --site,
# every file under SITEDIR (its OrvexGUI.tpl, default.lang, openorvex.exe
# and the files it needs, driver.bat and its driver files, in sub-folders
# too) goes beside the program in both. --help-link sets the support link
# of the Add/Remove Programs entry.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "build-msi: $*" >&2; exit 1; }

version="" gui="" launcher="" out="" site="" help_link="https://orvex.invalid/help"
while (($#)); do
  [ $# -ge 2 ] || fail "$1 needs a value"
  case "$1" in
    --version) version=$2 ;;
    --gui) gui=$2 ;;
    --launcher) launcher=$2 ;;
    --out) out=$2 ;;
    --site) site=$2 ;;
    --help-link) help_link=$2 ;;
    *) fail "unknown option $1" ;;
  esac
  shift 2
done
[ -n "$version" ] && [ -n "$gui" ] && [ -n "$launcher" ] && [ -n "$out" ] ||
  fail "usage: build-msi.sh --version X.Y.Z --gui FILE --launcher FILE --out DIR [--site DIR] [--help-link URL]"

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

mkdir -p "$out"
out=$(cd "$out" && pwd)
stage=$(mktemp -d "$out/.stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/Orvex"
cp "$here/Orvex.wxs" "$stage/"
cp "$here/../resources/art/idle.ico" "$stage/orvex.ico"

sources=(Orvex.wxs)
defines=(-D "Version=$version" -D "HelpLink=$help_link")
if [ -n "$site" ]; then
  [ -d "$site" ] || fail "no site folder $site"
  site=$(cd "$site" && pwd)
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

name="Orvex-$version-x64"
(cd "$stage" && "$here/wixl-strict.sh" -a x64 "${defines[@]}" -o package.msi "${sources[@]}")

# A site that rebuilds its package (a new template, say) keeps the
# program's version; the package must still replace the one installed, not
# sit beside it under a second entry. So the upgrade row also takes the
# same version (Attributes 513: migrate features, maximum included), which
# wixl cannot write itself.
upgrade_code=$(sed -n 's/.*UpgradeCode="\([^"]*\)".*/\1/p' "$stage/Orvex.wxs")
msibuild "$stage/package.msi" \
  -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\`='WIX_UPGRADE_DETECTED'" \
  -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`,\`VersionMax\`,\`Attributes\`,\`ActionProperty\`) VALUES ('{$upgrade_code}','$version',513,'WIX_UPGRADE_DETECTED')"
upgrade_rows=$(msiinfo export "$stage/package.msi" Upgrade)
grep -q "$version.*513.*WIX_UPGRADE_DETECTED" <<<"$upgrade_rows" ||
  fail "the package's upgrade row could not be set"

rm -f "$out/$name.zip"
(cd "$stage" && zip -q -r -X "$out/$name.zip" Orvex)
mv "$stage/package.msi" "$out/$name.msi"
echo "build-msi: wrote $out/$name.msi and $out/$name.zip"
