#!/usr/bin/env bash
# Everything CI checks: installs what is missing, checks the style
# (tools/check-style.sh), builds the Linux and the Windows build, runs every
# test of both (the Windows ones under wine on a virtual display), then the
# Linux tests again under AddressSanitizer and ThreadSanitizer, and a short
# run of every fuzz target (tools/fuzz.sh).
#   ORVEX_SKIP_SANITIZERS=1  leaves out the sanitizer builds and the fuzzing (quicker local runs)
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
# Style first: it needs no build, so its findings show within seconds.
bash tools/check-style.sh

# A compiler cache outside the clone: a second run, or a run in another
# clone of the same sources, compiles only what changed. Paths are hashed
# relative to the clone, so clones in different folders share it.
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1

run_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
  ctest --preset "$1"
}

run_preset linux

cmake --preset windows >/dev/null
cmake --build --preset windows
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -e
  trap "bash tools/wine/wine-session.sh stop" EXIT
  bash tools/wine/wine-session.sh start
  ctest --preset windows
'

if [ "${ORVEX_SKIP_SANITIZERS:-0}" != 1 ]; then
  run_preset linux-asan
  run_preset linux-tsan
  bash tools/fuzz.sh
fi
echo "test-all: every build passed"
