# shellcheck shell=bash
# Sourced by tools/setup.sh and tools/setup/debian-source.sh:
#   package_manager apt-get|dpkg ARGUMENTS...
# runs the command as root (through sudo when needed): its output goes to
# standard output, its errors and these lines' messages to standard error,
# the command's errors only when it fails at last. A fresh
# machine often runs its own apt-get update or unattended upgrades for
# minutes after boot: while another process holds apt's or dpkg's lock, the
# command is tried again every ORVEX_APT_LOCK_POLL seconds (5) for at most
# ORVEX_APT_LOCK_WAIT seconds (900), with one message. An installation that
# an earlier run left unfinished ("dpkg was interrupted") is finished with
# dpkg --configure -a before the command is tried again.

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

# apt-get's "Could not get lock ...", "Unable to lock directory ...",
# "Unable to acquire the dpkg frontend lock ..." and dpkg's own "dpkg
# frontend lock was locked by another process ...".
apt_lock_busy='Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock|lock (was|is) locked by another process'

package_manager() {
  local errors status started=$SECONDS told="" repaired=""
  local wait=${ORVEX_APT_LOCK_WAIT:-900} poll=${ORVEX_APT_LOCK_POLL:-5}
  errors=$(mktemp)
  while :; do
    status=0
    $sudo_cmd env DEBIAN_FRONTEND=noninteractive "$@" 2>"$errors" || status=$?
    if ((status == 0)); then
      rm -f "$errors"
      return 0
    fi
    if grep -qE "$apt_lock_busy" "$errors" && ((SECONDS - started < wait)); then
      [ -n "$told" ] || echo "setup: $1 is busy in another process ($(grep -m1 -E "$apt_lock_busy" "$errors"));" \
        "waiting up to $wait s for it to finish" >&2
      told=1
      sleep "$poll"
    elif grep -q 'dpkg was interrupted' "$errors" && [ -z "$repaired" ]; then
      echo "setup: an earlier package installation was interrupted; finishing it with dpkg --configure -a" >&2
      repaired=1
      package_manager dpkg --configure -a || { rm -f "$errors"; return 1; }
    else
      cat "$errors" >&2
      grep -qE "$apt_lock_busy" "$errors" &&
        echo "setup: $1 was still busy in another process after $wait s; run setup again once it has finished" >&2
      rm -f "$errors"
      return "$status"
    fi
  done
}
