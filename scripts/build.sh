#!/usr/bin/env bash
# Configures and builds the tree. "--sanitize" builds into build-asan/ with AddressSanitizer and
# UndefinedBehaviorSanitizer; otherwise into build/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$root/build"
extra=()
if [ "${1:-}" = "--sanitize" ]; then
    dir="$root/build-asan"
    extra=(-DCORVANE_SANITIZE=ON -DCORVANE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
cmake -S "$root" -B "$dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
