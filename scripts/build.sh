#!/usr/bin/env bash
# Configures and builds the tree, warnings as errors: with clang, and with GCC for --gcc.
#   (no option)   build/: everything, optimised, for running the program.
#   --sanitize    build-asan/: everything with AddressSanitizer and UndefinedBehaviorSanitizer,
#                 with the fuzz targets and the benchmarks; the tests run on this build.
#   --thread      build-tsan/ with ThreadSanitizer: only the threaded test programs and what
#                 they load.
#   --gcc         build-gcc/: every compile of the tree checked by GCC (the compiler a plain
#                 configuration picks on Debian) without generating code: nothing is built but
#                 moc's and rcc's output.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-}"
dir="$root/build"
compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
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
    --gcc)
        dir="$root/build-gcc"
        compilers=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++)
        extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    *)
        echo "usage: $0 [--sanitize | --thread | --gcc]" >&2
        exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja "${compilers[@]}" -DCORVANE_WERROR=ON "${extra[@]}" >/dev/null
if [ "$mode" = --gcc ]; then
    # Run straight from the compile database: through the build, each compile would wait for the
    # libraries and modules its target links.
    find "$dir" -name AutogenInfo.json -print0 |
        xargs -0 -P "$(nproc)" -I '{}' cmake -E cmake_autogen '{}' RelWithDebInfo
    find "$dir" -name 'AutoRcc_*_Info.json' -print0 |
        xargs -0 -P "$(nproc)" -I '{}' cmake -E cmake_autorcc '{}' RelWithDebInfo
    python3 -c '
import json, shlex, sys
for entry in json.load(open(sys.argv[1])):
    print("cd", shlex.quote(entry["directory"]), "&&", entry["command"], "-fsyntax-only", end="\0")
' "$dir/compile_commands.json" | xargs -0 -P "$(nproc)" -n 1 sh -c 'eval "$0"'
    exit
fi
if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"
else
    cmake --build "$dir" --parallel "$(nproc)"
fi
