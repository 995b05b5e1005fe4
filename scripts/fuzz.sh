#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for a bounded time.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
# Environment: KORVATEX_FUZZ_WORKERS (default 1) runs that many processes per
# target; the corpus a run grows is kept in $KORVATEX_BUILD_ROOT/fuzz-corpus.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

seconds="${1:-60}"
workers="${KORVATEX_FUZZ_WORKERS:-1}"
build="$KORVATEX_BUILD_ROOT/fuzz"
corpus="$KORVATEX_BUILD_ROOT/fuzz-corpus"
seeds="$build/seeds"
samples="$KORVATEX_SAMPLES"

ensure_packages "${KORVATEX_BUILD_PACKAGES[@]}" "${KORVATEX_FUZZ_PACKAGES[@]}"

say "building the fuzz targets"
cmake -S "$KORVATEX_ROOT" -B "$build" --preset fuzz -DKORVATEX_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "$(jobs_count)"

rm -rf "$seeds"
python3 "$KORVATEX_ROOT/fuzz/write_seeds.py" "$seeds"

for target in load_view token_converter text_listing findings tape_reader; do
  say "fuzzing $target for ${seconds}s"
  mkdir -p "$corpus/$target"
  dirs=("$corpus/$target" "$KORVATEX_ROOT/examples")
  if [ "$target" = findings ]; then
    dirs+=("$seeds/token_converter" "$seeds/text_listing")  # both kinds of input it converts
  else
    mkdir -p "$seeds/$target"  # write_seeds.py writes none for some targets
    dirs+=("$seeds/$target")
  fi
  if [ -d "$samples" ]; then
    dirs+=("$samples")  # read in place, never copied into the project
  else
    echo "$samples not found: fuzzing without the sample files"
  fi
  log="$build/$target.log"
  extra=()
  [ "$target" = text_listing ] || [ "$target" = findings ] && extra=(-dict="$seeds/keywords.dict")
  parallel=()
  [ "$workers" -gt 1 ] && parallel=(-workers="$workers" -jobs="$workers")
  if ! (cd "$build" && "./fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
          -print_final_stats=1 "${parallel[@]}" "${extra[@]}" -artifact_prefix="$build/$target-" \
          "${dirs[@]}" >"$log" 2>&1); then
    tail -n 60 "$log" "$build"/fuzz-*.log 2>/dev/null || true
    die "$target found a fault; the input is kept as $build/$target-*"
  fi
  grep -E '^stat::number_of_executed_units|DONE' "$log" | tail -n 2 || true
done
say "fuzzing found nothing"
