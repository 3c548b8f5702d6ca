#!/usr/bin/env bash
# Installs what is missing, builds cardlint and verifies a PBN file: the one
# named on the command line, or the bundled example.  Options go to cardlint.
#   ./run.sh                      verify examples/annotated.pbn
#   ./run.sh -v games.pbn         verify games.pbn, logging every line
#
# It needs a compiler, CMake and Ninja, and builds a Release of the command
# line in build-run/ (the window cardlint-gui too when Qt 6 is installed; it
# does not install Qt), without the tests, so that nothing it configures can
# reach the test build of ./test.sh in build/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/scripts/deps.sh"
install_deps run

build="$here/build-run"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCARDLINT_TESTS=OFF -DCARDLINT_GUI=AUTO >/dev/null
targets=(cardlint)
if ninja -C "$build" -t targets all 2>/dev/null | grep -q '^cardlint-gui:'; then
  targets+=(cardlint-gui)
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}" >/dev/null

# Without an import file named last ("-" is standard input), the example.
args=("$@")
last="" before=""
[ ${#args[@]} -gt 0 ] && last="${args[-1]}"
[ ${#args[@]} -gt 1 ] && before="${args[-2]}"
case $before in -l|--log|-e|--export|--export-dir) last="" ;; esac
if [ -z "$last" ] || { [[ "$last" == -* ]] && [ "$last" != - ]; }; then
  args+=("$here/examples/annotated.pbn")
fi
set +e
"$build/cardlint" "${args[@]}"
status=$?
exit $status
