#!/usr/bin/env bash
# Builds the Debian packages of the build tree with cpack (from the binaries
# already built: nothing is compiled), unpacks them into a scratch root and
# runs the unpacked cardlint.  Skips (77) without cpack and the dpkg tools.
# Usage: package_test.sh CPACK BUILD-DIR
set -u
cpack=$1 build=$2
for tool in "$cpack" dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
scratch=$(mktemp -d /tmp/cardlint-package-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$build" && "$cpack" -G DEB -B "$scratch/pkg") >"$scratch/cpack.out" 2>&1 ||
  { cat "$scratch/cpack.out"; echo "FAIL: cpack"; exit 1; }
cli_deb=$(ls "$scratch"/pkg/cardlint_*.deb 2>/dev/null)
gui_deb=$(ls "$scratch"/pkg/cardlint-gui_*.deb 2>/dev/null)
[ -f "$cli_deb" ] || { echo "FAIL: no cardlint package: $(ls "$scratch/pkg")"; exit 1; }

# contents DEB: the files of a package, one per line, without the leading "./".
contents() { dpkg-deb -c "$1" | awk '{print $NF}' | sed 's|^\./||' | grep -v '/$'; }
# Each package holds its own files and declares what it needs.
check_package() {  # DEB NAME FILE...
  local deb=$1 name=$2; shift 2
  [ "$(dpkg-deb -f "$deb" Package)" = "$name" ] || fail "$deb is not the package $name"
  dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "$name declares no dependency on libc6"
  for f in "$@"; do
    contents "$deb" | grep -qx "$f" || fail "$name lacks $f"
  done
}
check_package "$cli_deb" cardlint usr/bin/cardlint usr/share/man/man1/cardlint.1 \
  usr/share/bash-completion/completions/cardlint
contents "$cli_deb" | grep -q cardlint-gui && fail "the cardlint package holds window files"
if [ -x "$build/cardlint-gui" ]; then
  [ -f "$gui_deb" ] || fail "no cardlint-gui package"
  [ -f "$gui_deb" ] && check_package "$gui_deb" cardlint-gui usr/bin/cardlint-gui \
    usr/share/applications/cardlint-gui.desktop usr/share/mime/packages/cardlint-pbn.xml
  [ -f "$gui_deb" ] && contents "$gui_deb" | grep -qx usr/bin/cardlint &&
    fail "the cardlint-gui package holds the command line"
  for dep in libqt6widgets6 libqt6svg6; do
    [ -f "$gui_deb" ] && dpkg-deb -f "$gui_deb" Depends | grep -q "$dep" ||
      fail "cardlint-gui declares no dependency on $dep"
  done
fi

# The unpacked command line runs, stripped of its symbols.
mkdir "$scratch/root"
for deb in "$cli_deb" ${gui_deb:+"$gui_deb"}; do dpkg-deb -x "$deb" "$scratch/root"; done
bin=$scratch/root/usr/bin/cardlint
if command -v readelf >/dev/null && readelf -S "$bin" | grep -q '\.symtab'; then
  fail "the packaged cardlint is not stripped"
fi
printf '[Event "Club"]\n[Board "1"]\n' > "$scratch/one.pbn"
"$bin" --version | grep -qx "cardlint [0-9.]*" || fail "unpacked cardlint --version"
"$bin" "$scratch/one.pbn" >/dev/null 2>"$scratch/err"
case $? in
  0|1) grep -qx "Import file \(is OK\|has errors\)" "$scratch/err" || fail "verdict: $(cat "$scratch/err")" ;;
  *) fail "the unpacked cardlint failed: $(cat "$scratch/err")" ;;
esac

[ "$failures" = 0 ] && echo "packages $(cd "$scratch/pkg" && ls ./*.deb | tr '\n' ' ')built and run"
exit $((failures > 0))
