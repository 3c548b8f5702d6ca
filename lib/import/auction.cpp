// PLACEHOLDER until the auction checks land: the working state and its reset
// are real, every call is accepted without a check.
#include <cstring>

#include "internal.h"

PbnTagAdminDef tAdmin;

void AdminInit() {
  std::memset(&tAdmin, 0, sizeof tAdmin);
  tAdmin.NrCalls = -1;
  tAdmin.NrTricks = -1;
  tAdmin.NrPlayed = 3;
  tAdmin.Leader = PBN_SIDE_NONE;
}

PbnErrDef AdminCallInc() {
  if (tAdmin.NrCalls + 1 >= PBN_MAX_CALLS) {
    tAdmin.NrCalls = PBN_MAX_CALLS - 1;
    return PBN_ERR_RESOURCES;
  }
  tAdmin.NrCalls++;
  return PBN_ERR_OK;
}

PbnErrDef AuctionCallCheck(PbnGameDataDef *, const char *acBuffer) {
  if (std::strcmp(acBuffer, "-") != 0) (void)AdminCallInc();
  return PBN_ERR_OK;
}

PbnErrDef CheckCallIllegal(PbnGameDataDef *, const char *) { return PBN_ERR_OK; }

PbnErrDef CheckDeclarer(PbnGameDataDef *) { return PBN_ERR_OK; }
