#!/usr/bin/env bash
# Every option that `korvatex --help` and each command's --help list has its
# entry in the manual page, a place in the command's SYNOPSIS, and its entry
# in the bash completion, so none of them falls behind the program.
# Usage: check_options_documented.sh KORVATEX MANPAGE COMPLETION
set -euo pipefail
korvatex=$1 manpage=$2 completion=$3

# The option lines of one help text: the first word of each, as "-o,--output".
option_lines_of() {
  "$korvatex" "$@" --help | awk '/^Options:/ {on = 1; next} /^[^ ]/ {on = 0} on && /^  -/ {print $1}'
}

# The SYNOPSIS block of a command (the .SY ... .YS lines naming it with .B),
# or the whole SYNOPSIS for the options before any command.
synopsis_of() {
  awk -v command="$1" '
    /^\.SH SYNOPSIS/ {on = 1; next}
    /^\.SH / {on = 0}
    !on {next}
    /^\.SY/ {block = ""; next}
    /^\.YS/ {if (command == "" || block ~ ("\n\\.B " command "\n")) printf "%s", block; next}
    {block = block "\n" $0 "\n"}' "$manpage"
}

# The commands, from the Subcommands section of the program's help.
commands=$("$korvatex" --help | awk '/^Subcommands:/ {on = 1; next} /^[^ ]/ {on = 0} on && /^  [a-z]/ {print $1}')
[ -n "$commands" ] || { echo "korvatex --help lists no commands"; exit 1; }

status=0
for command in "" $commands; do
  # Each command has its section in the manual page and its place in the
  # completion's list.
  if [ -n "$command" ]; then
    grep -qx "\.SS $command" "$manpage" || { echo "korvatex $command: no section in $manpage"; status=1; }
    grep -qE "(^| |\|)$command( |\)|\"|\$)" "$completion" ||
      { echo "korvatex $command: not in the bash completion $completion"; status=1; }
  fi
  synopsis=$(synopsis_of "$command")
  everywhere=$(synopsis_of "")
  [ -n "$synopsis" ] || { echo "korvatex $command: no SYNOPSIS in $manpage"; status=1; }
  # shellcheck disable=SC2086  # the empty command must vanish
  while read -r line; do
    [ -n "$line" ] || continue
    in_synopsis=0
    for option in ${line//,/ }; do
      # In roff every "-" of an option is written "\-"; the name must stand
      # whole (-h is not the start of --header).
      roff=${option//-/\\\\-}
      whole="(^|[^-A-Za-z])$roff([^-A-Za-z\\\\]|\$)"
      if ! grep -qE -- "$whole" "$manpage"; then
        echo "korvatex ${command:+$command }$option: not in the manual page $manpage"
        status=1
      fi
      grep -qE -- "$whole" <<<"$synopsis" && in_synopsis=1
      if ! grep -qE -- "(^|[\" ])$option([=\" ]|\$)" "$completion"; then
        echo "korvatex ${command:+$command }$option: not in the bash completion $completion"
        status=1
      fi
    done
    # -h,--help has a line of its own for every command.
    [ "$line" = "-h,--help" ] && grep -qE -- '\\-\\-help' <<<"$everywhere" && in_synopsis=1
    # One of its spellings (-o or --output) in the command's SYNOPSIS.
    if [ "$in_synopsis" = 0 ]; then
      echo "korvatex ${command:+$command }$line: not in the SYNOPSIS of $manpage"
      status=1
    fi
  done < <(option_lines_of $command)
done
exit $status
