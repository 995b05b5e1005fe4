#!/usr/bin/env bash
# The manual page passes groff's checks with every warning on, and mandoc's
# where it is installed, without a single message.
# Usage: man_lint.sh MANPAGE   (exit 77: no groff, skipped)
set -uo pipefail
page=$1
if ! command -v groff >/dev/null 2>&1; then
  echo "groff not found (Debian package groff-base): the manual page is not checked"
  exit 77
fi
messages=$(groff -ww -z -man "$page" 2>&1)
status=$?
if [ $status -ne 0 ] || [ -n "$messages" ]; then
  echo "groff -ww -z -man $page:"
  echo "$messages"
  exit 1
fi
if command -v mandoc >/dev/null 2>&1; then
  # -W warning: style hints are not faults; warnings and errors are.
  if ! messages=$(mandoc -T lint -W warning "$page" 2>&1) || [ -n "$messages" ]; then
    echo "mandoc -T lint $page:"
    echo "$messages"
    exit 1
  fi
fi
echo "manual page $page: no warnings"
