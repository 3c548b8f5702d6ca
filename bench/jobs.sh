#!/usr/bin/env bash
# Measures what -j 2 gains over -j 1: both verify every PBN file of the
# corpus, three times over, with the log in a file; the script prints both
# wall-clock times and their ratio, and checks that both runs wrote the same
# log and gave the same exit status.  On 2 free cores the ratio should be at
# most 0.65.  A measurement, not a test: run it on a quiet machine.
#
#   bench/jobs.sh [CARDLINT [CORPUS_DIR]]
set -u
here="$(cd "$(dirname "$0")/.." && pwd)"
bin=${1:-$here/build/cardlint}
corpus=${2:-$here/../shared/corpus}
[ -x "$bin" ] || { echo "missing $bin: build first" >&2; exit 2; }
[ -d "$corpus" ] || { echo "no corpus at $corpus" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mapfile -d '' files < <(find "$corpus" -type f -iname '*.pbn' -print0 | sort -z)
echo "${#files[@]} files, $(du -ch "${files[@]}" | tail -1 | cut -f1)"

# Seconds (with fractions) of one run over all files with -j $1.
measure() {
  local start end
  start=$(date +%s.%N)
  "$bin" -j "$1" -l "$tmp/log$1" "${files[@]}" >/dev/null 2>"$tmp/err$1"
  echo $? >"$tmp/status$1"
  end=$(date +%s.%N)
  echo "$start $end" | awk '{ printf "%.3f", $2 - $1 }'
}
"$bin" -l /dev/null "${files[@]}" >/dev/null 2>&1  # the files into the page cache
# The runs of both alternate, so that a change in the machine's load falls
# on both alike.
t1=0
t2=0
for _ in 1 2 3; do
  t1=$(awk -v a="$t1" -v b="$(measure 1)" 'BEGIN { printf "%.3f", a + b }')
  t2=$(awk -v a="$t2" -v b="$(measure 2)" 'BEGIN { printf "%.3f", a + b }')
done
echo "-j 1: ${t1} s"
echo "-j 2: ${t2} s"
echo "ratio: $(awk -v a="$t2" -v b="$t1" 'BEGIN { printf "%.2f", a / b }')"
for what in log status err; do
  cmp -s "$tmp/${what}1" "$tmp/${what}2" || { echo "the ${what} of -j 2 differs from -j 1"; exit 1; }
done
