#!/usr/bin/env bash
# Every option that `korvatex --help` and each command's --help list has its
# entry in the manual page and in the bash completion, so neither falls
# behind the program. Usage: check_options_documented.sh KORVATEX MANPAGE COMPLETION
set -euo pipefail
korvatex=$1 manpage=$2 completion=$3

# The option names of one help text: the first word of each option line,
# split at its commas ("-o,--output" gives -o and --output).
options_of() {
  "$korvatex" "$@" --help | awk '/^Options:/ {on = 1; next} /^[^ ]/ {on = 0} on && /^  -/ {print $1}' |
    tr ',' '\n'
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
  # shellcheck disable=SC2086  # the empty command must vanish
  while read -r option; do
    [ -n "$option" ] || continue
    # In roff every "-" of an option is written "\-"; the name must stand
    # whole (-h is not the start of --header).
    roff=${option//-/\\\\-}
    if ! grep -qE -- "(^|[^-A-Za-z])$roff([^-A-Za-z\\\\]|\$)" "$manpage"; then
      echo "korvatex ${command:+$command }$option: not in the manual page $manpage"
      status=1
    fi
    if ! grep -qE -- "(^|[\" ])$option([=\" ]|\$)" "$completion"; then
      echo "korvatex ${command:+$command }$option: not in the bash completion $completion"
      status=1
    fi
  done < <(options_of $command)
done
exit $status
