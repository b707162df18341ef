#!/usr/bin/env bash
# The two wizards of the real OrvexGUI.exe under wine on a virtual display:
# "/Create" typed with xdotool (blanks around the input, capitals in the
# user name), Create, the new connection's window opens; its two files are
# byte for byte what they should be and both shortcuts read back right.
# Then "/Remove": the list shows the connection, Remove and Yes delete its
# files and shortcuts and take it off the list. Screenshots of both wizards
# are written on the way:
#   bash tools/sessions/wizard-session.sh [OUTDIR]    (default build/screenshots)
# writes OUTDIR/create-wizard.png and OUTDIR/remove-wizard.png. Exit code 0
# when every step happened as it should.
#
# With ORVEX_INSIDE_DISPLAY=1 it expects a display, a running wine session
# and the Windows build in place (ORVEX_WINDOWS_BUILD, default
# build/windows), as the CTest test windows.WizardSession gives it;
# otherwise it builds what it needs and makes the display and the session
# itself.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "${1:-build/screenshots}")

source tools/wine/rerun-on-display.sh
rerun_on_display OrvexGUI gui_remote -- "$out"
source tools/sessions/screenshot.sh
mkdir -p "$out"

# Typed with capitals, shown and stored in lower case. Shortcuts a failed
# earlier run left in the prefix are replaced by Create.
typed_name=Alice.Smith
name=alice.smith
password=Pw.s3cret-42
create_title="Orvex - Create new connection"
remove_title="Orvex - Remove connection"
start_menu_link="\\Orvex\\Connect to $name.lnk"
desktop_link="\\Orvex $name.lnk"
build=${ORVEX_WINDOWS_BUILD:-build/windows}
remote() { tools/wine/wine-test-run "$build/tests/probes/gui_remote.exe" "$@" | tr -d '\r'; }
step() { echo "wizard-session: $*"; }
fail() { echo "wizard-session: FAILED: $*" >&2; exit 1; }
focus() { xdotool windowfocus --sync "$(xdotool search --sync --name "^$1\$" | head -n 1)"; }
# Waits for the program's end; its process id is forgotten once waited for,
# so that the clean-up cannot signal a number another process has by then.
program_ends() {
  local ended=0
  wait "$program_pid" || ended=$?
  program_pid=""
  return "$ended"
}

folder=$(mktemp -d "${TMPDIR:-/tmp}/orvex-wizard-session.XXXXXX")
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT
cp "$build/app/OrvexGUI.exe" "$folder/"
windows_folder=$(tools/wine/wine-run winepath -w "$folder" | tr -d '\r')

step "start OrvexGUI.exe /Create"
tools/wine/wine-run "$folder/OrvexGUI.exe" /Create &
program_pid=$!
remote wait "$create_title" visible >/dev/null || fail "the create wizard did not open"

step "type the server, user name and password with blanks and capitals"
focus "$create_title"
# The server edit has the focus; the protocol box shows UDP.
xdotool type --delay 20 "  10.0.0.1 "
xdotool key Tab
xdotool type --delay 20 " $typed_name  "
xdotool key Tab
xdotool type --delay 20 " $password "
[ "$(remote text "$create_title" 1006)" = " $name  " ] || fail "the user name is not shown in lower case"
take_screenshot "$out/create-wizard.png"
echo "wrote $out/create-wizard.png"

step "Create"
xdotool key Return
remote wait "Orvex - $name" visible >/dev/null || fail "the connection window of $name did not open"

step "the two files, byte for byte"
printf '#Orvex UDP 10.0.0.1 993\r\n\r\n# client related\r\nauth-user-pass %s.pass\r\n<connection>\r\nremote 10.0.0.1 993 udp\r\n</connection>\r\n' \
  "$name" >"$folder/expected-config"
printf '%s\r\n%s\r\n' "$name" "$password" >"$folder/expected-credentials"
cmp "$folder/expected-config" "$folder/$name.ovpn" || fail "$name.ovpn differs"
cmp "$folder/expected-credentials" "$folder/$name.pass" || fail "$name.pass differs"

step "both shortcuts read back"
for place in programs desktop; do
  link=$start_menu_link
  [ "$place" = desktop ] && link=$desktop_link
  fields=$(remote shortcut "$place" "$link") || fail "no $place shortcut $link"
  expected="target=$windows_folder\\OrvexGUI.exe
arguments=$name
folder=$windows_folder
icon=$windows_folder\\OrvexGUI.exe,0
description=Connect to Orvex $name"
  [ "$fields" = "$expected" ] || fail "the $place shortcut reads back as: $fields"
done

step "close the connection window"
focus "Orvex - $name"
xdotool key Escape
program_ends || fail "the program ended with an error"

step "start OrvexGUI.exe /Remove"
tools/wine/wine-run "$folder/OrvexGUI.exe" /Remove &
program_pid=$!
remote wait "$remove_title" visible >/dev/null || fail "the remove wizard did not open"
[ "$(remote items "$remove_title" 1010)" = "$name" ] || fail "the list does not show just $name"
take_screenshot "$out/remove-wizard.png"
echo "wrote $out/remove-wizard.png"

step "Remove, then Yes"
focus "$remove_title"
xdotool key Return
remote wait "Orvex - Remove $name" visible >/dev/null || fail "no question"
focus "Orvex - Remove $name"
xdotool key Return
remote wait "Orvex - Remove $name" gone || fail "the question stayed"
# Asked once the removal is done: the wizard's thread answers it then.
[ -z "$(remote items "$remove_title" 1010)" ] || fail "the list still holds $name"
[[ ! -e $folder/$name.ovpn && ! -e $folder/$name.pass ]] || fail "the files are still there"
! remote shortcut programs "$start_menu_link" >/dev/null || fail "the start-menu shortcut is still there"
! remote shortcut desktop "$desktop_link" >/dev/null || fail "the desktop shortcut is still there"

step "Quit ends the program"
focus "$remove_title"
xdotool key Escape
program_ends || fail "the program ended with an error"
step "done"
