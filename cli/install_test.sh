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
# The window comes with its desktop entry, icon and file type, when it was
# built, and they are its component "gui" alone, to be packaged apart.
if [ -x "$stage/usr/$bindir/cardlint-gui" ]; then
  gui_files="$bindir/cardlint-gui
share/applications/cardlint-gui.desktop
share/icons/hicolor/scalable/apps/cardlint.svg
share/mime/packages/cardlint-pbn.xml"
  gui_stage="$stage/gui"
  DESTDIR="$gui_stage" "$cmake" --install "$build" --prefix /usr --component gui >/dev/null
  got=$(cd "$gui_stage/usr" && find . -type f | sed 's|^\./||' | sort)
  [ "$got" = "$(sort <<<"$gui_files")" ] || {
    printf 'FAIL: component gui installs:\n%s\n' "$got"; exit 1; }
  # The entry opens the file type that the definition gives to *.pbn.
  desktop="$gui_stage/usr/share/applications/cardlint-gui.desktop"
  grep -qx 'Exec=cardlint-gui %f' "$desktop" || { echo "FAIL: Exec takes no file"; exit 1; }
  grep -qx 'MimeType=text/x-pbn;' "$desktop" || { echo "FAIL: no MimeType"; exit 1; }
  if command -v update-mime-database >/dev/null; then
    update-mime-database "$gui_stage/usr/share/mime" >/dev/null 2>&1
    grep -q '^50:text/x-pbn:\*\.pbn$' "$gui_stage/usr/share/mime/globs2" \
      || { echo "FAIL: *.pbn is not text/x-pbn"; exit 1; }
    grep -qx 'text/x-pbn text/plain' "$gui_stage/usr/share/mime/subclasses" \
      || { echo "FAIL: text/x-pbn is no text/plain"; exit 1; }
  fi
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
