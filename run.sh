#!/usr/bin/env bash
# Installs what is missing, builds cardlint and verifies a PBN file: the one
# named on the command line, or the bundled example.  Options go to cardlint.
#   ./run.sh                      verify examples/annotated.pbn
#   ./run.sh -v games.pbn         verify games.pbn, logging every line
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/scripts/deps.sh"
install_deps run

cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" -j "$(nproc 2>/dev/null || echo 2)" --target cardlint >/dev/null

args=("$@")
last=""
[ ${#args[@]} -gt 0 ] && last="${args[-1]}"
if [ -z "$last" ] || [[ "$last" == -* ]]; then
  args+=("$here/examples/annotated.pbn")
fi
set +e
"$here/build/cardlint" "${args[@]}"
status=$?
exit $status
