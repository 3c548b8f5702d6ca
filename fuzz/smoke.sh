#!/usr/bin/env bash
# A short fuzz run for the test command: builds the libFuzzer targets with
# clang and the sanitizers (fuzz/build.sh), then fuzzes each target for a
# few seconds, starting from the saved regression inputs (and, for the whole
# verification, the golden tests' inputs).  The corpus lives in a scratch
# folder, so nothing in the tree changes.  Fails on any crash, hang or
# sanitizer finding and shows the input; skips when clang or its libFuzzer
# runtime is missing.  The mutations start from a fixed seed, so a failure
# of the test command can be repeated; the longer campaigns that look for
# new faults are run apart from it (fuzz/campaign.sh).
#
#   fuzz/smoke.sh            about 20 seconds per target
#   CARDLINT_SMOKE_SECONDS=N N seconds per target
#   CARDLINT_SMOKE_SEED=N    another starting point for the mutations
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${CARDLINT_SMOKE_SECONDS:-20}

skip() { echo "fuzz smoke: skipped: $*"; exit 0; }
command -v clang++ >/dev/null 2>&1 || skip "clang++ is not installed"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }\n' \
  >"$tmp/probe.cpp"
clang++ -fsanitize=fuzzer,address,undefined "$tmp/probe.cpp" -o "$tmp/probe" >/dev/null 2>&1 \
  || skip "clang++ cannot link libFuzzer with the sanitizers (libclang-rt missing?)"

dir=$(fuzz/build.sh | tail -n 1) || { echo "fuzz smoke: build failed" >&2; exit 1; }

fail=0
for target in verify tag_value roundtrip shortcuts; do
  corpus=$tmp/$target
  mkdir -p "$corpus" "$tmp/artifacts-$target"
  cp fuzz/regressions/$target/* "$corpus"/ 2>/dev/null || true
  case $target in roundtrip | shortcuts) cp fuzz/regressions/verify/* "$corpus"/ ;; esac
  if [ $target != tag_value ]; then
    for f in tests/golden/*/input.pbn; do
      [ -f "$f" ] && cp "$f" "$corpus/golden-$(basename "$(dirname "$f")")"
    done
  fi
  echo "fuzz smoke: $target for ${seconds}s from $(ls "$corpus" | wc -l) inputs"
  if ! "$dir/fuzz/fuzz_$target" "$corpus" -dict=fuzz/pbn.dict -max_len=16384 \
        -timeout=10 -rss_limit_mb=2048 -seed=${CARDLINT_SMOKE_SEED:-1} -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$tmp/artifacts-$target/" >"$tmp/$target.log" 2>&1; then
    fail=1
    echo "fuzz smoke: $target FAILED" >&2
    grep -E -A30 'ERROR|SUMMARY|deadly signal|timeout|Test unit written' "$tmp/$target.log" \
      | head -60 >&2
    for a in "$tmp/artifacts-$target"/*; do
      [ -f "$a" ] || continue
      mkdir -p build-fuzz/smoke-artifacts
      cp "$a" build-fuzz/smoke-artifacts/
      echo "fuzz smoke: input kept as build-fuzz/smoke-artifacts/$(basename "$a")" >&2
    done
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$tmp/$target.log" | sed 's/^/  /'
  fi
done
[ $fail = 0 ] && echo "fuzz smoke: OK"
exit $fail
