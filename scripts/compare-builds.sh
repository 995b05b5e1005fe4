#!/bin/bash
# What two builds of korvatex say about the same inputs, side by side: for
# every input, each command's stdout, stderr and exit status. A refactoring
# that must not change what the program does is checked with it.
#
#   scripts/compare-builds.sh OLD_KORVATEX NEW_KORVATEX [SAMPLES_DIR]
#
# The inputs: the examples, the golden inputs, the samples (default
# ../shared/samples), and the listing and the conversion of each of them as
# the old build writes them. Exit status 0 when both builds agree, 1 with a
# diff of the first differences otherwise, 2 for a usage error.
set -u
if [[ $# -lt 2 ]]; then
  echo "usage: $0 OLD_KORVATEX NEW_KORVATEX [SAMPLES_DIR]" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
samples=${3:-$root/../shared/samples}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in"

# The inputs, copied under short unique names so that messages agree.
n=0
add() {
  n=$((n + 1))
  local name
  name=$(basename "$1")
  cp "$1" "$work/in/$n-$name"
}
for f in "$root"/examples/*.z80 "$root"/examples/*.txt "$root"/tests/ref/inputs/*; do
  [[ -f $f ]] && add "$f"
done
if [[ -d $samples ]]; then
  while IFS= read -r -d '' f; do add "$f"; done < <(find "$samples" -type f ! -name '*.md' -print0 | sort -z)
fi
# Derived inputs: the old build's listing and conversion of each.
(
  cd "$work/in" || exit 1
  for f in *; do
    "$old" list "$f" >"$f.list.txt" 2>/dev/null || rm -f "$f.list.txt"
    "$old" convert -q -o "$f.conv.ABC" "$f" >/dev/null 2>&1 || rm -f "$f.conv.ABC"
  done
)

# Each command over each input, into folder out.
run_all() {
  local korvatex=$1 out=$2
  mkdir -p "$out"
  cd "$work/in" || exit 1
  local f i args
  local -a commands=(
    "detect" "detect -v" "list" "list --text=raw" "list --text=cp1252" "list --spacing=always"
    "list --spacing=never" "hexdump" "check" "convert -o -" "convert --header -o -"
    "convert --dialect=ac1 -o -" "convert --text=cp1252 -o -" "check --dialect=ac1"
  )
  for f in *; do
    i=0
    for args in "${commands[@]}"; do
      i=$((i + 1))
      # shellcheck disable=SC2086
      "$korvatex" $args "$f" >"$out/$f.$i.out" 2>"$out/$f.$i.err" </dev/null
      echo "$args: $?" >>"$out/$f.status"
    done
  done
}
(run_all "$old" "$work/old")
(run_all "$new" "$work/new")

if diff -r -q "$work/old" "$work/new" >"$work/differ"; then
  echo "The builds agree on $n inputs and what they derive from them."
  exit 0
fi
echo "The builds differ:"
cat "$work/differ"
head -n 5 "$work/differ" | while read -r _ a _ b _; do
  diff <(cat -v "$a") <(cat -v "$b") | head -20
done
exit 1
