# Installs the Debian packages that building and testing need, when missing,
# and for the tests the pinned SARIF validator from npm.
# Sourced by run.sh and test.sh.
source "$(dirname "${BASH_SOURCE[0]}")/sarif_validator.sh"

install_deps() {
  local what=$1
  # run: the command line alone (the window only when Qt 6 is already there),
  # with nlohmann-json for the json and sarif formats.
  # test: also GoogleTest, Qt 6 for the window and its tests (unless
  # CARDLINT_NO_GUI=1), clang for the fuzz run, valgrind, dpkg-dev for the
  # packages' dependencies (dpkg-shlibdeps), and node and npm for the SARIF
  # validator.  The test scripts use setpriv (util-linux) and
  # the usual coreutils, findutils and diffutils, which every Debian system
  # has.
  local pkgs=(g++ cmake ninja-build nlohmann-json3-dev)
  # The window draws its SVG icon through Qt's SVG plugin (libqt6svg6).
  if [ "$what" = test ]; then
    pkgs+=(libgtest-dev)
    [ "${CARDLINT_NO_GUI:-0}" = 1 ] || pkgs+=(qt6-base-dev libqt6svg6)
    pkgs+=(clang libclang-rt-dev valgrind dpkg-dev)
    # A node from elsewhere that brings its own npm is left as it is.
    command -v node >/dev/null 2>&1 || pkgs+=(nodejs)
    command -v npm >/dev/null 2>&1 || pkgs+=(npm)
  fi
  local missing=()
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing: ${missing[*]}" >&2
    $sudo apt-get update -q >&2
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
      "${missing[@]}" >&2
  fi
  if [ "$what" = test ]; then
    install_sarif_validator || { echo "Could not install the SARIF validator" >&2; return 1; }
  fi
}
