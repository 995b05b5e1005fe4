#!/usr/bin/env bash
# Builds korvatex, converts a GS-Basic program (by default the bundled
# examples/reaktion.z80) into an AC1-BASIC 6 file and prints the listing of
# the result. Usage: scripts/demo.sh [FILE]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

input="${1:-$KORVATEX_ROOT/examples/reaktion.z80}"
build="$KORVATEX_BUILD_ROOT/demo"
out="$build/out"

ensure_packages "${KORVATEX_BUILD_PACKAGES[@]}"

say "building korvatex in $build"
mkdir -p "$build"
log="$build/build.log"
echo "configuring (log: $log)"
if ! configure_native "$build" -DCMAKE_BUILD_TYPE=Release -DKORVATEX_WARNINGS_AS_ERRORS=OFF \
       -DKORVATEX_BUILD_TESTS=OFF >"$log" 2>&1; then
  cat "$log" >&2
  die "configuring failed (log: $log)"
fi
# A first build takes about half a minute: each finished part is named as
# it is done, the full output goes to the log.
echo "compiling with $(jobs_count) jobs (a first build takes about half a minute)"
if ! cmake --build "$build" --target korvatex -j "$(jobs_count)" 2>&1 | tee -a "$log" |
       sed -un 's/^\[ *\([0-9]*%\)\] Built target \(.*\)/  \1 built \2/p'; then
  cat "$log" >&2
  die "the build failed (log: $log)"
fi
korvatex="$build/src/cli/korvatex"

say "korvatex detect $input"
"$korvatex" detect "$input"

say "korvatex convert --force -d $out $input"
mkdir -p "$out"
"$korvatex" convert --force -d "$out" "$input"

name="$(basename "$input")"
case "$name" in
  ?*.*) name="${name%.*}" ;;
esac
say "korvatex list $out/$name.ABC"
"$korvatex" list "$out/$name.ABC"
