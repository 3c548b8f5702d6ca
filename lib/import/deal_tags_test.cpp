#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "internal.h"
#include "pbn.h"
#include "verify.h"
#include "../context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
}  // namespace

namespace {

class DealTags : public ::testing::Test {
 protected:
  void SetUp() override {
    AdminInit(ptEngine);
    GameDataInit(&tData);
    ptEngine->bUsePrevTag = false;
  }
  // The checks may rewrite their value, so each gets a tag-sized copy.
  char *Value(const char *pcText) {
    std::snprintf(acBuffer, sizeof acBuffer, "%s", pcText);
    return acBuffer;
  }
  PbnGameDataDef tData;
  char acBuffer[PBN_VALUE_SIZE];
};

}  // namespace

TEST(CharCheckers, RanksSidesSuitsAndStrains) {
  struct { char c; PbnErrDef Err; uint16_t Mask; } ranks[] = {
      {'2', PBN_ERR_OK, 0x0002}, {'9', PBN_ERR_OK, 0x0100}, {'T', PBN_ERR_OK, 0x0200},
      {'t', PBN_ERR_OK, 0x0200}, {'j', PBN_ERR_OK, 0x0400}, {'Q', PBN_ERR_OK, 0x0800},
      {'k', PBN_ERR_OK, 0x1000}, {'A', PBN_ERR_OK, 0x2000}, {'a', PBN_ERR_OK, 0x2000},
      {'x', PBN_ERR_OK, 0x0001}, {'?', PBN_ERR_OK, 0x8000}, {'X', PBN_ERR_BAD_RANK, 0},
      {'-', PBN_ERR_BAD_RANK, 0}, {'0', PBN_ERR_BAD_RANK, 0}, {'1', PBN_ERR_BAD_RANK, 0},
      {'\xC1', PBN_ERR_BAD_RANK, 0},
  };
  for (const auto &t : ranks) {
    uint16_t Mask = 0xFFFF;
    EXPECT_EQ(CharRankCheck(t.c, &Mask), t.Err) << t.c;
    EXPECT_EQ(Mask, t.Mask) << t.c;
  }

  const char *pcSides = "SWNEswne";
  for (int Ix = 0; Ix < 8; Ix++) {
    uint8_t Side = 99;
    EXPECT_EQ(CharSideCheck(pcSides[Ix], &Side), PBN_ERR_OK);
    EXPECT_EQ(Side, Ix % 4);
  }
  const char *pcSuits = "CDHScdhs";
  for (int Ix = 0; Ix < 8; Ix++) {
    uint8_t Suit = 99;
    EXPECT_EQ(CharSuitCheck(pcSuits[Ix], &Suit), PBN_ERR_OK);
    EXPECT_EQ(Suit, Ix % 4);
  }
  uint8_t Untouched = 99;
  EXPECT_EQ(CharSideCheck('X', &Untouched), PBN_ERR_BAD_SIDE);
  EXPECT_EQ(CharSuitCheck('N', &Untouched), PBN_ERR_BAD_SUIT);
  EXPECT_EQ(CharSideCheck('\xD3', &Untouched), PBN_ERR_BAD_SIDE);
  EXPECT_EQ(Untouched, 99);

  // Over all byte values: the 20 rank characters and the 8 suit letters
  // above, and nothing else (a refused suit leaves its output alone).
  int NrRanks = 0;
  int NrSuits = 0;
  for (int b = 0; b < 256; b++) {
    uint16_t Mask = 0xFFFF;
    if (CharRankCheck(static_cast<char>(b), &Mask) == PBN_ERR_OK) {
      NrRanks++;
    } else {
      EXPECT_EQ(Mask, 0) << b;
    }
    uint8_t Suit = 99;
    if (CharSuitCheck(static_cast<char>(b), &Suit) == PBN_ERR_OK) {
      NrSuits++;
    } else {
      EXPECT_EQ(Suit, 99) << b;
    }
  }
  EXPECT_EQ(NrRanks, 20);
  EXPECT_EQ(NrSuits, 8);
}

TEST(CharCheckers, TrumpAdvancesButNeverPastTheEnd) {
  struct { const char *pcText; PbnErrDef Err; uint8_t Trump; int Stop; } tests[] = {
      {"C", PBN_ERR_OK, 0, 1},          {"s", PBN_ERR_OK, 3, 1},
      {"NT", PBN_ERR_OK, 4, 2},         {"nt", PBN_ERR_OK, 4, 2},
      {"NTX", PBN_ERR_OK, 4, 2},        {"N", PBN_ERR_BAD_TRUMP, 4, 1},
      {"NX", PBN_ERR_BAD_TRUMP, 4, 2},  {"", PBN_ERR_BAD_TRUMP, 99, 0},
      {"Z", PBN_ERR_BAD_TRUMP, 99, 1},
  };
  for (const auto &t : tests) {
    const char *pc = t.pcText;
    uint8_t Trump = 99;
    EXPECT_EQ(CharTrumpCheck(&pc, &Trump), t.Err) << t.pcText;
    EXPECT_EQ(Trump, t.Trump) << t.pcText;
    EXPECT_EQ(pc - t.pcText, t.Stop) << t.pcText;
  }
}

TEST_F(DealTags, DealerAndVulnerable) {
  struct { const char *pcValue; PbnErrDef Err; uint8_t Dealer; } dealers[] = {
      {"N", PBN_ERR_OK, 2},
      {"n", PBN_ERR_OK, 2},
      {"?", PBN_ERR_OK, PBN_SIDE_UNKNOWN},
      {"", PBN_ERR_OK, PBN_SIDE_EMPTY},
      {"N ", PBN_ERR_BAD_TAG_VALUE, 2},  // the side is written before the length test
      {"North", PBN_ERR_BAD_TAG_VALUE, 2},
      {"X", PBN_ERR_BAD_SIDE, PBN_NOT_SET},
  };
  for (const auto &t : dealers) {
    GameDataInit(&tData);
    EXPECT_EQ(TagValueCheckDealer(ptEngine, &tData, Value(t.pcValue)), t.Err) << t.pcValue;
    EXPECT_EQ(tData.tSituation.Dealer, t.Dealer) << t.pcValue;
  }
  // An empty Dealer keeps the value empty: no marker, the tag is not "given".
  EXPECT_EQ(TagValueCheckDealer(ptEngine, &tData, Value("")), PBN_ERR_OK);
  EXPECT_EQ(acBuffer[0], '\0');

  struct { const char *pcValue; PbnErrDef Err; uint8_t Vulner; } vulners[] = {
      {"None", PBN_ERR_OK, 0}, {"love", PBN_ERR_OK, 0},  {"-", PBN_ERR_OK, 0},
      {"NONE", PBN_ERR_OK, 0}, {"ns", PBN_ERR_OK, 1},    {"EW", PBN_ERR_OK, 2},
      {"All", PBN_ERR_OK, 3},  {"both", PBN_ERR_OK, 3},  {"", PBN_ERR_OK, 4},
      {"?", PBN_ERR_OK, 5},    {"Neither", PBN_ERR_BAD_TAG_VALUE, PBN_NOT_SET},
      {"None ", PBN_ERR_BAD_TAG_VALUE, PBN_NOT_SET},
  };
  for (const auto &t : vulners) {
    GameDataInit(&tData);
    EXPECT_EQ(TagValueCheckVulnerable(ptEngine, &tData, Value(t.pcValue)), t.Err) << t.pcValue;
    EXPECT_EQ(tData.tSituation.Vulner, t.Vulner) << t.pcValue;
  }

  // Who dealt and who is vulnerable belong to this board: "#" is refused
  // before the value is looked at.
  ptEngine->bUsePrevTag = true;
  GameDataInit(&tData);
  EXPECT_EQ(TagValueCheckDealer(ptEngine, &tData, Value("N")), PBN_ERR_BAD_INHERITANCE);
  EXPECT_EQ(TagValueCheckVulnerable(ptEngine, &tData, Value("None")), PBN_ERR_BAD_INHERITANCE);
  EXPECT_EQ(tData.tSituation.Dealer, PBN_NOT_SET);
  EXPECT_EQ(tData.tSituation.Vulner, PBN_NOT_SET);
}

TEST_F(DealTags, AcceptedDealsFillTheRecordAndTheWorkingState) {
  ASSERT_EQ(TagValueCheckDeal(ptEngine, 
                &tData, Value("N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 "
                              "432.AKQJ.T98.765")),
            PBN_ERR_OK);
  // North's spades are A K Q J; East (the next hand) holds T 9 8 of spades.
  EXPECT_EQ(tData.tDeal.tHands[2].Ranks[3], 0x3C00);
  EXPECT_EQ(tData.tDeal.tHands[3].Ranks[3], 0x0380);
  EXPECT_EQ(tData.tDeal.tHands[1].Ranks[0], 0x0070);  // West: clubs 7 6 5
  EXPECT_EQ(std::memcmp(&ptEngine->tAdmin.tDeal, &tData.tDeal, sizeof tData.tDeal), 0);
  EXPECT_EQ(ptEngine->tAdmin.tNrDeal.tHands[0].Ranks[1], 4);  // South: four diamonds
  for (int Suit = 0; Suit < 4; Suit++) EXPECT_EQ(ptEngine->tAdmin.tUnknownHand.Ranks[Suit], 0);

  // Lower-case side, white space before the colon, lower-case ranks.
  AdminInit(ptEngine);
  EXPECT_EQ(TagValueCheckDeal(ptEngine, &tData, Value("e :akqj.t98.765.432 - - -")), PBN_ERR_OK);
  EXPECT_EQ(tData.tDeal.tHands[3].Ranks[3], 0x3C00);
  EXPECT_TRUE(ptEngine->tAdmin.abUnknownSide[0]);
  EXPECT_TRUE(ptEngine->tAdmin.abUnknownSide[1]);
  EXPECT_TRUE(ptEngine->tAdmin.abUnknownSide[2]);
  EXPECT_FALSE(ptEngine->tAdmin.abUnknownSide[3]);
  // The pool of the unknown hands: the 39 cards East does not hold.
  EXPECT_EQ(ptEngine->tAdmin.tUnknownHand.Ranks[3], PBN_RANKS_ALL & ~0x3C00);
  EXPECT_EQ(ptEngine->tAdmin.tUnknownHand.Ranks[0], PBN_RANKS_ALL & ~0x000E);

  // Twelve cards in every hand (the first trick played) is a deal too.
  AdminInit(ptEngine);
  EXPECT_EQ(TagValueCheckDeal(ptEngine, &tData, Value("N:KQJ.T98.765.432 T98.765.432.KQJ "
                                            "765.432.KQJ.T98 432.KQJ.T98.765")),
            PBN_ERR_OK);
  EXPECT_EQ(ptEngine->tAdmin.tUnknownHand.Ranks[2], 0x2000);  // the four aces are nowhere

  // "?" and "": nothing recorded; "" becomes the empty-value marker.
  GameDataInit(&tData);
  AdminInit(ptEngine);
  EXPECT_EQ(TagValueCheckDeal(ptEngine, &tData, Value("?")), PBN_ERR_OK);
  EXPECT_EQ(TagValueCheckDeal(ptEngine, &tData, Value("")), PBN_ERR_OK);
  EXPECT_EQ(std::string(acBuffer), "\x01");
  EXPECT_EQ(tData.tDeal.tHands[2].Ranks[3], 0);
}

TEST_F(DealTags, RefusedDeals) {
  const char *pcFull = "AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";
  struct { std::string Value; PbnErrDef Err; } tests[] = {
      {std::string("X:") + pcFull, PBN_ERR_BAD_SIDE},
      {std::string("N;") + pcFull, PBN_ERR_BAD_TAG_VALUE},
      {std::string("N: ") + pcFull, PBN_ERR_BAD_TAG_VALUE},       // space after colon
      {std::string("N:") + pcFull + " ", PBN_ERR_BAD_TAG_VALUE},  // space at the end
      {"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98", PBN_ERR_BAD_TAG_VALUE},
      {"N:AKQJ.T98.765.432  T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765",
       PBN_ERR_BAD_TAG_VALUE},                                    // two spaces
      {"N:AKQJ.T98.765.432.2 - - -", PBN_ERR_BAD_TAG_VALUE},      // a fifth suit
      {"N:AKQJ.T98.765 - - -", PBN_ERR_BAD_TAG_VALUE},            // three suits
      {"N:AKQx.T98.765.432 - - -", PBN_ERR_BAD_RANK},
      {"N:AKQX.T98.765.432 - - -", PBN_ERR_BAD_RANK},
      {"N:AKQ?.T98.765.432 - - -", PBN_ERR_BAD_RANK},
      {"N:AKQ1.T98.765.432 - - -", PBN_ERR_BAD_RANK},
      // A card in two hands, and a card written twice in one suit of one hand.
      {"N:AKQJ.T98.765.432 A - -", PBN_ERR_BAD_TAG_VALUE},
      {"N:AKQA.T98.765.432 - - -", PBN_ERR_BAD_TAG_VALUE},
      // ... also in the lower suits, whose earlier cards are kept apart from
      // those of the other suits.
      {"N:AKQJ.T98.765.432 T9.T.43.AKQJ - -", PBN_ERR_BAD_TAG_VALUE},
      {"N:AKQJ.T98.765.432 T98.765.43.AKQ2 - -", PBN_ERR_BAD_TAG_VALUE},
      // Known hands of different sizes, more than 13 cards, no known hand.
      {"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.76",
       PBN_ERR_BAD_DEAL},
      {"N:AKQJT.T98.765.432 - - -", PBN_ERR_BAD_DEAL},
      {"N:- - - -", PBN_ERR_BAD_DEAL},
  };
  for (const auto &t : tests) {
    AdminInit(ptEngine);
    EXPECT_EQ(TagValueCheckDeal(ptEngine, &tData, Value(t.Value.c_str())), t.Err) << t.Value;
  }

  ptEngine->bUsePrevTag = true;
  EXPECT_EQ(TagValueCheckDeal(ptEngine, &tData, Value("?")), PBN_ERR_BAD_INHERITANCE);
}

// With all four hands given a deal is first read without a test per card;
// whatever is wrong must still be found, with the finding of the first
// fault in the text, and a deal read that way must come out as read card
// by card.
TEST_F(DealTags, FourGivenHandsWithOneFault) {
  const std::string N = "AKQJ.T98.765.432", E = "T98.765.432.AKQJ", S = "765.432.AKQJ.T98", W = "432.AKQJ.T98.765";
  struct { std::string Value; PbnErrDef Err; } tests[] = {
      {"N:" + N + " " + E + " " + S + " " + W + ".", PBN_ERR_BAD_TAG_VALUE},   // a fifth, empty suit last
      {"N:" + N + " " + E + " " + S + " 432.AKQJ.T98.76.5", PBN_ERR_BAD_TAG_VALUE},
      {"N:AKQJ.T98.765..432 " + E + " " + S + " " + W, PBN_ERR_BAD_TAG_VALUE},  // clubs as a fifth suit
      {"N:" + N + " " + E + " 765.432.AKQJT98 " + W, PBN_ERR_BAD_TAG_VALUE},      // three suits
      {"N:" + N + " " + E + " " + S + " 432.AKQJ.T98.7652", PBN_ERR_BAD_TAG_VALUE},  // a club twice
      {"N:" + N + " " + E + " " + S + " 432.AKQJ.T98.775", PBN_ERR_BAD_TAG_VALUE},   // twice in a suit
      {"N:" + N + " " + E + " " + S + " " + W + " " + W, PBN_ERR_BAD_TAG_VALUE},     // five hands
      // Two faults: the first in the text decides.
      {"N:AKQA.T98.765.432 " + E + " " + S + " 432.AKQJ.T98.76Z", PBN_ERR_BAD_TAG_VALUE},
      {"N:AKQZ.T98.765.432 " + E + " " + S + " 432.AKQJ.T98.7655", PBN_ERR_BAD_RANK},
      {"N:AKQJ.T98.765.432.Z " + E + " " + S + " " + W, PBN_ERR_BAD_TAG_VALUE},
      {"N:" + N + " " + E + " " + S + " 432.AKQJ.T98.76", PBN_ERR_BAD_DEAL},  // a card short
  };
  for (const auto &t : tests) {
    AdminInit(ptEngine);
    EXPECT_EQ(TagValueCheckDeal(ptEngine, &tData, Value(t.Value.c_str())), t.Err) << t.Value;
  }

  // West of "S:": the second hand, every suit in its place.
  AdminInit(ptEngine);
  GameDataInit(&tData);
  ASSERT_EQ(TagValueCheckDeal(ptEngine, &tData, Value(("S:" + N + " " + E + " " + S + " " + W).c_str())),
            PBN_ERR_OK);
  const uint16_t aWest[4] = {0x3C00, 0x000E, 0x0070, 0x0380};  // clubs AKQJ, diamonds 432, hearts 765, spades T98
  for (int Suit = 0; Suit < 4; Suit++) EXPECT_EQ(tData.tDeal.tHands[1].Ranks[Suit], aWest[Suit]) << Suit;
}

TEST_F(DealTags, WhatStaysWrittenAfterAFailure) {
  // A parse error leaves the record alone but keeps the "-" marks read.
  EXPECT_EQ(TagValueCheckDeal(ptEngine, &tData, Value("N:- AKQJ.T98.765.432 A -")),
            PBN_ERR_BAD_TAG_VALUE);
  EXPECT_TRUE(ptEngine->tAdmin.abUnknownSide[2]);
  EXPECT_FALSE(ptEngine->tAdmin.abUnknownSide[0]);
  EXPECT_EQ(tData.tDeal.tHands[3].Ranks[3], 0);

  // A deal that fails only the count test is recorded all the same.
  AdminInit(ptEngine);
  EXPECT_EQ(TagValueCheckDeal(ptEngine, &tData, Value("S:AKQJ.T98.765.43 T98.765.432.AKQJ - -")),
            PBN_ERR_BAD_DEAL);
  EXPECT_EQ(tData.tDeal.tHands[0].Ranks[0], 0x000C);
  EXPECT_EQ(ptEngine->tAdmin.tNrDeal.tHands[1].Ranks[0], 4);
}

TEST_F(DealTags, AHandWithRanksAndADashIsOneUnknownHand) {
  // "AK.-": the hand is unknown as a whole; its spades leave the local deal
  // but still stand in the way of a second ace or king of spades.
  EXPECT_EQ(TagValueCheckDeal(ptEngine, &tData, Value("N:AK.- T98.765.432.AKQJ - -")), PBN_ERR_OK);
  EXPECT_TRUE(ptEngine->tAdmin.abUnknownSide[2]);
  for (int Suit = 0; Suit < 4; Suit++) EXPECT_EQ(tData.tDeal.tHands[2].Ranks[Suit], 0);
  EXPECT_EQ(ptEngine->tAdmin.tUnknownHand.Ranks[3], PBN_RANKS_ALL & ~0x0380);  // AK back in the pool

  AdminInit(ptEngine);
  EXPECT_EQ(TagValueCheckDeal(ptEngine, &tData, Value("N:AK.- A.765.432.AKQJ - -")),
            PBN_ERR_BAD_TAG_VALUE);

  // Ranks of a suit not finished before the "-" carry on as clubs: they
  // stand in the way of the same clubs in later hands and of the same rank
  // after the "-", but not of those spades.
  struct { const char *pcValue; PbnErrDef Err; } tests[] = {
      {"N:AK- T98.765.432.A - -", PBN_ERR_BAD_TAG_VALUE},
      {"N:AK- A.765.432.T98 - -", PBN_ERR_OK},
      {"N:AK-A - - -", PBN_ERR_BAD_TAG_VALUE},
  };
  for (const auto &t : tests) {
    AdminInit(ptEngine);
    EXPECT_EQ(TagValueCheckDeal(ptEngine, &tData, Value(t.pcValue)), t.Err) << t.pcValue;
  }
}

TEST(DealCheck, FillsTheUnknownPoolFromTheKnownHands) {
  AdminInit(ptEngine);
  PbnDealDef tDeal{};
  tDeal.tHands[0].Ranks[3] = PBN_RANKS_ALL;  // South: all spades
  ptEngine->tAdmin.abUnknownSide[1] = ptEngine->tAdmin.abUnknownSide[2] = ptEngine->tAdmin.abUnknownSide[3] = PBN_TRUE;
  PbnNrDealDef tNr{};
  PbnDealGetNumber(&tDeal, &tNr);
  EXPECT_EQ(DealCheck(ptEngine, &tDeal, &tNr), PBN_ERR_OK);
  EXPECT_EQ(ptEngine->tAdmin.tUnknownHand.Ranks[3], 0);
  EXPECT_EQ(ptEngine->tAdmin.tUnknownHand.Ranks[2], PBN_RANKS_ALL);

  ptEngine->tAdmin.abUnknownSide[0] = PBN_TRUE;  // no known hand at all
  EXPECT_EQ(DealCheck(ptEngine, &tDeal, &tNr), PBN_ERR_BAD_DEAL);
}
