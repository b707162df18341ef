#!/usr/bin/env bash
# Re-makes the README's pictures under docs/ from the Windows build under
# wine on a virtual display, with the two screenshot scripts:
#   bash tools/screenshots.sh
# tools/sessions/gui-session.sh gives the connection window when it opens,
# the balloon of the notification area, the window brought back from there
# while connected, and the window after Disconnect;
# tools/sessions/wizard-session.sh the create wizard filled in and the
# remove wizard listing the connection just made; tools/console-screenshots.py
# the support desk's console in headless Chromium. Run it again when a dialog
# or a page changes and commit the pictures it changed.
set -euo pipefail
cd "$(dirname "$0")/.."

shots=$(mktemp -d "${TMPDIR:-/tmp}/orvex-screenshots.XXXXXX")
trap 'rm -rf "$shots"' EXIT
bash tools/sessions/gui-session.sh "$shots"
bash tools/sessions/wizard-session.sh "$shots"

mkdir -p docs
while read -r made name; do
  # -strip: no time stamps in the file, so an unchanged picture stays the
  # same file.
  convert "$shots/$made" -strip "docs/$name"
  echo "screenshots: docs/$name"
done <<'LIST'
idle.png connection-window.png
balloon.png connected-balloon.png
connected.png connected-window.png
disconnected.png disconnected-window.png
create-wizard.png create-wizard.png
remove-wizard.png remove-wizard.png
LIST
/usr/bin/python3 tools/console-screenshots.py docs
