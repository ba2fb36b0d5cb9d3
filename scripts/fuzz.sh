#!/usr/bin/env bash
# Runs every fuzz target of build-asan/ (scripts/build.sh --sanitize) for a bounded time, all at
# once, each from its seeds in fuzz/corpus/<target>/ (left as they are: new inputs go to a
# scratch folder). Fails, showing the target's output, when any target finds a fault.
#   fuzz.sh [seconds per target, default 20]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
dir="$root/build-asan/fuzz"
[ -f "$dir/targets.txt" ] || { echo "no fuzz targets: run scripts/build.sh --sanitize" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

pids=()
names=()
while read -r target length; do
    [ -n "$target" ] || continue
    mkdir -p "$work/$target/corpus" "$work/$target/found"
    seeds="$root/fuzz/corpus/$target"
    [ -d "$seeds" ] || seeds=""
    (cd "$work/$target/found" &&
        "$dir/$target" -max_total_time="$seconds" -max_len="$length" -timeout=10 \
            -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 \
            "$work/$target/corpus" $seeds >"$work/$target/log" 2>&1) &
    pids+=($!)
    names+=("$target")
done <"$dir/targets.txt"

failed=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        runs="$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$work/${names[$i]}/log" | grep -oE '[0-9]+$' || true)"
        echo "fuzz ${names[$i]}: passed (${runs:-?} inputs in ${seconds} s)"
    else
        failed=1
        echo "fuzz ${names[$i]}: FAILED"
        tail -n 60 "$work/${names[$i]}/log"
        ls "$work/${names[$i]}/found" | sed 's/^/  input: /'
    fi
done
exit "$failed"
