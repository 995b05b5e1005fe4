#!/usr/bin/env bash
# Measures the whole program against the floor and a peer, side by side in
# one run, and writes docs/performance.md:
#   - `korvatex convert` of a 64 KB GS-Basic image against `cp` of that file;
#   - `korvatex convert -d OUT` of every sample file in one call against `cp`
#     of them all;
#   - `korvatex convert` of a 64 KB listing, spaced and run together,
#     against `zmakebas -r` on a Spectrum listing of the same size and line
#     count;
#   - `korvatex check` of the 64 KB image against `korvatex convert -q`;
#   - `korvatex list` of the 40 KB AC1-BASIC 6 program the image converts
#     into against `cat` of it, and list's instructions per byte of images
#     whose lines of 20 and 240 bytes all need escapes (callgrind);
#   - `korvatex convert --wav` of the 64 KB image against `cp` of the WAV it
#     writes, and `korvatex convert` of a ten-minute recording;
#   - the peak resident memory of `korvatex convert`;
#   - the in-process benchmarks (korvatex-bench) against memcpy.
# Installs hyperfine, zmakebas, time and libbenchmark-dev when they are
# missing and it runs as root. Usage: bench/compare.sh
# Environment: KORVATEX_SAMPLES (default ../shared/samples beside the
# project), KORVATEX_COMPARE_BUILD (default build/bench-compare),
# KORVATEX_COMPARE_RUNS (hyperfine runs per command, default 200).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/common.sh"

root="$KORVATEX_ROOT"
build="${KORVATEX_COMPARE_BUILD:-$root/build/bench-compare}"
samples="$KORVATEX_SAMPLES"
runs="${KORVATEX_COMPARE_RUNS:-200}"
doc="$root/docs/performance.md"
notes="$root/bench/performance_notes.md"

say "packages"
ensure_packages "${KORVATEX_BUILD_PACKAGES[@]}" hyperfine zmakebas time libbenchmark-dev valgrind

say "build (Release)"
configure_native "$build" -DCMAKE_BUILD_TYPE=Release -DKORVATEX_BUILD_BENCH=ON -DKORVATEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(jobs_count)" --target korvatex korvatex-bench korvatex-bench-inputs >/dev/null
korvatex="$build/src/cli/korvatex"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/out" "$work/batch" "$work/batch-cp"
"$build/bench/korvatex-bench-inputs" "$work/in"
gs="$work/in/gs_image_64k.z80"
listing="$work/in/listing_64k.txt"
raw="$work/in/raw_listing.txt"
spectrum="$work/in/spectrum_64k.bas"
recording="$work/in/recording_10min.wav"

# The sample files, every one, in a stable order.
sample_files=()
if [ -d "$samples" ]; then
  while IFS= read -r -d '' f; do sample_files+=("$f"); done < <(find "$samples" -type f ! -name '*.md' -print0 | sort -z)
fi

# Quotes a path for hyperfine's own word splitting (no shell runs).
q() { printf "'%s'" "${1//\'/\'\\\'\'}"; }

# hyperfine over "$@" (commands), median seconds of each into the array
# named by $1; the remaining arguments before -- are hyperfine options.
medians=()
measure() {
  local csv="$work/hyperfine.csv" opts=() count="$runs"
  while [ "$1" != "--" ]; do
    if [ "$1" = "--runs" ]; then count=$2; shift 2; continue; fi  # fewer for the long ones
    opts+=("$1"); shift
  done
  shift
  hyperfine -N --style basic --warmup 10 --runs "$count" "${opts[@]}" --export-csv "$csv" "$@" >&2
  # command,mean,stddev,median,user,system,min,max: the median of each row.
  mapfile -t medians < <(tail -n +2 "$csv" | awk -F, '{ print $(NF-4) }')
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.2f ms", s * 1000 }'; }
verdict() { awk -v r="$1" -v g="$2" 'BEGIN { print (r <= g) ? "met" : "missed" }'; }

rows=()
add_row() {  # what, korvatex seconds, peer name, peer seconds, goal
  local r
  r="$(ratio "$2" "$4")"
  rows+=("| $1 | $(ms "$2") | $3: $(ms "$4") | $r | <= $5 | $(verdict "$r" "$5") |")
}

say "one 64 KB GS-Basic image against cp"
measure --prepare "rm -f $(q "$work/out/gs.ABC") $(q "$work/out/gs.copy")" -- \
  "$(q "$korvatex") convert -o $(q "$work/out/gs.ABC") $(q "$gs")" \
  "cp $(q "$gs") $(q "$work/out/gs.copy")"
add_row "\`korvatex convert\` of a 64 KB GS-Basic image" "${medians[0]}" "\`cp\` of the file" "${medians[1]}" 1.2

batch_note="the samples folder was not found: no batch row"
if [ ${#sample_files[@]} -gt 0 ]; then
  say "all ${#sample_files[@]} sample files in one call against cp"
  quoted=""
  for f in "${sample_files[@]}"; do quoted+=" $(q "$f")"; done
  # What one call does with them: converted, refused, and why.
  set +e
  "$korvatex" convert -f -d "$work/batch" "${sample_files[@]}" >"$work/batch.out" 2>"$work/batch.err"
  batch_exit=$?
  set -e
  # stdout: a report per written file and the batch's summary line; stderr:
  # the findings ("FILE:LINE: Hinweis: ...") and an error per refused file.
  converted=$(grep -c '^Speichern als ' "$work/batch.out" || true)
  refused=$(grep -c '^korvatex: ' "$work/batch.err" || true)
  # "korvatex: INPUT: MESSAGE[ PATH]", the sample paths hold no colon.
  reasons=$(grep '^korvatex: ' "$work/batch.err" | sed 's/^korvatex: [^:]*: //; s/ \/.*$//' | sort | uniq -c | sed 's/^ *//' |
    awk '{ n = $1; $1 = ""; printf "%s%d x \"%s\"", (NR > 1 ? ", " : ""), n, substr($0, 2) }')
  total_bytes=$(cat "${sample_files[@]}" | wc -c)
  batch_note="${#sample_files[@]} files, $total_bytes bytes: $converted converted, $refused refused (exit code $batch_exit) — $reasons"
  # Both commands meet names twice (the same program in two folders) and
  # korvatex refuses the files that are no GS-Basic: failures are expected.
  # hyperfine runs the preparation without a shell too: one script does it.
  printf '#!/bin/sh\nrm -rf "$1" "$2" && mkdir "$1" "$2"\n' >"$work/fresh_folders.sh"
  measure -i --prepare "sh $(q "$work/fresh_folders.sh") $(q "$work/batch") $(q "$work/batch-cp")" -- \
    "$(q "$korvatex") convert -d $(q "$work/batch")$quoted" \
    "cp$quoted $(q "$work/batch-cp")"
  add_row "\`korvatex convert -d OUT\` of all sample files in one call" "${medians[0]}" "\`cp\` of them" \
    "${medians[1]}" 1.5
fi

say "a 64 KB listing against zmakebas"
measure --prepare "rm -f $(q "$work/out/listing.ABC") $(q "$work/out/spectrum.bin")" -- \
  "$(q "$korvatex") convert -o $(q "$work/out/listing.ABC") $(q "$listing")" \
  "zmakebas -r -o $(q "$work/out/spectrum.bin") $(q "$spectrum")"
add_row "\`korvatex convert\` of a 64 KB ASCII listing" "${medians[0]}" "\`zmakebas -r\`" "${medians[1]}" 0.5

say "the same lines run together, as typed"
measure --prepare "rm -f $(q "$work/out/raw.ABC") $(q "$work/out/spectrum.bin")" -- \
  "$(q "$korvatex") convert -o $(q "$work/out/raw.ABC") $(q "$raw")" \
  "zmakebas -r -o $(q "$work/out/spectrum.bin") $(q "$spectrum")"
add_row "\`korvatex convert\` of the listing's lines run together ($(wc -c <"$raw") bytes)" "${medians[0]}" \
  "\`zmakebas -r\`" "${medians[1]}" 0.5

say "check of the 64 KB image against convert -q"
# check exits 1 when it has findings.
measure -i --prepare "rm -f $(q "$work/out/quiet.ABC")" -- \
  "$(q "$korvatex") check $(q "$gs")" \
  "$(q "$korvatex") -q convert -o $(q "$work/out/quiet.ABC") $(q "$gs")"
add_row "\`korvatex check\` of the 64 KB GS-Basic image" "${medians[0]}" "\`korvatex convert -q\`" "${medians[1]}" 1.0

say "list of the 40 KB program against cat"
image40k="$work/in/image_40k.ABC"
"$korvatex" -q convert -o "$image40k" "$gs"
measure -- \
  "$(q "$korvatex") list $(q "$image40k")" \
  "cat $(q "$image40k")"
add_row "\`korvatex list\` of the 40 KB AC1-BASIC 6 program ($(wc -c <"$image40k") bytes)" "${medians[0]}" \
  "\`cat\` of the file" "${medians[1]}" 1.5

say "list: instructions per byte at 20- and 240-byte lines"
# Instructions (callgrind counts them, whatever the machine does) per byte
# of the image.
per_byte() {
  local n
  n=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$korvatex" list "$1" 2>&1 >/dev/null |
    awk '/Collected :/ { print $NF }')
  awk -v n="$n" -v b="$(wc -c <"$1")" 'BEGIN { printf "%.1f", n / b }'
}
list20=$(per_byte "$work/in/ac1_lines_20.ABC")
list240=$(per_byte "$work/in/ac1_lines_240.ABC")
list_spread=$(awk -v a="$list20" -v b="$list240" 'BEGIN { d = (a > b ? a - b : b - a) / (a < b ? a : b); printf "%.0f", d * 100 }')
list_goal=$(awk -v d="$list_spread" 'BEGIN { print (d <= 20) ? "met" : "missed" }')

say "the program as tape audio against cp of the WAV"
"$korvatex" convert --wav -o "$work/out/tape.wav" "$gs" >/dev/null
measure --prepare "rm -f $(q "$work/out/tape2.wav") $(q "$work/out/tape.copy")" -- \
  "$(q "$korvatex") convert --wav -o $(q "$work/out/tape2.wav") $(q "$gs")" \
  "cp $(q "$work/out/tape.wav") $(q "$work/out/tape.copy")"
add_row "\`korvatex convert --wav\` of the 64 KB GS-Basic image ($(wc -c <"$work/out/tape.wav") bytes of WAV)" \
  "${medians[0]}" "\`cp\` of the WAV" "${medians[1]}" 2.0

say "a ten-minute recording read back"
measure --runs 10 --prepare "rm -f $(q "$work/out/recording.ABC")" -- \
  "$(q "$korvatex") convert -o $(q "$work/out/recording.ABC") $(q "$recording")" \
  "cp $(q "$recording") $(q "$work/out/recording.copy")"
recording_seconds="${medians[0]}"
add_row "\`korvatex convert\` of a ten-minute recording ($(wc -c <"$recording") bytes, 44,100 Hz, 16 bits)" \
  "${medians[0]}" "\`cp\` of the WAV" "${medians[1]}" 20
recording_goal=$(awk -v s="$recording_seconds" 'BEGIN { print (s < 1) ? "met" : "missed" }')

say "the same conversions to stdout: no file to create, flush and rename"
measure -- \
  "$(q "$korvatex") convert -o - $(q "$gs")" \
  "cat $(q "$gs")" \
  "$(q "$korvatex") convert -o - $(q "$listing")" \
  "zmakebas -r -o /dev/stdout $(q "$spectrum")"
stdout_rows=(
  "| \`korvatex convert -o -\` of the 64 KB GS-Basic image | $(ms "${medians[0]}") | \`cat\` of the file: $(ms "${medians[1]}") | $(ratio "${medians[0]}" "${medians[1]}") | (no goal) | |"
  "| \`korvatex convert -o -\` of the 64 KB ASCII listing | $(ms "${medians[2]}") | \`zmakebas -r -o /dev/stdout\`: $(ms "${medians[3]}") | $(ratio "${medians[2]}" "${medians[3]}") | (no goal) | |"
)

say "peak resident memory"
# The largest of each kind of conversion, in KiB.
peak_kib() {
  rm -f "$work/out/peak.ABC"
  { /usr/bin/time -v "$@" 2>&1 >/dev/null || true; } | awk -F': ' '/Maximum resident set size/ { print $2 }'
}
rss_gs=$(peak_kib "$korvatex" convert -o "$work/out/peak.ABC" "$gs")
rss_listing=$(peak_kib "$korvatex" convert -o "$work/out/peak.ABC" "$listing")
rss_raw=$(peak_kib "$korvatex" convert -o "$work/out/peak.ABC" "$raw")
rss_cp=$(peak_kib cp "$gs" "$work/out/peak.ABC")
rss_max=$(printf '%s\n' "$rss_gs" "$rss_listing" "$rss_raw" | sort -n | tail -1)
rss_batch="-"
if [ ${#sample_files[@]} -gt 0 ]; then
  rm -rf "$work/batch" && mkdir "$work/batch"
  rss_batch=$(peak_kib "$korvatex" convert -d "$work/batch" "${sample_files[@]}")
  rss_max=$(printf '%s\n' "$rss_max" "$rss_batch" | sort -n | tail -1)
fi
rss_mib=$(awk -v k="$rss_max" 'BEGIN { printf "%.2f", k / 1024 }')

say "in-process benchmarks"
bench_out="$work/bench.txt"
"$build/bench/korvatex-bench" --benchmark_min_time=0.2 --benchmark_color=false >"$bench_out" 2>&1
summary=$(sed -n '/^Each operation against a memcpy/,$p' "$bench_out" | tail -n +2)

cxx=$(awk -F= '/^CMAKE_CXX_COMPILER:/ { print $2 }' "$build/CMakeCache.txt")
cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)

mkdir -p "$(dirname "$doc")"
{
  echo "# Performance"
  echo
  echo "Written by \`bench/compare.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'); run it again to refresh."
  echo "Every number below comes from that one run."
  echo
  echo "## Machine"
  echo
  echo "| | |"
  echo "| --- | --- |"
  echo "| processors (nproc) | $(nproc) |"
  echo "| CPU | ${cpu:-unknown} |"
  echo "| kernel | $(uname -sr) |"
  echo "| compiler | $("$cxx" --version | head -1) |"
  echo "| build | Release (CMake), korvatex $("$korvatex" --version | awk '{ print $2 }') |"
  echo "| tools | $(hyperfine --version), zmakebas $(dpkg-query -W -f='${Version}' zmakebas 2>/dev/null || echo '?'), $(cp --version | head -1) |"
  echo
  echo "## Whole process against the floor and a peer"
  echo
  echo "Medians of $runs runs each (hyperfine, no shell, 10 warm-up runs); the output files are removed"
  echo "before every run, so each command creates its files anew. Ratio: korvatex's time over the other's."
  echo
  echo "| what | korvatex | against | ratio | goal | |"
  echo "| --- | --- | --- | --- | --- | --- |"
  printf '%s\n' "${rows[@]}"
  printf '%s\n' "${stdout_rows[@]}"
  echo "| peak resident memory of \`korvatex convert\` (largest of the runs below) | $rss_mib MiB | \`cp\`: $rss_cp KiB | | <= 4 MiB | $(awk -v k="$rss_max" 'BEGIN { print (k <= 4096) ? "met" : "missed" }') |"
  echo
  echo "Peak resident memory (\`/usr/bin/time -v\`, KiB): 64 KB GS-Basic image $rss_gs, 64 KB listing $rss_listing,"
  echo "listing run together $rss_raw, all sample files in one call $rss_batch."
  echo
  echo "The ten-minute recording read back in $(ms "$recording_seconds"): under one second, $recording_goal."
  echo
  echo "\`korvatex list\` of 40 KB AC1-BASIC 6 images whose every '=' must be escaped: $list20 instructions"
  echo "per byte at 20-byte lines, $list240 at 240-byte lines, $list_spread % apart (goal: within 20 %, $list_goal)."
  echo
  echo "The batch: $batch_note."
  echo
  echo "The inputs are made by \`korvatex-bench-inputs\`: a GS-Basic image of 65,536 bytes (tape header,"
  echo "as many records as the converted program can hold below 0x10000, zeros behind the end marker),"
  echo "a spaced GS-Basic listing of $(wc -c <"$listing") bytes in $(wc -l <"$listing") lines, and a Spectrum listing of"
  echo "$(wc -c <"$spectrum") bytes in $(wc -l <"$spectrum") lines for zmakebas."
  echo
  echo "## In process, against memcpy"
  echo
  echo "\`korvatex-bench --benchmark_min_time=0.2\`: bytes per second of each operation and of a memcpy of the"
  echo "same bytes in the same run; the last column is how many times the memcpy's time the operation takes."
  echo
  echo '```'
  echo "$summary"
  echo '```'
  if [ -f "$notes" ]; then
    echo
    cat "$notes"
  fi
} >"$doc"

say "written $doc"
cat "$doc"
