// The tags of the contract and its outcome: Declarer, Contract and Result.
#include <cstring>

#include "../pbn.h"
#include "internal.h"

PbnErrDef TagValueCheckDeclarer(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, char *acBuffer) {
  if (ptEngine->bUsePrevTag) return PBN_ERR_BAD_INHERITANCE;
  PbnContractDef *ptContract = &ptGameData->tContract;
  if (TagValueIsUnknown(acBuffer)) {
    ptContract->Declarer = PBN_SIDE_UNKNOWN;
    return PBN_ERR_OK;
  }
  if (acBuffer[0] == '\0') {
    ptContract->Declarer = PBN_SIDE_EMPTY;
    return PBN_ERR_OK;
  }

  // "^E": East declares although the auction says otherwise.
  const char *pc = acBuffer;
  if (*pc == '^') {
    ptContract->bIrregularDeclarer = PBN_TRUE;
    pc++;
  }
  const PbnErrDef Err = TagValueCheckSide(pc, &ptContract->Declarer);
  // The declarer's left-hand opponent leads to the first trick.  Without a
  // side read there is no one to name: the leader stays unknown rather
  // than being derived from the "not read" code.
  if (PbnSideIsValid(ptContract->Declarer)) {
    ptEngine->tAdmin.Leader = static_cast<uint8_t>((ptContract->Declarer + 1) & 3);
  }
  return Err;
}

PbnErrDef TagValueCheckContract(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, char *acBuffer) {
  if (ptEngine->bUsePrevTag) return PBN_ERR_BAD_INHERITANCE;
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;

  // Written back only when the whole value is right, so a bad contract
  // leaves no half of itself behind.
  PbnContractDef tContract = ptGameData->tContract;
  if (PbnStrcmp(acBuffer, acPbnPass) == 0) {
    tContract.Trump = PBN_TRUMP_PASSED;
  } else {
    const char *pc = acBuffer;
    if (*pc < '1' || *pc > '7') return PBN_ERR_BAD_TAG_VALUE;
    tContract.NrTricks = static_cast<uint8_t>(*pc - '0');
    pc++;
    const PbnErrDef Err = CharTrumpCheck(&pc, &tContract.Trump);
    if (Err != PBN_ERR_OK) return Err;
    int Risk = 0;
    while (Risk < 4 && PbnStrcmp(pc, apcPbnRiskNames[Risk]) != 0) Risk++;
    if (Risk == 4) return PBN_ERR_BAD_TAG_VALUE;
    tContract.Risk = static_cast<uint8_t>(Risk);
  }
  ptGameData->tContract = tContract;
  return PBN_ERR_OK;
}

PbnErrDef TagValueGetResults(const char **pacBuffer, const char *acSide,
                             int32_t *pResult1, int32_t *pResult2) {
  const char *pc = *pacBuffer + 2;  // the side letters the caller has seen
  CharSkipSpace(&pc);
  PbnErrDef Err = TagValueGetNumberPos(&pc, pResult1);
  if (Err == PBN_ERR_OK) {
    CharSkipSpace(&pc);
    if (pc[0] == acSide[0] && pc[1] == acSide[1]) {
      pc += 2;
      CharSkipSpace(&pc);
      Err = TagValueGetNumberPos(&pc, pResult2);
    } else {
      *pResult2 = 13 - *pResult1;
    }
  }
  *pacBuffer = pc;
  return Err;
}

// The trick count as kept in the game record.  A count that does not fit
// into its seven bits is kept as 127: that has bits of the "no number"
// codes set, so the end-of-game comparison leaves it alone, where a wrapped
// byte would pose as a real count or as the irregularity bit.
static uint8_t ResultCode(int32_t Tricks) {
  return (Tricks >= 0 && Tricks <= 0x7F) ? static_cast<uint8_t>(Tricks) : 0x7F;
}

PbnErrDef TagValueCheckResult(PbnGameDataDef *ptGameData, char *acBuffer) {
  if (acBuffer[0] == '\0') {
    ptGameData->Result = PBN_RESULT_EMPTY;
    return PBN_ERR_OK;
  }
  if (TagValueIsUnknown(acBuffer)) return PBN_ERR_OK;

  const char *pc = acBuffer;
  const bool bIrregular = *pc == '^';
  if (bIrregular) pc++;

  const uint8_t Declarer = ptGameData->tContract.Declarer;
  const bool bDeclarer = PbnSideIsValid(Declarer) == PBN_TRUE;
  int32_t ResultNS = 0;
  int32_t ResultEW = 0;
  PbnErrDef Err;
  if (pc[0] == 'E' && pc[1] == 'W') {
    Err = TagValueGetResults(&pc, "NS", &ResultEW, &ResultNS);
  } else if (pc[0] == 'N' && pc[1] == 'S') {
    Err = TagValueGetResults(&pc, "EW", &ResultNS, &ResultEW);
  } else {
    // A plain number counts the tricks of the declarer's side.
    int32_t Tricks = 0;
    Err = TagValueGetNumberPos(&pc, &Tricks);
    if (Err == PBN_ERR_OK) {
      ptGameData->Result = ResultCode(Tricks);
      if (!bDeclarer) {
        Err = PBN_ERR_NO_DECLARER;
      } else if ((Declarer & 1) != 0) {
        ResultEW = Tricks;
        ResultNS = 13 - Tricks;
      } else {
        ResultNS = Tricks;
        ResultEW = 13 - Tricks;
      }
    }
  }

  if (Err == PBN_ERR_OK) {
    if (bDeclarer) ptGameData->Result = ResultCode((Declarer & 1) != 0 ? ResultEW : ResultNS);
    const int64_t Sum = static_cast<int64_t>(ResultNS) + ResultEW;
    if (ResultEW > 13 || ResultNS > 13 || Sum != 13) Err = PBN_ERR_BAD_NUMBER;
  }
  if (bIrregular) ptGameData->Result |= PBN_RESULT_IRREGULAR;
  if (Err == PBN_ERR_OK) {
    CharSkipSpace(&pc);
    if (*pc != '\0') Err = PBN_ERR_BAD_TAG_VALUE;
  }
  return Err;
}
