/*
 * Builds the hint for PBN 2.x files where the run refused tags that --extensions accepts;
 * otherwise returns an empty string.
 */
#include "extensions_hint.h"

#include <cstdio>

namespace cardlint {

std::string ExtensionsHint(int DeclaredVersion, uint32_t NrExtensionFindings) {
  // Versions are stored as tens and units, so 21 prints "2.1"; only 20 to 29 qualify.
  if (DeclaredVersion < 20 || DeclaredVersion > 29 || NrExtensionFindings == 0) return {};
  char acLine[160];
  std::snprintf(acLine, sizeof acLine,
                "This is a PBN %d.%d file: --extensions would accept %u %s of that version "
                "refused here.",
                DeclaredVersion / 10, DeclaredVersion % 10, NrExtensionFindings,
                NrExtensionFindings == 1 ? "tag" : "tags");
  return acLine;
}

}  // namespace cardlint
