#!/usr/bin/env bash
# Fetches and unpacks one Debian source package:
#   bash tools/debian-source.sh PACKAGE WORKDIR DESTDIR
# downloads PACKAGE's source into WORKDIR and unpacks it (Debian patches
# applied) into DESTDIR. Adds deb-src entries for the machine's own archive
# when there are none. The archive may list source versions it no longer
# serves (security updates whose files answer 404), so the versions are
# tried newest first and the first one that downloads is taken.
set -euo pipefail
pkg=$1 work=$2 dest=$3

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
src_list=/etc/apt/sources.list.d/orvex-deb-src.sources
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  # Same archive, suites and key as the binary entries, source packages only.
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo_cmd tee "$src_list" >/dev/null
  $sudo_cmd apt-get update -qq
fi

mkdir -p "$work"
fetched=""
for v in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -rV | uniq); do
  if (cd "$work" && apt-get source -qq -o APT::Sandbox::User=root --download-only "$pkg=$v" >/dev/null 2>&1); then
    fetched=$v; break
  fi
  rm -f "$work/${pkg}_"*
done
[ -n "$fetched" ] || { echo "setup: could not fetch the $pkg source package" >&2; exit 1; }
rm -rf "$dest"
(cd "$work" && dpkg-source -x "${pkg}_"*.dsc "$dest" >/dev/null 2>&1)
