#!/bin/sh
# The program's texts stand in messages.h as UTF-8: the file is valid UTF-8,
# and no literal spells a byte from 0x80 up as an escape, as the code page
# 1252 texts of older branches do ("Datei\xF6" "ffnen"): a text merged in
# that form would reach the terminal and the window as bytes that are no
# UTF-8.
file=$1
status=0
if ! iconv -f UTF-8 -t UTF-8 "$file" > /dev/null 2>&1; then
  echo "$file: not valid UTF-8"
  status=1
fi
if grep -nE '\\x[89A-Fa-f][0-9A-Fa-f]' "$file"; then
  echo "$file: the lines above spell a byte from 0x80 up as an escape; write the character itself"
  status=1
fi
exit $status
