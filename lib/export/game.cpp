// PLACEHOLDER until the game export lands: nothing is written.
#include "../export.h"

PbnErrDef PbnExportGame(const PbnGameDataDef *, const PbnGameTagsDef *) { return PBN_ERR_OK; }
