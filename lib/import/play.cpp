// The play section: every card must be held by the hand that plays it, every
// complete trick is evaluated (who led it, whether everybody followed suit
// or was entitled not to, whether the ^R and ^L marks are justified, who won
// it), and at the end of the game the tricks won are held against the
// Result tag.
//
// PBN writes the play in groups of four cards in a fixed column order: the
// first column is the side of the Play tag, the others follow clockwise,
// whoever actually led the trick.
#include <cstdint>
#include <cstring>

#include "../pbn.h"
#include "internal.h"

static bool PlayAtLimit(PbnEngineDef *ptEngine) {
  return ptEngine->tAdmin.NrTricks == PBN_MAX_TRICKS - 1 && ptEngine->tAdmin.NrPlayed == 3;
}

void AdminCardInc(PbnEngineDef *ptEngine) {
  // Thirteen tricks at most: the position never moves past the last card.
  if (PlayAtLimit(ptEngine)) return;
  if (++ptEngine->tAdmin.NrPlayed == 4) {
    ptEngine->tAdmin.NrPlayed = 0;
    ptEngine->tAdmin.NrTricks++;
  }
  ptEngine->tAdmin.PlaySide = (ptEngine->tAdmin.TagPlaySide + ptEngine->tAdmin.NrPlayed) & 3;
}

bool AdminIllegalLead(PbnEngineDef *ptEngine, uint8_t *pIllegalSide) {
  for (uint8_t Side = 0; Side < 4; Side++) {
    if (ptEngine->tAdmin.IllegalPlay[Side] & PBN_ILLEGAL_LEAD) {
      *pIllegalSide = Side;
      return true;
    }
  }
  return false;
}

// Takes the card from the hand of Side; false when that hand cannot hold it.
static bool HandTakeCard(PbnEngineDef *ptEngine, uint8_t Side, const PbnCardDef *ptCard) {
  const uint8_t Suit = ptCard->Suit;
  if (ptEngine->tAdmin.abUnknownSide[Side]) {
    // A hand the deal left open plays from the cards no known hand holds.
    if ((ptEngine->tAdmin.tUnknownHand.Ranks[Suit] & ptCard->Rank) == 0) return false;
    ptEngine->tAdmin.tUnknownHand.Ranks[Suit] &= static_cast<uint16_t>(~ptCard->Rank);
    return true;
  }
  // The count of a suit is always the number of its rank bits (both are set
  // from the Deal tag and taken from here only together), so a hand whose
  // count is 0 holds no bit to match: the rank test alone decides.
  if ((ptEngine->tAdmin.tDeal.tHands[Side].Ranks[Suit] & ptCard->Rank) == 0) return false;
  ptEngine->tAdmin.tDeal.tHands[Side].Ranks[Suit] &= static_cast<uint16_t>(~ptCard->Rank);
  ptEngine->tAdmin.tNrDeal.tHands[Side].Ranks[Suit]--;
  return true;
}

// The strain that decides who wins each trick is settled by the first card:
// the Contract tag's, or when that said "?" or nothing, the strain of the
// final bid of an auction that is over by then.  Judged without it, a ruff
// would lose to the card it ruffed, the wrong side would lead the next
// trick, and the export, which plays the deal through with the contract's
// strain, would mark revokes that nobody made.
static void PlayTrumpSettle(PbnEngineDef *ptEngine, const PbnGameDataDef *ptGameData) {
  const uint8_t Trump = ptGameData->tContract.Trump;
  ptEngine->tAdmin.PlayTrump = Trump != PBN_NOT_SET ? Trump : AuctionFinalStrain(&ptGameData->tAuction);
}

// The lead to the first trick is settled by the first card as well: the
// left-hand opponent of the declarer a Declarer tag named, or, with no
// Declarer tag read so far, of the declarer of an auction that is over by
// then, whom CheckDeclarer fills in at the end of the game.
static void PlayLeaderSettle(PbnEngineDef *ptEngine, const PbnGameDataDef *ptGameData) {
  if (ptEngine->tAdmin.Leader == PBN_SIDE_NONE && ptGameData->tContract.Declarer == PBN_NOT_SET) {
    const uint8_t Declarer = AuctionDeclarer(ptGameData);
    if (PbnSideIsValid(Declarer)) ptEngine->tAdmin.Leader = static_cast<uint8_t>((Declarer + 1) & 3);
  }
  ptEngine->tAdmin.PlayLeader = ptEngine->tAdmin.Leader;
}

PbnErrDef CardCheck(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, const char *acBuffer) {
  // A 53rd card has no place to go: it is neither stored nor tested, and
  // its marks stay pending.
  if (PlayAtLimit(ptEngine)) return PBN_ERR_RESOURCES;
  if (ptEngine->tAdmin.NrTricks < 0) {
    PlayTrumpSettle(ptEngine, ptGameData);
    PlayLeaderSettle(ptEngine, ptGameData);
  }
  AdminCardInc(ptEngine);
  if (ptEngine->tAdmin.NrPlayed == 0) {
    // A new trick: the marks of the previous one are gone, also when that
    // trick was never evaluated because its fourth card was refused.
    for (uint8_t &Marks : ptEngine->tAdmin.IllegalPlay) Marks = 0;
    ptEngine->tAdmin.IllegalTrick = 0;
  }

  PbnCardDef tCard{};
  int IxEnd;
  PbnErrDef Err = CharSuitCheck(acBuffer[0], &tCard.Suit);
  if (Err == PBN_ERR_OK) {
    Err = CharRankCheck(acBuffer[1], &tCard.Rank);
    if (Err != PBN_ERR_OK) return Err;
    IxEnd = 2;
  } else if (acBuffer[0] == '-') {
    tCard.Suit = PBN_SUIT_UNKNOWN;
    tCard.Rank = PBN_RANK_UNKNOWN;
    IxEnd = 1;
    Err = PBN_ERR_OK;
  } else {
    return Err;
  }
  if (acBuffer[IxEnd] != '\0') return PBN_ERR_BAD_CARD;

  const uint8_t Side = ptEngine->tAdmin.PlaySide;
  if (tCard.Suit != PBN_SUIT_UNKNOWN && !HandTakeCard(ptEngine, Side, &tCard)) Err = PBN_ERR_BAD_CARD;

  // Recorded even when the hand did not hold it.
  ptEngine->tAdmin.IllegalPlay[Side] = ptEngine->tAdmin.IllegalMove;
  ptEngine->tAdmin.IllegalTrick |= ptEngine->tAdmin.IllegalMove;
  MoveClear(ptEngine);
  ptGameData->tPlay.atTricks[ptEngine->tAdmin.NrTricks].atCards[Side] = tCard;
  return Err;
}

// "-", or a slot that no card reached because its token was refused: in
// neither case is it known what was played, so the trick cannot be judged
// on that card (an empty slot would otherwise pass for a club).
static bool CardNotGiven(const PbnCardDef *ptCard) {
  return ptCard->Suit == PBN_SUIT_UNKNOWN || ptCard->Rank == 0;
}

// The evaluation of a trick whose fourth card has just been read.  Kept out
// of TrickCheck, which runs after every card: three calls in four return at
// once, and without this body inlined they need no registers saved.
[[gnu::noinline]] static PbnErrDef TrickEvaluate(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData) {
  const int IxTrick = ptEngine->tAdmin.NrTricks;
  PbnPlayDef *ptPlay = &ptGameData->tPlay;
  const PbnTrickDef *ptTrick = &ptPlay->atTricks[IxTrick];
  uint8_t LeadSide = ptEngine->tAdmin.Leader;
  uint8_t IllegalSide = PBN_SIDE_NONE;
  // Nearly every trick has no "^L": the four sides' marks are first looked
  // at as one word, with PBN_ILLEGAL_LEAD in each of its bytes.
  static_assert(sizeof ptEngine->tAdmin.IllegalPlay == sizeof(uint32_t), "one mark byte per side");
  uint32_t Marks;
  std::memcpy(&Marks, ptEngine->tAdmin.IllegalPlay, sizeof Marks);
  const bool bMarkedLead = (Marks & (PBN_ILLEGAL_LEAD * 0x01010101u)) != 0 &&
                           AdminIllegalLead(ptEngine, &IllegalSide);
  if (bMarkedLead) {
    LeadSide = IllegalSide;
    ptPlay->aFirsts[IxTrick] = IllegalSide;
  }

  // Nobody is known to be on lead (no declarer) and no card says who led:
  // the trick is left alone like one whose lead card is not given.  A
  // declarer named after the play then makes the game faulty at its end
  // (CheckPlayLeader), as these tricks were never judged.
  if (!PbnSideIsValid(LeadSide)) {
    ptEngine->tAdmin.IllegalTrick = 0;
    return PBN_ERR_OK;
  }
  const PbnCardDef *ptLead = &ptTrick->atCards[LeadSide];
  PbnErrDef Err = PBN_ERR_OK;
  if (bMarkedLead && LeadSide == ptEngine->tAdmin.Leader) {
    Err = PBN_ERR_BAD_LEAD;  // the marked lead was in turn
  } else if (ptEngine->tAdmin.IllegalPlay[LeadSide] & PBN_ILLEGAL_REVOKE) {
    Err = PBN_ERR_BAD_REVOKE;  // nobody can revoke on the lead
  }
  if (Err != PBN_ERR_OK || CardNotGiven(ptLead)) {
    // No winner: the same side stays on lead.
    ptEngine->tAdmin.IllegalTrick = 0;
    if (Err != PBN_ERR_OK) ptEngine->tReport.TrickFaultSide = LeadSide;
    return Err;
  }

  // Strains 4 (no trump), 5 (passed out) and 255 (none known at the first
  // card) match no suit, so such a trick has no trumps.
  //
  // Each of the three cards after the lead gets a score (a trump above the
  // led suit above any other suit, then the rank) and the first card of the
  // highest score wins; a finding of a later card replaces that of an
  // earlier one.  Only a card that does not follow suit, or carries a "^R",
  // needs the revoke judged.
  const uint8_t Trump = ptEngine->tAdmin.PlayTrump;
  const uint8_t LedSuit = ptLead->Suit;
  auto CardScore = [Trump, LedSuit](const PbnCardDef *ptCard) -> uint32_t {
    const uint32_t Class = ptCard->Suit == Trump ? 2u : ptCard->Suit == LedSuit ? 1u : 0u;
    return Class << 16 | ptCard->Rank;
  };
  uint32_t WinScore = CardScore(ptLead);
  uint8_t Winner = LeadSide;
  bool bUnknownCard = false;
  for (uint8_t Ix = 1; Ix < 4; Ix++) {
    const uint8_t Side = (LeadSide + Ix) & 3;
    const PbnCardDef *ptCard = &ptTrick->atCards[Side];
    const bool bRevokeMark = (ptEngine->tAdmin.IllegalPlay[Side] & PBN_ILLEGAL_REVOKE) != 0;
    const bool bGiven = !CardNotGiven(ptCard);
    bUnknownCard |= !bGiven;
    // Nearly every card follows suit without a mark, and then there is
    // nothing to judge.
    if (ptCard->Suit != LedSuit || bRevokeMark) {
      PbnErrDef CardErr = PBN_ERR_OK;
      if (ptCard->Suit == LedSuit) {
        CardErr = PBN_ERR_BAD_REVOKE;  // marked, yet it followed
      } else if (!ptEngine->tAdmin.abUnknownSide[Side]) {
        // This trick's cards are already out of the hand, so a count above
        // 0 means the player still held the led suit.
        const bool bHeldLedSuit = ptEngine->tAdmin.tNrDeal.tHands[Side].Ranks[LedSuit] > 0;
        CardErr = bHeldLedSuit ? (bRevokeMark ? PBN_ERR_OK : PBN_ERR_REVOKE)
                               : (bRevokeMark ? PBN_ERR_BAD_REVOKE : PBN_ERR_OK);
      }
      if (bGiven && CardErr != PBN_ERR_OK) {
        Err = CardErr;
        ptEngine->tReport.TrickFaultSide = Side;
      }
    }
    const uint32_t Score = bGiven ? CardScore(ptCard) : 0;
    if (Score > WinScore) {
      WinScore = Score;
      Winner = Side;
    }
  }
  // With a card not given, the trick cannot be credited to anybody; the
  // best known card still takes the lead.
  if (!bUnknownCard) ptEngine->tAdmin.NrWon[Winner]++;
  ptEngine->tAdmin.Leader = Winner;
  ptEngine->tAdmin.IllegalTrick = 0;
  return Err;
}

PbnErrDef TrickCheck(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData) {
  if (ptEngine->tAdmin.NrTricks < 0) return PBN_ERR_OK;
  ptGameData->tPlay.aFirsts[ptEngine->tAdmin.NrTricks] = PBN_SIDE_NONE;
  if (ptEngine->tAdmin.NrPlayed != 3) return PBN_ERR_OK;
  return TrickEvaluate(ptEngine, ptGameData);
}

PbnErrDef CheckCardIllegal(PbnEngineDef *ptEngine, const char *acBuffer) {
  switch (acBuffer[0]) {
    case 'R':  // revoke
      if (ptEngine->tAdmin.IllegalMove & PBN_ILLEGAL_REVOKE) return PBN_ERR_DOUBLE_ILLEGAL;
      if (ptEngine->tAdmin.IllegalMove & PBN_ILLEGAL_LEAD) return PBN_ERR_BAD_ILLEGAL;
      ptEngine->tAdmin.IllegalMove |= PBN_ILLEGAL_REVOKE;
      return PBN_ERR_OK;
    case 'L':  // lead out of turn
      if (ptEngine->tAdmin.IllegalMove & PBN_ILLEGAL_LEAD) return PBN_ERR_DOUBLE_ILLEGAL;
      if (ptEngine->tAdmin.IllegalMove & PBN_ILLEGAL_REVOKE) return PBN_ERR_BAD_ILLEGAL;
      // One lead per trick.  The next card opens a new trick when the last
      // one read closed its group, and then no earlier card shares it.
      if (ptEngine->tAdmin.NrPlayed != 3 && (ptEngine->tAdmin.IllegalTrick & PBN_ILLEGAL_LEAD)) {
        return PBN_ERR_DOUBLE_ILLEGAL;
      }
      ptEngine->tAdmin.IllegalMove |= PBN_ILLEGAL_LEAD;
      return PBN_ERR_OK;
    default:
      return PBN_ERR_BAD_ILLEGAL;
  }
}

// Who is on lead decides every trick: whether a discard is a revoke, who
// wins and so who leads next.  While no leader was known the tricks were
// left unjudged, and tricks judged from one leader say nothing about play
// from another.  The export plays the deal through from the left-hand
// opponent of the declarer the game names in the end, and would mark
// revokes and leads out of turn that this check never found.  No trick can
// be judged again here, since the marks read with the cards are gone, so
// such a game is "E: Unknown lead": the lead the play was read against was
// not the lead of the game.  A declarer named by the tags or the auction
// only after the play is the usual way to get there.
PbnErrDef CheckPlayLeader(PbnEngineDef *ptEngine, const PbnGameDataDef *ptGameData) {
  if (ptEngine->tAdmin.NrTricks < 0) return PBN_ERR_OK;
  const uint8_t Declarer = ptGameData->tContract.Declarer;
  const uint8_t Leader =
      PbnSideIsValid(Declarer) ? static_cast<uint8_t>((Declarer + 1) & 3) : PBN_SIDE_NONE;
  return Leader == ptEngine->tAdmin.PlayLeader ? PBN_ERR_OK : PBN_ERR_UNKNOWN_LEAD;
}

PbnErrDef CheckPlayTrump(PbnEngineDef *ptEngine, const PbnGameDataDef *ptGameData) {
  // No card, or the tricks were judged with a strain: nothing to undo.
  if (ptEngine->tAdmin.NrTricks < 0 || ptEngine->tAdmin.PlayTrump != PBN_NOT_SET) return PBN_ERR_OK;
  // The tricks were judged with no contract at all, and the game names its
  // strain only after the play (a Contract tag or an auction read later).
  // Also no trump counts: the play was never held against the contract
  // that was played, whatever it would have shown.  A passed-out auction
  // names no strain and has no play to judge.
  return PbnTrumpIsValid(ptGameData->tContract.Trump) ? PBN_ERR_BAD_TRUMP : PBN_ERR_OK;
}

PbnErrDef CheckResult(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData) {
  const bool bIrregular = (ptGameData->Result & PBN_RESULT_IRREGULAR) != 0;
  const int Result = ptGameData->Result & ~PBN_RESULT_IRREGULAR;
  if (Result & 0xF0) return PBN_ERR_OK;  // empty or no Result tag
  const PbnContractDef *ptContract = &ptGameData->tContract;
  if (!PbnSideIsValid(ptContract->Declarer) || !PbnTrumpIsValid(ptContract->Trump)) {
    return PBN_ERR_BAD_RESULT;
  }
  const int WonNS = ptEngine->tAdmin.NrWon[0] + ptEngine->tAdmin.NrWon[2];
  const int WonEW = ptEngine->tAdmin.NrWon[1] + ptEngine->tAdmin.NrWon[3];
  const bool bDeclarerEW = (ptContract->Declarer & 1) != 0;
  const int WonDeclarer = bDeclarerEW ? WonEW : WonNS;
  const int WonDefenders = bDeclarerEW ? WonNS : WonEW;
  // A play that stops early (a claim) may credit fewer tricks than the
  // result gives; only more is a contradiction.
  const bool bContradiction = WonDeclarer > Result || WonDefenders > 13 - Result;
  if (bContradiction != bIrregular) return PBN_ERR_BAD_RESULT;
  return PBN_ERR_OK;
}
