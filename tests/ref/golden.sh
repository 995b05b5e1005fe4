#!/bin/bash
# Whole outputs of korvatex against the reference files beside this script:
# for each example, the listing (NAME.list), the hex dump (NAME.hex), the
# converted program (NAME.ABC) and that program's own listing (NAME.ABC.list).
# For the real samples, which stay outside the project, only the SHA-256 of
# each output is kept (samples.sha256).
#
#   tests/ref/golden.sh KORVATEX [SAMPLES_DIR]           compare, a diff on failure
#   tests/ref/golden.sh --update KORVATEX [SAMPLES_DIR]  write the references anew
set -u

update=0
if [[ ${1:-} == --update ]]; then
  update=1
  shift
fi
if [[ $# -lt 1 ]]; then
  echo "usage: $0 [--update] KORVATEX [SAMPLES_DIR]" >&2
  exit 2
fi
korvatex=$(realpath "$1")
samples=${2:-}
ref=$(cd "$(dirname "$0")" && pwd)
examples=$(cd "$ref/../../examples" && pwd)

# The real samples of the references: a short program, a game that places
# its text with LOCATE, and one shorter than its tape header says.
sample_files=(
  "BASIC-Progr/b.primzahlzerl..z80"
  "spiele/B.Autoslalom.z80"
  "Basic(2)/b.expansion.z80"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# The outputs of one input as files NAME.list, NAME.hex and, when it converts,
# NAME.ABC and NAME.ABC.list in folder out.
outputs_of() {
  local input=$1 out=$2 name
  name=$(basename "$input")
  "$korvatex" list "$input" >"$out/$name.list"
  "$korvatex" hexdump "$input" >"$out/$name.hex"
  case "$("$korvatex" detect "$input")" in
    *": GsTokenized"* | *": GsMemoryDump"* | *": AsciiListing"*)
      "$korvatex" convert -q -o - "$input" >"$out/$name.ABC"
      "$korvatex" list "$out/$name.ABC" >"$out/$name.ABC.list"
      ;;
  esac
}

# Shows how expected and actual differ: text line by line, a program as hex.
show_diff() {
  local expected=$1 actual=$2
  case "$expected" in
    *.ABC) diff -u --label "$expected" --label actual <(od -An -tx1 -v -Ax "$expected") \
             <(od -An -tx1 -v -Ax "$actual") ;;
    *) diff -u --text --label "$expected" --label actual "$expected" "$actual" ;;
  esac
}

mkdir "$work/examples"
for input in "$examples"/*.z80 "$examples"/*.txt; do outputs_of "$input" "$work/examples"; done
if ((update)); then
  rm -f "$ref"/*.list "$ref"/*.hex "$ref"/*.ABC
  cp "$work/examples"/* "$ref/"
else
  for actual in "$work/examples"/*; do
    expected="$ref/$(basename "$actual")"
    if [[ ! -f $expected ]]; then
      echo "FAIL: no reference $expected"
      failed=1
    elif ! cmp -s "$expected" "$actual"; then
      echo "FAIL: $(basename "$actual") differs from its reference"
      show_diff "$expected" "$actual"
      failed=1
    fi
  done
  for expected in "$ref"/*.list "$ref"/*.hex "$ref"/*.ABC; do
    [[ -f $work/examples/$(basename "$expected") ]] && continue
    echo "FAIL: reference $(basename "$expected") is no longer produced"
    failed=1
  done
fi

if [[ -z $samples || ! -d $samples ]]; then
  echo "sample folder not found (${samples:-not given}): the samples' outputs are skipped"
else
  mkdir "$work/samples"
  for relative in "${sample_files[@]}"; do
    mkdir -p "$work/samples/$(dirname "$relative")"
    outputs_of "$samples/$relative" "$work/samples/$(dirname "$relative")"
  done
  (cd "$work/samples" && find . -type f | LC_ALL=C sort | sed 's|^\./||' | xargs -d '\n' sha256sum) \
    >"$work/samples.sha256"
  if ((update)); then
    cp "$work/samples.sha256" "$ref/samples.sha256"
  elif ! cmp -s "$ref/samples.sha256" "$work/samples.sha256"; then
    echo "FAIL: outputs of the samples differ from their digests (the files stay outside the project):"
    diff -u --label "$ref/samples.sha256" --label actual "$ref/samples.sha256" "$work/samples.sha256"
    failed=1
  fi
fi

if ((update)); then
  echo "references written to $ref"
elif ((failed)); then
  echo "to accept the new outputs: tests/ref/golden.sh --update KORVATEX ../shared/samples"
else
  echo "every output agrees with its reference"
fi
exit $failed
