#!/usr/bin/env bash
# Hostile inputs and faults on the way out, run through the real binary.
#
#   hostile.sh CARDLINT SANITIZED CASE
#
# SANITIZED is 1 for a build with AddressSanitizer, which needs far more
# address space than a memory limit would allow: there the case runs without
# "ulimit -v" and with a longer time limit.  Every input is generated in a
# scratch folder; nothing big lives in the tree.  Exit 0 passes, 77 skips,
# anything else fails.
set -u
bin=$(realpath "$1")
sanitized=$2
case_name=$3

tmp=$(mktemp -d)
chmod 755 "$tmp"  # other users must reach it in the cases run as nobody
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1

fail=0
failed() { echo "FAIL: $*"; fail=1; }
skip() { echo "SKIP: $*"; exit 77; }

# Limits on one run: time in seconds and address space in KiB.
time_limit=60
mem_limit=262144
[ "$sanitized" = 1 ] && time_limit=300

# run [--as-nobody] ARGS...: runs cardlint in the scratch folder, keeps its
# exit status in $status, its output in stdout.txt and stderr.txt.
run() {
  local prefix=()
  if [ "${1:-}" = --as-nobody ]; then
    shift
    prefix=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  fi
  local start=$SECONDS
  if [ "$sanitized" = 1 ]; then
    timeout "$time_limit" "${prefix[@]}" "$bin" "$@" >stdout.txt 2>stderr.txt
  else
    (ulimit -v "$mem_limit"; exec timeout "$time_limit" "${prefix[@]}" "$bin" "$@") \
      >stdout.txt 2>stderr.txt
  fi
  status=$?
  elapsed=$((SECONDS - start))
  if [ "$status" = 124 ]; then failed "no result within ${time_limit}s"; fi
  if [ "$status" -gt 2 ]; then
    failed "exit status $status (a crash or a sanitizer finding?)"
    head -c 3000 stderr.txt
  fi
}

expect_status() {
  [ "$status" = "$1" ] || { failed "exit status $status, expected $1"; head -c 2000 stderr.txt; }
}
expect_log() {  # FILE TEXT: the log holds a line equal to TEXT
  grep -qxF -- "$2" "$1" || failed "no line '$2' in $1"
}
# Every line of the log is an echo, a marker line or a message, so none may
# be longer than the reader's line of 255 characters, however long the input.
expect_log_lines_bounded() {
  local longest
  longest=$(awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' "$1")
  [ "$longest" -le 255 ] || failed "log line of $longest characters"
}
# The user is told on one line of standard error which file failed and why.
expect_message() {  # NAME REASON
  local lines
  lines=$(wc -l <stderr.txt)
  [ "$lines" = 1 ] || { failed "$lines lines on stderr, expected 1:"; cat stderr.txt; }
  grep -qF -- "$1" stderr.txt || { failed "stderr does not name '$1':"; cat stderr.txt; }
  grep -qF -- "$2" stderr.txt || { failed "stderr does not give the reason '$2':"; cat stderr.txt; }
}
expect_unchanged() {  # FILE COPY
  cmp -s "$1" "$2" || failed "$1 changed"
}

# A short faultless game.
game() {
  printf '[Event "Club"]\n[Site "Here"]\n[Date "2024.01.01"]\n[Board "1"]\n'
  printf '[West "W"]\n[North "N"]\n[East "E"]\n[South "S"]\n[Dealer "N"]\n'
  printf '[Vulnerable "None"]\n'
  printf '[Deal "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765"]\n'
  printf '[Scoring "IMP"]\n[Declarer "S"]\n[Contract "1NT"]\n[Result "7"]\n'
}
header_crlf=$'% PBN 1.0\r\n% EXPORT\r\n%\r\n'

case $case_name in

# ---- hostile inputs ---------------------------------------------------------

long_line)  # 10 MB in one line without a line feed
  # Inside a tag value: every piece of 255 characters is a line of its own,
  # each with one finding; none is lost, none is read twice.
  { printf '[Event "'; head -c 10485760 /dev/zero | tr '\0' a; } >in.pbn
  run -l log.txt -e out.pbn in.pbn
  expect_status 1
  expect_log_lines_bounded log.txt
  pieces=$(( (10485768 + 254) / 255 ))
  [ "$(grep -c '^E: Bad character$' log.txt)" = $pieces ] \
    || failed "expected $pieces findings, got $(grep -c '^E: ' log.txt)"
  # Outside any tag: only "Line too long", for every full piece.
  { printf '[Event "x"]'; head -c 10485760 /dev/zero | tr '\0' ' '; } >in.pbn
  run -l log.txt -e out.pbn in.pbn
  expect_status 1
  expect_log_lines_bounded log.txt
  pieces=$(( 10485771 / 255 ))
  [ "$(grep -c '^E: Line too long$' log.txt)" = $pieces ] \
    || failed "expected $pieces findings, got $(grep -c '^E: ' log.txt)"
  [ "$(grep -c '^E: ' log.txt)" = $pieces ] || failed "findings other than Line too long"
  ;;

all_bytes)  # every byte value, forwards and backwards, twice over
  for i in 1 2; do
    for b in $(seq 0 255) $(seq 255 -1 0); do printf -v o '%03o' "$b"; printf "\\$o"; done
  done >in.pbn
  run -l log.txt -e out.pbn in.pbn
  expect_status 1
  expect_log log.txt "E: Bad character"
  expect_log_lines_bounded log.txt
  ;;

nul_bytes)  # zero bytes inside tag values, sections and at line starts
  { game
    printf '[Auction "N"]\n1NT\0 Pass Pass Pass\n[Note "1:a\0b"]\n'
    printf '\n\0\n[Event "a\0b"]\n[Site "\\\0"]\n\0[Board "2"]\n'
  } >in.pbn
  run -l log.txt -e out.pbn in.pbn
  expect_status 1
  # A zero byte hides nothing: each of the six lines holding one is
  # reported, with the byte echoed as "?".
  [ "$(grep -c '^E: Bad character$' log.txt)" = 6 ] \
    || failed "$(grep -c '^E: Bad character$' log.txt) lines reported, expected 6"
  expect_log log.txt '[Event "a?b"]'
  expect_log_lines_bounded log.txt
  ;;

many_brackets)  # thousands of "[" on one line, then a game
  { head -c 5000 /dev/zero | tr '\0' '['; printf '\n\n'; game; } >in.pbn
  run -l log.txt -e out.pbn in.pbn
  expect_status 1
  expect_log log.txt "E: Bad character"
  expect_log_lines_bounded log.txt
  # The game after the empty line is read on its own and exported.
  grep -q '^\[Event "Club"\]' out.pbn || failed "the faultless second game was not exported"
  ;;

open_comment)  # a brace comment of 50 MB that is never closed
  { game; printf '{'
    yes 'a comment line that never closes its brace, seventy characters long ..' \
      | head -c 52428800; } >in.pbn
  mem_limit=524288  # the comment is kept whole for the export
  run -l log.txt -e out.pbn in.pbn
  # A brace comment left open at the end of the file is a finding on the
  # last line: the game it belongs to is not exported, so its text is never
  # lost from an export that replaces the file.
  expect_status 1
  [ "$(tail -n 1 log.txt)" = "E: Bad character" ] || failed "no finding at the end"
  expect_log_lines_bounded log.txt
  cmp -s out.pbn <(printf '%s' "$header_crlf") || failed "export holds more than its header"
  ;;

many_notes)  # 10,000 Note tags after one auction
  { game; printf '[Auction "N"]\n1NT =1= Pass Pass Pass\n'
    for i in $(seq 1 10000); do printf '[Note "%d:note %d"]\n' "$i" "$i"; done
  } >in.pbn
  run -l log.txt -e out.pbn in.pbn
  expect_status 1
  expect_log_lines_bounded log.txt
  # Only 32 notes fit a section: each of notes 33 to 10,000 is refused on
  # its own line; notes 2 to 32 are kept and reported unused at the end.
  [ "$(grep -c '^E: Bad note$' log.txt)" = 9968 ] \
    || failed "$(grep -c '^E: Bad note$' log.txt) notes refused, expected 9968"
  [ "$(grep -c '^W: Unused note \[[0-9]*\]$' log.txt)" = 31 ] || failed "unused notes not all reported"
  expect_log log.txt "W: Unused note [32]"
  grep -q '^\[Event' out.pbn && failed "a game with findings was exported"
  ;;

many_calls)  # one game of 100,000 calls
  { game; printf '[Auction "N"]\n'
    # 105 sufficient calls (every bid, doubled and redoubled) run past the
    # 64 calls a game holds; then passes up to 100,000 calls.
    for l in 1 2 3 4 5 6 7; do for s in C D H S NT; do printf '%s%s X XX\n' $l $s; done; done
    yes 'Pass Pass Pass Pass' | head -n $(((100000 - 105) / 4 + 1))
  } >in.pbn
  run -l log.txt -e out.pbn in.pbn
  expect_status 1
  expect_log_lines_bounded log.txt
  # The first 64 calls (21 lines of three, and "5D") are stored without a
  # finding; every line from the one holding the 65th call on is refused
  # with "F: No resources": 14 lines of bids and 24,974 lines of passes.
  [ "$(head -n 1 log.txt)" = "5D X XX" ] || failed "first finding not on the line of call 65"
  [ "$(grep -c '^F: No resources$' log.txt)" = 24988 ] \
    || failed "$(grep -c '^F: No resources$' log.txt) lines refused, expected 24988"
  grep -q '^\[Event' out.pbn && failed "a game with findings was exported"
  ;;

utf8_bom)  # a faultless game behind a UTF-8 byte-order mark
  { printf '\xef\xbb\xbf'; game; } >in.pbn
  run -l log.txt -e out.pbn in.pbn
  # Bytes 0xEF 0xBB 0xBF are PBN characters, but none may stand outside a tag.
  expect_status 1
  expect_log log.txt "E: Bad character"
  ;;

utf16)  # the same game in UTF-16 with its byte-order mark
  game | iconv -f ASCII -t UTF-16 >in.pbn
  [ -s in.pbn ] || skip "iconv cannot write UTF-16"
  run -l log.txt -e out.pbn in.pbn
  expect_status 1
  expect_log_lines_bounded log.txt
  grep -q '^\[Event' out.pbn && failed "a UTF-16 game was exported"
  ;;

percent_only)  # nothing but escape lines
  # Lines of 1 to 254 characters, the longest a line may be.
  awk 'BEGIN { for (i = 0; i < 5000; i++) { s = "%"; for (j = 0; j < i % 254; j++) s = s "x"; print s } }' >in.pbn
  run -l log.txt -e out.pbn in.pbn
  expect_status 0
  [ -s log.txt ] && failed "log not empty"
  printf '%s' "$header_crlf" | cmp -s - out.pbn || failed "export is not the bare header"
  ;;

directory)  # a folder given as the import file
  mkdir games
  run -l log.txt games
  expect_status 2
  expect_message "games" "Is a directory"
  ;;

unreadable)  # an import file that its reader may not read
  game >in.pbn
  chmod 000 in.pbn
  if [ "$(id -u)" = 0 ]; then
    # Root reads any file; run as nobody, who may not.
    command -v setpriv >/dev/null || skip "running as root and setpriv is missing"
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- true 2>/dev/null \
      || skip "running as root and cannot switch to nobody"
    chmod 777 .
    run --as-nobody -l log.txt in.pbn
  else
    run -l log.txt in.pbn
  fi
  expect_status 2
  expect_message "in.pbn" "Permission denied"
  ;;

read_error)  # a file that opens but fails on reading
  # Reading /proc/self/mem at offset 0 fails with an input/output error.
  [ -r /proc/self/mem ] || skip "no /proc/self/mem"
  run -l log.txt /proc/self/mem
  expect_status 2
  expect_message "/proc/self/mem" "Input/output error"
  ;;

missing)  # an import file that does not exist
  run -l log.txt nothing.pbn
  expect_status 2
  expect_message "nothing.pbn" "No such file or directory"
  ;;

# ---- faults on the way out --------------------------------------------------

log_full)  # the logging file on a full disk
  { game; printf '[Bogus "x"]\n'; } >in.pbn; cp in.pbn keep.pbn
  run -l /dev/full -e out.pbn in.pbn
  expect_status 2
  expect_message "/dev/full" "No space left on device"
  expect_unchanged in.pbn keep.pbn
  ;;

export_full)  # the export file on a full disk
  game >in.pbn; cp in.pbn keep.pbn
  run -l log.txt -e /dev/full in.pbn
  expect_status 2
  expect_message "/dev/full" "No space left on device"
  expect_unchanged in.pbn keep.pbn
  ;;

export_no_folder)  # an export folder that does not exist
  game >in.pbn; cp in.pbn keep.pbn
  run -l log.txt -e missing/out.pbn in.pbn
  expect_status 2
  expect_message "missing/out.pbn" "No such file or directory"
  expect_unchanged in.pbn keep.pbn
  [ -e missing ] && failed "the missing folder was created"
  ;;

export_onto_import)  # control: a faultless file exported onto itself
  game >in.pbn
  run -l log.txt -e in.pbn in.pbn
  expect_status 0
  cmp -s <(head -c ${#header_crlf} in.pbn) <(printf '%s' "$header_crlf") \
    || failed "the import file was not replaced by its export"
  ;;

export_onto_import_log_full)  # the log fails while exporting onto the import
  game >in.pbn; cp in.pbn keep.pbn
  # Verbose logging writes every line, so the full disk is met; the import
  # must then stay as it was, although the file itself verifies.
  run -v -l /dev/full -e in.pbn in.pbn
  expect_status 2
  expect_message "/dev/full" "No space left on device"
  expect_unchanged in.pbn keep.pbn
  ;;

export_onto_import_no_temp)  # "cardlint.tmp" cannot be put in place
  game >in.pbn
  # A folder in the way of "cardlint.tmp": renaming onto it fails even for
  # root.  The run writes its own private file, so the import file is
  # replaced all the same; only the copy in the current folder is missing,
  # and the user is told so.  The folder stays as it was.
  mkdir cardlint.tmp; echo inside >cardlint.tmp/inside
  run -l log.txt -e in.pbn in.pbn
  expect_status 0
  grep -qxF "cardlint: cannot write 'cardlint.tmp' in the current folder: Is a directory" \
    stderr.txt || { failed "no notice:"; cat stderr.txt; }
  grep -qxF "Import file is OK" stderr.txt || failed "no verdict"
  cmp -s <(head -c ${#header_crlf} in.pbn) <(printf '%s' "$header_crlf") \
    || failed "the import file was not replaced by its export"
  [ "$(cat cardlint.tmp/inside)" = inside ] || failed "the folder's content changed"
  ls -a | grep -q 'cardlint.tmp.\|\.cardlint-' && failed "a private file was left: $(ls -a)"
  ;;

export_onto_import_no_rename)  # the final replacement of the import fails
  command -v setpriv >/dev/null || skip "setpriv is missing"
  [ "$(id -u)" = 0 ] || skip "needs root to hand the files to another user"
  # In a sticky folder that anyone may write, nobody can create the temporary
  # file but may not replace a file that root owns: the rename fails.
  mkdir shared; chmod 1777 shared; cd shared || exit 1
  game >in.pbn; chmod 666 in.pbn; cp in.pbn ../keep.pbn
  run --as-nobody -l /dev/null -e in.pbn in.pbn
  expect_status 2
  expect_message "in.pbn" "Operation not permitted"
  expect_unchanged in.pbn ../keep.pbn
  # The same with a file of nobody's own succeeds: the set-up is sound.
  game >mine.pbn; chown nobody mine.pbn
  run --as-nobody -l /dev/null -e mine.pbn mine.pbn
  expect_status 0
  ;;

*)
  echo "unknown case '$case_name'"; exit 2;;
esac

[ $fail = 0 ] && echo "PASS: $case_name (${elapsed:-0}s)"
exit $fail
