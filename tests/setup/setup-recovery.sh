#!/usr/bin/env bash
# tools/setup.sh and tools/setup/debian-source.sh against a stand-in package
# manager (apt-stand-in, first on PATH; the machine's own apt is never
# called): a run that an earlier one left half done, apt busy in another
# process, and downloads that fail.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-setup-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir "$work/bin"
for tool in apt-get apt-cache apt-config dpkg dpkg-query dpkg-source sudo; do
  ln -s "$source_dir/tests/setup/apt-stand-in" "$work/bin/$tool"
done
export PATH="$work/bin:$PATH" ORVEX_APT_LOCK_POLL=0.05 ORVEX_APT_LOCK_WAIT=60
export APT_STAND_IN="$work/apt"

source "$source_dir/tests/support/checks.sh"
contains() { grep -qF -- "$2" <<<"$1" || { echo "    no \"$2\" in: $1"; return 1; }; }
lacks() { ! grep -qF -- "$2" <<<"$1" || { echo "    \"$2\" in: $1"; return 1; }; }
calls() { grep -c -- "^$1" "$APT_STAND_IN/calls" 2>/dev/null; }
unpacked_from() { [ "$(cat "$work/dest/unpacked-from" 2>/dev/null)" = "$1" ] || { echo "    unpacked: $(cat "$work/dest/unpacked-from" 2>&1)"; return 1; }; }

# scene BINARY-LIST-FORM DEB-SRC(yes|no) INDEXED(yes|no) VERSIONS...:
# a fresh stand-in machine. Debian 12 lists its archive in
# sources.list.d/debian.sources (deb822) or in sources.list (one line each).
scene() {
  rm -rf "$APT_STAND_IN" "$work/dl" "$work/dest"
  mkdir -p "$APT_STAND_IN/etc/sources.list.d"
  if [ "$1" = deb822 ]; then
    printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\n' \
      >"$APT_STAND_IN/etc/sources.list.d/debian.sources"
    [ "$2" = no ] || printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\n' \
      >"$APT_STAND_IN/etc/sources.list.d/local.sources"
  else
    printf 'deb http://deb.debian.org/debian bookworm main\n' >"$APT_STAND_IN/etc/sources.list"
    [ "$2" = no ] || printf 'deb-src http://deb.debian.org/debian bookworm main\n' >>"$APT_STAND_IN/etc/sources.list"
  fi
  [ "$3" = no ] || touch "$APT_STAND_IN/indexed"
  shift 3
  printf '%s\n' "$@" >"$APT_STAND_IN/versions"
  : >"$APT_STAND_IN/calls"
}
fetch() {  # fetch PACKAGE: debian-source.sh's output and errors; status in $status
  output=$(bash "$source_dir/tools/setup/debian-source.sh" "$1" "$work/dl" "$work/dest" 2>&1)
  status=$?
}

echo "== the source index: read when it does not list the package, and only then"
# name | list form | deb-src entry | index read | updates expected | entry file written
while IFS='|' read -r what form entry indexed updates written; do
  scene "$form" "$entry" "$indexed" "10.42-1 ok"
  fetch pcre2
  # shellcheck disable=SC2016 # expanded by eval when check runs it
  check "$what: fetched and unpacked" eval '[ $status -eq 0 ] && unpacked_from pcre2_10.42-1.dsc || { echo "    $output"; false; }'
  check "$what: $updates index update(s)" test "$(calls 'apt-get update')" -eq "$updates"
  if [ -n "$written" ]; then
    check "$what: source entries written to $written" grep -qE '^(Types: deb-src|deb-src http://deb.debian.org/debian bookworm main)$' \
      "$APT_STAND_IN/etc/sources.list.d/$written"
  else
    check "$what: no source entries added" test ! -e "$APT_STAND_IN/etc/sources.list.d/orvex-deb-src.sources" -a \
      ! -e "$APT_STAND_IN/etc/sources.list.d/orvex-deb-src.list"
  fi
done <<'CASES'
an earlier run added the entry but never read the index|deb822|yes|no|1|
the same with a one-line sources.list|oneline|yes|no|1|
no source entries yet (deb822)|deb822|no|no|1|orvex-deb-src.sources
no source entries yet (one-line sources.list)|oneline|no|no|1|orvex-deb-src.list
entry and index both there|deb822|yes|yes|0|
CASES
scene deb822 yes yes "10.42-1 ok"
: >"$APT_STAND_IN/versions"
fetch pcre2
# shellcheck disable=SC2016 # expanded by eval when check runs it
check "a package the index does not list even after an update: a clear stop" \
  eval '[ $status -ne 0 ] && contains "$output" "the archive lists no source package pcre2"'

echo "== which version is taken"
scene deb822 yes yes "3.0.15-1~deb12u1 404" "3.0.14-1~deb12u2 404" "3.0.11-1~deb12u2 ok" "3.0.9-1 ok"
fetch openssl
# shellcheck disable=SC2016 # expanded by eval when check runs it
check "the newest served version, when the newer ones answer 404" \
  eval '[ $status -eq 0 ] && unpacked_from openssl_3.0.11-1~deb12u2.dsc || { echo "    $output"; false; }'
check "says which and why" contains "$output" \
  "taking openssl 3.0.11-1~deb12u2: the archive no longer serves the newer 3.0.15-1~deb12u1 3.0.14-1~deb12u2 (404 Not Found)"
scene deb822 yes yes "2:10.42-1 ok" "2:10.40-1 ok"
fetch pcre2
# shellcheck disable=SC2016 # expanded by eval when check runs it
check "the newest, with an epoch" eval '[ $status -eq 0 ] && unpacked_from pcre2_10.42-1.dsc'
check "says so" contains "$output" "taking pcre2 2:10.42-1, the newest listed"
# shellcheck disable=SC2016 # expanded by eval when check runs it
check "downloads keep apt's sandbox" eval '! grep -q Sandbox "$APT_STAND_IN/calls"'
if [ "$(id -u)" -eq 0 ]; then
  check "as root, apt's own user may write the download folder" grep -qx "download folder owner _apt" "$APT_STAND_IN/calls"
fi

scene deb822 yes yes "3.0.15-1~deb12u1 hash" "3.0.11-1~deb12u2 ok"
fetch openssl
check "a hash mismatch on the newest stops setup" test $status -ne 0
check "with apt's message" contains "$output" "Hash Sum mismatch"
check "naming the version" contains "$output" "could not fetch the openssl source package 3.0.15-1~deb12u1"
check "no older version is tried" test "$(calls 'apt-get source')" -eq 1
check "nothing is unpacked" test ! -e "$work/dest"
check "nothing is left in the work folder" test -z "$(ls -A "$work/dl" 2>/dev/null)"

scene deb822 yes yes "3.0.15-1~deb12u1 404" "3.0.11-1~deb12u2 hash"
fetch openssl
# shellcheck disable=SC2016 # expanded by eval when check runs it
check "a 404 then a hash mismatch: stops at the mismatch" \
  eval '[ $status -ne 0 ] && contains "$output" "source package 3.0.11-1~deb12u2" && [ ! -e "$work/dest" ]'
scene deb822 yes yes "3.0.15-1~deb12u1 404" "3.0.11-1~deb12u2 404"
fetch openssl
# shellcheck disable=SC2016 # expanded by eval when check runs it
check "no listed version served: a clear stop" \
  eval '[ $status -ne 0 ] && contains "$output" "serves none of the listed versions"'

echo "== apt busy in another process"
scene deb822 yes no "10.42-1 ok"
echo 3 >"$APT_STAND_IN/busy"
fetch pcre2
# shellcheck disable=SC2016 # expanded by eval when check runs it
check "the update waits for the lock, then goes on" eval '[ $status -eq 0 ] && unpacked_from pcre2_10.42-1.dsc || { echo "    $output"; false; }'
check "tried again until free" test "$(calls 'apt-get update')" -eq 4
check "says so once" test "$(grep -c 'is busy in another process' <<<"$output")" -eq 1
check "naming the lock" contains "$output" "Could not get lock /var/lib/apt/lists/lock"
scene deb822 yes no "10.42-1 ok"
echo always >"$APT_STAND_IN/busy"
# shellcheck disable=SC2034 # read by the eval of the check below
started=$SECONDS
output=$(ORVEX_APT_LOCK_WAIT=1 bash "$source_dir/tools/setup/debian-source.sh" pcre2 "$work/dl" "$work/dest" 2>&1)
status=$?
# shellcheck disable=SC2016 # expanded by eval when check runs it
check "a lock never freed: gives up after the wait" eval '[ $status -ne 0 ] && ((SECONDS - started < 30))'
check "and says what to do" contains "$output" "was still busy in another process after 1 s; run setup again"

echo "== tools/setup.sh: packages after a busy lock and an interrupted installation"
scene deb822 yes yes "10.42-1 ok"
mkdir -p "$work/deps/pcre2/lib" "$work/deps/openvpn"
mkdir -p "$work/deps/pcre2/include"
touch "$work/deps/pcre2/lib/libpcre2-8.a" "$work/deps/pcre2/include/pcre2.h" "$work/deps/openvpn/openvpn.exe"
export ORVEX_MINGW_PCRE2="$work/deps/pcre2" ORVEX_MINGW_OPENVPN="$work/deps/openvpn/openvpn.exe"
echo cmake >"$APT_STAND_IN/installed"
echo 2 >"$APT_STAND_IN/busy"
touch "$APT_STAND_IN/interrupted"
output=$(bash "$source_dir/tools/setup.sh" 2>&1)
status=$?
# shellcheck disable=SC2016 # expanded by eval when check runs it
check "setup ends well" eval '[ $status -eq 0 ] || { echo "    $output"; false; }'
check "after waiting for the lock" contains "$output" "apt-get is busy in another process"
check "and finishing the interrupted installation" contains "$output" "an earlier package installation was interrupted"
check "dpkg --configure -a ran once" test "$(calls 'dpkg --configure -a')" -eq 1
# shellcheck disable=SC2016 # expanded by eval when check runs it
check "every package is installed, the one that was there not again" \
  eval 'mapfile -t wanted < <(bash -c "source <(sed -n \"/^PACKAGES=(/,/^)/p\" \"$source_dir/tools/setup.sh\"); printf \"%s\n\" \"\${PACKAGES[@]}\"" | sort);
        [ "$(sort "$APT_STAND_IN/installed")" = "$(printf "%s\n" "${wanted[@]}")" ]'
: >"$APT_STAND_IN/calls"
output=$(bash "$source_dir/tools/setup.sh" 2>&1)
# shellcheck disable=SC2016 # expanded by eval when check runs it
check "a second run is silent and calls apt-get no more" eval '[ -z "$output" ] && [ "$(calls apt-get)" -eq 0 ]'

checks_done setup-recovery
