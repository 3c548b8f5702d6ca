#!/usr/bin/env bash
# Checks the sarif writer against the reference SARIF validator: the log of
# the sample run must give no error.  A log that breaks the SARIF schema is
# checked first, so that a validator that no longer reports anything cannot
# pass the test.
#   sarif_validate.sh SARIF_SAMPLE SCRIPTS/sarif_validator.sh
# Without node and npm the test is skipped (exit 77) on a user's machine;
# in CI (CI set) it fails instead, since CI always validates.
set -uo pipefail
sample=$1
source "$2"

if ! sarif_validator_path >/dev/null; then
  if ! command -v npm >/dev/null 2>&1 || ! command -v node >/dev/null 2>&1; then
    if [ -n "${CI:-}" ]; then
      echo "FAIL: node and npm are missing, and CI always validates the sarif format" >&2
      exit 1
    fi
    echo "SKIP: node and npm are not installed, so the SARIF validator cannot run" \
         "(./test.sh installs them)" >&2
    exit 77
  fi
  install_sarif_validator || { echo "FAIL: could not install the SARIF validator" >&2; exit 1; }
fi
validator=$(sarif_validator_path)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The validator needs no locale data for this work; without ICU installed it
# would not start otherwise.
export DOTNET_SYSTEM_GLOBALIZATION_INVARIANT=1 DOTNET_CLI_TELEMETRY_OPTOUT=1

# Runs the validator on one log, shows its findings unless told to be quiet,
# and sets nr_errors to the number of errors among them.
nr_errors=0
validate() {
  local log=$1 quiet=${2:-} out
  out=$("$validator" validate "$log" -o "$scratch/validation.sarif" --log ForceOverwrite 2>&1)
  if ! grep -q 'Analysis completed successfully' <<<"$out"; then
    echo "$out" >&2
    echo "FAIL: the validator did not complete on $log" >&2
    exit 1
  fi
  [ -n "$quiet" ] || grep -E ': (error|warning|note) ' <<<"$out" >&2
  nr_errors=$(grep -cE ': error [A-Z]+[0-9]+: ' <<<"$out")
}

cat >"$scratch/broken.sarif" <<'LOG'
{"version": "2.1.0", "runs": [{"tool": {"driver": {"name": "broken", "version": "1"}},
 "results": [{"ruleId": "r", "locations": [{"physicalLocation":
 {"artifactLocation": {"uri": "a.pbn"}, "region": {"startLine": 0}}}]}]}]}
LOG
validate "$scratch/broken.sarif" quiet
if [ "$nr_errors" -lt 2 ]; then
  echo "FAIL: the validator finds $nr_errors errors in a log without a message and with line 0" >&2
  exit 1
fi

"$sample" "$scratch/sample.sarif" || { echo "FAIL: sarif_sample could not write its log" >&2; exit 1; }
validate "$scratch/sample.sarif"
if [ "$nr_errors" -ne 0 ]; then
  echo "FAIL: the validator finds $nr_errors errors in the sarif log" >&2
  exit 1
fi
echo "the sarif log of the sample run is valid SARIF 2.1.0"
