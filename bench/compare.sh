#!/usr/bin/env bash
# Checks that two cardlint binaries behave byte for byte alike: on every file
# given, with and without verbose and "only LF", the logging file, the export,
# standard output and the exit status must be identical.  Use it before and
# after a change that should not change behaviour (a speed-up, a refactoring):
#   bench/compare.sh OLD_CARDLINT NEW_CARDLINT FILE...
# CARDLINT_COMPARE_FLAGS adds options to every run of both binaries, for
# example "--extensions" for the tags and tables of later PBN versions.
set -u
old=$1
new=$2
shift 2
extra=${CARDLINT_COMPARE_FLAGS:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Two outputs are alike when both runs wrote the same bytes or neither wrote.
same() {
  if [ -e "$1" ] || [ -e "$2" ]; then cmp -s "$1" "$2"; fi
}
runs=0
differ=0
for f in "$@"; do
  for opt in "" "-v" "--only-lf"; do
    # A run that writes nothing (a file that vanished, an import it cannot
    # open) must not be compared with what the run before it left behind.
    rm -f "$tmp"/log1 "$tmp"/log2 "$tmp"/exp1 "$tmp"/exp2
    "$old" $extra $opt -l "$tmp/log1" -e "$tmp/exp1" "$f" >"$tmp/out1" 2>/dev/null; s1=$?
    "$new" $extra $opt -l "$tmp/log2" -e "$tmp/exp2" "$f" >"$tmp/out2" 2>/dev/null; s2=$?
    runs=$((runs + 1))
    if [ "$s1" != "$s2" ] || ! same "$tmp/log1" "$tmp/log2" ||
       ! same "$tmp/exp1" "$tmp/exp2" || ! same "$tmp/out1" "$tmp/out2"; then
      echo "differs: ${opt:-(plain)} $f"
      differ=$((differ + 1))
    fi
  done
done
echo "$runs runs, $differ differ"
[ "$differ" = 0 ]
