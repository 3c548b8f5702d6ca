#!/usr/bin/env bash
# Runs every golden case's input through cardlint under valgrind memcheck,
# with export and verbose logging, and fails on any memory error or leak.
# Slow, so not part of the test command.
#
#   tests/valgrind_golden.sh [CARDLINT]     default: build/cardlint
#   tests/valgrind_golden.sh CARDLINT FILE...  other inputs instead
set -uo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/cardlint}")
shift || true
command -v valgrind >/dev/null || { echo "valgrind is not installed"; exit 77; }
[ -x "$bin" ] || { echo "no binary $bin: build first"; exit 2; }

inputs=("$@")
[ ${#inputs[@]} -eq 0 ] && inputs=(tests/golden/*/input.pbn)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

n=0 bad=0
for input in "${inputs[@]}"; do
  [ -f "$input" ] || continue
  n=$((n + 1))
  # Every leak kind counts, "still reachable" included: the program frees
  # all it allocates before it ends.
  valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
    --show-leak-kinds=all --errors-for-leak-kinds=all --track-origins=yes \
    --log-file="$tmp/vg.txt" \
    "$bin" -v -l "$tmp/log.txt" -e "$tmp/export.pbn" "$input" >/dev/null 2>&1
  status=$?
  if [ $status = 99 ] || grep -qE 'ERROR SUMMARY: [1-9]|definitely|indirectly|possibly|still reachable: [1-9]' "$tmp/vg.txt"; then
    bad=$((bad + 1))
    echo "FAIL: $input"
    sed -n '/HEAP SUMMARY/,$p;/Invalid\|uninitialised\|Conditional/,+12p' "$tmp/vg.txt" | head -60
  fi
done
echo "valgrind memcheck: $n inputs, $bad with errors or leaks"
[ $n -gt 0 ] && [ $bad = 0 ]
