#!/usr/bin/env bash
# Configures and builds the tree with clang, warnings as errors.
#   (no option)   build/: everything, optimised, for running the program.
#   --sanitize    build-asan/: everything with AddressSanitizer and UndefinedBehaviorSanitizer,
#                 with the fuzz targets and the benchmarks; the tests run on this build.
#   --thread      build-tsan/ with ThreadSanitizer: only the threaded test programs and what
#                 they load.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-}"
dir="$root/build"
extra=()
targets=()
case "$mode" in
    "") ;;
    --sanitize)
        dir="$root/build-asan"
        extra=(-DCORVANE_SANITIZE=ON -DCORVANE_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug) ;;
    --thread)
        dir="$root/build-tsan"
        extra=(-DCORVANE_SANITIZE_THREAD=ON -DCORVANE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
        mapfile -t targets < <(bash "$root/scripts/threaded-tests.sh" targets) ;;
    *)
        echo "usage: $0 [--sanitize | --thread]" >&2
        exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCORVANE_WERROR=ON "${extra[@]}" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"
else
    cmake --build "$dir" --parallel "$(nproc)"
fi
