#include "pbn.h"

#include <bit>

// Both are asked for every card read and written; bit operations instead of
// a walk over the bits.  The count is done by hand: without a popcount
// instruction in the target, std::popcount is a library call.

uint8_t PbnRanksGetNumber(uint16_t Ranks) {
  // Bits 1 upward: the two to the ace and the two bits above it; bit 0
  // ("x") is never counted.
  unsigned Bits = Ranks & 0xFFFEu;
  Bits = Bits - ((Bits >> 1) & 0x5555u);
  Bits = (Bits & 0x3333u) + ((Bits >> 2) & 0x3333u);
  Bits = (Bits + (Bits >> 4)) & 0x0F0Fu;
  return static_cast<uint8_t>((Bits + (Bits >> 8)) & 0x1Fu);
}

uint8_t PbnRankGetIndex(uint16_t Rank) {
  if (Rank == 0) return 13;
  if (Rank == 1) return 14;
  // Exactly one bit, from the two (bit 1) to the ace (bit 13).
  if ((Rank & (Rank - 1u)) == 0 && Rank <= 0x2000u) {
    return static_cast<uint8_t>(std::countr_zero(Rank) - 1);
  }
  return 15;
}

void PbnHandGetNumber(const PbnHandDef *ptHand, PbnNrHandDef *ptNrHand) {
  for (int Suit = 0; Suit < 4; Suit++) {
    ptNrHand->Ranks[Suit] = PbnRanksGetNumber(ptHand->Ranks[Suit]);
  }
}

void PbnDealGetNumber(const PbnDealDef *ptDeal, PbnNrDealDef *ptNrDeal) {
  for (int Side = 0; Side < 4; Side++) {
    PbnHandGetNumber(&ptDeal->tHands[Side], &ptNrDeal->tHands[Side]);
  }
}

bool PbnAuctionEnds(const PbnAuctionDef *ptAuction, uint8_t *pNrPasses) {
  *pNrPasses = 0;
  if (ptAuction->NrCalls < 4) return false;
  uint8_t NrPasses = 0;
  for (int Ix = ptAuction->NrCalls - 1; Ix >= 0; Ix--) {
    if (ptAuction->atCalls[Ix].CallType != PBN_CALL_PASS) break;
    NrPasses++;
  }
  *pNrPasses = NrPasses;
  return NrPasses >= 3;
}
