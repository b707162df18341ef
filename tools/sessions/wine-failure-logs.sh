#!/usr/bin/env bash
# The desk's diagnosis of the logs that the Windows build's program submits
# with the real OpenVPN client for Windows under wine, made for real
# against this machine's loopback sites:
#   bash tools/sessions/wine-failure-logs.sh [WINDOWS_BUILD]
# failure_logs, which starts the servers and the Windows programs, is a
# program of the linux preset (built here if needed). It expects the
# display and the wine session in which the Windows build's tests run
# (tools/test-all.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
windows_build=$(realpath "${1:-build/windows}")
[ -f build/linux/build.ninja ] || cmake --preset linux >/dev/null
cmake --build --preset linux --target failure_logs >/dev/null
ORVEX_WINDOWS_BUILD=$windows_build exec php tests/server/FailureDiagnosisTest.php wine build/linux/tests/connection/failure_logs
