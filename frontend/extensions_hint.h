// The one line that tells the user of a file of a later PBN version that
// the option --extensions (the check box "Extensions") would have accepted
// some of what the verification refused.
#ifndef CARDLINT_FRONTEND_EXTENSIONS_HINT_H
#define CARDLINT_FRONTEND_EXTENSIONS_HINT_H

#include <cstdint>
#include <string>

namespace cardlint {

// DeclaredVersion and NrExtensionFindings as a run gives them
// (PbnRunResultDef): empty unless the file declares "% PBN 2.x" and the run
// refused tags that the option accepts.
std::string ExtensionsHint(int DeclaredVersion, uint32_t NrExtensionFindings);

}  // namespace cardlint

#endif
