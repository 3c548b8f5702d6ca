#!/usr/bin/env bash
# Every real PBN file of the shared corpus goes through cardlint: it may find
# faults (exit 1) but must never crash, hang or fail otherwise.
set -u
bin=$1
corpus=$2
if [ ! -d "$corpus" ]; then
  echo "corpus not found at $corpus: skipped"
  exit 77
fi
fail=0
count=0
while IFS= read -r -d '' f; do
  count=$((count + 1))
  timeout 60 "$bin" -l /dev/null "$f" >/dev/null 2>"${TMPDIR:-/tmp}/cardlint-smoke.err"
  status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
    echo "exit status $status on $f"; cat "${TMPDIR:-/tmp}/cardlint-smoke.err"; fail=1
  fi
done < <(find "$corpus" -type f -iname '*.pbn' -print0 | sort -z)
echo "$count corpus files verified"
exit $fail
