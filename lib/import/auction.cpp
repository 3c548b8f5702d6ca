// The auction section: the working state tAdmin of the game being read, the
// recognition of each call token, the legality of every call against the
// calls stored before it, and, at the end of the game, the contract and the
// declarer that the auction arrived at compared with the Contract and
// Declarer tags.
#include <cstring>

#include "../pbn.h"
#include "internal.h"



void AdminInit(PbnEngineDef *ptEngine) {
  std::memset(&ptEngine->tAdmin, 0, sizeof ptEngine->tAdmin);
  ptEngine->tAdmin.NrCalls = -1;
  ptEngine->tAdmin.NrTricks = -1;
  ptEngine->tAdmin.NrPlayed = 3;
  ptEngine->tAdmin.Leader = PBN_SIDE_NONE;
  ptEngine->tAdmin.PlayTrump = PBN_NOT_SET;
  ptEngine->tAdmin.PlayLeader = PBN_SIDE_NONE;
  // Play "?" (or no Play tag) names no side; the columns of its cards still
  // start with South, as 8 & 3 is 0.
  ptEngine->tAdmin.TagPlaySide = PBN_SIDE_UNKNOWN;
}

// Counts one more call token for its annotations.  An auction holds at most
// 64 calls; every token beyond that keeps pointing at the last slot.
PbnErrDef AdminCallInc(PbnEngineDef *ptEngine) {
  if (ptEngine->tAdmin.NrCalls + 1 >= PBN_MAX_CALLS) {
    ptEngine->tAdmin.NrCalls = PBN_MAX_CALLS - 1;
    return PBN_ERR_RESOURCES;
  }
  ptEngine->tAdmin.NrCalls++;
  return PBN_ERR_OK;
}

static bool IsBid(uint8_t CallType) {
  return CallType == PBN_CALL_BID || CallType == PBN_CALL_INSUFFICIENT;
}

// A bid outranks another with a higher level, or the same level and a
// higher strain (clubs, diamonds, hearts, spades, no trump).
static bool BidIsHigher(const PbnCallDef *ptNew, const PbnCallDef *ptOld) {
  if (ptNew->NrTricks != ptOld->NrTricks) return ptNew->NrTricks > ptOld->NrTricks;
  return ptNew->Trump > ptOld->Trump;
}

// The body of AuctionCallValid, and below that of AuctionCallStore, inlined
// into the call check that every call goes through.
[[gnu::always_inline]] static inline PbnErrDef CallValid(PbnGameDataDef *ptGameData, const PbnCallDef *ptCall) {
  const PbnAuctionDef *ptAuction = &ptGameData->tAuction;
  const int NrCallsDone = ptAuction->NrCalls;
  int NrPasses = 0;      // the passes at the end
  int IxCallReal = -1;  // the last bid
  int IxCallRdbl = -1;  // the last double or redouble after that bid
  // Read from the end back to the last bid: the calls before it do not
  // matter, and every call would otherwise read the whole auction again.
  int Ix = NrCallsDone - 1;
  while (Ix >= 0 && ptAuction->atCalls[Ix].CallType == PBN_CALL_PASS) {
    NrPasses++;
    Ix--;
  }
  for (; Ix >= 0; Ix--) {
    const uint8_t CallType = ptAuction->atCalls[Ix].CallType;
    if (IsBid(CallType)) {
      IxCallReal = Ix;
      break;
    }
    if (IxCallRdbl < 0 && (CallType == PBN_CALL_DOUBLE || CallType == PBN_CALL_REDOUBLE)) {
      IxCallRdbl = Ix;
    }
  }
  const PbnErrDef Refused =
      ptCall->CallType == PBN_CALL_INSUFFICIENT ? PBN_ERR_SUFFICIENT : PBN_ERR_BAD_CALL;

  // Three passes end the auction after a bid, four when nobody bid.
  if (NrPasses >= (IxCallReal >= 0 ? 3 : 4)) return Refused;

  // Calls go round the table, so a stored call was made by the opponents of
  // the new caller exactly when the positions differ in parity.
  auto ByOpponents = [NrCallsDone](int Ix) { return ((NrCallsDone - Ix) & 1) != 0; };
  bool bValid = false;
  switch (ptCall->CallType) {
    case PBN_CALL_PASS:
    case PBN_CALL_ILLEGAL_S:
      bValid = true;
      break;
    case PBN_CALL_DOUBLE:
      bValid = IxCallReal >= 0 && IxCallReal > IxCallRdbl && ByOpponents(IxCallReal);
      break;
    case PBN_CALL_REDOUBLE:
      bValid = IxCallRdbl > IxCallReal &&
               ptAuction->atCalls[IxCallRdbl].CallType == PBN_CALL_DOUBLE &&
               ByOpponents(IxCallRdbl);
      break;
    case PBN_CALL_BID:
      bValid = IxCallReal < 0 || BidIsHigher(ptCall, &ptAuction->atCalls[IxCallReal]);
      break;
    case PBN_CALL_INSUFFICIENT:
      bValid = IxCallReal >= 0 && !BidIsHigher(ptCall, &ptAuction->atCalls[IxCallReal]);
      break;
    default:
      break;
  }
  return bValid ? PBN_ERR_OK : Refused;
}

PbnErrDef AuctionCallValid(PbnGameDataDef *ptGameData, const PbnCallDef *ptCall) {
  return CallValid(ptGameData, ptCall);
}

uint8_t AuctionFinalStrain(const PbnAuctionDef *ptAuction) {
  uint8_t NrPasses;
  if (!PbnAuctionEnds(ptAuction, &NrPasses)) return PBN_NOT_SET;
  // The last bid, before any doubles and "^S" calls that followed it.
  for (int Ix = ptAuction->NrCalls - 1 - NrPasses; Ix >= 0; Ix--) {
    if (IsBid(ptAuction->atCalls[Ix].CallType)) return ptAuction->atCalls[Ix].Trump;
  }
  return PBN_NOT_SET;  // passed out
}

[[gnu::always_inline]] static inline PbnErrDef CallStore(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, const PbnCallDef *ptCall) {
  PbnErrDef Err = PBN_ERR_OK;
  if (ptCall->CallType == PBN_CALL_UNKNOWN) {
    // A "-" is a call nobody recorded: it takes its turn and nothing else.
    // Before the first call that only brings the turn round to the dealer.
    // After it the auction is stored without the missing call, so every
    // later call would be read as made by the player on its right: a
    // 2C of West's would become South's, and South the declarer.
    if (ptEngine->tAdmin.bFirstCall) Err = PBN_ERR_BAD_CALL;
  } else {
    Err = AdminCallInc(ptEngine);
    if (Err == PBN_ERR_OK && !ptEngine->tAdmin.bFirstCall) {
      ptEngine->tAdmin.bFirstCall = PBN_TRUE;
      if (ptGameData->tSituation.Dealer != ptEngine->tAdmin.AuctionSide) Err = PBN_ERR_BAD_SIDE;
    }
    if (Err == PBN_ERR_OK) Err = CallValid(ptGameData, ptCall);
    if (Err == PBN_ERR_OK) {
      PbnAuctionDef *ptAuction = &ptGameData->tAuction;
      if (ptAuction->NrCalls < PBN_MAX_CALLS) {
        ptAuction->atCalls[ptAuction->NrCalls++] = *ptCall;
      } else {
        Err = PBN_ERR_RESOURCES;
      }
    }
  }
  ptEngine->tAdmin.AuctionSide = (ptEngine->tAdmin.AuctionSide + 1) & 3;
  MoveClear(ptEngine);
  return Err;
}

PbnErrDef AuctionCallStore(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, const PbnCallDef *ptCall) {
  return CallStore(ptEngine, ptGameData, ptCall);
}

// Only the ASCII capitals fold, as in PbnStrcmp.
static int CallLower(char c) {
  const int Code = static_cast<unsigned char>(c);
  return (Code >= 'A' && Code <= 'Z') ? Code - 'A' + 'a' : Code;
}

PbnErrDef AuctionCallCheck(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, const char *acBuffer) {
  // Every call of every auction comes through here, so the words "-", "AP",
  // "Pass", "X" and "XX" are told by their characters, in any case as
  // PbnStrcmp would, instead of one comparison per word.  A character is
  // read only when the ones before it were not the terminating zero.
  PbnCallDef tCall{};
  const int c0 = CallLower(acBuffer[0]);
  if (c0 == '-' && acBuffer[1] == '\0') {
    tCall.CallType = PBN_CALL_UNKNOWN;
  } else if (c0 == 'a' && CallLower(acBuffer[1]) == 'p' && acBuffer[2] == '\0') {
    // "AP" closes the auction: four passes when nothing has been stored
    // yet, else three.  Every pass is tried, the first refusal reported.
    const int NrPasses = ptGameData->tAuction.NrCalls == 0 ? 4 : 3;
    tCall.CallType = PBN_CALL_PASS;
    PbnErrDef Err = PBN_ERR_OK;
    for (int Ix = 0; Ix < NrPasses; Ix++) {
      const PbnErrDef PassErr = AuctionCallStore(ptEngine, ptGameData, &tCall);
      if (Err == PBN_ERR_OK) Err = PassErr;
    }
    return Err;
  } else if (c0 == 'p' && CallLower(acBuffer[1]) == 'a' && CallLower(acBuffer[2]) == 's' &&
             CallLower(acBuffer[3]) == 's' && acBuffer[4] == '\0') {
    tCall.CallType = PBN_CALL_PASS;
  } else if (c0 == 'x' && acBuffer[1] == '\0') {
    tCall.CallType = PBN_CALL_DOUBLE;
  } else if (c0 == 'x' && CallLower(acBuffer[1]) == 'x' && acBuffer[2] == '\0') {
    tCall.CallType = PBN_CALL_REDOUBLE;
  } else {
    tCall.CallType = (ptEngine->tAdmin.IllegalMove & PBN_ILLEGAL_INSUFFICIENT) ? PBN_CALL_INSUFFICIENT
                                                                      : PBN_CALL_BID;
    const char cLevel = acBuffer[0];
    if (cLevel < '1' || cLevel > '7') return PBN_ERR_BAD_CALL;
    tCall.NrTricks = static_cast<uint8_t>(cLevel - '0');
    const char *pcTrump = acBuffer + 1;
    // A token that fails here never reaches the store: it takes no turn and
    // a pending "^I" still waits for the next bid.
    const PbnErrDef Err = CharTrumpCheck(&pcTrump, &tCall.Trump);
    if (Err != PBN_ERR_OK) return Err;
    if (*pcTrump != '\0') return PBN_ERR_BAD_CALL;
  }
  return CallStore(ptEngine, ptGameData, &tCall);
}

PbnErrDef CheckCallIllegal(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, const char *acBuffer) {
  switch (acBuffer[0]) {
    case 'I':  // the bid that follows is insufficient
      if (ptEngine->tAdmin.IllegalMove & PBN_ILLEGAL_INSUFFICIENT) return PBN_ERR_DOUBLE_ILLEGAL;
      ptEngine->tAdmin.IllegalMove |= PBN_ILLEGAL_INSUFFICIENT;
      return PBN_ERR_OK;
    case 'S': {  // an irregular call of its own, taking a turn
      PbnCallDef tCall{};
      tCall.CallType = PBN_CALL_ILLEGAL_S;
      return AuctionCallStore(ptEngine, ptGameData, &tCall);
    }
    default:
      return PBN_ERR_BAD_ILLEGAL;
  }
}

// What the stored auction says about the contract, walked from the first
// call with the caller starting at the dealer.
struct AuctionWalkDef {
  // For each side and strain, the 1-based position of the first bid in
  // which that side named the strain; 255 when it never did.
  uint8_t aaSides[4][5];
  int NrPasses;
  uint8_t CallRisk;
  uint8_t CallDeclarer;  // the last bidder
  uint8_t CallTrump;
  uint8_t CallLevel;
  bool bBid;
};

static void AuctionWalk(const PbnGameDataDef *ptGameData, AuctionWalkDef *ptWalk) {
  const PbnAuctionDef *ptAuction = &ptGameData->tAuction;
  std::memset(ptWalk->aaSides, 255, sizeof ptWalk->aaSides);
  ptWalk->NrPasses = 0;
  ptWalk->CallRisk = 0;
  ptWalk->CallDeclarer = PBN_SIDE_NONE;
  ptWalk->CallTrump = PBN_NOT_SET;
  ptWalk->CallLevel = 0;
  ptWalk->bBid = false;
  // The first stored call is the dealer's.  Without a usable dealer that
  // one caller is no side; the turn is a side again from the next call on.
  uint8_t Caller = ptGameData->tSituation.Dealer;
  for (int Ix = 0; Ix < ptAuction->NrCalls && Ix < PBN_MAX_CALLS; Ix++) {
    const PbnCallDef *ptCall = &ptAuction->atCalls[Ix];
    switch (ptCall->CallType) {
      case PBN_CALL_PASS:
        ptWalk->NrPasses++;
        break;
      case PBN_CALL_DOUBLE:
        ptWalk->NrPasses = 0;
        ptWalk->CallRisk = 1;
        break;
      case PBN_CALL_REDOUBLE:
        ptWalk->NrPasses = 0;
        ptWalk->CallRisk = 2;
        break;
      case PBN_CALL_BID:
      case PBN_CALL_INSUFFICIENT:
        ptWalk->NrPasses = 0;
        ptWalk->CallRisk = 0;
        ptWalk->bBid = true;
        ptWalk->CallDeclarer = Caller;
        ptWalk->CallTrump = ptCall->Trump;
        ptWalk->CallLevel = ptCall->NrTricks;
        if (PbnSideIsValid(Caller) && PbnTrumpIsValid(ptCall->Trump) &&
            ptWalk->aaSides[Caller][ptCall->Trump] == 255) {
          ptWalk->aaSides[Caller][ptCall->Trump] = static_cast<uint8_t>(Ix + 1);
        }
        break;
      default:
        ptWalk->NrPasses = 0;
        break;
    }
    Caller = (Caller + 1) & 3;
  }
}

// Whether the auction reached a contract; then the declarer is whoever of
// the last bidder's partnership first named the final strain, written to
// *pDeclarer (no side without a usable dealer).
static bool AuctionContract(const PbnGameDataDef *ptGameData, const AuctionWalkDef *ptWalk,
                            uint8_t *pDeclarer) {
  *pDeclarer = ptWalk->CallDeclarer;
  if (!ptWalk->bBid || ptGameData->tAuction.NrCalls < 4 || ptWalk->NrPasses < 3) return false;
  if (PbnSideIsValid(ptWalk->CallDeclarer) && PbnTrumpIsValid(ptWalk->CallTrump)) {
    const uint8_t Partner = ptWalk->CallDeclarer ^ 2;
    if (ptWalk->aaSides[Partner][ptWalk->CallTrump] <
        ptWalk->aaSides[ptWalk->CallDeclarer][ptWalk->CallTrump]) {
      *pDeclarer = Partner;
    }
  }
  return true;
}

uint8_t AuctionDeclarer(const PbnGameDataDef *ptGameData) {
  AuctionWalkDef tWalk;
  AuctionWalk(ptGameData, &tWalk);
  uint8_t Declarer;
  return AuctionContract(ptGameData, &tWalk, &Declarer) ? Declarer : PBN_SIDE_NONE;
}

PbnErrDef CheckDeclarer(PbnGameDataDef *ptGameData) {
  PbnContractDef *ptContract = &ptGameData->tContract;
  AuctionWalkDef tWalk;
  AuctionWalk(ptGameData, &tWalk);
  const auto &aaSides = tWalk.aaSides;
  const int NrPasses = tWalk.NrPasses;
  const uint8_t CallRisk = tWalk.CallRisk;
  const uint8_t CallTrump = tWalk.CallTrump;
  const uint8_t CallLevel = tWalk.CallLevel;
  const bool bBid = tWalk.bBid;
  uint8_t CallDeclarer;
  const bool bContract = AuctionContract(ptGameData, &tWalk, &CallDeclarer);

  // The side that first named the strain within a partnership, 255 for never.
  auto FirstNamed = [&aaSides](uint8_t Side, uint8_t Trump) -> uint8_t {
    return PbnTrumpIsValid(Trump) ? aaSides[Side][Trump] : 255;
  };

  if (!bBid && NrPasses >= 4) {
    // Passed out: there is neither declarer nor strain.
    if (ptContract->Declarer == PBN_NOT_SET) {
      ptContract->Declarer = PBN_SIDE_EMPTY;
    } else if (ptContract->Declarer != PBN_SIDE_EMPTY) {
      return PBN_ERR_BAD_DECLARER;
    }
    if (ptContract->Trump == PBN_NOT_SET) {
      ptContract->Trump = PBN_TRUMP_PASSED;
      ptContract->Risk = 0;
    } else if (ptContract->Trump != PBN_TRUMP_PASSED) {
      return PBN_ERR_BAD_TRUMP;
    }
    return PBN_ERR_OK;
  }

  if (bContract) {
    // A contract was reached, and CallDeclarer is its declarer.
    const bool bDeclarerKnown = PbnSideIsValid(CallDeclarer);
    if (ptContract->Trump == PBN_TRUMP_PASSED) return PBN_ERR_BAD_TRUMP;
    if (ptContract->Declarer == PBN_NOT_SET) {
      if (bDeclarerKnown) ptContract->Declarer = CallDeclarer;
    } else if (PbnSideIsValid(ptContract->Declarer) && bDeclarerKnown) {
      // "^" on the Declarer tag: the partner played the hand.
      const uint8_t Declarer = ptContract->bIrregularDeclarer ? ptContract->Declarer ^ 2
                                                              : ptContract->Declarer;
      if (Declarer != CallDeclarer) return PBN_ERR_BAD_DECLARER;
    }
    if (ptContract->Trump == PBN_NOT_SET) {
      ptContract->Trump = CallTrump;
      ptContract->Risk = CallRisk;
      // The level comes with the strain, so that no contract of level 0
      // is ever written out.
      ptContract->NrTricks = CallLevel;
    } else if (ptContract->Trump != CallTrump) {
      return PBN_ERR_BAD_TRUMP;
    } else if (ptContract->Risk != CallRisk) {
      return PBN_ERR_BAD_RISK;
    }
    return PBN_ERR_OK;
  }

  // No auction, or one that has not ended: only what the tags say together
  // with the bids so far can be compared.
  if (ptContract->Trump == PBN_TRUMP_PASSED && bBid) return PBN_ERR_BAD_TRUMP;
  if (PbnTrumpIsValid(ptContract->Trump) && PbnSideIsValid(ptContract->Declarer)) {
    const uint8_t Declarer = ptContract->bIrregularDeclarer ? ptContract->Declarer ^ 2
                                                            : ptContract->Declarer;
    if (FirstNamed(Declarer ^ 2, ptContract->Trump) < FirstNamed(Declarer, ptContract->Trump)) {
      return PBN_ERR_BAD_DECLARER;
    }
  }
  return PBN_ERR_OK;
}
