#!/bin/sh
# with-hosts-file.sh HOSTS COMMAND [ARGUMENT...]
# Runs COMMAND with the lines of HOSTS added to /etc/hosts, in a mount
# namespace of its own: the names in HOSTS then resolve through the
# system's own resolver (and under wine through wine's, which asks the
# same one) like any real name, while the rest of the machine keeps its
# file as it is. Needs root, or user namespaces for an unprivileged run.
set -eu
if [ "${ORVEX_OWN_HOSTS_FILE:-}" != 1 ]; then
  export ORVEX_OWN_HOSTS_FILE=1
  if [ "$(id -u)" = 0 ]; then exec unshare --mount sh "$0" "$@"; fi
  exec unshare --mount --map-root-user sh "$0" "$@"
fi
hosts=$1
shift
merged=$(mktemp)
trap 'rm -f "$merged"' EXIT
cat /etc/hosts "$hosts" >"$merged"
mount --bind "$merged" /etc/hosts
"$@"
