#!/usr/bin/env bash
# Builds the Windows build and runs OrvexGUI.exe under wine with the given
# argument text (a connection name, /Create or /Remove; empty: the
# connection "Default"):
#   bash tools/run.sh [connection name | /Create | /Remove]
# wine would put quotes around an argument with blanks, and the program
# takes its command line whole, quotes included; so the words are passed
# one by one and the program sees them joined by single blanks
# (run.sh "Home Office" and run.sh Home Office both open "Home Office").
# The program looks for openorvex.exe, the connection's files and
# default.lang in its own folder, build/windows/app. It uses the current X
# display, or a virtual one when there is none (then nobody sees it: end it
# with Ctrl+C).
#
#   bash tools/run.sh --demo
# connects for real (as root): Debian's openvpn serves a throwaway site on
# 127.0.0.1 (user alice, password s3cret.pw), and the program runs from
# build/demo with the OpenVPN client for Windows (tools/setup.sh builds it)
# as openorvex.exe, the site's template and the connection "Demo" filled
# in: click Connect. The log receiver and the support desk's console run
# beside it under Apache on 127.0.0.1:80 (tests/server/console/
# serve-console.php), named by the demo's default.lang (text 320): Submit
# Log stores the log there, and the console, whose address and login for
# this run are printed, shows it with its verdict. Closing the window while
# disconnected, or Ctrl+C, stops the servers and every wine process of the
# demo.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target OrvexGUI

program=build/windows/app/OrvexGUI.exe
if [ "${1:-}" = --demo ]; then
  [ "$(id -u)" -eq 0 ] || { echo "run.sh --demo: the local OpenVPN server needs root" >&2; exit 1; }
  cmake --preset linux >/dev/null
  cmake --build --preset linux --target loopback_site
  demo=build/demo
  rm -rf "$demo" && mkdir -p "$demo"
  cp "$program" "$demo/"
  cp "${ORVEX_MINGW_OPENVPN:-/opt/orvex-deps/mingw-openvpn/openvpn.exe}" "$demo/openorvex.exe"
  # The site serves until its standard input, this script's pipe, ends.
  coproc site { exec build/linux/tests/standins/loopback-site/loopback_site "$demo"; }
  # shellcheck disable=SC2154 # set by coproc site
  site_pid=$site_PID
  desk_pid=""
  desk_root=$(mktemp -d "${TMPDIR:-/tmp}/orvex-demo-desk.XXXXXX")
  chmod 755 "$desk_root" # Apache's workers walk into it
  stop_site() {
    [ -z "${site[1]:-}" ] || eval "exec ${site[1]}>&-"
    wait "$site_pid" 2>/dev/null || true
    [ -z "$desk_pid" ] || { kill "$desk_pid" 2>/dev/null || true; wait "$desk_pid" 2>/dev/null || true; }
    rm -rf "$desk_root"
  }
  trap stop_site EXIT
  read -r _ port <&"${site[0]}" || { echo "run.sh --demo: the local OpenVPN server did not start" >&2; exit 1; }
  # The receiver and the console where the program sends its logs: port 80
  # of the host in text 320. A desk login made for this run.
  desk_password=$(openssl rand -hex 8)
  php tests/server/console/serve-console.php "$desk_root/site" 80 desk "$desk_password" >"$desk_root/serve.out" 2>&1 &
  desk_pid=$!
  timeout 120 grep -q -m 1 listening <(tail -f --pid="$desk_pid" "$desk_root/serve.out") ||
    { echo "run.sh --demo: the receiver did not start on 127.0.0.1:80: $(cat "$desk_root/serve.out")" >&2; exit 1; }
  printf '320=127.0.0.1\r\n' >"$demo/default.lang"
  echo "run.sh: Submit Log goes to 127.0.0.1:80; the desk's console is http://127.0.0.1/orvex-desk/ (user desk, password $desk_password)"
  # The connection as the program writes it; Connect writes it again.
  printf '%s\r\n' "#Orvex Auto 127.0.0.1 $port" "" "# client related" "auth-user-pass Demo.pass" \
    "<connection>" "remote 127.0.0.1 $port udp" "</connection>" \
    "<connection>" "remote 127.0.0.1 $port tcp" "connect-retry 12" "</connection>" >"$demo/Demo.ovpn"
  cat "$demo/OrvexGUI.tpl" >>"$demo/Demo.ovpn"
  printf '%s\r\n' alice s3cret.pw >"$demo/Demo.pass"
  echo "run.sh: OpenVPN serves on 127.0.0.1:$port (UDP and TCP); the window opens the connection Demo"
  program=$demo/OrvexGUI.exe
  set -- Demo
fi

read -r -a words <<<"$*"
# shellcheck disable=SC2016 # expanded by the bash that runs it
run='trap "bash tools/wine/wine-session.sh stop" EXIT
bash tools/wine/wine-session.sh start
tools/wine/wine-run "$0" "$@"'
if [ -n "${DISPLAY:-}" ]; then
  bash -c "$run" "$program" "${words[@]}"
else
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$run" "$program" "${words[@]}"
fi
