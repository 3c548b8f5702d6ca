// PLACEHOLDER until the play checks land: cards advance the position and are
// accepted without a check.
#include "internal.h"

void AdminCardInc() {
  if (tAdmin.NrTricks == PBN_MAX_TRICKS - 1 && tAdmin.NrPlayed == 3) return;
  if (++tAdmin.NrPlayed == 4) {
    tAdmin.NrPlayed = 0;
    tAdmin.NrTricks++;
  }
  tAdmin.PlaySide = (tAdmin.TagPlaySide + tAdmin.NrPlayed) & 3;
}

PbnErrDef CardCheck(PbnGameDataDef *, const char *) {
  AdminCardInc();
  return PBN_ERR_OK;
}

PbnErrDef TrickCheck(PbnGameDataDef *) { return PBN_ERR_OK; }

PbnErrDef CheckCardIllegal(const char *) { return PBN_ERR_OK; }

PbnErrDef CheckResult(PbnGameDataDef *) { return PBN_ERR_OK; }
