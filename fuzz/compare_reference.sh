#!/usr/bin/env bash
# Differential check against a frozen binary: every file under the folders
# (or every file) given is verified by both binaries through
# bench/compare.sh (plain, -v and --only-lf), which wants the logging file,
# export, standard output and exit status byte for byte alike.
#
#   fuzz/compare_reference.sh REF_CARDLINT NEW_CARDLINT DIR_OR_FILE...
#
# Meant for the fuzz corpora (fuzz/work/*/corpus, thousands of small odd
# files) and regression folders, with REF a build of the code before a
# change that should not change behaviour.  The reader's own differential
# target (shortcuts against cycles) cannot see a fault that both of its
# paths share; this can.  CARDLINT_COMPARE_FLAGS passes options to both
# binaries (for example "--extensions").  Exit status 0 when no file
# differs.
set -u
ref=${1:?usage: compare_reference.sh REF NEW DIR_OR_FILE...}
new=${2:?usage: compare_reference.sh REF NEW DIR_OR_FILE...}
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
list=$(mktemp)
out=$(mktemp)
trap 'rm -f "$list" "$out"' EXIT
for p in "$@"; do
  if [ -d "$p" ]; then
    find "$p" -type f -print0 >>"$list"
  elif [ -f "$p" ]; then
    printf '%s\0' "$p" >>"$list"
  else
    echo "skipped, not found: $p" >&2
  fi
done
# In batches, so that a long file list stays within the argument limit.
xargs -0 -r -n 500 "$here/bench/compare.sh" "$ref" "$new" <"$list" >"$out"
grep '^differs' "$out"
# A check over no file at all (a mistyped folder) proves nothing: it fails.
awk '/ runs, / { runs += $1; differ += $3 }
     END { printf "%d runs, %d differ\n", runs, differ
           if (runs == 0) { print "no file compared" > "/dev/stderr"; exit 1 }
           exit differ != 0 }' "$out"
