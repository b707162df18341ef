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
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target OrvexGUI

read -r -a words <<<"$*"
run='trap "bash tools/wine-session.sh stop" EXIT
bash tools/wine-session.sh start
tools/wine-run build/windows/app/OrvexGUI.exe "$@"'
if [ -n "${DISPLAY:-}" ]; then
  exec bash -c "$run" run "${words[@]}"
fi
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$run" run "${words[@]}"
