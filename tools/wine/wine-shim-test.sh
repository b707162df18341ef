#!/usr/bin/env bash
# Checks that a Windows program started the way CTest starts the Windows
# tests runs without address randomization, its heap right after wine's
# loader (tools/wine/wine-shim/wine tells why):
#   wine-shim-test.sh EMULATOR PROGRAM.exe
# PROGRAM is gui_remote.exe: it waits two seconds for a window that does
# not exist, long enough to look at its process.
set -uo pipefail
emulator=${1:?emulator} program=${2:?gui_remote.exe}

"$emulator" "$program" wait "no such window $$" visible 2000 >/dev/null 2>&1 &
runner=$!
# The emulator is a script that waits for wine, which becomes the program
# by exec: the child named like the program (the script's other children,
# such as mkdir, come and go before it).
name=$(basename "$program" | cut -c 1-15)
process=""
for _ in $(seq 1 600); do
  for child in $(ps -o pid= --ppid "$runner"); do
    [ "$(cat "/proc/$child/comm" 2>/dev/null)" = "$name" ] && process=$child
  done
  [ -n "$process" ] && grep -q '\[heap\]' "/proc/$process/maps" 2>/dev/null && break
  sleep 0.1
done
personality=$(cat "/proc/$process/personality" 2>/dev/null)
heap=$(sed -n 's/^\([0-9a-f]*\)-.*\[heap\]$/\1/p' "/proc/$process/maps" 2>/dev/null)
wait "$runner"

[ -n "$personality" ] || { echo "no process of $program seen"; exit 1; }
echo "personality $personality, heap at 0x$heap"
# ADDR_NO_RANDOMIZE
(( (0x$personality & 0x0040000) != 0 )) || { echo "started with address randomization"; exit 1; }
# Well below the shared user data page at 0x7ffe0000.
(( 0x$heap < 0x7e000000 )) || { echo "the heap is not right after the loader"; exit 1; }
