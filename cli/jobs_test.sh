#!/usr/bin/env bash
# -j N gives exactly what -j 1 gives: the log or report, standard output,
# standard error and the exit status, in every format, with faulty, clean,
# missing and Latin-1 files among them.
#
#   jobs_test.sh CARDLINT GOLDEN_DIR
set -u
bin=$(realpath "$1")
golden=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
n=0
for case_dir in "$golden"/*/; do
  n=$((n + 1))
  cp "$case_dir/input.pbn" "in$n.pbn"
done
files=(in*.pbn missing.pbn)
fail=0
for format in classic gcc json sarif; do
  for extra in "" "-v"; do
    for jobs in 1 2 3; do
      "$bin" $extra --format=$format -j $jobs "${files[@]}" >"out$jobs" 2>"err$jobs"
      echo $? >"status$jobs"
      "$bin" $extra --format=$format -j $jobs -l "log$jobs" "${files[@]}" >/dev/null 2>&1
    done
    for jobs in 2 3; do
      for what in out err status log; do
        cmp -s "${what}1" "$what$jobs" ||
          { echo "--format=$format $extra -j $jobs: $what differs from -j 1"; fail=1; }
      done
    done
  done
done
# Exports of several files into a folder are the same too.
mkdir dir1 dir2
"$bin" -j 1 --export-dir dir1 "${files[@]}" >/dev/null 2>&1
"$bin" -j 2 --export-dir dir2 "${files[@]}" >/dev/null 2>&1
diff -r dir1 dir2 >/dev/null || { echo "--export-dir: the exports differ"; fail=1; }
[ "$(cat status1)" = 2 ] || { echo "the missing file did not give exit status 2"; fail=1; }
exit $fail
