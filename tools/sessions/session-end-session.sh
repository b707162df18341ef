#!/usr/bin/env bash
# The user's session ends while the real OrvexGUI.exe is connected under
# wine: `wineboot --end-session` sends every program WM_QUERYENDSESSION and
# WM_ENDSESSION and then, as Windows does, ends a program that is still
# there once it has answered; the job object then ends the OpenVPN child
# with it. The scripted stand-in plays OpenVPN and, when its exit event
# comes, sets a named event that gui_remote holds: the child must have
# seen its exit event and ended by itself before the program was ended.
#   bash tools/sessions/session-end-session.sh
# Exit code 0 when every step happened as it should.
#
# With ORVEX_INSIDE_DISPLAY=1 it expects a display, a running wine session
# and the Windows build in place (ORVEX_WINDOWS_BUILD, default
# build/windows), as the CTest test windows.SessionEndSession gives it;
# otherwise it builds what it needs and makes the display and the session.
# The session's end reaches every window of the wine session: nothing else
# may run in it meanwhile.
set -euo pipefail
cd "$(dirname "$0")/../.."

source tools/wine/rerun-on-display.sh
rerun_on_display OrvexGUI gui_remote scripted_child --
source tools/wine/wine-env.sh

session='session-end-session'
build=${ORVEX_WINDOWS_BUILD:-build/windows}
source tools/sessions/session-steps.sh
name=Office
title="Orvex - $name"
# The event the child sets when its exit event comes.
told="Orvex.$name.SessionEndTold.$$"

work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-session-end.XXXXXX")
folder="$work/program"
mkdir -p "$folder"
program_pid=""
watch_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$watch_pid" ] && kill "$watch_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The program's folder: the program, the stand-in as OpenVPN, and a
# Customized configuration whose lines after the marker are what the
# stand-in plays: connected, then waiting for its exit event.
cp "$build/app/OrvexGUI.exe" "$folder/"
cp "$build/tests/standins/scripted-child/scripted_child.exe" "$folder/openorvex.exe"
printf '%s\r\n' '#Orvex Customized 10.0.0.1 993' \
  'put Initialization Sequence Completed\n' \
  "onexit $told" \
  'wait' >"$folder/$name.ovpn"
printf 'alice\r\npw.S3cret-42\r\n' >"$folder/$name.pass"

step "hold the event that tells of the child's exit"
# Two minutes: far longer than the session's end may take.
tools/wine/wine-test-run "$build/tests/probes/gui_remote.exe" await-event "$told" 120000 >"$work/watch.out" 2>&1 &
watch_pid=$!
timeout 60 grep -q -m 1 holding <(tail -f --pid="$watch_pid" "$work/watch.out") ||
  fail "gui_remote does not hold the event: $(cat "$work/watch.out")"

step "start OrvexGUI.exe $name and Connect"
tools/wine/wine-run "$folder/OrvexGUI.exe" "$name" &
program_pid=$!
remote wait "$title" visible >/dev/null || fail "the window did not open"
remote click "$title" 1 || fail "cannot click Connect"
remote wait "$title is Connected" hidden >/dev/null || fail "no \"is Connected\" with the window hidden"

step "end the session: wineboot --end-session"
wineboot --end-session || fail "wineboot --end-session failed"
# Once wineboot is back the program has answered and is gone: the child
# has set the event by then, or never will.
if ! wait "$watch_pid" || ! grep -q '^set' "$work/watch.out"; then
  fail "the child did not end through its exit event before the program was ended: $(cat "$work/watch.out")"
fi
watch_pid=""
wait "$program_pid" || true
program_pid=""
remote wait "$title is Connected" gone 1000 || fail "the window is still there"
step "passed"
