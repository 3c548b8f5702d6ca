/*
 * Drives the Declarer, Contract and Result tag checks through the process-wide default engine,
 * with the engine administration and the game record reset before each case. Each case compares
 * the returned error and what the check leaves written. Rows after a failure pin down partial
 * writes: the declarer check keeps its side and mark, the contract check writes nothing, and the
 * result check keeps its trick code.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "internal.h"
#include "verify.h"
#include "../context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
}  // namespace

namespace {

class ContractTags : public ::testing::Test {
 protected:
  // The engine outlives each test, so it is reset here; bUsePrevTag is cleared so the checks parse
  // the value instead of refusing an inherited one.
  void SetUp() override {
    AdminInit(ptEngine);
    GameDataInit(&tData);
    ptEngine->bUsePrevTag = false;
  }
  // The checks take a writable buffer, so each value is copied into the member buffer; snprintf
  // cuts it at PBN_VALUE_SIZE and terminates it.
  char *Value(const char *pcText) {
    std::snprintf(acBuffer, sizeof acBuffer, "%s", pcText);
    return acBuffer;
  }
  PbnGameDataDef tData;
  char acBuffer[PBN_VALUE_SIZE];
};

}  // namespace

// Leader is the declarer plus one, wrapped with & 3: South 0 gives 1, East 3 gives 0, North 2
// gives 3. "?" and "" return before that step, and a failed side parse leaves Declarer not set, so
// Leader keeps its reset value.
TEST_F(ContractTags, DeclarerSetsTheSideTheMarkAndTheLeader) {
  struct {
    const char *pcValue;
    PbnErrDef Err;
    uint8_t Declarer;
    PbnBoolDef bIrregular;
    uint8_t Leader;
  } tests[] = {
      {"S", PBN_ERR_OK, 0, PBN_FALSE, 1},      // West leads against South
      {"e", PBN_ERR_OK, 3, PBN_FALSE, 0},
      {"^E", PBN_ERR_OK, 3, PBN_TRUE, 0},      // irregular declarer, South leads
      {"?", PBN_ERR_OK, PBN_SIDE_UNKNOWN, PBN_FALSE, PBN_SIDE_NONE},
      {"", PBN_ERR_OK, PBN_SIDE_EMPTY, PBN_FALSE, PBN_SIDE_NONE},
      // What stays written after a failure: the side of a too long value
      // and its leader, the irregular mark.
      {"N ", PBN_ERR_BAD_TAG_VALUE, 2, PBN_FALSE, 3},
      {"^X", PBN_ERR_BAD_SIDE, PBN_NOT_SET, PBN_TRUE, PBN_SIDE_NONE},
      {"^", PBN_ERR_BAD_SIDE, PBN_NOT_SET, PBN_TRUE, PBN_SIDE_NONE},
  };
  for (const auto &t : tests) {
    SetUp();
    EXPECT_EQ(TagValueCheckDeclarer(ptEngine, &tData, Value(t.pcValue)), t.Err) << t.pcValue;
    EXPECT_EQ(tData.tContract.Declarer, t.Declarer) << t.pcValue;
    EXPECT_EQ(tData.tContract.bIrregularDeclarer, t.bIrregular) << t.pcValue;
    EXPECT_EQ(ptEngine->tAdmin.Leader, t.Leader) << t.pcValue;
  }
  ptEngine->bUsePrevTag = true;
  EXPECT_EQ(TagValueCheckDeclarer(ptEngine, &tData, Value("N")), PBN_ERR_BAD_INHERITANCE);
}

TEST_F(ContractTags, Contract) {
  struct {
    const char *pcValue;
    PbnErrDef Err;
    uint8_t Level, Trump, Risk;
  } tests[] = {
      {"3nt", PBN_ERR_OK, 3, 4, 0},
      {"3NTx", PBN_ERR_OK, 3, 4, 1},
      {"7CXX", PBN_ERR_OK, 7, 0, 2},
      {"4S?", PBN_ERR_OK, 4, 3, 3},
      {"pass", PBN_ERR_OK, 0, PBN_TRUMP_PASSED, PBN_RISK_UNKNOWN},
      {"?", PBN_ERR_OK, 0, PBN_NOT_SET, PBN_RISK_UNKNOWN},
      // Refused values write nothing.
      {"0S", PBN_ERR_BAD_TAG_VALUE, 0, PBN_NOT_SET, PBN_RISK_UNKNOWN},
      {"8S", PBN_ERR_BAD_TAG_VALUE, 0, PBN_NOT_SET, PBN_RISK_UNKNOWN},
      {"4S X", PBN_ERR_BAD_TAG_VALUE, 0, PBN_NOT_SET, PBN_RISK_UNKNOWN},
      {"4SXXX", PBN_ERR_BAD_TAG_VALUE, 0, PBN_NOT_SET, PBN_RISK_UNKNOWN},
      {" 4S", PBN_ERR_BAD_TAG_VALUE, 0, PBN_NOT_SET, PBN_RISK_UNKNOWN},
      {"4N", PBN_ERR_BAD_TRUMP, 0, PBN_NOT_SET, PBN_RISK_UNKNOWN},
      {"4", PBN_ERR_BAD_TRUMP, 0, PBN_NOT_SET, PBN_RISK_UNKNOWN},
      {"4NX", PBN_ERR_BAD_TRUMP, 0, PBN_NOT_SET, PBN_RISK_UNKNOWN},
  };
  // Declarer and the mark are set first because the check edits a copy of the whole contract and
  // writes it back only on success, so both must come through every row unchanged.
  for (const auto &t : tests) {
    SetUp();
    tData.tContract.Declarer = 2;
    tData.tContract.bIrregularDeclarer = PBN_TRUE;
    EXPECT_EQ(TagValueCheckContract(ptEngine, &tData, Value(t.pcValue)), t.Err) << t.pcValue;
    EXPECT_EQ(tData.tContract.NrTricks, t.Level) << t.pcValue;
    EXPECT_EQ(tData.tContract.Trump, t.Trump) << t.pcValue;
    EXPECT_EQ(tData.tContract.Risk, t.Risk) << t.pcValue;
    // The declarer comes from its own tag and is never touched here.
    EXPECT_EQ(tData.tContract.Declarer, 2) << t.pcValue;
    EXPECT_EQ(tData.tContract.bIrregularDeclarer, PBN_TRUE) << t.pcValue;
  }
  // An empty value is accepted without touching the contract, yet the buffer is rewritten in
  // place, unlike the Result check below, which leaves an empty value empty.
  SetUp();
  EXPECT_EQ(TagValueCheckContract(ptEngine, &tData, Value("")), PBN_ERR_OK);
  EXPECT_EQ(std::string(acBuffer), "\x01");
  EXPECT_EQ(tData.tContract.Trump, PBN_NOT_SET);
  ptEngine->bUsePrevTag = true;
  EXPECT_EQ(TagValueCheckContract(ptEngine, &tData, Value("4S")), PBN_ERR_BAD_INHERITANCE);
}

// With East declaring, "NS 9" gives NS 9 and EW 13 - 9 = 4; the odd declarer takes EW, so 4. A
// plain "14" is stored before the range test fails, so 14 stays. "^10" adds the irregular bit:
// 138.
TEST_F(ContractTags, Result) {
  constexpr uint8_t NONE = PBN_RESULT_NONE;
  struct {
    uint8_t Declarer;
    const char *pcValue;
    PbnErrDef Err;
    uint8_t Result;
  } tests[] = {
      {2, "9", PBN_ERR_OK, 9},
      {3, "9", PBN_ERR_OK, 9},               // counts for East-West
      {PBN_NOT_SET, "9", PBN_ERR_NO_DECLARER, 9},
      {PBN_SIDE_UNKNOWN, "9", PBN_ERR_NO_DECLARER, 9},
      {3, "NS 9", PBN_ERR_OK, 4},            // East's side took the other 4
      {2, "NS 9", PBN_ERR_OK, 9},
      {PBN_NOT_SET, "NS 9", PBN_ERR_OK, NONE},
      {2, "NS 9 EW 4", PBN_ERR_OK, 9},
      {2, "EW4NS9", PBN_ERR_OK, 9},
      {2, "NS 9 EW 5", PBN_ERR_BAD_NUMBER, 9},
      {2, "14", PBN_ERR_BAD_NUMBER, 14},
      {2, "^10", PBN_ERR_OK, 138},
      {2, "10 ", PBN_ERR_OK, 10},
      {2, "10 x", PBN_ERR_BAD_TAG_VALUE, 10},
      {2, " 10", PBN_ERR_BAD_NUMBER, NONE},
      {2, "ns 9", PBN_ERR_BAD_NUMBER, NONE},
      {2, "NS 9 NS 4", PBN_ERR_BAD_TAG_VALUE, 9},
      {2, "^x", PBN_ERR_BAD_NUMBER, NONE | PBN_RESULT_IRREGULAR},
      {2, "", PBN_ERR_OK, PBN_RESULT_EMPTY},
      {2, "?", PBN_ERR_OK, NONE},
      // Counts that do not fit are refused and never kept as a wrapped byte
      // that would read as a real count or as the irregular mark.
      {2, "4294967305", PBN_ERR_BAD_NUMBER, NONE},
      {2, "265", PBN_ERR_BAD_NUMBER, 0x7F},
      {3, "NS 20", PBN_ERR_BAD_NUMBER, 0x7F},       // East-West would get -7
      {3, "NS 2147483647 EW 2147483647", PBN_ERR_BAD_NUMBER, 0x7F},
  };
  for (const auto &t : tests) {
    SetUp();
    tData.tContract.Declarer = t.Declarer;
    // For "NS 20" with East, EW becomes -7, which ResultCode keeps as 0x7F; the sum is taken in 64
    // bits, so two maximal counts cannot overflow it.
    EXPECT_EQ(TagValueCheckResult(&tData, Value(t.pcValue)), t.Err)
        << t.pcValue << " declarer " << int(t.Declarer);
    EXPECT_EQ(tData.Result, t.Result) << t.pcValue << " declarer " << int(t.Declarer);
  }
  // An empty Result keeps its value empty; an inherited one is checked.
  SetUp();
  tData.tContract.Declarer = 0;
  EXPECT_EQ(TagValueCheckResult(&tData, Value("")), PBN_ERR_OK);
  EXPECT_EQ(acBuffer[0], '\0');
  // The result check takes no engine, so this flag cannot reach it and the value is parsed as
  // usual.
  ptEngine->bUsePrevTag = true;
  EXPECT_EQ(TagValueCheckResult(&tData, Value("8")), PBN_ERR_OK);
  EXPECT_EQ(tData.Result, 8);
}

// The reader starts two bytes past the cursor without checking those letters. When the other side
// is absent, it fills in 13 minus the first count and leaves the cursor on the unread text, as "NS
// 9 xy" stops at 5.
TEST(TagValueGetResults, ReadsOneOrBothSidesAndLeavesTheCursorBehind) {
  struct {
    const char *pcText;
    PbnErrDef Err;
    int32_t Result1, Result2;
    int Stop;
  } tests[] = {
      {"NS 9", PBN_ERR_OK, 9, 4, 4},
      {"NS 9 EW 5 ", PBN_ERR_OK, 9, 5, 9},
      {"NS 9 xy", PBN_ERR_OK, 9, 4, 5},
      {"NS -1", PBN_ERR_BAD_NUMBER, -1, -99, 5},
      {"NS 9 EW", PBN_ERR_BAD_NUMBER, 9, 0, 7},
  };
  for (const auto &t : tests) {
    const char *pc = t.pcText;
    int32_t Result1 = -99, Result2 = -99;
    EXPECT_EQ(TagValueGetResults(&pc, "EW", &Result1, &Result2), t.Err) << t.pcText;
    EXPECT_EQ(Result1, t.Result1) << t.pcText;
    EXPECT_EQ(Result2, t.Result2) << t.pcText;
    EXPECT_EQ(pc - t.pcText, t.Stop) << t.pcText;
  }
}
