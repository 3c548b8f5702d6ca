#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR) and runs the installed
# cardlint from there.  Usage: install_test.sh CMAKE BUILD-DIR BINDIR MANDIR
set -eu
cmake=$1 build=$2 bindir=$3 mandir=$4
stage=$(mktemp -d /tmp/cardlint-stage-XXXXXX)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" "$cmake" --install "$build" --prefix /usr >/dev/null
installed="$stage/usr/$bindir/cardlint"
[ -x "$installed" ] || { echo "FAIL: $installed not installed"; exit 1; }
[ -f "$stage/usr/$mandir/man1/cardlint.1" ] || { echo "FAIL: man page not installed"; exit 1; }
[ -f "$stage/usr/share/bash-completion/completions/cardlint" ] ||
  { echo "FAIL: bash completion not installed"; exit 1; }
# The window comes with its desktop entry and icon, when it was built.
if [ -x "$stage/usr/$bindir/cardlint-gui" ]; then
  for f in share/applications/cardlint-gui.desktop share/icons/hicolor/scalable/apps/cardlint.svg; do
    [ -f "$stage/usr/$f" ] || { echo "FAIL: $f not installed"; exit 1; }
  done
fi

"$installed" --version | grep -qx "cardlint [0-9.]*"
printf '[Event "Club"]\n' > "$stage/one.pbn"
set +e
"$installed" "$stage/one.pbn" >/dev/null 2>"$stage/err"
status=$?
set -e
case $status in
  0|1) ;;
  *) echo "FAIL: installed cardlint exited $status: $(cat "$stage/err")"; exit 1 ;;
esac
grep -qx "Import file \(is OK\|has errors\)" "$stage/err"
echo "installed into $stage and ran $installed"
