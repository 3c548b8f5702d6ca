#!/usr/bin/env bash
# Runs one golden case through the real cardlint binary and compares what it
# wrote byte for byte with what the case expects.
#
#   run_golden.sh CARDLINT CASE_DIR
#
# A case directory holds:
#   input.pbn        the import file (copied to a scratch folder first)
#   expected.log     the exact logging file
#   expected.status  the exit status (0 when absent)
#   expected.pbn     when present, the run exports and the export must match
#   expected.stdout  when present, standard output must match
#   args             when present, extra options, one per line (e.g. -v)
# With CARDLINT_UPDATE_GOLDEN=1 the outputs are written into the case instead:
# read every such file by hand before committing it.
set -u
bin=$1
case_dir=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

args=()
[ -f "$case_dir/args" ] && mapfile -t args < "$case_dir/args"
export_args=()
[ -f "$case_dir/expected.pbn" ] && export_args=(-e export.pbn)
cp "$case_dir/input.pbn" "$tmp/input.pbn"
(cd "$tmp" && "$bin" "${args[@]}" -l log.txt "${export_args[@]}" input.pbn \
   >stdout.txt 2>stderr.txt)
status=$?

if [ "${CARDLINT_UPDATE_GOLDEN:-0}" = 1 ]; then
  cp "$tmp/log.txt" "$case_dir/expected.log"
  echo "$status" > "$case_dir/expected.status"
  [ -f "$case_dir/expected.pbn" ] && cp "$tmp/export.pbn" "$case_dir/expected.pbn"
  [ -f "$case_dir/expected.stdout" ] && cp "$tmp/stdout.txt" "$case_dir/expected.stdout"
  exit 0
fi

fail=0
want=0
[ -f "$case_dir/expected.status" ] && want=$(cat "$case_dir/expected.status")
if [ "$status" != "$want" ]; then
  echo "exit status $status, expected $want"; cat "$tmp/stderr.txt"; fail=1
fi
compare() {  # expected actual label
  if ! cmp -s "$1" "$2"; then
    echo "$3 differs from $1:"
    diff <(cat -A "$1") <(cat -A "$2") | head -60
    fail=1
  fi
}
compare "$case_dir/expected.log" "$tmp/log.txt" "log"
[ -f "$case_dir/expected.pbn" ] && compare "$case_dir/expected.pbn" "$tmp/export.pbn" "export"
[ -f "$case_dir/expected.stdout" ] && compare "$case_dir/expected.stdout" "$tmp/stdout.txt" "stdout"
exit $fail
