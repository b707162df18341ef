#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, AddressSanitizer and
# UBSan) and runs each for a bounded time, starting from its seed corpus in
# fuzz/corpus/<target>/. A crash, a sanitizer report, a leak or an input that
# takes longer than a minute fails the script; the input is kept as
# build/fuzz/findings/<target>/crash-... (or leak-, timeout-) and the output
# in build/fuzz/<target>.log.
#   tools/fuzz.sh [target...]   only the named targets (default: every one)
#   ORVEX_FUZZ_SECONDS=N        seconds per target (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${ORVEX_FUZZ_SECONDS:-20}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

status=0
while read -r name program; do
  [ $# -eq 0 ] || [[ " $* " == *" $name "* ]] || continue
  # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
  work=build/fuzz/corpus/$name
  findings=build/fuzz/findings/$name
  mkdir -p "$work" "$findings"
  echo "fuzz: $name for ${seconds}s"
  if ! "$program" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" "$work" "fuzz/corpus/$name" >"build/fuzz/$name.log" 2>&1; then
    echo "fuzz: $name failed; input in $findings/, output in build/fuzz/$name.log" >&2
    tail -n 40 "build/fuzz/$name.log" >&2
    status=1
  fi
done <build/fuzz/fuzz-targets.txt
exit $status
