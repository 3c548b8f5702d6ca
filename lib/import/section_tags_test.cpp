/*
 * Tests for the checks of the Auction, Play, Hidden and Note tags, all driven through the one
 * default engine. Each case resets the engine with SetUp, writes the value into a buffer the check
 * may rewrite, and then compares the returned code with the side numbers, hidden flags or note
 * number the check stored. Tags other checks depend on are marked as given by putting any value
 * into their slot.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "internal.h"
#include "../context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
}  // namespace

namespace {

// All tests share one process-wide engine, so SetUp is also rerun in the middle of a test to clear
// the admin state, the game tags and the inheritance flag left by the previous case.
class SectionTags : public ::testing::Test {
 protected:
  void SetUp() override {
    AdminInit(ptEngine);
    std::memset(&tTags, 0, sizeof tTags);
    ptEngine->bUsePrevTag = false;
  }
  // The copy lands in the fixture's own buffer, so a test can inspect afterwards what the check
  // wrote into it.
  char *Value(const char *pcText) {
    std::snprintf(acBuffer, sizeof acBuffer, "%s", pcText);
    return acBuffer;
  }
  // TagIdExist looks only at the first character, so any non-empty value marks the tag as given.
  void Give(PbnTagIdDef TagId) { std::strcpy(tTags.atTagValue[TagId].acValue, "x"); }
  PbnGameTagsDef tTags;
  char acBuffer[PBN_VALUE_SIZE];
};

}  // namespace

TEST_F(SectionTags, AuctionNamesTheFirstCallerAndNeedsADealer) {
  // The side is stored before the dealer is looked for, so E is kept although the call fails.
  EXPECT_EQ(TagValueCheckAuction(ptEngine, &tTags, Value("E")), PBN_ERR_NO_DEALER);
  EXPECT_EQ(ptEngine->tAdmin.AuctionSide, 3);  // recorded all the same
  EXPECT_EQ(ptEngine->tAdmin.TagAuctionSide, 3);

  SetUp();
  Give(PBN_TAG_ID_DEALER);
  EXPECT_EQ(TagValueCheckAuction(ptEngine, &tTags, Value("w")), PBN_ERR_OK);
  EXPECT_EQ(ptEngine->tAdmin.AuctionSide, 1);
  EXPECT_EQ(ptEngine->tAdmin.TagAuctionSide, 1);

  SetUp();
  Give(PBN_TAG_ID_DEALER);
  // The trailing space makes the value bad, yet the N was already stored as side 2.
  EXPECT_EQ(TagValueCheckAuction(ptEngine, &tTags, Value("N ")), PBN_ERR_BAD_TAG_VALUE);
  EXPECT_EQ(ptEngine->tAdmin.TagAuctionSide, 2);
  EXPECT_EQ(TagValueCheckAuction(ptEngine, &tTags, Value("Z")), PBN_ERR_BAD_SIDE);

  // "?" and "" name no side: the reset side stays.
  SetUp();
  EXPECT_EQ(TagValueCheckAuction(ptEngine, &tTags, Value("?")), PBN_ERR_OK);
  EXPECT_EQ(std::string(acBuffer), "?");
  EXPECT_EQ(TagValueCheckAuction(ptEngine, &tTags, Value("")), PBN_ERR_OK);
  EXPECT_EQ(std::string(acBuffer), "\x01");
  // AdminInit leaves the auction side at 0, and neither "?" nor "" changes it.
  EXPECT_EQ(ptEngine->tAdmin.AuctionSide, 0);

  ptEngine->bUsePrevTag = true;
  EXPECT_EQ(TagValueCheckAuction(ptEngine, &tTags, Value("N")), PBN_ERR_BAD_INHERITANCE);
}

TEST_F(SectionTags, PlayNamesTheLeaderAndNeedsContractDealAndDeclarer) {
  struct {
    bool bContract, bDeal, bDeclarer;
    PbnErrDef Err;
  } tests[] = {
      {true, true, true, PBN_ERR_OK},
      {false, true, true, PBN_ERR_NO_CONTRACT},
      {true, false, true, PBN_ERR_NO_DEAL},
      {true, true, false, PBN_ERR_NO_DECLARER},
      {false, false, true, PBN_ERR_NO_DEAL},       // the last one missing wins
      {false, true, false, PBN_ERR_NO_DECLARER},
      {false, false, false, PBN_ERR_NO_DECLARER},
  };
  for (const auto &t : tests) {
    SetUp();
    if (t.bContract) Give(PBN_TAG_ID_CONTRACT);
    if (t.bDeal) Give(PBN_TAG_ID_DEAL);
    if (t.bDeclarer) Give(PBN_TAG_ID_DECLARER);
    EXPECT_EQ(TagValueCheckPlay(ptEngine, &tTags, Value("W")), t.Err);
    // The leader is stored before the three tags are looked for, so W is side 1 in every row,
    // failing ones included.
    EXPECT_EQ(ptEngine->tAdmin.TagPlaySide, 1);
  }
  SetUp();
  EXPECT_EQ(TagValueCheckPlay(ptEngine, &tTags, Value("Q")), PBN_ERR_BAD_SIDE);
  EXPECT_EQ(TagValueCheckPlay(ptEngine, &tTags, Value("?")), PBN_ERR_OK);
  EXPECT_EQ(TagValueCheckPlay(ptEngine, &tTags, Value("")), PBN_ERR_OK);
  EXPECT_EQ(std::string(acBuffer), "\x01");
  // No side named: the columns still start with South.
  EXPECT_EQ(ptEngine->tAdmin.TagPlaySide, PBN_SIDE_UNKNOWN);
  // Masking the unknown side to two bits gives 0, the index of South.
  EXPECT_EQ(ptEngine->tAdmin.TagPlaySide & 3, 0);
  ptEngine->bUsePrevTag = true;
  EXPECT_EQ(TagValueCheckPlay(ptEngine, &tTags, Value("W")), PBN_ERR_BAD_INHERITANCE);
}

// Letters before the first bad one are still flagged: "NxS" keeps N, and a space counts as a bad
// letter.
TEST_F(SectionTags, HiddenFlagsTheSidesReadAlsoBeforeABadLetter) {
  struct {
    const char *pcValue;
    PbnErrDef Err;
    PbnBoolDef abHidden[4];  // S W N E
  } tests[] = {
      {"NS", PBN_ERR_OK, {PBN_TRUE, PBN_FALSE, PBN_TRUE, PBN_FALSE}},
      {"nesw", PBN_ERR_OK, {PBN_TRUE, PBN_TRUE, PBN_TRUE, PBN_TRUE}},
      {"EE", PBN_ERR_OK, {PBN_FALSE, PBN_FALSE, PBN_FALSE, PBN_TRUE}},
      {"NxS", PBN_ERR_BAD_SIDE, {PBN_FALSE, PBN_FALSE, PBN_TRUE, PBN_FALSE}},
      {"N S", PBN_ERR_BAD_SIDE, {PBN_FALSE, PBN_FALSE, PBN_TRUE, PBN_FALSE}},
  };
  for (const auto &t : tests) {
    SetUp();
    // The check builds its flags in a fresh array and copies all four over the engine's, so this
    // flag is cleared whenever parsing starts, even when a bad letter stops it.
    ptEngine->tAdmin.abHiddenSide[1] = PBN_TRUE;  // a stale flag is replaced
    EXPECT_EQ(TagValueCheckHidden(ptEngine, Value(t.pcValue)), t.Err) << t.pcValue;
    for (int Side = 0; Side < 4; Side++) {
      EXPECT_EQ(ptEngine->tAdmin.abHiddenSide[Side], t.abHidden[Side]) << t.pcValue << Side;
    }
  }
  SetUp();
  ptEngine->tAdmin.abHiddenSide[1] = PBN_TRUE;
  EXPECT_EQ(TagValueCheckHidden(ptEngine, Value("?")), PBN_ERR_OK);
  EXPECT_EQ(TagValueCheckHidden(ptEngine, Value("")), PBN_ERR_OK);
  EXPECT_EQ(std::string(acBuffer), "\x01");
  // "?" and "" return before the copy, so the stale flag survives.
  EXPECT_EQ(ptEngine->tAdmin.abHiddenSide[1], PBN_TRUE);  // nothing recorded
  ptEngine->bUsePrevTag = true;  // Hidden checks an inherited value like a written one
  EXPECT_EQ(TagValueCheckHidden(ptEngine, Value("S")), PBN_ERR_OK);
}

// The number is read before the colon is looked for, and its range after. Here 32 is accepted and
// 33 refused, and a refused number, such as -1 or a too large one stored as INT32_MAX, is still
// written to Note.
TEST(NoteTag, NumberColonText) {
  struct { const char *pcValue; PbnErrDef Err; int32_t Note; } tests[] = {
      {"3:text", PBN_ERR_OK, 3},
      {"32:", PBN_ERR_OK, 32},
      {"1 :a:b", PBN_ERR_OK, 1},
      {"+2:x", PBN_ERR_OK, 2},
      {"33:text", PBN_ERR_BAD_NOTE, 33},
      {"0:text", PBN_ERR_BAD_NOTE, 0},
      {"3 text", PBN_ERR_BAD_TAG_VALUE, 3},
      {":text", PBN_ERR_BAD_NUMBER, 0},
      {"-1:text", PBN_ERR_BAD_NUMBER, -1},
      {"4294967297:text", PBN_ERR_BAD_NUMBER, INT32_MAX},
      {"?", PBN_ERR_BAD_NUMBER, 0},
      {"", PBN_ERR_BAD_NUMBER, 0},
  };
  for (const auto &t : tests) {
    char acBuffer[PBN_VALUE_SIZE];
    std::snprintf(acBuffer, sizeof acBuffer, "%s", t.pcValue);
    // Note starts at -99 to show whether the check wrote it; every row expects it overwritten.
    int32_t Note = -99;
    EXPECT_EQ(TagValueCheckNote(ptEngine, acBuffer, &Note), t.Err) << t.pcValue;
    EXPECT_EQ(Note, t.Note) << t.pcValue;
  }
}
