#!/usr/bin/env bash
# A site's signed package: a throw-away code-signing certificate made here
# with openssl, a package built with it, then osslsigncode verify on both
# programs inside the MSI and the ZIP and on the MSI itself, and on
# tampered copies, which must fail.
#   signing-checks.sh BUILD_DIR VERSION
# BUILD_DIR is the Windows build (app/OrvexGUI.exe,
# driverlauncher/driverlauncher.exe).
set -uo pipefail
build=$(realpath "${1:?build dir}") version=${2:?version}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_msi="$source_dir/installer/build-msi.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-signing.XXXXXX")
trap 'rm -rf "$work"' EXIT

source "$source_dir/tests/support/checks.sh"
programs=(--gui "$build/app/OrvexGUI.exe" --launcher "$build/driverlauncher/driverlauncher.exe")

# certificate NAME: NAME.pem, NAME.pfx and NAME.pass (a password with a blank)
certificate() {
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$1 code signing/O=$1" \
    -addext keyUsage=critical,digitalSignature -addext extendedKeyUsage=codeSigning \
    -keyout "$work/$1.key" -out "$work/$1.pem" 2>/dev/null &&
    printf 'secret of %s\n' "$1" >"$work/$1.pass" &&
    openssl pkcs12 -export -inkey "$work/$1.key" -in "$work/$1.pem" -passout "file:$work/$1.pass" -out "$work/$1.pfx"
}
certificate acme || { echo "FAIL: openssl made no certificate"; exit 1; }
certificate other || { echo "FAIL: openssl made no second certificate"; exit 1; }
serial=$(openssl x509 -noout -serial -in "$work/acme.pem" | sed 's/^serial=//')

# signed_by FILE CERT: FILE carries a valid SHA-256 signature of CERT's key
signed_by() {
  local report
  # shellcheck disable=SC2015 # the report is shown when any step fails, as meant
  report=$(osslsigncode verify -CAfile "$work/$2.pem" -in "$1" 2>&1) &&
    grep -q "Serial : $serial" <<<"$report" && grep -qE '^Message digest algorithm *: SHA256' <<<"$report" ||
    { echo "    $(basename "$1"): $(grep -m3 -iE 'fail|error|mismatch|Serial' <<<"$report")"; return 1; }
}
fails_verification() { ! osslsigncode verify -CAfile "$work/acme.pem" -in "$1" >/dev/null 2>&1; }
flip_byte() {  # flip_byte FILE: inverts the byte in the middle of FILE
  local offset byte
  offset=$(($(stat -c %s "$1") / 2))
  byte=$(od -An -tu1 -j "$offset" -N1 "$1" | tr -d ' ')
  # shellcheck disable=SC2059 # the format is the octal escape of the one byte written
  printf "\\$(printf '%03o' $((255 - byte)))" | dd of="$1" bs=1 seek="$offset" conv=notrunc status=none
}

echo "== a package signed with the site's certificate"
out="$work/out"
build_output=$(bash "$build_msi" --version "$version" "${programs[@]}" --out "$out" \
  --sign-pfx "$work/acme.pfx" --sign-password-file "$work/acme.pass" 2>&1) ||
  { echo "FAIL: the signed package was not built: $build_output"; exit 1; }
check "the build does not say it is unsigned" test -z "$(grep 'not signed' <<<"$build_output")"
msi="$out/Orvex-$version-x64.msi"
mkdir -p "$work/msi" "$work/zip"
(cd "$work/msi" && msiextract "$msi" >/dev/null)
(cd "$work/zip" && unzip -q "$out/Orvex-$version-x64.zip")
check "the MSI" signed_by "$msi" acme
for program in OrvexGUI.exe driverlauncher.exe; do
  check "$program in the MSI" signed_by "$work/msi/Orvex/$program" acme
  check "$program in the ZIP" signed_by "$work/zip/Orvex/$program" acme
done
# shellcheck disable=SC2016 # expanded by eval when check runs it
check "a certificate the signer does not hold is not taken for it" \
  eval '! osslsigncode verify -CAfile "$work/other.pem" -in "$msi" >/dev/null 2>&1'

echo "== tampered copies fail"
cp "$work/msi/Orvex/OrvexGUI.exe" "$work/tampered.exe"
flip_byte "$work/tampered.exe"
check "a program with one byte changed" fails_verification "$work/tampered.exe"
cp "$msi" "$work/tampered.msi"
flip_byte "$work/tampered.msi"
check "the MSI with one byte changed" fails_verification "$work/tampered.msi"
cp "$msi" "$work/altered.msi"
msibuild "$work/altered.msi" -q "UPDATE \`Property\` SET \`Value\`='https://evil.invalid' WHERE \`Property\`='ARPHELPLINK'"
check "the MSI with a table changed" fails_verification "$work/altered.msi"

echo "== what the build refuses"
# shellcheck disable=SC2016,SC2034 # the test goes to eval, which reads the variables when check runs it
refusal() {  # refusal DESCRIPTION EXPECTED-MESSAGE build-msi-options...
  local what=$1 message=$2 errors status
  shift 2
  rm -rf "$work/refused"
  errors=$(bash "$build_msi" --version "$version" "${programs[@]}" --out "$work/refused" "$@" 2>&1)
  status=$?
  check "$what" eval '[ $status -ne 0 ] && grep -qF -- "$message" <<<"$errors" && [ -z "$(ls -A "$work/refused" 2>/dev/null)" ] ||
    { echo "    exit $status: $errors"; false; }'
}
printf 'wrong\n' >"$work/wrong.pass"
refusal "a certificate without its password" "no password file" --sign-pfx "$work/acme.pfx"
refusal "a password without a certificate" "no code-signing certificate file" --sign-password-file "$work/acme.pass"
refusal "a wrong password" "could not sign OrvexGUI.exe" --sign-pfx "$work/acme.pfx" --sign-password-file "$work/wrong.pass"
refusal "a time-stamp server without a certificate" "without a certificate" --timestamp-url http://timestamp.invalid

checks_done signing-checks
