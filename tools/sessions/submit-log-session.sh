#!/usr/bin/env bash
# Submit Log end to end: the real OrvexGUI.exe under wine, its log server
# named 127.0.0.1 by default.lang, and the reference receiver
# server/submitlog.php under PHP's built-in server on 127.0.0.1:80. The
# scripted stand-in child plays OpenVPN. Connect, press Submit Log, see
# "Connection log submited.", and find the stored log, decompressed, equal
# to the log box's text; then the receiver that cannot store the log and
# the server that is gone, each with its error box; then the same upload
# to the receiver under Apache with mod_php, as the README deploys it;
# last a server that never answers, whose error box comes while the window
# goes on answering and logging.
#   bash tools/sessions/submit-log-session.sh
# Exit code 0 when every step happened as it should, 77 (skipped) when
# port 80 cannot be bound here (it takes root).
#
# With ORVEX_INSIDE_DISPLAY=1 it expects a display, a running wine session
# and the Windows build in place (ORVEX_WINDOWS_BUILD, default
# build/windows), as the CTest test windows.SubmitLogSession gives it;
# otherwise it builds what it needs and makes the display and the session.
set -euo pipefail
cd "$(dirname "$0")/../.."

source tools/wine/rerun-on-display.sh
rerun_on_display OrvexGUI gui_remote scripted_child --

name=Office
title="Orvex - $name"
build=${ORVEX_WINDOWS_BUILD:-build/windows}
# How long the server may take to start on a busy machine.
patience=60
remote() { tools/wine/wine-test-run "$build/tests/probes/gui_remote.exe" "$@"; }
step() { echo "submit-log-session: $*"; }
fail() { echo "submit-log-session: FAILED: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-submit-log.XXXXXX")
folder="$work/program"
site="$work/site"
storage="$work/logs"
mkdir -p "$folder" "$site" "$storage"
program_pid=""
php_pid=""
apache_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$php_pid" ] && kill "$php_pid" 2>/dev/null
  [ -n "$apache_pid" ] && kill "$apache_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

command -v php >/dev/null || fail "php is missing: run tools/setup.sh"
cp server/submitlog.php "$site/"
# Starts PHP's built-in server on 127.0.0.1:80 with ROUTER and waits until
# it listens; ends the script as skipped when the port cannot be had.
start_php() {
  local router=$1
  : >"$work/php.log"
  ORVEX_LOG_FOLDER="$storage" php -d display_errors=stderr -S 127.0.0.1:80 -t "$site" "$router" \
    >>"$work/php.log" 2>&1 &
  php_pid=$!
  # The server says when it listens, or why it cannot.
  timeout "$patience" grep -q -m 1 -e 'started' -e 'Failed to listen' <(tail -f --pid="$php_pid" "$work/php.log") || true
  if grep -q 'Failed to listen' "$work/php.log"; then
    echo "submit-log-session: skipped: 127.0.0.1:80 cannot be bound here: $(cat "$work/php.log")"
    exit 77
  fi
  grep -q 'started' "$work/php.log" || fail "the server did not start: $(cat "$work/php.log")"
}
stop_php() {
  kill "$php_pid"
  wait "$php_pid" 2>/dev/null || true
  php_pid=""
}
step "start the receiver: php -S 127.0.0.1:80"
start_php "$site/submitlog.php"

# The program's folder: the program, the stand-in as OpenVPN, a Customized
# configuration whose lines after the marker are what the stand-in plays,
# the credentials, and the language file naming the log server.
cp "$build/app/OrvexGUI.exe" "$folder/"
cp "$build/tests/standins/scripted-child/scripted_child.exe" "$folder/openorvex.exe"
printf '%s\r\n' '#Orvex Customized 10.0.0.1 993' \
  'put OpenVPN stand-in 1.0 starting\n' \
  'put TCP/UDP: Preserving recently used remote address: [AF_INET]10.0.0.1:993\n' \
  'put Initialization Sequence Completed\n' \
  'wait' >"$folder/$name.ovpn"
printf 'alice\r\npw.S3cret-42\r\n' >"$folder/$name.pass"
printf '320=127.0.0.1\r\n' >"$folder/default.lang"

step "start OrvexGUI.exe $name and Connect"
tools/wine/wine-run "$folder/OrvexGUI.exe" "$name" &
program_pid=$!
remote wait "$title" visible >/dev/null || fail "the window did not open"
remote click "$title" 1 || fail "cannot click Connect"
# Every line before the completion phrase is in the log once the window
# has hidden for it; the notification-area icon's message (left button)
# brings it back.
connected="$title is Connected"
remote wait "$connected" hidden >/dev/null || fail "no \"is Connected\" with the window hidden"
remote post "$connected" 0x806E 0 0x0201 || fail "cannot post to the window"
remote wait "$connected" visible >/dev/null || fail "the window did not come back"

# Presses Submit Log and waits for the message box with CAPTION; its text
# goes to the standard output, and the box is closed with OK.
submit() {
  local caption=$1 text
  remote click "$connected" 1002 || fail "cannot click Submit Log"
  remote wait "$caption" visible >/dev/null || fail "no message box \"$caption\""
  text=$(remote text "$caption" 65535 | tr -d '\r')
  remote click "$caption" 1 || fail "cannot close the message box \"$caption\""
  echo "$text"
}

# Wants one log stored in FOLDER, under the user's and server's names,
# decompressing to the log box's text.
expect_stored_log() {
  local folder=$1 stored
  stored=("$folder"/*.log.gz)
  [[ ${#stored[@]} = 1 && -f ${stored[0]} ]] || fail "not one stored log in $folder: $(ls -A "$folder")"
  case "$(basename "${stored[0]}")" in
    *_alice_10.0.0.1.log.gz) ;;
    *) fail "stored as $(basename "${stored[0]}")" ;;
  esac
  # The log box's text as the program holds it, without the line end that
  # gui_remote adds, against the stored log.
  remote text "$connected" 1004 | head -c -1 >"$work/logbox.txt"
  gzip -dc "${stored[0]}" >"$work/stored.txt" || fail "the stored log is not gzip"
  cmp -s "$work/logbox.txt" "$work/stored.txt" || fail "the stored log differs from the log box:
$(diff <(cat -A "$work/logbox.txt") <(cat -A "$work/stored.txt"))"
  grep -q "user=alice" "$work/stored.txt" || fail "the stored log lacks the connect line"
}

step "Submit Log: stored"
box=$(submit "Submit log")
[ "$box" = "Connection log submited." ] || fail "the information box says \"$box\""
expect_stored_log "$storage"

step "Submit Log: the receiver cannot store the log"
rm -rf "$storage"
box=$(submit "Fail to submit log")
[ "$box" = "Fail on server processing!" ] || fail "the error box says \"$box\""

step "Submit Log: the server is gone"
stop_php
box=$(submit "Fail to submit log")
[ "$box" = "Fail to send request!" ] || fail "the error box says \"$box\""

# The same upload to the receiver as a site deploys it: Apache with mod_php
# and the shipped block (server/apache-submitlog.conf) on 127.0.0.1:80.
step "Submit Log: Apache with mod_php"
chmod 0755 "$work"
: >"$work/apache.log"
php tests/server/serve-apache-receiver.php "$work/apache" 80 >>"$work/apache.log" 2>&1 &
apache_pid=$!
timeout "$patience" grep -q -m 1 'listening' <(tail -f --pid="$apache_pid" "$work/apache.log") ||
  fail "Apache did not start: $(cat "$work/apache.log")"
box=$(submit "Submit log")
[ "$box" = "Connection log submited." ] || fail "the information box says \"$box\" (Apache)"
expect_stored_log "$work/apache/logs"
kill "$apache_pid"
wait "$apache_pid" 2>/dev/null || true
apache_pid=""

step "Submit Log: a server that never answers, while the child keeps logging"
# PHP's built-in server serves one request at a time: a router that sleeps
# takes the upload and never answers it.
printf '<?php sleep(600);\n' >"$site/silent.php"
start_php "$site/silent.php"
remote click "$connected" 1 || fail "cannot click Disconnect"
remote wait "$title is Disconnected" visible >/dev/null || fail "no \"is Disconnected\""
# The next Connect runs a child that logs a line every half second and
# never completes, so the window stays in sight.
printf '%s\r\n' '#Orvex Customized 10.0.0.1 993' 'put OpenVPN stand-in 1.0 starting\n' \
  'tick 500 still negotiating\n' >"$folder/$name.ovpn"
remote click "$title is Disconnected" 1 || fail "cannot click Connect"
connecting="$title is Connecting"
remote wait "$connecting" visible >/dev/null || fail "no \"is Connecting\""
remote click "$connecting" 1002 || fail "cannot click Submit Log"
# Reading a control's text is answered by the window's own thread: the
# window answers, and the log grows while the upload waits.
log_bytes() { remote text "$connecting" 1004 | wc -c; }
before=$(log_bytes)
grew=0
for _ in $(seq 1 100); do
  if [ "$(log_bytes)" -gt "$before" ]; then grew=1; break; fi
done
[ "$grew" = 1 ] || fail "the log did not grow while the upload waited"
# The receive time-out (a minute without a byte) ends the upload.
remote wait "Fail to submit log" visible >/dev/null || fail "no message box after the silent server"
box=$(remote text "Fail to submit log" 65535 | tr -d '\r')
remote click "Fail to submit log" 1 || fail "cannot close the message box"
[ "$box" = "Fail to send request!" ] || fail "the error box says \"$box\""
stop_php

step "Disconnect and Close"
remote click "$connecting" 1 || fail "cannot click Disconnect"
remote wait "$title is Disconnected" visible >/dev/null || fail "no \"is Disconnected\""
remote click "$title is Disconnected" 2 || fail "cannot click Close"
# Forgotten once waited for: the clean-up must not signal a number that
# another process may have by then.
ended=0
wait "$program_pid" || ended=$?
program_pid=""
[ "$ended" -eq 0 ] || fail "the program ended with an error"
step "done"
