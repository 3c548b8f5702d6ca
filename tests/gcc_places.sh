#!/usr/bin/env bash
# The gcc format points where the classic log does: for every finding that
# the log echoes (the line, a marker line, the message), the gcc line of the
# same finding names that line of the file, and its column is the first
# marker ("^") of the marker line, counted from the start of the physical
# line (a line over 255 characters is echoed in pieces).  Findings come in
# the same order in both.  Run over the corpus files with the most findings.
#
#   gcc_places.sh CARDLINT CORPUS_DIR
set -u
bin=$1
corpus=$2
if [ ! -d "$corpus" ]; then
  echo "corpus not found at $corpus: skipped"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export LC_ALL=C

# The files with the most echoed findings, so that many kinds are seen.
while IFS= read -r -d '' f; do
  n=$("$bin" -l /dev/stdout "$f" 2>/dev/null | grep -c '^[IWEF]: ')
  [ "$n" -gt 0 ] && printf '%s\t%s\n' "$n" "$f"
done < <(find "$corpus" -type f -iname '*.pbn' -size -2M -print0) |
  sort -rn | head -8 | cut -f2- >"$tmp/files"
[ -s "$tmp/files" ] || { echo "no corpus file has findings"; exit 1; }

fail=0
total=0
while IFS= read -r f; do
  "$bin" -l "$tmp/classic.log" "$f" >/dev/null 2>&1
  "$bin" --format=gcc -l "$tmp/gcc.log" "$f" >/dev/null 2>&1
  out=$(awk -v name="$f" '
    FILENAME == ARGV[1] { src[FNR] = $0; next }
    FILENAME == ARGV[2] { log_[++nlog] = $0; next }
    { gcc[++ngcc] = $0 }
    function is_message(s) { return s ~ /^[IWEF]: / }
    function only_markers(s) { return s ~ /^[ ^]*$/ }
    # The echo of bytes of the file as the reader shows them: a tab is a
    # space, and "?" in the echo stands for a byte outside the PBN set.
    function same_as_echo(line, from, echo,   i, c, e) {
      for (i = 1; i <= length(echo); i++) {
        c = substr(line, from + i - 1, 1)
        e = substr(echo, i, 1)
        if (c == "\t" || c == "\v") c = " "
        if (e != "?" && e != c) return 0
      }
      return 1
    }
    END {
      k = 0; checked = 0; bad = 0
      for (i = 1; i <= nlog; ) {
        if (i + 2 <= nlog && is_message(log_[i + 2]) && only_markers(log_[i + 1]) &&
            length(log_[i + 1]) == length(log_[i])) {
          echo = log_[i]; marks = log_[i + 1]; i += 3; k++; echoed = 1
        } else if (is_message(log_[i])) {
          i++; k++; echoed = 0
        } else {
          print "unexpected log line " i ": " log_[i]; bad++; i++; continue
        }
        if (k > ngcc) { print "the gcc output has fewer findings than the log"; bad++; break }
        if (!echoed) continue
        rest = substr(gcc[k], length(name) + 2)
        if (substr(gcc[k], 1, length(name) + 1) != name ":" ||
            !match(rest, /^[0-9]+:[0-9]+: /)) {
          print "not a gcc line: " gcc[k]; bad++; continue
        }
        split(substr(rest, 1, RLENGTH - 2), place, ":")
        line = src[place[1]]
        sub(/\r$/, "", line)
        if (index(line, "\r")) continue  # a CR inside the line: columns differ
        caret = index(marks, "^")
        # Where the echoed piece begins in the physical line.
        from = caret ? place[2] - caret + 1 : 1
        if (caret && (from < 1 || (from - 1) % 255 != 0)) {
          print "column " place[2] " is not the first marker (" caret ") of the piece: " gcc[k]
          bad++; continue
        }
        if (!caret && length(line) > 255) continue  # which piece is not told
        if (!same_as_echo(line, from, echo)) {
          print "line " place[1] " is not the echoed line: " gcc[k]; print "  echo: " echo
          bad++; continue
        }
        checked++
      }
      if (k != ngcc) { print "the log has " k " findings, the gcc output " ngcc; bad++ }
      print "checked " checked " bad " bad
    }' "$f" "$tmp/classic.log" "$tmp/gcc.log")
  last=${out##*$'\n'}
  read -r _ checked _ bad <<<"$last"
  total=$((total + checked))
  if [ "$bad" != 0 ]; then
    echo "$f:"; echo "$out" | head -20; fail=1
  fi
done <"$tmp/files"
echo "$total echoed findings checked in $(wc -l <"$tmp/files") files"
[ "$total" -gt 0 ] || fail=1
exit $fail
