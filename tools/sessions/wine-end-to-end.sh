#!/usr/bin/env bash
# The Windows build's end-to-end tests with the real OpenVPN client for
# Windows (tools/setup/build-windows-openvpn.sh) under wine, against
# Debian's openvpn as the server on 127.0.0.1:
#   bash tools/sessions/wine-end-to-end.sh [WINDOWS_BUILD] [gtest arguments...]
# The servers are Linux programs, so the test that drives them and the
# Windows programs is a Linux program (wine_end_to_end_tests of the linux
# preset, built here if needed). It expects the display and the wine
# session in which the Windows build's tests run (tools/test-all.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
windows_build=$(realpath "${1:-build/windows}")
shift || true
[ -f build/linux/build.ninja ] || cmake --preset linux >/dev/null
cmake --build --preset linux --target wine_end_to_end_tests >/dev/null
ORVEX_WINDOWS_BUILD=$windows_build exec build/linux/tests/connection/wine_end_to_end_tests "$@"
