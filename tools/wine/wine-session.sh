#!/usr/bin/env bash
# start: create the scratch prefix once and keep a wineserver running, so a
#        test program starts in milliseconds instead of seconds.
# stop:  end that wineserver and wait for it.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
case "${1:-}" in
  start)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      mkdir -p "$WINEPREFIX"
      wineboot -i >/dev/null 2>&1 || true
      wineserver -w
      # Without a window manager every hide or close would stall for 2 s.
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
      # A crashing program ends at once instead of waiting behind a dialog
      # that nobody on the virtual display would close.
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
      wineserver -w
    fi
    wineserver -p
    wine cmd /c exit </dev/null >/dev/null 2>&1 &
    wait
    ;;
  stop)
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
