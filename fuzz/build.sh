#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz_verify, fuzz_tag_value) with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer in their own build folder,
# apart from the ordinary gcc build.
#
#   fuzz/build.sh            builds into build-fuzz/
#   CARDLINT_FUZZ_BUILD=DIR  builds into DIR instead
# Prints the build folder on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${CARDLINT_FUZZ_BUILD:-build-fuzz}
cxx=${CARDLINT_FUZZ_CXX:-clang++}
# The engine gets coverage instrumentation without the libFuzzer main; the
# targets link libFuzzer itself (fuzz/CMakeLists.txt).  UBSan findings abort,
# so that libFuzzer saves them as crashes.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
flags+=" -fno-omit-frame-pointer -g"
mkdir -p "$dir"
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCARDLINT_FUZZ=ON -DCARDLINT_TESTS=OFF -DCARDLINT_GUI=OFF \
      -DCMAKE_CXX_FLAGS="$flags" >"$dir/configure.log" 2>&1 \
  || { cat "$dir/configure.log" >&2; exit 1; }
# Two jobs at most: the machine is shared.
ninja -C "$dir" -j2 fuzz_verify fuzz_tag_value fuzz_roundtrip fuzz_shortcuts >&2
echo "$dir"
