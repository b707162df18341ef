#!/usr/bin/env bash
# Runs wixl with the given arguments and fails when wixl did not build
# everything it was given. wixl knows only part of WiX: an element it does
# not know aborts it, but some attributes it does not know (Permanent,
# NeverOverwrite, AllowSameVersionUpgrades, ...) it only reports on stderr
# ("has no property named ...") and then writes a package without them,
# and for a broken custom action it prints a CRITICAL message and still
# ends with 0. Any of these fails the build here, so that a package never
# silently lacks part of what its source says.
#   wixl-strict.sh WIXL-ARGUMENTS...
set -uo pipefail
messages=$(mktemp)
trap 'rm -f "$messages"' EXIT
wixl "$@" 2>"$messages"
status=$?
cat "$messages" >&2
if grep -qE 'has no property named|unhandled child|CRITICAL|WARNING' "$messages"; then
  echo "wixl-strict: wixl left out part of the package source (see above)" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "wixl-strict: wixl failed with exit code $status" >&2
  exit 1
fi
