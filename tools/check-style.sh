#!/usr/bin/env bash
# The repository's style checks, which need no build (tools/test-all.sh runs
# them first):
#   bash tools/check-style.sh
# Each check prints what it finds; every check runs, and the script fails
# when any of them found something. The checks:
# - Shell scripts: every one that git tracks (files named *.sh, and files
#   whose first line starts sh or bash, so a new script is checked once it
#   is added) passes ShellCheck, with the settings of .shellcheckrc.
# - C++ files: every tracked *.cpp and *.h is as clang-format writes it
#   with .clang-format (`clang-format -i FILE` puts one right).
# A further check is a function that returns non-zero on a finding, named
# in `checks`.
set -euo pipefail
cd "$(dirname "$0")/.."

# The tracked files that are shell scripts, NUL-separated. Symbolic links
# are left out (their targets are checked themselves), and so are files
# gone from the working tree.
shell_scripts() {
  local entry mode path first
  while IFS= read -r -d '' entry; do
    mode=${entry%% *} path=${entry#*$'\t'}
    [[ $mode != 120000 && -f $path ]] || continue
    if [[ $path != *.sh ]]; then
      IFS= read -r first <"$path" || true
      [[ $first =~ ^#![[:space:]]*(/usr)?/bin/(env[[:space:]]+)?(ba|da)?sh([[:space:]]|$) ]] || continue
    fi
    printf '%s\0' "$path"
  done < <(git ls-files -s -z)
}

check_shellcheck() {
  command -v shellcheck >/dev/null || { echo "shellcheck is missing: run tools/setup.sh" >&2; return 1; }
  local scripts
  mapfile -d '' -t scripts < <(shell_scripts)
  shellcheck "${scripts[@]}" || return 1
  echo "check-style: ${#scripts[@]} shell scripts pass shellcheck"
}

# The tracked C++ files, NUL-separated.
cpp_files() { git ls-files -z -- '*.cpp' '*.h'; }

check_clang_format() {
  command -v clang-format >/dev/null || { echo "clang-format is missing: run tools/setup.sh" >&2; return 1; }
  local files
  mapfile -d '' -t files < <(cpp_files)
  # --dry-run -Werror names every line that would change and fails.
  clang-format --style=file --dry-run -Werror "${files[@]}" || return 1
  echo "check-style: ${#files[@]} C++ files are as clang-format writes them"
}

checks=(check_shellcheck check_clang_format)
failed=()
for check in "${checks[@]}"; do
  "$check" || failed+=("${check#check_}")
done
if ((${#failed[@]})); then
  echo "check-style: FAILED: ${failed[*]}" >&2
  exit 1
fi
