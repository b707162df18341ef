# shellcheck shell=bash
# Sourced by the wine scripts: one scratch prefix and home per work tree,
# quiet, no menu entries, no .NET or HTML engines to install.
orvex_root=$(cd "$(dirname "${BASH_SOURCE[0]:-$0}")/../.." && pwd)
ORVEX_WINE_DIR=${ORVEX_WINE_DIR:-$orvex_root/build/wine}
export WINEPREFIX="$ORVEX_WINE_DIR/prefix"
export HOME="$ORVEX_WINE_DIR/home"
# ORVEX_WINEDEBUG=err+all shows wine's own error messages, for a diagnosis:
# they then reach every program's error output, which some tests compare.
export WINEDEBUG=${ORVEX_WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
# Every wine start without address randomization (tools/wine/wine-shim/wine).
case ":$PATH:" in
  *":$orvex_root/tools/wine/wine-shim:"*) ;;
  *) export PATH="$orvex_root/tools/wine/wine-shim:$PATH" ;;
esac
# Narrow text is the thread's ANSI code page; wine gives Windows-1252 for
# this locale. It must be a locale the machine has (Debian always has
# C.UTF-8): without one wine cannot put non-ASCII characters in file names.
export LANG=C.UTF-8
mkdir -p "$HOME"
