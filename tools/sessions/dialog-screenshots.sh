#!/usr/bin/env bash
# Writes a PNG screenshot of each of the program's dialogs (templates 102,
# 103 and 104), opened through the dialog framework and scaled, as the
# Windows build shows them under wine on a virtual display:
#   bash tools/sessions/dialog-screenshots.sh [OUTDIR]  (default build/screenshots)
# Each picture is the whole virtual screen (`import -window root`), cut to
# the dialog.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "${1:-build/screenshots}")

if [ "${ORVEX_INSIDE_DISPLAY:-}" != 1 ]; then
  bash tools/setup.sh
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target dialog_preview
  mkdir -p "$out"
  ORVEX_INSIDE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$out"
fi

source tools/sessions/screenshot.sh
trap 'bash tools/wine/wine-session.sh stop' EXIT
bash tools/wine/wine-session.sh start
for id in 102 103 104; do
  coproc PREVIEW { bash tools/wine/wine-run build/windows/tests/probes/dialog_preview.exe "$id" 2>&1; }
  # The program says "ready" once the dialog is painted.
  line=""
  while IFS= read -r line <&"${PREVIEW[0]}" && [ "${line%$'\r'}" != ready ]; do :; done
  [ "${line%$'\r'}" = ready ] || { echo "dialog $id did not open" >&2; exit 1; }
  take_screenshot "$out/dialog-$id.png"
  # shellcheck disable=SC1083,SC2093 # closes the descriptor that PREVIEW[1] names; the shell goes on
  exec {PREVIEW[1]}>&-
  wait "$PREVIEW_PID"
  echo "wrote $out/dialog-$id.png"
done
