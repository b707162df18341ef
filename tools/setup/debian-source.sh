#!/usr/bin/env bash
# Fetches and unpacks one Debian source package:
#   bash tools/setup/debian-source.sh PACKAGE WORKDIR DESTDIR
# downloads PACKAGE's source into WORKDIR and unpacks it (Debian patches
# applied) into DESTDIR. Adds deb-src entries for the machine's own archive
# when there are none, and reads the source index whenever it does not list
# the package yet (also after an earlier run that added the entries but
# ended before reading the index).
# The archive may list source versions it no longer serves (security
# updates whose files answer 404), so the versions are tried newest first
# and an older one is taken only when every newer one answered "404 Not
# Found"; any other failure (a hash mismatch, the network) stops here with
# apt's message. Which version was taken, and why, is said.
set -euo pipefail
pkg=$1 work=$2 dest=$3
source "$(dirname "$0")/apt-run.sh"

# Where this machine's apt reads its sources from.
eval "$(apt-config shell source_list Dir::Etc::sourcelist/f source_parts Dir::Etc::sourceparts/d)"
source_parts=${source_parts%/}

# shellcheck disable=SC2154 # source_list is set by the eval of apt-config's answer above
has_deb_src() {
  grep -qs '^deb-src' "$source_list" ||
    grep -qsE '^Types:.*deb-src' "$source_parts"/*.sources ||
    grep -qs '^deb-src' "$source_parts"/*.list
}
if ! has_deb_src; then
  # The same archives, suites and keys as the binary entries, source
  # packages only; Debian 12 writes them in one form or the other.
  if [ -f "$source_parts/debian.sources" ]; then
    entries=$(sed 's/^Types: deb$/Types: deb-src/' "$source_parts/debian.sources")
    src_list=$source_parts/orvex-deb-src.sources
  else
    entries=$(sed -n 's/^deb /deb-src /p' "$source_list" 2>/dev/null || true)
    src_list=$source_parts/orvex-deb-src.list
  fi
  grep -qE '^(Types: deb-src|deb-src )' <<<"$entries" ||
    { echo "setup: found no Debian archive in $source_list or $source_parts/debian.sources to take sources from" >&2; exit 1; }
  echo "setup: adding the archive's source packages to apt ($src_list)"
  $sudo_cmd tee "$src_list" <<<"$entries" >/dev/null
fi

versions() { { apt-cache showsrc "$pkg" 2>/dev/null || true; } | sed -n 's/^Version: //p' | sort -rV | uniq; }
listed=$(versions)
if [ -z "$listed" ]; then
  package_manager apt-get update -qq
  listed=$(versions)
fi
[ -n "$listed" ] || { echo "setup: the archive lists no source package $pkg" >&2; exit 1; }

# As root apt downloads as its own user (_apt) in a sandbox, which must be
# able to write the folder it downloads into.
mkdir -p "$work"
download=$(mktemp -d)
trap 'rm -rf "$download"' EXIT
[ -n "$sudo_cmd" ] || ! getent passwd _apt >/dev/null || chown _apt "$download"

fetched="" not_served=()
for v in $listed; do
  if (cd "$download" && apt-get source -qq --download-only "$pkg=$v" >/dev/null 2>"$download/.errors"); then
    fetched=$v
    break
  fi
  # apt names each file it could not fetch on a line of its own ("E: Failed
  # to fetch URL  REASON"), then ends with "E: Failed to fetch some
  # archives.". Files already fetched stay: apt checks and reuses them.
  failed=$(grep 'Failed to fetch ' "$download/.errors" | grep -v 'Failed to fetch some archives' || true)
  if [ -n "$failed" ] && ! grep -qvE ' 404 +Not Found' <<<"$failed"; then
    not_served+=("$v")
    continue
  fi
  cat "$download/.errors" >&2
  echo "setup: could not fetch the $pkg source package $v, and not because the archive no longer serves it (see above);" \
    "stopped rather than building an older version" >&2
  exit 1
done
if [ -z "$fetched" ]; then
  echo "setup: could not fetch the $pkg source package: the archive serves none of the listed versions ($listed)" >&2
  exit 1
fi
if ((${#not_served[@]})); then
  echo "setup: taking $pkg $fetched: the archive no longer serves the newer ${not_served[*]} (404 Not Found)"
else
  echo "setup: taking $pkg $fetched, the newest listed"
fi
mv "$download/${pkg}_"* "$work/"
rm -rf "$dest"
(cd "$work" && dpkg-source -x "${pkg}_${fetched#*:}.dsc" "$dest" >/dev/null 2>&1)
