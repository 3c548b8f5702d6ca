#include "pbn.h"

#include <bit>
#include <cstring>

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

// Every Deal tag is counted: the four suits of a hand are counted at once,
// as four 16-bit lanes of one word, in the steps of PbnRanksGetNumber (no
// step carries a bit from one lane into the next).
void PbnDealGetNumber(const PbnDealDef *ptDeal, PbnNrDealDef *ptNrDeal) {
  static_assert(sizeof(PbnHandDef) == sizeof(uint64_t), "four 16-bit suits");
  for (int Side = 0; Side < 4; Side++) {
    uint64_t Bits;
    std::memcpy(&Bits, ptDeal->tHands[Side].Ranks, sizeof Bits);
    Bits &= 0xFFFEFFFEFFFEFFFEu;
    Bits = Bits - ((Bits >> 1) & 0x5555555555555555u);
    Bits = (Bits & 0x3333333333333333u) + ((Bits >> 2) & 0x3333333333333333u);
    Bits = (Bits + (Bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    Bits = (Bits + (Bits >> 8)) & 0x001F001F001F001Fu;
    uint16_t aCounts[4];
    std::memcpy(aCounts, &Bits, sizeof aCounts);
    for (int Suit = 0; Suit < 4; Suit++) ptNrDeal->tHands[Side].Ranks[Suit] = static_cast<uint8_t>(aCounts[Suit]);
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
