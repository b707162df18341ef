# shellcheck shell=bash
# Sourced by a session script once it has set `session` (its name, for its
# messages) and `build` (the Windows build): `remote` runs gui_remote, the
# program's remote control, without the CRs of its output; `step` says what
# comes next and `fail` ends the script with what went wrong.
# shellcheck disable=SC2154 # session and build are the sourcing script's
remote() { tools/wine/wine-test-run "$build/tests/probes/gui_remote.exe" "$@" | tr -d '\r'; }
step() { echo "$session: $*"; }
fail() {
  echo "$session: FAILED: $*" >&2
  exit 1
}
