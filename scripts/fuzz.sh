#!/usr/bin/env bash
# Runs every fuzz target of build-asan/ (scripts/build.sh --sanitize) for a bounded time, as many
# at once as there are cores (each gets a core to itself for its time), each from its seeds in fuzz/corpus/<target>/ (left as they are: new inputs go to a
# scratch folder). Fails, showing the target's output, when any target finds a fault.
#   fuzz.sh [seconds per target, default 30]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
dir="$root/build-asan/fuzz"
[ -f "$dir/targets.txt" ] || { echo "no fuzz targets: run scripts/build.sh --sanitize" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

pids=()
names=()
cores="$(nproc)"
while read -r target length; do
    [ -n "$target" ] || continue
    while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do
        wait -n || true
    done
    mkdir -p "$work/$target/corpus" "$work/$target/found"
    seeds="$root/fuzz/corpus/$target"
    [ -d "$seeds" ] || seeds=""
    (cd "$work/$target/found"
        status=0
        "$dir/$target" -max_total_time="$seconds" -max_len="$length" -timeout=10 \
            -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 \
            "$work/$target/corpus" $seeds >"$work/$target/log" 2>&1 || status=$?
        echo "$status" >"$work/$target/status") &
    pids+=($!)
    names+=("$target")
done <"$dir/targets.txt"

failed=0
wait
for i in "${!pids[@]}"; do
    if [ "$(cat "$work/${names[$i]}/status" 2>/dev/null)" = 0 ]; then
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
