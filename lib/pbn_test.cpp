/*
 * Tests for the pbn.h helpers, each checked against a table of cases or a plain reference: the
 * rank index and its letter, bit counts per suit and per deal, side and trump validity, the end of
 * an auction, and the fixed name tables.
 */
#include "pbn.h"

#include <gtest/gtest.h>

#include <cstring>

// 0x0200 has bit 9 set, so countr_zero gives 9 and minus one gives index 8 ('T'). 0x4000 is a
// single bit above 0x2000, and 0x0006 has two bits, so both give 15.
TEST(RankIndex, MapsSingleBitsAndSpecialMasks) {
  struct { uint16_t Mask; uint8_t Index; char Letter; } tests[] = {
      {0x0002, 0, '2'},  {0x0004, 1, '3'},  {0x0200, 8, 'T'}, {0x0400, 9, 'J'},
      {0x2000, 12, 'A'}, {0x0000, 13, '-'}, {0x0001, 14, 'x'}, {0x4000, 15, '?'},
      {0x8000, 15, '?'}, {0x0006, 15, '?'},
  };
  for (const auto &t : tests) {
    EXPECT_EQ(PbnRankGetIndex(t.Mask), t.Index) << std::hex << t.Mask;
    // The index is used straight into acPbnRankNames, so 13, 14 and 15 must land on '-', 'x' and
    // '?'.
    EXPECT_EQ(acPbnRankNames[PbnRankGetIndex(t.Mask)], t.Letter) << std::hex << t.Mask;
  }
}

TEST(RanksGetNumber, CountsBitsFromTheTwoUpward) {
  EXPECT_EQ(PbnRanksGetNumber(0), 0);
  EXPECT_EQ(PbnRanksGetNumber(0x0001), 0);  // bit 0 never counts
  EXPECT_EQ(PbnRanksGetNumber(PBN_RANKS_ALL), 13);
  // 0xC000 sets bits 14 and 15. Both are above the ace and are still counted.
  EXPECT_EQ(PbnRanksGetNumber(0xC000), 2);  // the two bits above the ace count
  // Every mask against a plain walk over its bits.
  for (unsigned Mask = 0; Mask <= 0xFFFFu; Mask++) {
    // The reference walk starts at bit 1, matching the 0xFFFE mask, and checks all 65536 masks.
    int Count = 0;
    for (int Bit = 1; Bit < 16; Bit++) Count += (Mask >> Bit) & 1u;
    ASSERT_EQ(PbnRanksGetNumber(static_cast<uint16_t>(Mask)), Count) << std::hex << Mask;
  }
}

TEST(Validity, SidesAndTrumps) {
  EXPECT_TRUE(PbnSideIsValid(0));
  EXPECT_TRUE(PbnSideIsValid(3));
  EXPECT_FALSE(PbnSideIsValid(4));
  EXPECT_FALSE(PbnSideIsValid(255));
  EXPECT_TRUE(PbnTrumpIsValid(4));
  EXPECT_FALSE(PbnTrumpIsValid(5));  // passed out
  EXPECT_FALSE(PbnTrumpIsValid(255));
}

TEST(DealGetNumber, CountsEverySideAndSuit) {
  PbnDealDef tDeal{};
  // Three bits set, so this suit counts 3.
  tDeal.tHands[2].Ranks[3] = 0x2000 | 0x1000 | 0x0002;  // North: spades A K 2
  tDeal.tHands[1].Ranks[0] = PBN_RANKS_ALL;             // West: all clubs
  PbnNrDealDef tNr{};
  PbnDealGetNumber(&tDeal, &tNr);
  EXPECT_EQ(tNr.tHands[2].Ranks[3], 3);
  EXPECT_EQ(tNr.tHands[1].Ranks[0], 13);
  EXPECT_EQ(tNr.tHands[0].Ranks[0], 0);
}

// The suits of a hand are counted side by side in one word: no bit of one
// suit may count in its neighbour, whichever bits sit at the edges.
TEST(DealGetNumber, SuitsDoNotCountInTheirNeighbours) {
  // The masks put bits at the lane edges. Bit 15 sits next to the following lane's bit 0, which is
  // masked out, and 0xFFFF counts 15.
  const uint16_t aMasks[] = {0x0000, 0x0001, 0x8000, 0xC000, 0x8001, 0xFFFF, PBN_RANKS_ALL, 0x5555, 0xAAAA};
  for (uint16_t Low : aMasks) {
    for (uint16_t High : aMasks) {
      PbnDealDef tDeal{};
      for (int Side = 0; Side < 4; Side++) {
        // Low and High alternate by suit and side, so every neighbouring pair of lanes meets in
        // both orders.
        for (int Suit = 0; Suit < 4; Suit++) tDeal.tHands[Side].Ranks[Suit] = (Suit + Side) % 2 ? High : Low;
      }
      PbnNrDealDef tNr{};
      PbnDealGetNumber(&tDeal, &tNr);
      for (int Side = 0; Side < 4; Side++) {
        for (int Suit = 0; Suit < 4; Suit++) {
          // This is measured against the one-mask count, which the exhaustive test above already
          // proves.
          ASSERT_EQ(tNr.tHands[Side].Ranks[Suit], PbnRanksGetNumber(tDeal.tHands[Side].Ranks[Suit]))
              << std::hex << Low << " " << High << " side " << Side << " suit " << Suit;
        }
      }
    }
  }
}

// Only CallType is set, and NrCalls grows once per call.
static PbnAuctionDef Calls(std::initializer_list<uint8_t> Types) {
  PbnAuctionDef t{};
  for (uint8_t Type : Types) t.atCalls[t.NrCalls++].CallType = Type;
  return t;
}

TEST(AuctionEnds, CountsTrailingPasses) {
  const uint8_t P = PBN_CALL_PASS, B = PBN_CALL_BID, X = PBN_CALL_DOUBLE;
  // {B, X, P, P} ends in two passes, fewer than three, so the auction is not over.
  struct { PbnAuctionDef Auction; bool bOver; uint8_t NrPasses; } tests[] = {
      {Calls({P, P, P}), false, 0},        // fewer than four calls
      {Calls({P, P, P, P}), true, 4},      // passed out
      {Calls({B, P, P, P}), true, 3},
      {Calls({B, X, P, P}), false, 2},
      {Calls({P, B, P, P, P}), true, 3},
      {Calls({B, P, P, P, P}), true, 4},   // the count may exceed three
  };
  for (size_t i = 0; i < std::size(tests); i++) {
    // The sentinel 99 shows *pNrPasses is written even when the result is false. With fewer than
    // four calls it becomes 0.
    uint8_t NrPasses = 99;
    EXPECT_EQ(PbnAuctionEnds(&tests[i].Auction, &NrPasses), tests[i].bOver) << i;
    EXPECT_EQ(NrPasses, tests[i].NrPasses) << i;
  }
}

TEST(Tables, TagNamesAreInIdOrderAndEndInNull) {
  EXPECT_STREQ(aPbnTagNames[PBN_TAG_ID_DEALER], "Dealer");
  EXPECT_STREQ(aPbnTagNames[PBN_TAG_ID_DEAL], "Deal");
  EXPECT_STREQ(aPbnTagNames[PBN_TAG_ID_SCOREPERC], "ScorePercentage");
  EXPECT_STREQ(aPbnTagNames[PBN_TAG_ID_WESTTYPE], "WestType");
  // The name table has a nullptr entry at index PBN_N_TAG_IDS, one past the last tag.
  EXPECT_EQ(aPbnTagNames[PBN_N_TAG_IDS], nullptr);
  EXPECT_EQ(aMtsTags[0], PBN_TAG_ID_EVENT);
  EXPECT_EQ(aMtsTags[PBN_N_MTS_TAGS - 1], PBN_TAG_ID_RESULT);
  // Sixteen letters, one for each index 0..15 that PbnRankGetIndex can return.
  EXPECT_EQ(std::strlen(acPbnRankNames), 16u);
  EXPECT_STREQ(apcPbnVulnerNames[3], "All");
  EXPECT_STREQ(apcPbnSuffixNames[PBN_SUFFIX_QUESTIONABLE], "?!");
  // Index 5 is nullptr, matching PbnTrumpIsValid, which refuses 5.
  EXPECT_EQ(apcPbnTrumpNames[5], nullptr);
}
