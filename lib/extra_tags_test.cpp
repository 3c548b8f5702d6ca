/*
 * Table-driven tests of the name, table, column-list and version helpers. Each case pairs an input
 * with its expected result, and a mismatch prints the input through the << after EXPECT_EQ.
 * Lengths come from strlen, so the empty string is passed with length 0.
 */
#include "extra_tags.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ExtraTagNameAccepted, WellFormedUnknownNamesOnly) {
  struct Case {
    const char *pcName;
    bool bAccepted;
  };
  const Case aCases[] = {
      {"BCFlags", true},   {"ParScore", true}, {"OptimumResultTable", true},
      {"Score_NS", true},  {"X9", true},
      {"Play", false},     // known
      {"PLAY", false},     // a known name in other letter case
      {"table", false},    // likewise
      {"Bad-Name", false},  // not a name
      {"", false},
  };
  for (const Case &c : aCases) {
    EXPECT_EQ(ExtraTagNameAccepted(c.pcName, std::strlen(c.pcName)), c.bAccepted) << c.pcName;
  }
}

// "Table" is refused because the name must be longer than the suffix. "Scoretable" is refused
// because the suffix is compared with its letter case.
TEST(ExtraTagIsTable, NamesEndingInTableButNotTableItself) {
  EXPECT_TRUE(ExtraTagIsTable("ScoreTable"));
  EXPECT_TRUE(ExtraTagIsTable("OptimumResultTable"));
  EXPECT_FALSE(ExtraTagIsTable("Table"));
  EXPECT_FALSE(ExtraTagIsTable("TableScore"));
  EXPECT_FALSE(ExtraTagIsTable("Scoretable"));
}

TEST(ExtraTableColumns, CountsColumnsOfTheListFormOrRefuses) {
  struct Case {
    const char *pcValue;
    int32_t NrColumns;
  };
  // "+" and "A;" both fail the same way: the sign or the separator is consumed, and then an empty
  // name gives -1.
  const Case aCases[] = {
      {"Declarer;Denomination\\2R;Result\\2R", 3},
      {"Rank\\3R;Names\\17L;+MeanScore\\5R;NrBoards\\2R", 4},
      {"-Score", 1},
      {"Score_NS\\12", 1},
      {"Declarer Suit Tricks", -1},  // separated by spaces
      {"", -1},
      {"A;", -1},                     // an empty column
      {"A;;B", -1},
      {"A\\", -1},                    // a width without digits
      {"A\\2X", -1},                  // an alignment other than L or R
      {"+", -1},
      {"A\\2R;B\\3L;C", 3},
  };
  for (const Case &c : aCases) {
    EXPECT_EQ(ExtraTableColumns(c.pcValue), c.NrColumns) << c.pcValue;
  }
}

TEST(PbnDeclaredVersion, OnlyAVersionLineAtTheStart) {
  struct Case {
    const char *pcText;
    int Version;
  };
  // "% PBN 2" is shorter than nine bytes and gives 0. "% PBN 2.1" with no line end still gives 21,
  // because the scan reaches the text's end. "%PBN 2.1" fails the comparison with the six-byte
  // head.
  const Case aCases[] = {
      {"% PBN 2.1\n%", 21},  {"% PBN 2.0\r\n", 20}, {"% PBN 1.0\r\n% EXPORT", 10},
      {"% PBN 2.1", 21},     {"% PBN 2.1 \n", 21},
      {"%PBN 2.1\n", 0},     {"% PBN 2.10\n", 0},    {"[Event \"x\"]\n", 0},
      {"% PBN 2\n", 0},      {"", 0},
  };
  for (const Case &c : aCases) {
    EXPECT_EQ(PbnDeclaredVersion(c.pcText, std::strlen(c.pcText)), c.Version) << c.pcText;
  }
}

}  // namespace
