#!/usr/bin/env bash
# Generates a few hundred games with a fixed seed and checks that cardlint
# accepts every one of them (exit status 0, an empty logging file), and that
# it accepts its own export of them again.
#   check_generated.sh GENERATOR CARDLINT
set -u
gen=$1
bin=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

run() {  # label input export
  "$bin" -l "$tmp/$1.log" -e "$3" "$2" 2>"$tmp/$1.err"
  status=$?
  if [ "$status" != 0 ] || [ -s "$tmp/$1.log" ]; then
    echo "$1: exit status $status, first findings:"
    head -30 "$tmp/$1.log"
    cat "$tmp/$1.err"
    fail=1
  fi
}

"$gen" --seed 20240611 --games 400 -o "$tmp/games.pbn" || exit 1
run generated "$tmp/games.pbn" "$tmp/export.pbn"
run export "$tmp/export.pbn" "$tmp/export2.pbn"
# Carriage returns and line feeds must verify alike.
"$gen" --seed 7 --games 100 --crlf -o "$tmp/crlf.pbn" || exit 1
run crlf "$tmp/crlf.pbn" "$tmp/export3.pbn"
exit $fail
