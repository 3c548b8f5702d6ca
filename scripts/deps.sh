# Installs the Debian packages that building and testing need, when missing.
# Sourced by run.sh and test.sh.
install_deps() {
  local what=$1
  # run: the command line alone (the window only when Qt 6 is already there).
  # test: also GoogleTest, Qt 6 for the window and its tests (unless
  # CARDLINT_NO_GUI=1), clang for the fuzz run, valgrind and dpkg-dev. The test
  # scripts use setpriv (util-linux) and the usual coreutils, findutils and
  # diffutils, which every Debian system has.
  local pkgs=(g++ cmake ninja-build)
  if [ "$what" = test ]; then
    pkgs+=(libgtest-dev)
    [ "${CARDLINT_NO_GUI:-0}" = 1 ] || pkgs+=(qt6-base-dev)
    # dpkg-dev: dpkg-shlibdeps, which finds the packages' dependencies.
    pkgs+=(clang libclang-rt-dev valgrind dpkg-dev)
  fi
  local missing=()
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "Installing: ${missing[*]}" >&2
  $sudo apt-get update -q >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
    "${missing[@]}" >&2
}
