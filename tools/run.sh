#!/usr/bin/env bash
# Builds the Windows build and runs OrvexGUI.exe under wine with the given
# arguments (a connection name, /Create or /Remove). Uses the current X
# display, or a virtual one when there is none. Until the program itself
# exists, runs what the build has: the benchmark programs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows

program=build/windows/app/OrvexGUI.exe
if [ ! -f "$program" ]; then
  echo "OrvexGUI.exe is not built yet; running the benchmarks of what exists."
  bash tools/wine-session.sh start
  trap 'bash tools/wine-session.sh stop' EXIT
  for bench in build/windows/bench/*.exe; do
    echo "== $(basename "$bench")"
    tools/wine-run "$bench"
  done
  exit 0
fi

if [ -n "${DISPLAY:-}" ]; then
  exec tools/wine-run "$program" "$@"
fi
exec xvfb-run -a -s "-screen 0 1024x768x24" tools/wine-run "$program" "$@"
