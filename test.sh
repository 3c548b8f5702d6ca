#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. a normal build in build/ with the unit, golden and corpus tests;
#   2. the same test suite under AddressSanitizer and UndefinedBehaviorSanitizer
#      in build-asan/;
#   3. the engine alone under ThreadSanitizer in build-tsan/, with its tests of
#      engines verifying files on several threads at once and of the export
#      written on a second thread;
#   4. a short fuzz run over the regression inputs, when clang is there.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_deps test

jobs=$(nproc 2>/dev/null || echo 2)
gui=ON
[ "${CARDLINT_NO_GUI:-0}" = 1 ] && gui=OFF

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARDLINT_GUI=$gui \
      -DCARDLINT_TESTS=ON
cmake --build build -j "$jobs"
(cd build && ctest -j "$jobs" --output-on-failure)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCARDLINT_SANITIZE=ON \
      -DCARDLINT_GUI=$gui -DCARDLINT_TESTS=ON
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest -j "$jobs" --output-on-failure)

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARDLINT_TSAN=ON \
      -DCARDLINT_GUI=OFF
cmake --build build-tsan -j "$jobs" --target engine_tests jobs_tests
(cd build-tsan && CARDLINT_THREAD_FILES=100 TSAN_OPTIONS=halt_on_error=1 \
   ctest -j "$jobs" --output-on-failure)

if [ -x fuzz/smoke.sh ]; then
  fuzz/smoke.sh
fi
