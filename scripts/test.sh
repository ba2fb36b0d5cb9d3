#!/usr/bin/env bash
# Installs what is missing, builds the tree with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/) and runs every test on it (CTest runs each case on its own, in parallel).
#   --thread       the threaded tests on the ThreadSanitizer build instead (build-tsan/)
#   --no-install   leaves the packages alone (a workstation); CORVANE_NO_INSTALL=1 does the same
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="--sanitize"
install=1
[ "${CORVANE_NO_INSTALL:-0}" = "0" ] || install=0
for arg in "$@"; do
    case "$arg" in
        --sanitize | --thread) mode="$arg" ;;
        --no-install) install=0 ;;
        *) echo "usage: $0 [--thread] [--no-install]" >&2; exit 2 ;;
    esac
done
[ "$install" = 0 ] || bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" $mode

select=()
case "$mode" in
    --sanitize)
        dir="$root/build-asan"
        export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
        export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" ;;
    --thread)
        dir="$root/build-tsan"
        export TSAN_OPTIONS="ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1"
        select=(--tests-regex "$(bash "$root/scripts/threaded-tests.sh" regex)") ;;
esac
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" "${select[@]}"
