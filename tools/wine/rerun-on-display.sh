# shellcheck shell=bash
# Sourced by the scripts that drive the real program under wine. Unless the
# caller already runs on a display inside a wine session
# (ORVEX_INSIDE_DISPLAY=1, as the CTest tests give it), builds the named
# targets of the Windows build and runs the calling script again, with the
# given arguments, on a virtual display inside a wine session of its own.
#   rerun_on_display TARGET... -- [ARGUMENT...]
rerun_on_display() {
  [ "${ORVEX_INSIDE_DISPLAY:-}" != 1 ] || return 0
  local targets=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do targets+=("$1"); shift; done
  shift
  bash tools/setup.sh
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target "${targets[@]}"
  ORVEX_INSIDE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24" \
    bash -c 'trap "bash tools/wine/wine-session.sh stop" EXIT; bash tools/wine/wine-session.sh start; bash "$@"' run "$0" "$@"
}
