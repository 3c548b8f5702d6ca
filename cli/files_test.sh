#!/usr/bin/env bash
# Several import files in one run, standard input and output, the refusals
# made before any file is read, and the bash completion.
# Usage: files_test.sh CARDLINT COMPLETION-SCRIPT
set -u
cardlint=$(realpath "$1")
completion=$(realpath "$2")
scratch=$(mktemp -d /tmp/cardlint-files-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
# Private copies of standard input go here; it must be empty after every run.
mkdir tmp
export TMPDIR=$scratch/tmp

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# check WHAT WANT GOT
check() { [ "$2" = "$3" ] || fail "$1: wanted [$2], got [$3]"; }
# run ARGS...: runs cardlint with standard input from $stdin (default: none),
# keeping standard output, standard error and the exit status.
stdin=/dev/null
run() {
  "$cardlint" "$@" <"$stdin" >out 2>err
  status=$?
  [ -z "$(ls -A tmp)" ] || fail "cardlint $*: left $(ls tmp) in TMPDIR"
}

game() {  # game BOARD [EXTRA-LINE]
  printf '[Event "Club"]\n[Site "Town"]\n[Date "2024.01.02"]\n[Board "%s"]\n' "$1"
  printf '[West "W"]\n[North "N"]\n[East "E"]\n[South "S"]\n[Dealer "N"]\n[Vulnerable "None"]\n'
  printf '[Deal "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765"]\n'
  printf '[Declarer "S"]\n[Contract "3NT"]\n[Result "9"]\n%s\n' "${2:-}"
}
game 1 > ok.pbn
game 2 > ok2.pbn
{ game 3; game 4 ']'; } > bad.pbn
# Its first game inherits the Event of an earlier game: none when run alone.
game 5 | sed 's/\[Event "Club"\]/[Event "#"]/' > inherit.pbn
mkdir -p sub; cp ok2.pbn sub/ok.pbn
"$cardlint" bad.pbn >bad.log 2>/dev/null
"$cardlint" -e ok.exp ok.pbn >/dev/null 2>&1
"$cardlint" -e bad.exp bad.pbn >/dev/null 2>&1
"$cardlint" -e inherit.exp inherit.pbn >/dev/null 2>&1

# Several files: a header before every file's part of the log, a verdict
# per file, the worst status; a file that does not open stops nothing.
while IFS='|' read -r files want_status want_err; do
  # shellcheck disable=SC2086
  run $files
  check "status of $files" "$want_status" "$status"
  check "stderr of $files" "$(printf "$want_err")" "$(cat err)"
  want_log=""
  for f in $files; do
    want_log+="==> $f <=="$'\n'
    [ "$f" = bad.pbn ] && want_log+=$(cat bad.log)$'\n'
  done
  check "log of $files" "$want_log" "$(cat out)"$'\n'
done <<'TABLE'
ok.pbn ok2.pbn|0|ok.pbn: Import file is OK\nok.pbn: 1 game read, 0 faulty, 0 exported; no findings\nok2.pbn: Import file is OK\nok2.pbn: 1 game read, 0 faulty, 0 exported; no findings\ntotal: 2 files, 2 games read, 0 faulty, 0 exported; no findings
ok.pbn bad.pbn ok2.pbn|1|ok.pbn: Import file is OK\nok.pbn: 1 game read, 0 faulty, 0 exported; no findings\nbad.pbn: Import file has errors\nbad.pbn: 2 games read, 1 faulty, 0 exported; 1 error\nok2.pbn: Import file is OK\nok2.pbn: 1 game read, 0 faulty, 0 exported; no findings\ntotal: 3 files, 4 games read, 1 faulty, 0 exported; 1 error
missing.pbn bad.pbn ok.pbn|2|cardlint: cannot open import file 'missing.pbn': No such file or directory\nbad.pbn: Import file has errors\nbad.pbn: 2 games read, 1 faulty, 0 exported; 1 error\nok.pbn: Import file is OK\nok.pbn: 1 game read, 0 faulty, 0 exported; no findings\ntotal: 3 files, 3 games read, 1 faulty, 0 exported; 1 error
ok.pbn sub/ok.pbn|0|ok.pbn: Import file is OK\nok.pbn: 1 game read, 0 faulty, 0 exported; no findings\nsub/ok.pbn: Import file is OK\nsub/ok.pbn: 1 game read, 0 faulty, 0 exported; no findings\ntotal: 2 files, 2 games read, 0 faulty, 0 exported; no findings
TABLE
run -q bad.pbn ok.pbn missing.pbn
check "-q status" 2 "$status"
check "-q stderr" "cardlint: cannot open import file 'missing.pbn': No such file or directory" "$(cat err)"
run -q ok.pbn
check "-q on an OK file" "0:" "$status:$(cat err)$(cat out)"

# Every file is verified as if alone: no "#" value comes from a file before.
mkdir exports
run --export-dir exports ok.pbn inherit.pbn bad.pbn
check "--export-dir status" 1 "$status"
for f in ok inherit bad; do
  cmp -s exports/$f.pbn $f.exp || fail "--export-dir: exports/$f.pbn differs from a run of $f.pbn alone"
done

# Standard input: "-", /dev/stdin from a pipe, a FIFO; named <stdin>.
while IFS='|' read -r how want_status want_err; do
  case $how in
    dash) cat bad.pbn | "$cardlint" - >out 2>err; status=$? ;;
    devstdin) cat bad.pbn | "$cardlint" /dev/stdin >out 2>err; status=$? ;;
    redirect) "$cardlint" - <bad.pbn >out 2>err; status=$? ;;
    fifo) rm -f fifo; mkfifo fifo; cat bad.pbn >fifo & "$cardlint" fifo >out 2>err; status=$? ;;
    empty) : | "$cardlint" - >out 2>err; status=$? ;;
    several) cat bad.pbn | "$cardlint" ok.pbn - >out 2>err; status=$? ;;
  esac
  check "stdin $how: status" "$want_status" "$status"
  check "stdin $how: stderr" "$(printf "$want_err")" "$(cat err)"
  case $how in
    empty) check "stdin $how: log" "" "$(cat out)" ;;
    several) check "stdin $how: log" "$(printf '==> ok.pbn <==\n==> <stdin> <==\n%s' "$(cat bad.log)")" "$(cat out)" ;;
    *) cmp -s out bad.log || fail "stdin $how: the log differs from that of the file" ;;
  esac
  [ -z "$(ls -A tmp)" ] || fail "stdin $how: left $(ls tmp) in TMPDIR"
done <<'TABLE'
dash|1|Import file has errors\n2 games read, 1 faulty, 0 exported; 1 error
devstdin|1|Import file has errors\n2 games read, 1 faulty, 0 exported; 1 error
redirect|1|Import file has errors\n2 games read, 1 faulty, 0 exported; 1 error
fifo|1|Import file has errors\n2 games read, 1 faulty, 0 exported; 1 error
empty|0|Import file is OK\n0 games read, 0 faulty, 0 exported; no findings
several|1|ok.pbn: Import file is OK\nok.pbn: 1 game read, 0 faulty, 0 exported; no findings\n<stdin>: Import file has errors\n<stdin>: 2 games read, 1 faulty, 0 exported; 1 error\ntotal: 2 files, 3 games read, 1 faulty, 0 exported; 1 error
TABLE

# -e -: the export on standard output, the log and the verdict on standard
# error, or the log in its file with -l.
stdin=bad.pbn
run -e - -
check "-e - status" 1 "$status"
cmp -s out bad.exp || fail "-e -: standard output is not the export"
check "-e - stderr" "$(cat bad.log)"$'\n'"Import file has errors"$'\n'"2 games read, 1 faulty, 1 exported; 1 error" "$(cat err)"
run -e - -l x.log bad.pbn
cmp -s out bad.exp || fail "-e - -l: standard output is not the export"
cmp -s x.log bad.log || fail "-e - -l: the logging file"
check "-e - -l stderr" "Import file has errors"$'\n'"2 games read, 1 faulty, 1 exported; 1 error" "$(cat err)"
stdin=/dev/null
"$cardlint" -e - ok.pbn >>ok.pbn 2>err
check "-e - into the import file" "2:cardlint: cannot open export file 'standard output': it is the import file" "$?:$(cat err)"

# --in-place over several files: the OK ones are replaced, the faulty one
# is not, and no temporary file is left in the current folder.
cp ok.pbn a.pbn; cp bad.pbn b.pbn; cp ok2.pbn c.pbn
run --in-place a.pbn b.pbn c.pbn
check "--in-place status" 1 "$status"
cmp -s a.pbn ok.exp || fail "--in-place: a.pbn not replaced by its export"
cmp -s b.pbn bad.pbn || fail "--in-place: the faulty b.pbn changed"
[ "$(head -c 9 c.pbn)" = "% PBN 1.0" ] || fail "--in-place: c.pbn not replaced"
[ -e cardlint.tmp ] && fail "--in-place over several files left cardlint.tmp"

# Refused before any file is read or written: exit 2, one line, no log.
cp ok.pbn keep.pbn
while IFS='|' read -r args want_err; do
  rm -f never.log
  # shellcheck disable=SC2086
  run -l never.log $args
  check "refusal of $args: status" 2 "$status"
  check "refusal of $args: stderr" "cardlint: $want_err" "$(cat err)"
  [ -e never.log ] && fail "refusal of $args: the logging file was created"
done <<'TABLE'
ok.pbn ./ok.pbn|'ok.pbn' and './ok.pbn' are the same file
- -|'<stdin>' and '<stdin>' are the same file
--export-dir exports ok.pbn sub/ok.pbn|'ok.pbn' and 'sub/ok.pbn' would both be exported to 'exports/ok.pbn'
--export-dir . ok.pbn|export folder '.' is the folder of import file 'ok.pbn'
--in-place -|standard input cannot be exported in place
-e x.pbn ok.pbn ok2.pbn|-e names the export of one import file, but 2 were given; use --export-dir or --in-place
TABLE
cmp -s ok.pbn keep.pbn || fail "a refused run changed ok.pbn"

# Hints for files in another encoding, on standard error only.
printf '\xef\xbb\xbf' | cat - ok.pbn > bom8.pbn
sed 's/"W"/"Ren\xc3\xa9"/' ok.pbn > utf8.pbn
sed 's/"W"/"Ren\xe9"/' ok.pbn > latin1.pbn
iconv -f ISO-8859-1 -t UTF-16 ok.pbn > utf16.pbn 2>/dev/null || printf '\xff\xfe[\0' > utf16.pbn
while IFS='|' read -r file want; do
  run "$file"
  hint=$(grep '^cardlint: note:' err)
  check "hint for $file" "$want" "${hint:+$(sed -n "s/^cardlint: note: '$file' \([^,]*\),.*convert it with: \(.*\)/\1: \2/p" err)}"
  "$cardlint" -q "$file" >quiet.out 2>quiet.err
  cmp -s out quiet.out || fail "hint for $file: the log changed"
  [ -s quiet.err ] && fail "-q printed a hint for $file"
done <<'TABLE'
latin1.pbn|
bom8.pbn|is UTF-8 text with a byte-order mark: tail -c +4 OLD | iconv -f UTF-8 -t ISO-8859-1 >NEW
utf8.pbn|looks like UTF-8 text: iconv -f UTF-8 -t ISO-8859-1 <OLD >NEW
utf16.pbn|is UTF-16 text: iconv -f UTF-16 -t ISO-8859-1 <OLD >NEW
TABLE

# Bash completion: options and PBN files.
touch games.PBN notes.txt
completed=$(bash -c '
  source "$1"
  complete_words() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _cardlint; echo "${COMPREPLY[*]}"; }
  complete_words cardlint --ex
  complete_words cardlint gam
  complete_words cardlint --export-dir su' _ "$completion")
check "completion" "--export --export-dir --extensions
games.PBN
sub" "$completed"

[ "$failures" = 0 ] && echo "all several-file and stream checks passed"
exit $((failures > 0))
