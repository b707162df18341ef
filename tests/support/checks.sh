# shellcheck shell=bash
# Sourced by the script tests (bash):
#   check DESCRIPTION COMMAND...  runs the command, prints "ok" or "FAIL"
#                                 with the description, counts failures
#   equals ACTUAL EXPECTED        true when equal, else says what differs
#   checks_done NAME              ends the script: 1 after any failure
failures=0
check() {
  local what=$1
  shift
  if "$@"; then echo "  ok   $what"; else echo "  FAIL $what"; failures=$((failures + 1)); fi
}
equals() { [ "$1" = "$2" ] || { echo "    expected \"$2\", got \"$1\""; return 1; }; }
checks_done() {
  ((failures == 0)) || { echo "$1: $failures check(s) failed"; exit 1; }
  echo "$1: passed"
}
