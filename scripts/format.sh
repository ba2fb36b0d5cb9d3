#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted with the project's .clang-format, naming
# those that are not. "--fix" formats them instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$log"; then
    grep -oE '^[^:]+\.(cpp|h):' "$log" | sort -u | sed 's/:$/: not formatted (scripts\/format.sh --fix)/'
    exit 1
fi
echo "clang-format: every file is formatted"
