// PLACEHOLDER until the annotation checks land: every note reference, NAG and
// suffix is accepted without a check.
#include "internal.h"

PbnBoolDef PbnNagIsSuffix(PbnNagDef Nag) {
  return (Nag >= 1 && Nag <= 12) ? PBN_TRUE : PBN_FALSE;
}

PbnErrDef NoteCheck(PbnGameTagsDef *, const char *) { return PBN_ERR_OK; }
PbnErrDef NagCheck(PbnGameTagsDef *, const char *) { return PBN_ERR_OK; }
PbnErrDef SuffixCheck(PbnGameTagsDef *, const char *) { return PBN_ERR_OK; }
PbnErrDef CheckNotes(PbnGameTagsDef *) { return PBN_ERR_OK; }
