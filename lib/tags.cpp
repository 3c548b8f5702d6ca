// TEMPORARY
#include "tags.h"
#include <cstring>
PbnErrDef GameTagsInit(PbnGameTagsDef *p) { std::memset(p, 0, sizeof *p); return PBN_ERR_OK; }
void GameTagsTerm(PbnGameTagsDef *) {}
void PbnCommentSetType(PbnCommentTypeDef, int16_t) {}
void PbnCommentBegin(uint32_t) {}
PbnErrDef PbnCommentNext(char *, uint32_t) { return PBN_ERR_OK; }
PbnErrDef PbnCommentEnd(char *, uint32_t) { return PBN_ERR_OK; }
PbnErrDef PbnCommentEol(char *, uint32_t) { return PBN_ERR_OK; }
PbnErrDef PbnNagPut(PbnGameTagsDef *, PbnNagDef, int32_t *) { return PBN_ERR_OK; }
