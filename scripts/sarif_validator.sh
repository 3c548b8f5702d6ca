# The reference SARIF validator (the SARIF Multitool from npm) at a pinned
# version, kept in a cache folder shared by every build tree of the machine.
# Sourced by scripts/deps.sh (which installs it for the tests) and by the
# test that validates the sarif format.
SARIF_MULTITOOL_VERSION=5.7.0

sarif_validator_dir() {
  echo "${CARDLINT_TOOLS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/cardlint}/sarif-multitool-$SARIF_MULTITOOL_VERSION"
}

# The validator's program, when installed.
sarif_validator_path() {
  local exe
  exe="$(sarif_validator_dir)/node_modules/@microsoft/sarif-multitool-linux/Sarif.Multitool"
  [ -f "$exe" ] && echo "$exe"
}

# Installs the validator with npm when it is missing.  Returns non-zero when
# npm is missing or the install failed.
install_sarif_validator() {
  sarif_validator_path >/dev/null && return 0
  command -v npm >/dev/null 2>&1 || return 1
  local dir
  dir="$(sarif_validator_dir)"
  mkdir -p "$dir" || return 1
  echo "Installing @microsoft/sarif-multitool-linux@$SARIF_MULTITOOL_VERSION into $dir" >&2
  npm install --prefix "$dir" --no-audit --no-fund --no-save \
      "@microsoft/sarif-multitool-linux@$SARIF_MULTITOOL_VERSION" >&2 || return 1
  # The package makes its program executable in an install script, which
  # recent npm versions do not run without being allowed to.
  chmod u+x "$(sarif_validator_dir)/node_modules/@microsoft/sarif-multitool-linux/Sarif.Multitool"
}
