#!/usr/bin/env bash
# The bash completion as bash runs it: each case sets the words of a command
# line, calls the completion function and compares what it offers.
# Usage: completion_test.sh COMPLETION
set -uo pipefail
export LC_ALL=C  # one sort order for the offers
# shellcheck source=/dev/null
source "$1"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir games
touch game.z80 gold.TXT

failures=0
# expect "WANTED" WORD... : the words of the line, the last one being
# completed; WANTED is the offers, sorted, separated by blanks.
expect() {
  local wanted=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _korvatex
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
  got=${got% }
  if [ "$got" != "$wanted" ]; then
    echo "FAIL: korvatex ${*:2}|: wanted [$wanted], got [$got]"
    failures=$((failures + 1))
  fi
}

# Commands, and the options before one.
expect "check convert detect hexdump list tape" korvatex ""
expect "hexdump" korvatex h
expect "--help --quiet --version" korvatex --
expect "check convert" korvatex -q c
expect "--dialect= --help --quiet --text=" korvatex check --
# Each command's options.
expect "--verbose" korvatex detect --v
expect "--bits --dialect= --directory --force --header --help --name --output --quiet --rate --skip-unrecognised --tape= --text= --wav" korvatex convert --
expect "--bits --directory --force --help --name --output --quiet --rate --tape=" korvatex tape --
expect "--header --help" korvatex convert --he
expect "--skip-unrecognised" korvatex convert --s
expect "--help --quiet --spacing= --text=" korvatex list --
# --spacing's values, in each way bash may split the word.
expect "always auto never" korvatex list --spacing ""
expect "always auto" korvatex list --spacing a
expect "always auto never" korvatex list --spacing =
expect "never" korvatex list --spacing = n
expect "--spacing=always --spacing=auto" korvatex list --spacing=a
# --text's and --dialect's values.
expect "cp1252 raw utf8" korvatex list --text ""
expect "--text=utf8" korvatex list --text=u
expect "ac1" korvatex convert --dialect = a
expect "auto cp1252 raw utf8" korvatex check --text ""
# The recording's format and form.
expect "--tape=ac1 --tape=turbo" korvatex convert --wav --tape=
expect "turbo" korvatex tape --tape = t
expect "22050 44100" korvatex convert --wav --rate ""
expect "16 8" korvatex tape --bits ""
# Files for the operands and -o, folders for -d.
expect "game.z80 games gold.TXT" korvatex convert g
expect "game.z80 games gold.TXT" korvatex list --spacing=never g
expect "games" korvatex convert -d g
expect "game.z80 games gold.TXT" korvatex convert -o g

if [ "$failures" -ne 0 ]; then
  echo "$failures completion cases failed"
  exit 1
fi
echo "completion: all cases passed"
