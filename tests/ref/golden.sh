#!/bin/bash
# Whole outputs of korvatex against the reference files beside this script.
#
# For each example, and each input under inputs/: the listing (NAME.list),
# the hex dump (NAME.hex), what `check` prints (NAME.check: its stdout, then
# its stderr) and, when it converts, the converted program (NAME.ABC), that
# program's own listing (NAME.ABC.list) and what converting wrote on stderr,
# the findings (NAME.ABC.err).
#
# For the real samples, which stay outside the project: the SHA-256 of the
# listing, hex dump, program and program listing of a few of them
# (samples.sha256), and as text what `check` prints
# and what `convert` writes on stderr for every GS-Basic sample
# (samples.check.txt, samples.convert.txt).
#
#   tests/ref/golden.sh [--update] [--examples | --samples] KORVATEX [SAMPLES_DIR]
#
# compares (a diff on failure) or, with --update, writes the references anew;
# both sets unless one is named. Exit status 0 when everything agrees, 1 when
# something differs, 77 when the samples were asked for alone and their
# folder is missing (CTest reports that as skipped), 2 for a usage error.
set -u

update=0
examples_wanted=1
samples_wanted=1
while [[ ${1:-} == --* ]]; do
  case $1 in
    --update) update=1 ;;
    --examples) samples_wanted=0 ;;
    --samples) examples_wanted=0 ;;
    *) break ;;
  esac
  shift
done
if [[ $# -lt 1 || $examples_wanted -eq 0 && $samples_wanted -eq 0 ]]; then
  echo "usage: $0 [--update] [--examples | --samples] KORVATEX [SAMPLES_DIR]" >&2
  exit 2
fi
korvatex=$(realpath "$1")
samples=${2:-}
ref=$(cd "$(dirname "$0")" && pwd)
examples=$(cd "$ref/../../examples" && pwd)

# The real samples whose every output is kept as a digest: a short program, a
# game that places its text with LOCATE, and one shorter than its tape header
# says.
sample_files=(
  "BASIC-Progr/b.primzahlzerl..z80"
  "spiele/B.Autoslalom.z80"
  "Basic(2)/b.expansion.z80"
)
# The outputs of the examples' set, by name.
example_outputs=("*.list" "*.hex" "*.check" "*.ABC" "*.ABC.err")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# What `check` prints for file (named as given, relative to the current
# folder): its stdout, then its stderr.
check_output() {
  "$korvatex" check "$1" >"$work/check.out" 2>"$work/check.err"
  cat "$work/check.out" "$work/check.err"
}

# What converting file writes on stderr (the program itself is dropped).
convert_stderr() {
  "$korvatex" convert -o - "$1" 2>&1 >/dev/null
}

# The outputs of one input as files NAME.list, NAME.hex, NAME.check and, when
# it converts, NAME.ABC, NAME.ABC.list and NAME.ABC.err in folder out. The
# input is named by its file name alone, as the messages quote it.
outputs_of() {
  local input=$1 out=$2 name
  name=$(basename "$input")
  (
    cd "$(dirname "$input")" || exit 1
    "$korvatex" list "$name" >"$out/$name.list"
    "$korvatex" hexdump "$name" >"$out/$name.hex"
    check_output "$name" >"$out/$name.check"
    case "$("$korvatex" detect "$name")" in
      *": GsTokenized"* | *": GsMemoryDump"* | *": AsciiListing"*)
        "$korvatex" convert -q -o - "$name" >"$out/$name.ABC"
        convert_stderr "$name" >"$out/$name.ABC.err"
        "$korvatex" list "$out/$name.ABC" >"$out/$name.ABC.list"
        ;;
    esac
  )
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

# Compares the reference ref/NAME with work/NAME (or writes it, with --update).
compare_one() {
  local name=$1
  if ((update)); then
    cp "$work/$name" "$ref/$name"
  elif [[ ! -f $ref/$name ]]; then
    echo "FAIL: no reference $ref/$name"
    failed=1
  elif ! cmp -s "$ref/$name" "$work/$name"; then
    echo "FAIL: $name differs from its reference"
    show_diff "$ref/$name" "$work/$name"
    failed=1
  fi
}

compare_examples() {
  local input actual expected pattern
  mkdir "$work/examples"
  for input in "$examples"/*.z80 "$examples"/*.txt "$ref"/inputs/*; do
    outputs_of "$input" "$work/examples"
  done
  if ((update)); then
    for pattern in "${example_outputs[@]}"; do rm -f "$ref"/$pattern; done
    cp "$work/examples"/* "$ref/"
    return
  fi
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
  for pattern in "${example_outputs[@]}"; do
    for expected in "$ref"/$pattern; do
      [[ -f $expected ]] || continue
      [[ -f $work/examples/$(basename "$expected") ]] && continue
      echo "FAIL: reference $(basename "$expected") is no longer produced"
      failed=1
    done
  done
}

compare_samples() {
  local relative
  mkdir "$work/samples"
  for relative in "${sample_files[@]}"; do
    mkdir -p "$work/samples/$(dirname "$relative")"
    outputs_of "$samples/$relative" "$work/samples/$(dirname "$relative")"
  done
  (cd "$work/samples" && find . -type f ! -name '*.check' ! -name '*.ABC.err' | LC_ALL=C sort | sed 's|^\./||' | xargs -d '\n' sha256sum) \
    >"$work/samples.sha256"
  if ((update)); then
    cp "$work/samples.sha256" "$ref/samples.sha256"
  elif ! cmp -s "$ref/samples.sha256" "$work/samples.sha256"; then
    echo "FAIL: outputs of the samples differ from their digests (the files stay outside the project):"
    diff -u --label "$ref/samples.sha256" --label actual "$ref/samples.sha256" "$work/samples.sha256"
    failed=1
  fi

  # Every GS-Basic sample, in the order of its path.
  (
    cd "$samples" || exit 1
    find . -type f -name '*.z80' \( -name 'b.*' -o -name 'B.*' \) | sed 's|^\./||' | LC_ALL=C sort >"$work/basic"
    while IFS= read -r relative; do check_output "$relative"; done <"$work/basic" >"$work/samples.check.txt"
    while IFS= read -r relative; do convert_stderr "$relative"; done <"$work/basic" >"$work/samples.convert.txt"
  )
  compare_one samples.check.txt
  compare_one samples.convert.txt
}

((examples_wanted)) && compare_examples
samples_missing=0
if ((samples_wanted)); then
  if [[ -z $samples || ! -d $samples ]]; then
    echo "sample folder not found (${samples:-not given}): the samples' outputs are skipped"
    samples_missing=1
  else
    compare_samples
  fi
fi

if ((update)); then
  echo "references written to $ref"
elif ((failed)); then
  echo "to accept the new outputs: tests/ref/golden.sh --update KORVATEX ../shared/samples"
  exit 1
elif ((samples_missing && !examples_wanted)); then
  exit 77
else
  echo "every output agrees with its reference"
fi
exit 0
