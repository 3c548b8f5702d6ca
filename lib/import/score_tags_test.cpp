/*
 * Table-driven tests for the score tag checks and the readers beneath them. The first test feeds
 * each value to its check and compares only the returned code. The reader tests call
 * TagValueGetFScore, the side-score readers and TagValueRangeScorePerc directly. Their outputs
 * start at a sentinel such as -99 or -1, so a field the reader never wrote shows up unchanged, and
 * they also measure how far the cursor moved.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "internal.h"

namespace {

// The checks take a writable char *, so each value is first copied into a buffer of tag-value
// size. snprintf cuts anything longer to PBN_VALUE_SIZE - 1 characters and always terminates it.
PbnErrDef RunCheck(PbnErrDef (*Check)(char *), const char *pcValue) {
  char acBuffer[PBN_VALUE_SIZE];
  std::snprintf(acBuffer, sizeof acBuffer, "%s", pcValue);
  return Check(acBuffer);
}

}  // namespace

TEST(ScoreTags, AcceptedValuesAndFailureCodes) {
  struct {
    PbnErrDef (*Check)(char *);
    const char *pcValue;
    PbnErrDef Err;
  } tests[] = {
      {TagValueCheckScore, "NS 620", PBN_ERR_OK},
      {TagValueCheckScore, "EW -620", PBN_ERR_OK},
      {TagValueCheckScore, "620", PBN_ERR_OK},
      {TagValueCheckScore, " NS 620 EW -620 ", PBN_ERR_OK},
      {TagValueCheckScore, "EW 100 NS -100", PBN_ERR_OK},
      {TagValueCheckScore, "NS620", PBN_ERR_OK},
      {TagValueCheckScore, "ns 620", PBN_ERR_BAD_NUMBER},
      {TagValueCheckScore, "NS 620 X", PBN_ERR_BAD_TAG_VALUE},
      {TagValueCheckScore, "NS 1 NS 2", PBN_ERR_BAD_TAG_VALUE},
      {TagValueCheckScore, "NS 620 EW", PBN_ERR_BAD_NUMBER},
      {TagValueCheckScore, "NS", PBN_ERR_BAD_NUMBER},
      {TagValueCheckScore, "N", PBN_ERR_BAD_NUMBER},  // a lone letter: no read past the end
      {TagValueCheckScore, "NS 99999999999", PBN_ERR_BAD_NUMBER},
      {TagValueCheckScoreIMP, "NS 5.5", PBN_ERR_OK},
      {TagValueCheckScoreIMP, ".5", PBN_ERR_OK},
      {TagValueCheckScoreIMP, "7.", PBN_ERR_OK},
      {TagValueCheckScoreIMP, "7. EW 3", PBN_ERR_BAD_TAG_VALUE},  // one score has no side
      {TagValueCheckScoreIMP, "NS 7. EW -7.", PBN_ERR_OK},
      {TagValueCheckScoreIMP, "EW -3", PBN_ERR_OK},
      {TagValueCheckScoreIMP, "-0.5", PBN_ERR_OK},                 // IMPs may be negative
      {TagValueCheckScoreIMP, "5,5", PBN_ERR_BAD_TAG_VALUE},
      {TagValueCheckScoreIMP, "5.5.5", PBN_ERR_BAD_TAG_VALUE},
      {TagValueCheckScoreIMP, "x", PBN_ERR_BAD_NUMBER},
      {TagValueCheckScorePerc, "NS 55.3 EW 44.7", PBN_ERR_OK},
      {TagValueCheckScorePerc, "100", PBN_ERR_OK},
      {TagValueCheckScorePerc, "100.00", PBN_ERR_OK},
      {TagValueCheckScorePerc, "0", PBN_ERR_OK},
      {TagValueCheckScorePerc, "NS 60", PBN_ERR_OK},
      {TagValueCheckScorePerc, "100.5", PBN_ERR_BAD_TAG_VALUE},
      {TagValueCheckScorePerc, "101", PBN_ERR_BAD_TAG_VALUE},
      {TagValueCheckScorePerc, "-5", PBN_ERR_BAD_TAG_VALUE},
      {TagValueCheckScorePerc, "NS 50 EW 101", PBN_ERR_BAD_TAG_VALUE},
      // A percentage just below zero keeps its sign and is refused like -5.
      {TagValueCheckScorePerc, "-0.5", PBN_ERR_BAD_TAG_VALUE},
      {TagValueCheckScorePerc, "EW -0.01", PBN_ERR_BAD_TAG_VALUE},
      {TagValueCheckScorePerc, "-0", PBN_ERR_OK},
      {TagValueCheckScorePerc, "-0.0", PBN_ERR_OK},
      {TagValueCheckScoreRubber, "NS 120/300 EW 50/0", PBN_ERR_OK},
      {TagValueCheckScoreRubber, "120 / 300", PBN_ERR_OK},
      {TagValueCheckScoreRubber, "EW 0/-50", PBN_ERR_OK},
      {TagValueCheckScoreRubber, "NS 120", PBN_ERR_BAD_TAG_VALUE},
      {TagValueCheckScoreRubber, "120/", PBN_ERR_BAD_NUMBER},
      {TagValueCheckScoreRubber, "120/300/5", PBN_ERR_BAD_TAG_VALUE},
  };
  for (const auto &t : tests) {
    // The value is printed between quotes so that a failing row with leading or trailing spaces
    // can still be told apart.
    EXPECT_EQ(RunCheck(t.Check, t.pcValue), t.Err) << "'" << t.pcValue << "'";
  }
}

// Stop is the number of characters the cursor has advanced past the start of the text when the
// reader returns; for "x" it is 0, so a failed read leaves the cursor in place.
TEST(ScoreReaders, DecimalScores) {
  struct {
    const char *pcText;
    PbnErrDef Err;
    int32_t High, Low;
    int Stop;
  } tests[] = {
      {"12.5", PBN_ERR_OK, 12, 5, 4},
      {"12.05", PBN_ERR_OK, 12, 5, 5},     // fraction digits read as a whole number
      {"100.00", PBN_ERR_OK, 100, 0, 6},
      {".5", PBN_ERR_OK, 0, 5, 2},
      {"7. x", PBN_ERR_OK, 7, 0, 3},       // "7." then white space skipped
      {"12", PBN_ERR_OK, 12, -99, 2},      // no point: Low untouched
      {"-3.25", PBN_ERR_OK, -3, 25, 5},
      {"-0.5", PBN_ERR_OK, 0, -5, 4},      // the sign survives a zero High
      {"x", PBN_ERR_BAD_NUMBER, 0, -99, 0},
  };
  for (const auto &t : tests) {
    const char *pc = t.pcText;
    // Both parts start at -99, so a row expecting -99 proves the reader did not write that part.
    PbnDecScoreDef tScore{-99, -99};
    EXPECT_EQ(TagValueGetFScore(&pc, &tScore), t.Err) << t.pcText;
    EXPECT_EQ(tScore.High, t.High) << t.pcText;
    EXPECT_EQ(tScore.Low, t.Low) << t.pcText;
    EXPECT_EQ(pc - t.pcText, t.Stop) << t.pcText;
  }
}

TEST(ScoreReaders, SideScoresAndRubberPairs) {
  const char *pcText = "NS 120/300 EW 50/0 rest";
  const char *pc = pcText;
  PbnDupScoreDef tNS{}, tEW{};
  // Each side's pair is split at its slash, 120/300 into Above 120 and Below 300.
  EXPECT_EQ(TagValueGetDScores(&pc, "EW", &tNS, &tEW), PBN_ERR_OK);
  EXPECT_EQ(tNS.Above, 120);
  EXPECT_EQ(tNS.Below, 300);
  EXPECT_EQ(tEW.Above, 50);
  EXPECT_EQ(tEW.Below, 0);
  // "NS 120/300 " is 11 characters and "EW 50/0" 7 more, so 18 puts the cursor just after the last
  // 0, in front of the space before "rest".
  EXPECT_EQ(pc - pcText, 18);

  // Without the other side its score is left as it was, and the cursor
  // stops in front of what follows.
  pcText = "EW 7 NS";
  pc = pcText;
  int32_t ScoreEW = -1, ScoreNS = -1;
  EXPECT_EQ(TagValueGetPScores(&pc, "XX", &ScoreEW, &ScoreNS), PBN_ERR_OK);
  EXPECT_EQ(ScoreEW, 7);
  EXPECT_EQ(ScoreNS, -1);
  // "EW 7 " is 5 characters, so the cursor rests on the N of the unread "NS".
  EXPECT_EQ(pc - pcText, 5);

  pcText = "NS 1.5 EW 2.25";
  pc = pcText;
  PbnDecScoreDef tFNS{}, tFEW{};
  // Each decimal score is split at its point: 1.5 into High 1 and Low 5, 2.25 into High 2 and Low
  // 25.
  EXPECT_EQ(TagValueGetFScores(&pc, "EW", &tFNS, &tFEW), PBN_ERR_OK);
  EXPECT_EQ(tFNS.High, 1);
  EXPECT_EQ(tFNS.Low, 5);
  EXPECT_EQ(tFEW.High, 2);
  EXPECT_EQ(tFEW.Low, 25);
}

// The range check judges an already split percentage. {100, 1} is over the top because any nonzero
// fraction on 100 is refused. {0, -5}, the pair "-0.5" is read into, is below zero through the
// sign on Low.
TEST(ScoreReaders, PercentageRange) {
  struct { PbnDecScoreDef tScore; PbnErrDef Err; } tests[] = {
      {{0, 0}, PBN_ERR_OK},    {{55, 3}, PBN_ERR_OK},   {{100, 0}, PBN_ERR_OK},
      {{100, 1}, PBN_ERR_BAD_TAG_VALUE}, {{101, 0}, PBN_ERR_BAD_TAG_VALUE},
      {{-1, 0}, PBN_ERR_BAD_TAG_VALUE},  {{0, -5}, PBN_ERR_BAD_TAG_VALUE},
  };
  for (const auto &t : tests) {
    EXPECT_EQ(TagValueRangeScorePerc(&t.tScore), t.Err) << t.tScore.High << "." << t.tScore.Low;
  }
}
