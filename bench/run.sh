#!/usr/bin/env bash
# Measures how fast cardlint verifies, against two reading baselines on the
# same file in the same run, how much memory it needs, and how its time grows
# with the size of the input and with a few pathological games.
#
#   bench/run.sh [-b BUILD_DIR] [-r REPEATS] [-s SIZE_MB]
#
# BUILD_DIR (default build) must hold cardlint and bench/cardlint-generate.
# Every time is the best of REPEATS runs (default 3), wall clock, with the
# file in the page cache.  SIZE_MB (default 100) is the size of the main file.
# Generated files live in a scratch folder that is removed at the end.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
repeats=3
size_mb=100
while getopts "b:r:s:" opt; do
  case $opt in
    b) build=$OPTARG ;;
    r) repeats=$OPTARG ;;
    s) size_mb=$OPTARG ;;
    *) sed -n "2,12p" "$0"; exit 2 ;;
  esac
done
bin="$build/cardlint"
gen="$build/bench/cardlint-generate"
for f in "$bin" "$gen"; do
  [ -x "$f" ] || { echo "missing $f: build first" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time (Debian package time)" >&2; exit 2; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/cardlint-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# best_of CMD...: runs CMD REPEATS times and prints "SECONDS MAXRSS_KB STATUS":
# the time of the fastest run, the largest peak memory of any run, and the
# exit status of the last run.
best_of() {
  local best="" rss=0 i t0 t1 t m last_status
  for ((i = 0; i < repeats; i++)); do
    t0=$EPOCHREALTIME
    set +e
    /usr/bin/time -f '%M' -o "$scratch/rss" "$@" >/dev/null 2>&1
    last_status=$?
    set -e
    t1=$EPOCHREALTIME
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", b - a }')
    m=$(tail -1 "$scratch/rss")
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
    [ "$m" -gt "$rss" ] && rss=$m
  done
  echo "$best $rss $last_status"
}

mb() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1e6 }'; }
games_in() { grep -c '^\[Event ' "$1" || true; }
rate() { awk -v b="$1" -v t="$2" 'BEGIN { printf "%.1f", b / 1e6 / t }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
warm() { cat "$1" >/dev/null; }

echo "cardlint benchmark: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores," \
     "$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg); best of $repeats runs"
echo

# ---- the main file: throughput against the baselines -------------------------
main="$scratch/main.pbn"
"$gen" --seed 1 --bytes $((size_mb * 1000000)) -o "$main"
bytes=$(stat -c %s "$main")
games=$(games_in "$main")
warm "$main"

# The four runs on the main file take turns, round after round, so that a
# busy moment of the machine falls on the baselines and on cardlint alike
# instead of on whichever happened to run then; each keeps its best round.
lesser() { if [ -z "$1" ] || awk -v a="$2" -v b="$1" 'BEGIN { exit !(a < b) }'; then echo "$2"; else echo "$1"; fi; }
t_wc="" t_tr="" t_ex="" t_ve="" t_ex1="" t_ex2="" rss_ex=0
# A build that can be told where to write its export is also timed with the
# export forced onto the reading thread and onto a second one.
threads=false
"$bin" --help 2>/dev/null | grep -q -- --export-thread && threads=true
rounds=$repeats
repeats=1
for ((round = 0; round < rounds; round++)); do
  read -r t _ < <(best_of wc -l "$main")
  t_wc=$(lesser "$t_wc" "$t")
  read -r t _ < <(best_of sh -c 'tr -d "\r" <"$1" >/dev/null' sh "$main")
  t_tr=$(lesser "$t_tr" "$t")
  read -r t rss st_ex < <(best_of "$bin" -l "$scratch/log" -e "$scratch/export.pbn" "$main")
  t_ex=$(lesser "$t_ex" "$t")
  [ "$rss" -gt "$rss_ex" ] && rss_ex=$rss
  log_ex=$(stat -c %s "$scratch/log")
  read -r t _ st_ve < <(best_of "$bin" -l "$scratch/log" "$main")
  t_ve=$(lesser "$t_ve" "$t")
  if $threads; then
    read -r t _ < <(best_of "$bin" --export-thread=off -l "$scratch/log" -e "$scratch/export.pbn" "$main")
    t_ex1=$(lesser "$t_ex1" "$t")
    read -r t _ < <(best_of "$bin" --export-thread=on -l "$scratch/log" -e "$scratch/export.pbn" "$main")
    t_ex2=$(lesser "$t_ex2" "$t")
  fi
done
repeats=$rounds

echo "Main file: $(mb "$main") MB, $games games (seed 1)"
printf '%-28s %9s %9s %11s %9s %9s\n' "run" "seconds" "MB/s" "games/s" "/ wc -l" "/ tr"
row() {  # label seconds
  printf '%-28s %9.3f %9s %11s %9s %9s\n' "$1" "$2" "$(rate "$bytes" "$2")" \
    "$(awk -v g="$games" -v t="$2" 'BEGIN { printf "%.0f", g / t }')" \
    "$(ratio "$2" "$t_wc")" "$(ratio "$2" "$t_tr")"
}
row "wc -l" "$t_wc"
row "tr -d '\\r'" "$t_tr"
row "cardlint, with export" "$t_ex"
row "cardlint, without export" "$t_ve"
if $threads; then
  row "  with export, one thread" "$t_ex1"
  row "  with export, two threads" "$t_ex2"
fi
echo "exit status $st_ex with export, $st_ve without; logging file $log_ex bytes (a generated file has no finding)"
echo

# ---- peak memory -------------------------------------------------------------
small="$scratch/small.pbn"
"$gen" --seed 2 --bytes 1000000 -o "$small"
read -r _ rss_small _ < <(best_of "$bin" -l "$scratch/log" -e "$scratch/export.pbn" "$small")
echo "Peak memory (maximum resident set, verify with export):"
echo "  $(mb "$small") MB file: $rss_small KB"
echo "  $(mb "$main") MB file: $rss_ex KB"
echo

# ---- growth --------------------------------------------------------------------
echo "Growth (verify with export): time should grow with the input, no faster"
printf '%-36s %9s %9s %9s %9s %7s\n' "input" "MB" "seconds" "MB/s" "peak KB" "status"
growth() {  # label file
  warm "$2"
  read -r t r st < <(best_of "$bin" -l "$scratch/log" -e "$scratch/export.pbn" "$2")
  printf '%-36s %9s %9.3f %9s %9s %7s\n' "$1" "$(mb "$2")" "$t" \
    "$(rate "$(stat -c %s "$2")" "$t")" "$r" "$st"
}
for n in 1 10; do
  f="$scratch/size$n.pbn"
  "$gen" --seed 3 --bytes $((n * 1000000)) -o "$f"
  growth "$n MB of games" "$f"
  rm -f "$f"
done
growth "$size_mb MB of games" "$main"
rm -f "$main"
for n in 1 10; do
  f="$scratch/comment$n.pbn"
  "$gen" --seed 4 --games 1 --comment-bytes $((n * 1000000)) -o "$f"
  growth "one game with $n MB of comments" "$f"
  rm -f "$f"
done
for n in 10000 100000; do
  f="$scratch/nags$n.pbn"
  "$gen" --seed 5 --games 1 --nags $n -o "$f"
  growth "a call with $n NAGs" "$f"
  rm -f "$f"
done
for n in 10000 100000; do
  f="$scratch/blank$n.pbn"
  "$gen" --seed 6 --games 2 --blank-games $n -o "$f"
  growth "$n blank/escape-line games" "$f"
  rm -f "$f"
done
for n in 2000 20000; do
  f="$scratch/alternate$n.pbn"
  "$gen" --seed 7 --games 1 --alternating-comments $n -o "$f"
  growth "$n comments alternating owners" "$f"
  rm -f "$f"
done
echo "(status 1 for the NAGs, whose numbers repeat, and for the alternating comments,"
echo " whose tags repeat: both are findings by design of the input)"
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
