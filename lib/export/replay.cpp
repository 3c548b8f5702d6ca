// The replay of the play.  The export does not copy the irregularity marks
// of the input: it plays the deal through trick by trick and marks a lead
// out of turn (^L) and every discard made while the hand still held the suit
// led (^R), so that the marks it writes are exactly those that the laws call
// for and the play check accepts.
#include <cstring>

#include "internal.h"


// A side holds cards of a suit while any bit of its rank mask is left; bit 0
// (a card "x") is not a card held, as the counts of the deal have it.
constexpr uint16_t EXPORT_HELD_BITS = 0xFFFE;

static bool HoldsSuit(ExportStateDef *ptExport, uint8_t Side, uint8_t Suit) {
  return (ptExport->tExAdmin.tDeal.tHands[Side].Ranks[Suit] & EXPORT_HELD_BITS) != 0;
}

void ExportInit(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData) {
  ptExport->tExAdmin.tUnknownHand = PbnHandDef{};
  ptExport->tExAdmin.Leader = PBN_SIDE_NONE;
  ptExport->tExAdmin.tDeal = ptGameData->tDeal;
  for (uint8_t Side = 0; Side < 4; Side++) {
    bool bAnyCard = false;
    for (uint8_t Suit = 0; Suit < 4; Suit++) bAnyCard |= HoldsSuit(ptExport, Side, Suit);
    ptExport->tExAdmin.abUnknownSide[Side] = !bAnyCard;
  }
}

// Tells the engine's owner of a card that could not be taken.  Only a game
// whose deal and play disagree gets here, so it stays out of the way of the
// replay of every other card.
[[gnu::noinline, gnu::cold]] static void ExportNotice(ExportStateDef *ptExport, const char *pcNotice) {
  ptExport->NrExportNotices++;
  const PbnEngineOptionsDef &tOptions = *ptExport->ptOptions;
  if (tOptions.pfnExportNotice) tOptions.pfnExportNotice(tOptions.pExportNoticeUser, pcNotice);
}

// Takes a known card, of suit Suit (0..3) and one rank bit, from the side's
// working hand, or else from the pool of cards in no known hand: a bit
// cleared in a rank mask.
static inline void TakeRank(ExportStateDef *ptExport, uint8_t Side, uint8_t Suit, uint16_t Rank) {
  uint16_t *pHandRanks = &ptExport->tExAdmin.tDeal.tHands[Side].Ranks[Suit];
  if (*pHandRanks & Rank) {
    *pHandRanks = static_cast<uint16_t>(*pHandRanks & ~Rank);
    return;
  }
  uint16_t *pPoolRanks = &ptExport->tExAdmin.tUnknownHand.Ranks[Suit];
  if (*pPoolRanks & Rank) {
    *pPoolRanks = static_cast<uint16_t>(*pPoolRanks & ~Rank);
    return;
  }
  ExportNotice(ptExport, "Export: Card not in hand\n");
}

static void TakeCard(ExportStateDef *ptExport, uint8_t Side, const PbnCardDef *ptCard) {
  TakeRank(ptExport, Side, ptCard->Suit, ptCard->Rank);
}

void PrepareExportCard(ExportStateDef *ptExport, uint8_t Side, const PbnCardDef *ptCard) {
  // Only a real card, a suit and one of the thirteen ranks, is taken.
  if (Side < 4 && (ExportCardText(ptCard) & EXPORT_CARD_KNOWN)) {
    TakeCard(ptExport, Side, ptCard);
    return;
  }
  ExportNotice(ptExport, "Export: Card not in hand\n");
}

// A trick without a known leader or without a known lead: nobody wins it
// and nothing can be said about following suit, but its known cards are still
// gone from their hands, as they are when the play check reads them.
static void PassOverTrick(ExportStateDef *ptExport, const PbnTrickDef *ptTrick, const uint32_t aText[4]) {
  for (uint8_t Side = 0; Side < 4; Side++) {
    if (aText[Side] & EXPORT_CARD_KNOWN) TakeCard(ptExport, Side, &ptTrick->atCards[Side]);
  }
}

uint8_t ExportNrTricks(const PbnGameDataDef *ptGameData) {
  uint8_t NrTricks = 0;
  for (int Trick = 0; Trick < PBN_MAX_TRICKS; Trick++) {
    const PbnCardDef *atCards = ptGameData->tPlay.atTricks[Trick].atCards;
    if ((atCards[0].Rank | atCards[1].Rank | atCards[2].Rank | atCards[3].Rank) == 0) break;
    NrTricks = static_cast<uint8_t>(Trick + 1);
  }
  return NrTricks;
}

void ExportReplayBegin(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData) {
  const PbnDealDef *ptDeal = &ptGameData->tDeal;
  for (int Suit = 0; Suit < 4; Suit++) {
    uint16_t Dealt = 0;
    for (int Side = 0; Side < 4; Side++) Dealt |= ptDeal->tHands[Side].Ranks[Suit];
    ptExport->tExAdmin.tUnknownHand.Ranks[Suit] = static_cast<uint16_t>(PBN_RANKS_ALL & ~Dealt);
  }
  // The declarer's left-hand opponent leads to the first trick.  Without a
  // declarer (an empty or "?" Declarer tag) no leader is known until a trick
  // led out of turn names one.
  const uint8_t Declarer = ptGameData->tContract.Declarer;
  ptExport->tExAdmin.Leader = Declarer < 4 ? static_cast<uint8_t>((Declarer + 1) & 3) : PBN_SIDE_NONE;
}

void ExportReplayTrick(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData, int Trick, const uint32_t aText[4],
                       char acIllegals[4]) {
  const PbnTrickDef *ptTrick = &ptGameData->tPlay.atTricks[Trick];
  uint8_t Leader = ptExport->tExAdmin.Leader;
  const uint8_t First = ptGameData->tPlay.aFirsts[Trick];
  if (First < 4) {
    // Led out of turn.  A mark on the side that was on lead anyway would
    // be refused as a bad lead, so that side gets no letter.
    if (First != Leader) acIllegals[First] = 'L';
    Leader = First;
  }
  ptExport->tExAdmin.Leader = Leader;
  if (Leader >= 4 || !(aText[Leader] & EXPORT_CARD_KNOWN)) {
    // No leader known, or the lead is "-" or missing: the same side stays
    // on lead.
    PassOverTrick(ptExport, ptTrick, aText);
    return;
  }
  // The cards are gone through from the lead on.  Each known card gets a
  // weight: a trump above every card of the suit led, a card of the suit led
  // above a discard, and within a suit the higher rank bit above the lower.
  // The heaviest card wins the trick, the lead to begin with: a discard
  // never weighs more than it.  A strain of no trumps (4) or a passed-out
  // contract (5) matches no suit, so then nothing counts as a trump.
  const uint8_t Trump = ptGameData->tContract.Trump;
  const uint8_t SuitLed = ptTrick->atCards[Leader].Suit;
  uint32_t WinningWeight = 0;
  uint8_t Winner = Leader;
  char acMarks[4] = {acIllegals[0], acIllegals[1], acIllegals[2], acIllegals[3]};
  for (int Step = 0; Step < 4; Step++) {
    const uint8_t Side = static_cast<uint8_t>((Leader + Step) & 3);
    if (!(aText[Side] & EXPORT_CARD_KNOWN)) continue;
    const uint8_t Suit = ptTrick->atCards[Side].Suit;
    const uint16_t Rank = ptTrick->atCards[Side].Rank;
    // A revoke: another suit while the hand still holds the suit led.  A
    // hand the deal did not give ("-") holds nothing, so it never revokes;
    // the card itself is of another suit, so taking it comes after.
    if (Suit != SuitLed &&
        (ptExport->tExAdmin.tDeal.tHands[Side].Ranks[SuitLed] & EXPORT_HELD_BITS) != 0) {
      acMarks[Side] = 'R';
    }
    const uint32_t Weight = (Suit == Trump ? 0x20000u : Suit == SuitLed ? 0x10000u : 0u) | Rank;
    if (Weight > WinningWeight) {
      WinningWeight = Weight;
      Winner = Side;
    }
    TakeRank(ptExport, Side, Suit, Rank);
  }
  for (int Side = 0; Side < 4; Side++) acIllegals[Side] = acMarks[Side];
  ptExport->tExAdmin.Leader = Winner;
}

void ExportReplayNotices(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData) {
  // The steps of PbnExportGame and ExportPlay that can meet a card not in
  // its hand, in their order, without a byte written.
  ExportInit(ptExport, ptGameData);
  const uint8_t NrTricks = ExportNrTricks(ptGameData);
  if (NrTricks == 0) return;
  ExportReplayBegin(ptExport, ptGameData);
  for (int Trick = 0; Trick < NrTricks; Trick++) {
    uint32_t aText[4];
    char acIllegals[4] = {};
    ExportReplayPlayedTrick(ptExport, ptGameData, Trick, aText, acIllegals);
  }
}
