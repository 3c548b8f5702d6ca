// TEMPORARY
#include "internal.h"
PbnErrDef PbnImportGame(FILE *, int64_t, PbnGameDataDef *, PbnGameTagsDef *, int64_t *b, int64_t *o) { *b = -1; *o = -1; return PBN_ERR_NO_TAG; }
void PbnStateInit() {}
void PbnStateInc(PbnStateDef) {}
void PbnStateDec() {}
void PbnStateChange(PbnStateDef) {}
void MoveClear() { tAdmin.IllegalMove = 0; }
