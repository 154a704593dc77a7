#!/usr/bin/env bash
# A brief libFuzzer run of one target, from its kept inputs and some seeds:
#
#   tests/fuzz/run-fuzzer.sh FUZZER TARGET [SEED_FOLDER...]
#
# The run lasts $VORNEX_FUZZ_SECONDS seconds (default 60).
# TARGET names the kept inputs, tests/fuzz/corpus/TARGET/ (every input that once
# failed; add a new finding there). The run writes its new inputs to a throw-away
# folder; a finding is left beside FUZZER as findings-TARGET-crash-... and the
# run fails with the end of the fuzzer's log.
set -euo pipefail
fuzzer=$1 target=$2 seconds=${VORNEX_FUZZ_SECONDS:-60}
shift 2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/new"
folders=("$work/new" "$here/corpus/$target")
for seed in "$@"; do
  [ -d "$seed" ] && folders+=("$seed")
done
if ! "$fuzzer" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -max_len=65536 \
     -print_final_stats=1 -artifact_prefix="$(dirname "$fuzzer")/findings-$target-" \
     "${folders[@]}" >"$work/log" 2>&1; then
  tail -n 80 "$work/log"
  exit 1
fi
grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/log" || true
