#!/usr/bin/env bash
# Exports onto the import file under conditions a user meets without
# thinking: several runs at once in one folder, a run killed half-way, a
# name planted in the current folder, a current folder that cannot be
# written.  Whatever happens, every import file must hold either what it
# held or its complete export, and every exit status must be true for it.
#
#   safety.sh CARDLINT CASE [GENERATOR | CORPUS]
#
#   planted      "cardlint.tmp" is a link, a second name of another file or
#                a folder: nothing is written through it
#   readonly_cwd the current folder cannot be written (run as nobody)
#   stress       8 runs at once over every corpus file (CORPUS; skipped
#                when it is absent), all in one folder
#   kill         runs on a large generated file (GENERATOR) killed with
#                SIGKILL at moments spread over the whole run; the import
#                file is the old file or its whole export, "cardlint.tmp"
#                absent or the whole export
#
# Exit 0 passes, 77 skips, anything else fails.  The stress case prints how
# many files were damaged, so it can be run against an older build too.
set -u
bin=$(realpath "$1")
case_name=$2
extra=${3:-}
[ -e "$extra" ] && extra=$(realpath "$extra")

tmp=$(mktemp -d)
chmod 755 "$tmp"
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1

fail=0
failed() { echo "FAIL: $*"; fail=1; }
skip() { echo "SKIP: $*"; exit 77; }

# The private files a run leaves when it is killed: in the current folder
# and beside the import file.
private_files() {  # FOLDER
  find "$1" -maxdepth 1 \( -name 'cardlint.tmp.*' -o -name '.*.cardlint-*' \) -printf '%f\n'
}

game() {
  printf '[Event "Club"]\n[Site "Here"]\n[Date "2024.01.01"]\n[Board "1"]\n'
  printf '[West "W"]\n[North "N"]\n[East "E"]\n[South "S"]\n[Dealer "N"]\n'
  printf '[Vulnerable "None"]\n'
  printf '[Deal "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765"]\n'
  printf '[Declarer "S"]\n[Contract "1NT"]\n[Result "7"]\n'
}

case $case_name in

planted)
  game >keep.pbn
  "$bin" -l /dev/null -e expected.pbn keep.pbn 2>/dev/null || failed "the game does not verify"
  # WHAT: how the name is planted; TEMP: what "cardlint.tmp" must be after.
  while read -r what temp; do
    rm -rf cardlint.tmp victim.txt absent.txt
    echo "victim data" >victim.txt; cp victim.txt victim.keep
    cp keep.pbn in.pbn
    case $what in
      link) ln -s victim.txt cardlint.tmp ;;
      dangling_link) ln -s absent.txt cardlint.tmp ;;
      hard_link) ln victim.txt cardlint.tmp ;;
      folder) mkdir cardlint.tmp; cp victim.txt cardlint.tmp/inside ;;
    esac
    "$bin" -l /dev/null -e in.pbn in.pbn >out.txt 2>err.txt
    status=$?
    [ "$status" = 0 ] || failed "$what: exit status $status: $(cat err.txt)"
    cmp -s victim.txt victim.keep || failed "$what: the victim was written"
    [ -e absent.txt ] && failed "$what: the link's target was created"
    cmp -s in.pbn expected.pbn || failed "$what: the import file does not hold its export"
    if [ "$temp" = export ]; then
      [ -f cardlint.tmp ] && [ ! -L cardlint.tmp ] || failed "$what: cardlint.tmp is no file"
      cmp -s cardlint.tmp expected.pbn || failed "$what: cardlint.tmp is not the export"
      [ "$(cat err.txt)" = "Import file is OK"$'\n'"1 game read, 0 faulty, 1 exported; no findings" ] ||
        failed "$what: stderr $(cat err.txt)"
    else
      cmp -s cardlint.tmp/inside victim.keep || failed "$what: the folder's content changed"
      grep -qxF "cardlint: cannot write 'cardlint.tmp' in the current folder: Is a directory" \
        err.txt || failed "$what: no notice: $(cat err.txt)"
    fi
    [ -z "$(private_files .)" ] || failed "$what: private files left: $(private_files .)"
  done <<'EOF'
link export
dangling_link export
hard_link export
folder unchanged
EOF
  ;;

readonly_cwd)
  # The import's folder may be written, the current folder not.
  command -v setpriv >/dev/null || skip "setpriv is missing"
  as=()
  if [ "$(id -u)" = 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- true 2>/dev/null \
      || skip "cannot switch to nobody"
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  fi
  mkdir ro rw; chmod 755 ro; chmod 777 rw
  game >rw/in.pbn; chmod 666 rw/in.pbn
  "$bin" -l /dev/null -e expected.pbn rw/in.pbn 2>/dev/null
  [ "$(id -u)" = 0 ] || chmod 555 ro
  cd ro || exit 1
  "${as[@]}" "$bin" -l /dev/null -e ../rw/in.pbn ../rw/in.pbn >../out.txt 2>../err.txt
  status=$?
  cd ..
  [ "$status" = 0 ] || failed "exit status $status: $(cat err.txt)"
  cmp -s rw/in.pbn expected.pbn || failed "the import file does not hold its export"
  grep -qx "cardlint: cannot write 'cardlint.tmp' in the current folder: Permission denied" \
    err.txt || failed "no notice: $(cat err.txt)"
  grep -qx "Import file is OK" err.txt || failed "no verdict: $(cat err.txt)"
  [ -z "$(ls -A ro)" ] || failed "the current folder was written: $(ls -A ro)"
  [ -z "$(private_files rw)" ] || failed "private files left: $(private_files rw)"
  chmod 755 ro
  ;;

stress)
  corpus=$extra
  [ -d "$corpus" ] || skip "corpus not found at $corpus"
  cp -r "$corpus" orig
  find orig -type f ! -iname '*.pbn' -delete
  cp -r orig files
  cp -r orig ref
  cd orig || exit 1
  find . -type f -printf '%P\n' | sort >../list
  cd ..
  # What each file should become, each run alone: its export (written over
  # the copy in ref/) and its exit status.
  xargs -d '\n' -P 2 -I{} sh -c \
    '"$0" -l /dev/null -e "ref/$1" "orig/$1" >/dev/null 2>&1; echo "$? $1" >>alone' \
    "$bin" {} <list
  # Eight runs at a time, all in one current folder: the import files are
  # in it and in the folders below it.
  cd files || exit 1
  xargs -d '\n' -P 8 -I{} sh -c \
    '"$0" -l /dev/null -e "$1" "$1" >/dev/null 2>&1; echo "$? $1" >>../together' \
    "$bin" {} <../list
  cd ..
  declare -A together_status
  while read -r got name; do together_status[$name]=$got; done <together
  total=0 clean=0 faulty=0 damaged=0 bad_status=0
  while read -r want name; do
    total=$((total + 1))
    case $want in
      0) clean=$((clean + 1)); expected="ref/$name" ;;
      1) faulty=$((faulty + 1)); expected="orig/$name" ;;
      *) expected="orig/$name" ;;
    esac
    if ! cmp -s "files/$name" "$expected"; then
      damaged=$((damaged + 1))
      [ $damaged -le 5 ] && echo "damaged: $name (exit status alone $want)"
    fi
    [ "${together_status[$name]:-none}" = "$want" ] || bad_status=$((bad_status + 1))
  done <alone
  [ "$(wc -l <together)" = "$total" ] || failed "$(wc -l <together) of $total runs reported"
  echo "$total files ($clean clean, $faulty faulty), 8 runs at a time:" \
       "$damaged damaged, $bad_status with another exit status than alone"
  [ "$total" -gt 0 ] || failed "no corpus file found"
  [ $damaged = 0 ] || failed "$damaged of $total files damaged"
  [ "$bad_status" = 0 ] || failed "$bad_status exit statuses differ from a run alone"
  # "cardlint.tmp" is the complete export of one run: the last to finish.
  whole=0
  while read -r want name; do
    if cmp -s files/cardlint.tmp "ref/$name"; then whole=1; break; fi
  done <alone
  [ $whole = 1 ] || failed "cardlint.tmp is not the complete export of any run"
  left=$(find files \( -name 'cardlint.tmp.*' -o -name '.*.cardlint-*' \) | wc -l)
  [ "$left" = 0 ] || failed "$left private files left behind"
  ;;

kill)
  gen=$extra
  [ -x "$gen" ] || skip "no generator at $gen"
  "$gen" --seed 12 --bytes 3000000 -o old.pbn || failed "cannot generate"
  "$bin" -l /dev/null -e new.pbn old.pbn >/dev/null 2>&1 || failed "the generated file does not verify"
  cmp -s old.pbn new.pbn && failed "the export equals the import: the test shows nothing"
  mkdir run; cd run || exit 1
  # How long one whole run takes here, in microseconds: the longer of two,
  # as the machine may be busy.
  whole=0
  for i in 1 2; do
    cp ../old.pbn in.pbn
    start=$(date +%s%N)
    "$bin" -l /dev/null -e in.pbn in.pbn >/dev/null 2>&1
    took=$(( ($(date +%s%N) - start) / 1000 ))
    [ $took -gt $whole ] && whole=$took
  done
  rounds=16
  kept=0 replaced=0 finished=0 writing=0 replacing=0
  for i in $(seq 0 $((rounds - 1))); do
    rm -f cardlint.tmp
    cp ../old.pbn in.pbn
    # From the start to half as long again as a whole run.
    delay=$((whole * i * 3 / (rounds * 2)))
    "$bin" -l /dev/null -e in.pbn in.pbn >/dev/null 2>&1 &
    pid=$!
    sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
    kill -KILL $pid 2>/dev/null || finished=$((finished + 1))
    wait $pid 2>/dev/null
    if cmp -s in.pbn ../old.pbn; then
      kept=$((kept + 1))
    elif cmp -s in.pbn ../new.pbn; then
      replaced=$((replaced + 1))
    else
      failed "killed after ${delay}us: the import file is neither the old file nor its export"
    fi
    if [ -e cardlint.tmp ] && ! cmp -s cardlint.tmp ../new.pbn; then
      failed "killed after ${delay}us: cardlint.tmp is not the complete export"
    fi
    # Which step the kill met, by the private files it left: the run's own
    # export in the current folder while reading and writing, the copy
    # beside the import while replacing.
    if [ -n "$(private_files . | grep -F .cardlint-)" ]; then
      replacing=$((replacing + 1))
    elif [ -n "$(private_files .)" ]; then
      writing=$((writing + 1))
    fi
    # The private files of the killed run are this test's own to clear.
    private_files . | while read -r p; do rm -f -- "$p"; done
  done
  echo "one run ${whole}us; $rounds runs killed from 0 to 150 % of it:" \
       "$writing while reading and writing, $replacing while replacing;" \
       "$kept left the old file, $replaced the export ($finished had ended)"
  [ $kept -gt 0 ] || failed "no run was killed before the replacement"
  ;;

*)
  echo "unknown case '$case_name'"; exit 2;;
esac

[ $fail = 0 ] && echo "PASS: $case_name"
exit $fail
