/*
 * Tests the value checks of the event, scoring and timing tags by copying each sample value into a
 * writable buffer of the value size, running the check on it, and comparing the code it returns.
 * One table pairs each check with a value and the code it must give. A second test runs every
 * check on "?" and on the empty value and looks at what the buffer holds afterwards. The Scoring
 * check also records the scoring family in the shared default engine, so its test resets that
 * engine's working state before each case and reads tAdmin.Scoring after it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "internal.h"
#include "../context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
// The Scoring check also notes the scoring in the engine's game state.
PbnErrDef ScoringCheck(char *acBuffer) { return TagValueCheckScoring(ptEngine, acBuffer); }
}  // namespace

namespace {

using CheckDef = PbnErrDef (*)(char *);

// One table row: the check's name as text for the failure message, the check itself, the input
// value and the code it must return.
struct CheckCaseDef {
  const char *pcName;
  CheckDef Check;
  const char *pcValue;
  PbnErrDef Err;
};

// The checks take a writable char* and may rewrite it, for example the empty value becoming the
// marker, so the value is copied into a local buffer of PBN_VALUE_SIZE. snprintf cuts a longer
// value short and always terminates it.
PbnErrDef RunCheck(CheckDef Check, const char *pcValue, std::string *pStored = nullptr) {
  char acBuffer[PBN_VALUE_SIZE];
  std::snprintf(acBuffer, sizeof acBuffer, "%s", pcValue);
  const PbnErrDef Err = Check(acBuffer);
  // Read after the check, so the caller sees the value as the check left it, not as it was passed
  // in.
  if (pStored) *pStored = acBuffer;
  return Err;
}

// Expands to the function's name as a string literal followed by the function itself, filling
// pcName and Check of a row in one go.
#define CHECK_FN(f) #f, f

// The Board rows show the split between codes: " 12", "-3" and "a" fail in the number reader with
// PBN_ERR_BAD_NUMBER, as does "4294967297", which lies outside 32 bits. "12a" and "12 " read a
// good number but leave text behind it, which gives PBN_ERR_BAD_TAG_VALUE.
const CheckCaseDef atEventCases[] = {
    {CHECK_FN(TagValueCheckEmpty), "any text, even \"?\" and #", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckSideType), "Human", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckSideType), "PROGRAM", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckSideType), "computer", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckSideType), "human ", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckBoard), "12", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckBoard), "+12", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckBoard), "0", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckBoard), "12a", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckBoard), "12 ", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckBoard), " 12", PBN_ERR_BAD_NUMBER},
    {CHECK_FN(TagValueCheckBoard), "-3", PBN_ERR_BAD_NUMBER},
    {CHECK_FN(TagValueCheckBoard), "a", PBN_ERR_BAD_NUMBER},
    {CHECK_FN(TagValueCheckBoard), "4294967297", PBN_ERR_BAD_NUMBER},
    {CHECK_FN(TagValueCheckTable), "3", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckTable), "3b", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckTimeMove), "15", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckTimeMove), "-15", PBN_ERR_BAD_NUMBER},
    {CHECK_FN(TagValueCheckRound), "R_1.2", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckRound), "Round 1", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckRound), "R\xE9", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckRoom), "open", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckRoom), "Closed", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckRoom), "Open room", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckFrenchMP), "YES", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckFrenchMP), "no", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckFrenchMP), "Oui", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckCompetition), "teams", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckCompetition), "Individuals", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckCompetition), "Individual", PBN_ERR_UNKNOWN_TAG_VALUE},
    {CHECK_FN(TagValueCheckMode), "table", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckMode), "TC", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckMode), "BBO", PBN_ERR_UNKNOWN_TAG_VALUE},
    {CHECK_FN(ScoringCheck), "MP", PBN_ERR_UNKNOWN_TAG_VALUE},
    {CHECK_FN(TagValueCheckDate), "1998.12.31", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckDate), "????.??.??", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckDate), "?999.??.??", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckDate), "1998.1?.??", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckDate), "1998.00.00", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckDate), "1998.13.01", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckDate), "1998.01.32", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckDate), "1899.01.01", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckDate), "19??.??.??", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckDate), "1998-12-31", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckDate), "1998.1.1", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckDate), "1998.12.31 ", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckTime), "23:59:59", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckTime), "00:00:00", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckTime), "24:00:00", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckTime), "12:60:00", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckTime), "12:00:60", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckTime), "12:00", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckTime), "1?:00:00", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckTime), "12.00.00", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckTimeControl), "-", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckTimeControl), "40/120", PBN_ERR_OK},
    {CHECK_FN(TagValueCheckTimeControl), "40 /120", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckTimeControl), "40/ 120", PBN_ERR_BAD_NUMBER},
    {CHECK_FN(TagValueCheckTimeControl), "40/120x", PBN_ERR_BAD_TAG_VALUE},
    {CHECK_FN(TagValueCheckTimeControl), "/120", PBN_ERR_BAD_NUMBER},
    {CHECK_FN(TagValueCheckTimeControl), "--", PBN_ERR_BAD_NUMBER},
};

}  // namespace

TEST(EventTags, AcceptedValuesAndFailureCodes) {
  for (const auto &t : atEventCases) {
    // The streamed name and quoted value identify the failing row; the quotes make leading and
    // trailing spaces visible.
    EXPECT_EQ(RunCheck(t.Check, t.pcValue), t.Err) << t.pcName << " '" << t.pcValue << "'";
  }
}

TEST(EventTags, UnknownAndEmptyValuesPassEveryCheck) {
  // Each check listed here must accept "?" and leave it as it is. Each must also turn "" into the
  // empty-value marker, and both must return PBN_ERR_OK.
  const CheckDef aChecks[] = {
      TagValueCheckEmpty,     TagValueCheckSideType,   TagValueCheckBoard,
      TagValueCheckTable,     TagValueCheckTimeMove,   TagValueCheckRound,
      TagValueCheckRoom,      TagValueCheckFrenchMP,   TagValueCheckCompetition,
      TagValueCheckMode,      ScoringCheck,    TagValueCheckDate,
      TagValueCheckTime,      TagValueCheckTimeControl, TagValueCheckScore,
      TagValueCheckScoreIMP,  TagValueCheckScorePerc,  TagValueCheckScoreRubber,
  };
  for (CheckDef Check : aChecks) {
    std::string Stored;
    EXPECT_EQ(RunCheck(Check, "?", &Stored), PBN_ERR_OK);
    EXPECT_EQ(Stored, "?");
    // The empty value becomes the one-character marker, so the tag counts.
    EXPECT_EQ(RunCheck(Check, "", &Stored), PBN_ERR_OK);
    EXPECT_EQ(Stored, "\x01");
  }
}

TEST(EventTags, ScoringRecordsItsFamilyOnlyOnAMatch) {
  // Scoring is the family expected after the check. It is PBN_SCORING_RUBBER wherever the value
  // must leave the family untouched: the rejected "MP", and the accepted "?" and "", which record
  // nothing.
  struct { const char *pcValue; PbnErrDef Err; PbnScoringDef Scoring; } tests[] = {
      {"Chicago", PBN_ERR_OK, PBN_SCORING_CHICAGO},
      {"RUBBER", PBN_ERR_OK, PBN_SCORING_RUBBER},
      {"EMP", PBN_ERR_OK, PBN_SCORING_IMP},
      {"IMP_1948", PBN_ERR_OK, PBN_SCORING_IMP},
      {"imp_1961", PBN_ERR_OK, PBN_SCORING_IMP},
      {"IMP", PBN_ERR_OK, PBN_SCORING_IMP},
      {"bam", PBN_ERR_OK, PBN_SCORING_IMP},
      {"OldMP", PBN_ERR_OK, PBN_SCORING_MP},
      {"MP", PBN_ERR_UNKNOWN_TAG_VALUE, PBN_SCORING_RUBBER},
      {"?", PBN_ERR_OK, PBN_SCORING_RUBBER},
      {"", PBN_ERR_OK, PBN_SCORING_RUBBER},
  };
  for (const auto &t : tests) {
    // AdminInit clears the working state so that a family recorded by the previous row cannot
    // carry over. Presetting RUBBER then gives a known value against which "left alone" can be
    // checked.
    AdminInit(ptEngine);
    ptEngine->tAdmin.Scoring = PBN_SCORING_RUBBER;  // left alone unless a name matches
    EXPECT_EQ(RunCheck(ScoringCheck, t.pcValue), t.Err) << t.pcValue;
    EXPECT_EQ(ptEngine->tAdmin.Scoring, t.Scoring) << t.pcValue;
  }
}
