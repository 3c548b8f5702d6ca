#!/usr/bin/env bash
# Runs a fuzz campaign of a given length on one target, with one worker.
#
#   fuzz/campaign.sh TARGET SECONDS      TARGET: verify, tag_value, roundtrip
#                                        or shortcuts
#
# The corpus grows in fuzz/work/TARGET/corpus and is kept between campaigns.
# Seeds come from the real PBN files in ../shared/corpus (when present), the
# golden tests' inputs and the saved regression inputs.  A crash, hang or
# memory blow-up stops the campaign; its input is copied into
# fuzz/regressions/TARGET/, where the test suite replays it from then on.
# One line with the campaign's figures is appended to fuzz/campaigns.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: campaign.sh TARGET SECONDS}
seconds=${2:?usage: campaign.sh TARGET SECONDS}
case $target in verify|tag_value|roundtrip|shortcuts) ;; *) echo "unknown target '$target'" >&2; exit 2;; esac

dir=$(fuzz/build.sh | tail -n 1)
work=fuzz/work/$target
seeds=fuzz/work/seeds/$target
mkdir -p "$work/corpus" "$work/artifacts" fuzz/regressions/$target

if [ ! -d "$seeds" ]; then
  sources=()
  [ -d ../shared/corpus ] && sources+=(../shared/corpus)
  for f in tests/golden/*/input.pbn; do [ -f "$f" ] && sources+=("$f"); done
  python3 fuzz/make_seeds.py "$target" "$seeds" "${sources[@]}" >&2
fi

log=$work/last-campaign.log
rm -f "$work"/artifacts/*
status=0
"$dir/fuzz/fuzz_$target" "$work/corpus" "$seeds" fuzz/regressions/$target \
  -dict=fuzz/pbn.dict -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" >"$log" 2>&1 || status=$?

found=""
for a in "$work"/artifacts/*; do
  [ -f "$a" ] || continue
  kind=$(basename "$a" | cut -d- -f1)
  name=$kind-$(sha1sum "$a" | cut -c1-16)
  cp "$a" "fuzz/regressions/$target/$name"
  found+=" $name"
done

last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
corp=$(sed -n 's/.* corp: \([0-9]*\/[0-9A-Za-z]*\).*/\1/p' <<<"$last")
result=${found:+found$found}
result=${result:-nothing found}
line="$(date -u +%Y-%m-%dT%H:%MZ) $target ${seconds}s execs=${execs:-?} exec/s=${speed:-?} cov=${cov:-?} ft=${ft:-?} corpus=${corp:-?} exit=$status: $result"
echo "$line" | tee -a fuzz/campaigns.txt
if [ -n "$found" ]; then
  grep -E -A40 'ERROR|SUMMARY|Test unit written|deadly signal|timeout' "$log" | head -80 >&2
  exit 1
fi
[ "$status" -eq 0 ] || { tail -n 40 "$log" >&2; exit 1; }
