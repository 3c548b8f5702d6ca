#!/usr/bin/env bash
# Round trip of the export: for every PBN file found under the given folders,
#   1. cardlint exports the faultless games of the file (export A);
#   2. cardlint verifies export A again: it must have no finding at all
#      (exit status 0, empty log), and its export B must equal A byte for byte,
#      so the export is a fixed point.
# Both line-end forms are tried.  A folder that does not exist is skipped; when
# no folder exists the script exits 77, which CTest reports as skipped.
#
#   roundtrip.sh CARDLINT SKIP_LIST FOLDER...
#
# SKIP_LIST names files (relative to their folder argument, one per line, "#"
# starts a comment) whose round trip the rules themselves make impossible;
# each entry says why.
set -u
bin=$1
skip_list=$2
shift 2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

declare -A skip=()
if [ -f "$skip_list" ]; then
  while IFS= read -r line; do
    line=${line%%#*}
    line=$(echo "$line" | sed 's/[[:space:]]*$//')
    [ -n "$line" ] && skip[$line]=1
  done < "$skip_list"
fi

found=0
files=0
failed=0
for dir in "$@"; do
  [ -d "$dir" ] || continue
  found=1
  while IFS= read -r -d '' file; do
    rel=${file#"$dir"/}
    [ -n "${skip[$rel]:-}" ] && continue
    files=$((files + 1))
    for mode in crlf lf; do
      opt=()
      [ "$mode" = lf ] && opt=(--only-lf)
      rm -f "$tmp"/a.pbn "$tmp"/b.pbn "$tmp"/log
      "$bin" "${opt[@]}" -l /dev/null -e "$tmp/a.pbn" "$file" >"$tmp/out1" 2>/dev/null
      status=$?
      if [ "$status" -gt 1 ]; then  # 0 OK, 1 findings; anything else is trouble
        echo "FAIL $rel ($mode): cardlint ended with status $status"; failed=$((failed + 1)); continue
      fi
      if [ ! -f "$tmp/a.pbn" ]; then
        echo "FAIL $rel ($mode): no export written"; failed=$((failed + 1)); continue
      fi
      "$bin" "${opt[@]}" -l "$tmp/log" -e "$tmp/b.pbn" "$tmp/a.pbn" >"$tmp/out2" 2>/dev/null
      status=$?
      if [ "$status" != 0 ] || [ -s "$tmp/log" ]; then
        echo "FAIL $rel ($mode): the export does not verify (status $status)"
        head -12 "$tmp/log"
        failed=$((failed + 1)); continue
      fi
      if ! cmp -s "$tmp/a.pbn" "$tmp/b.pbn"; then
        echo "FAIL $rel ($mode): exporting the export changes it"
        diff <(cat -A "$tmp/a.pbn") <(cat -A "$tmp/b.pbn") | head -12
        failed=$((failed + 1)); continue
      fi
      if [ -s "$tmp/out1" ] || [ -s "$tmp/out2" ]; then
        echo "FAIL $rel ($mode): the export reported on standard output"
        head -3 "$tmp/out1" "$tmp/out2"
        failed=$((failed + 1)); continue
      fi
    done
  done < <(find "$dir" -type f \( -iname '*.pbn' \) -print0 | sort -z)
done

if [ "$found" = 0 ]; then
  echo "no folder to test"; exit 77
fi
echo "$files files, $failed failed round trips"
[ "$failed" = 0 ]
