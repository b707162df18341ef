#!/usr/bin/env bash
# A user's session with the real OrvexGUI.exe under wine on a virtual
# display, with the OpenVPN client for Windows (tools/setup.sh builds it) as
# openorvex.exe beside it, connecting to Debian's openvpn on 127.0.0.1
# (tests/standins/loopback-site, as root):
# type the server, user name and password, Connect, see the title reach
# "is Connected" and the window hide, bring it back through the
# notification-area message, hide it with Close, bring it back by starting
# the program a second time for the same connection, Disconnect, see
# "is Disconnected", and close the program. Screenshots are written on the
# way:
#   bash tools/sessions/gui-session.sh [OUTDIR]    (default build/screenshots)
# writes OUTDIR/idle.png (the new window), balloon.png (the notification
# area with the balloon of the connection), connected.png and
# disconnected.png. Exit code 0 when every step happened as it should, 77
# when the server cannot run here (not root, or no /dev/net/tun).
#
# With ORVEX_INSIDE_DISPLAY=1 it expects a display, a running wine session
# and the Windows build in place (ORVEX_WINDOWS_BUILD, default
# build/windows), as the CTest test windows.GuiSession gives it; otherwise
# it builds what it needs and makes the display and the session itself.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "${1:-build/screenshots}")

source tools/wine/rerun-on-display.sh
rerun_on_display OrvexGUI gui_remote -- "$out"
source tools/sessions/screenshot.sh
mkdir -p "$out"
if [ "$(id -u)" -ne 0 ] || [ ! -w /dev/net/tun ]; then
  echo "gui-session: the OpenVPN server needs root and /dev/net/tun" >&2
  exit 77
fi
[ -f build/linux/build.ninja ] || cmake --preset linux >/dev/null
cmake --build --preset linux --target loopback_site >/dev/null

name=Office
password=s3cret.pw
title="Orvex - $name"
build=${ORVEX_WINDOWS_BUILD:-build/windows}
remote() { tools/wine/wine-test-run "$build/tests/probes/gui_remote.exe" "$@" | tr -d '\r'; }
step() { echo "gui-session: $*"; }
fail() { echo "gui-session: FAILED: $*" >&2; exit 1; }

# The program's folder: the program, the OpenVPN client and the site's
# template, which the site's server writes; it serves until its standard
# input, this script's pipe, ends.
folder=$(mktemp -d "${TMPDIR:-/tmp}/orvex-gui-session.XXXXXX")
program_pid=""
coproc site { exec build/linux/tests/standins/loopback-site/loopback_site "$folder"; }
# shellcheck disable=SC2154 # set by coproc site
site_pid=$site_PID
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -z "${site[1]:-}" ] || eval "exec ${site[1]}>&-"
  wait "$site_pid" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT
read -r _ port <&"${site[0]}" || fail "the OpenVPN server did not start"
cp "$build/app/OrvexGUI.exe" "$folder/"
cp "${ORVEX_MINGW_OPENVPN:-/opt/orvex-deps/mingw-openvpn/openvpn.exe}" "$folder/openorvex.exe"

step "start OrvexGUI.exe $name"
tools/wine/wine-run "$folder/OrvexGUI.exe" "$name" &
program_pid=$!
remote wait "$title" visible >/dev/null || fail "the window did not open"
window=$(xdotool search --sync --name "^$title\$" | head -n 1)
take_screenshot "$out/idle.png"
echo "wrote $out/idle.png"

step "type the server, user name and password, then Connect"
xdotool windowfocus --sync "$window"
# The server field has the focus.
xdotool key --clearmodifiers Home shift+End
xdotool type --delay 20 "127.0.0.1:$port"
xdotool key Tab
xdotool type --delay 20 "alice"
xdotool key Tab
xdotool type --delay 20 "$password"
xdotool key Return
remote wait "$title is Connected" hidden 180000 >/dev/null || fail "no \"is Connected\" with the window hidden"
take_screenshot "$out/balloon.png"
echo "wrote $out/balloon.png"

step "the notification-area icon's message (left button) shows the window"
remote post "$title is Connected" 0x806E 0 0x0201 || fail "cannot post to the window"
remote wait "$title is Connected" visible >/dev/null || fail "the window did not come back"
take_screenshot "$out/connected.png"
echo "wrote $out/connected.png"

step "Close while connected hides the window"
xdotool windowfocus --sync "$window"
xdotool key Escape
remote wait "$title is Connected" hidden >/dev/null || fail "Close did not hide the window"

step "a second start for $name brings the window forward and ends"
tools/wine/wine-run "$folder/OrvexGUI.exe" "$name"
remote wait "$title is Connected" visible >/dev/null || fail "the second start did not show the window"

step "Disconnect"
xdotool windowfocus --sync "$window"
xdotool key Return
remote wait "$title is Disconnected" visible >/dev/null || fail "no \"is Disconnected\""
take_screenshot "$out/disconnected.png"
echo "wrote $out/disconnected.png"

log=$(remote text "$title is Disconnected" 1004)
for expected in "[AF_INET]127.0.0.1:$port" "Initialization Sequence Completed" "SIGTERM[hard,] received, process exiting" "Disconnected"; do
  grep -qF -- "$expected" <<<"$log" || fail "the log lacks \"$expected\": $log"
done
! grep -qF -- "$password" <<<"$log" || fail "the password is in the log"

step "Close while disconnected ends the program"
xdotool windowfocus --sync "$window"
xdotool key Escape
# Forgotten once waited for: the clean-up must not signal a number that
# another process may have by then.
ended=0
wait "$program_pid" || ended=$?
program_pid=""
[ "$ended" -eq 0 ] || fail "the program ended with an error"
step "done"
