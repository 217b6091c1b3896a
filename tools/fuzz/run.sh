#!/usr/bin/env bash
# Runs each libFuzzer target of build-fuzz/ for SECONDS (default 60) and prints what it found.
# New interesting inputs go to build-fuzz/fuzz-corpus/ (not committed); a crash is written to
# build-fuzz/crashes/. Fix it, then copy the crash file into tests/fuzz/corpus/<target>/ so that
# every build replays it from then on.
set -uo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-fuzz
status=0
declare -A seeds=(
  [scene_loader]="$root/tests/fuzz/corpus/scene $root/assets/scenes $root/assets/prefabs"
  [console]="$root/tests/fuzz/corpus/console"
)
mkdir -p "$build/crashes"
for t in scene_loader console; do
  work=$build/fuzz-corpus/$t
  mkdir -p "$work"
  log=$build/fuzz-$t.log
  # Leaks of the GL driver are not ours; the engine's own are reported on exit by the replay.
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
    "$build/tests/fuzz/curbside_fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$t-" "$work" ${seeds[$t]} >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  corpus=$(ls "$work" | wc -l)
  crash=$(grep -o "Test unit written to .*" "$log" | sed 's/Test unit written to //')
  printf 'fuzz %-13s %8s runs in %ss, %s new inputs kept, %s\n' "$t" "${runs:-?}" "$seconds" "$corpus" \
    "$([ -n "$crash" ] && echo "CRASH: $crash (see $log)" || echo "no crash")"
  [ $rc -ne 0 ] && status=1
done
exit $status
