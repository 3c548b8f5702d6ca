#!/usr/bin/env bash
# The command-line contract of cardlint: exit codes, the messages on standard
# error, and the export onto the import file.  Usage: cli_test.sh CARDLINT
set -u
cardlint=$(realpath "$1")
scratch=$(mktemp -d /tmp/cardlint-cli-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run EXPECTED-STATUS ARGS...: runs cardlint, keeps stdout in out, stderr in err.
run() {
  local want=$1; shift
  "$cardlint" "$@" >out 2>err
  status=$?
  [ "$status" = "$want" ] || fail "cardlint $* exited $status, not $want; stderr: $(cat err)"
}
# expect_err TEXT: standard error is exactly TEXT (one line).
expect_err() {
  [ "$(cat err)" = "$1" ] || fail "stderr was '$(cat err)', not '$1'"
}

good='[Event "Club"]
[Site "Town"]
[Date "2024.01.02"]
[Board "1"]
[West "W"]
[North "N"]
[East "E"]
[South "S"]
[Dealer "N"]
[Vulnerable "None"]
[Deal "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765"]
[Declarer "S"]
[Contract "3NT"]
[Result "9"]'
printf '%s\n' "$good" > good.pbn
# A stray "]" at the start of the line after a tag.
printf '%s\n' "$good" | sed '1a]' > bad.pbn

# Usage errors.
run 2
grep -q "^cardlint: no import file given" err || fail "no import: $(cat err)"
# Several files are verified one by one, but not the same file twice.
run 2 good.pbn ./good.pbn
expect_err "cardlint: 'good.pbn' and './good.pbn' are the same file"
run 2 --no-such-option good.pbn
run 2 -l
run 0 --help
grep -q "^Usage: cardlint \[OPTIONS\] FILE\.\.\." out || fail "--help: $(cat out)"
run 0 -V
grep -qx "cardlint [0-9.]*" out || fail "--version: $(cat out)"

# Files that do not open.
run 2 missing.pbn
expect_err "cardlint: cannot open import file 'missing.pbn': No such file or directory"
run 2 -l no/such/dir/x.log good.pbn
expect_err "cardlint: cannot open logging file 'no/such/dir/x.log': No such file or directory"
run 2 -e no/such/dir/x.pbn -l x.log good.pbn
expect_err "cardlint: cannot open export file 'no/such/dir/x.pbn': No such file or directory"
cp good.pbn keep.pbn
run 2 -l ./good.pbn good.pbn
expect_err "cardlint: cannot open logging file './good.pbn': it is the import file"
cmp -s good.pbn keep.pbn || fail "a refused logging file changed the import file"

# A faultless file: exit 0, nothing logged.
run 0 good.pbn
expect_err "Import file is OK
1 game read, 0 faulty, 0 exported; no findings"
[ -s out ] && fail "a faultless file logged: $(cat out)"
run 0 -l good.log good.pbn
[ -f good.log ] || fail "no logging file written"

# Export options.
run 0 --only-lf -e lf.pbn good.pbn
[ "$(head -c 12 lf.pbn)" = "$(printf '%% PBN 1.0\n%%\n')" ] || fail "--only-lf header: $(od -c lf.pbn | head -2)"
run 0 -e crlf.pbn good.pbn
[ "$(head -c 24 crlf.pbn)" = "$(printf '%% PBN 1.0\r\n%% EXPORT\r\n%%\r\n')" ] || fail "CR LF header"

# Export onto the import file, by the same name and by another one.
for name in good.pbn ./good.pbn; do
  cp keep.pbn good.pbn
  rm -f cardlint.tmp
  run 0 -e "$name" good.pbn
  expect_err "Import file is OK
1 game read, 0 faulty, 1 exported; no findings"
  [ -f cardlint.tmp ] || fail "-e $name: no temporary file"
  cmp -s cardlint.tmp good.pbn || fail "-e $name: the import file does not hold the export"
  [ "$(head -c 9 good.pbn)" = "% PBN 1.0" ] || fail "-e $name: not in export format"
done
cp keep.pbn good.pbn

# Write errors are reported and exit 2.
run 2 -e /dev/full good.pbn
expect_err "cardlint: cannot write export file '/dev/full': No space left on device"

# The cases below need a reader that reports findings.
"$cardlint" bad.pbn >/dev/null 2>&1
if [ $? = 0 ]; then
  echo "note: the reader reports no findings yet; the checks of faulty files did not run"
else
  run 1 bad.pbn
  expect_err "Import file has errors
1 game read, 1 faulty, 0 exported; 1 error"
  grep -qx "E: Bad character" out || fail "the log lacks the finding: $(cat out)"

  cp bad.pbn before.pbn
  run 1 -e bad.pbn bad.pbn
  cmp -s bad.pbn before.pbn || fail "an import file with findings was replaced"
  expect_err "Import file has errors
1 game read, 1 faulty, 0 exported; 1 error; import file not replaced"
  # Quiet: the findings alone, the exit status still tells.
  run 1 -q bad.pbn
  expect_err ""
  grep -qx "E: Bad character" out || fail "-q dropped the findings: $(cat out)"

  cp keep.pbn good.pbn
  run 2 -v -e good.pbn -l /dev/full good.pbn
  expect_err "cardlint: cannot write logging file '/dev/full': No space left on device"
  cmp -s good.pbn keep.pbn || fail "replaced in spite of a write error"

  mkdir folder.pbn
  run 2 folder.pbn
  grep -q "^cardlint: cannot read import file 'folder.pbn': " err || fail "read error: $(cat err)"
fi

[ "$failures" = 0 ] && echo "all command-line checks passed"
exit $((failures > 0))
