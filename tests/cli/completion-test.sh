#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of viran3k-cli, as bash-completion runs it.
#   completion-test.sh COMPLETION_FILE
set -uo pipefail
source /usr/share/bash-completion/bash_completion
source "$1"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" && touch HRC.sc notes.txt && mkdir scales

failures=0
# expect LINE WORDS...: the completions offered at the end of LINE.
expect() {
  local line=$1
  shift
  COMP_LINE=$line
  COMP_POINT=${#line}
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _viran3k_cli viran3k-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got expected
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
  expected=$(printf '%s\n' "$@" | sort | xargs)
  if [[ $got == "$expected" ]]; then
    echo "ok: '$line' -> $got"
  else
    echo "FAILED: '$line' -> '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
}

expect "viran3k-cli ar" archive
expect "viran3k-cli " results scales archive blocks instruments --help --version
expect "viran3k-cli archive " list show export stats protocol delete restore limits object journal checks
expect "viran3k-cli blocks " add list
expect "viran3k-cli blocks add --max" --max-error --max-range
expect "viran3k-cli instruments add --s" --serial
expect "viran3k-cli results --ch" --check
expect "viran3k-cli archive limits 3 --" --scale --lower --upper --clear --reason --help
expect "viran3k-cli archive delete 3 --r" --reason
expect "viran3k-cli scales " read write
expect "viran3k-cli results --format " text csv json
expect "viran3k-cli archive export --format " csv xlsx
expect "viran3k-cli archive export --f" --format
expect "viran3k-cli results --encoding " cp1251 utf-8
expect "viran3k-cli results --port CO" COM1 COM2 COM3 COM4
expect "viran3k-cli results --no" --no-archive
expect "viran3k-cli archive export --o" --output --object
expect "viran3k-cli archive list --verdict " within outside none
expect "viran3k-cli archive list --d" --deleted
expect "viran3k-cli results --ob" --object
expect "viran3k-cli scales read --" --port --dir --force --help
expect "viran3k-cli scales write " HRC.sc scales
expect "viran3k-cli scales read --dir " scales
expect "viran3k-cli results --port /dev/nul" /dev/null
exit $((failures > 0))
