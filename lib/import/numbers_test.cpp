#include <gtest/gtest.h>

#include <climits>

#include "internal.h"

TEST(TagValueGetNumber, ReadsSignsDigitsAndStopsAtTheRest) {
  struct {
    const char *pcText;
    PbnErrDef Err;
    int32_t Number;
    int Stop;  // cursor offset afterwards
  } tests[] = {
      {"5", PBN_ERR_OK, 5, 1},
      {"+5", PBN_ERR_OK, 5, 2},
      {"-5", PBN_ERR_OK, -5, 2},
      {"12ab", PBN_ERR_OK, 12, 2},
      {"007", PBN_ERR_OK, 7, 3},
      {"", PBN_ERR_BAD_NUMBER, 0, 0},
      {"-", PBN_ERR_BAD_NUMBER, 0, 1},
      {"a1", PBN_ERR_BAD_NUMBER, 0, 0},
      {" 1", PBN_ERR_BAD_NUMBER, 0, 0},
      {"5-", PBN_ERR_BAD_NUMBER, 5, 1},   // sign after the first position
      {"+-3", PBN_ERR_BAD_NUMBER, 0, 1},
      {"2147483647", PBN_ERR_OK, INT32_MAX, 10},
      {"-2147483648", PBN_ERR_OK, INT32_MIN, 11},
      // Out of range: refused, never wrapped, all digits passed.
      {"2147483648", PBN_ERR_BAD_NUMBER, INT32_MAX, 10},
      {"-2147483649", PBN_ERR_BAD_NUMBER, INT32_MIN, 11},
      {"4294967297=", PBN_ERR_BAD_NUMBER, INT32_MAX, 10},
      {"99999999999999999999999x", PBN_ERR_BAD_NUMBER, INT32_MAX, 23},
      // Around nine digits, the most that cannot leave the range.
      {"999999999", PBN_ERR_OK, 999999999, 9},
      {"123456789x", PBN_ERR_OK, 123456789, 9},
      {"1234567890", PBN_ERR_OK, 1234567890, 10},
      {"0000000000005", PBN_ERR_OK, 5, 13},
      {"12+3", PBN_ERR_BAD_NUMBER, 12, 2},
      {"123456789-", PBN_ERR_BAD_NUMBER, 123456789, 9},
  };
  for (const auto &t : tests) {
    const char *pc = t.pcText;
    int32_t Number = -99;
    EXPECT_EQ(TagValueGetNumber(&pc, &Number), t.Err) << t.pcText;
    EXPECT_EQ(Number, t.Number) << t.pcText;
    EXPECT_EQ(pc - t.pcText, t.Stop) << t.pcText;
  }
}

TEST(TagValueGetNumberPos, RefusesNegativeNumbersButNotMinusZero) {
  struct { const char *pcText; PbnErrDef Err; int32_t Number; } tests[] = {
      {"+12", PBN_ERR_OK, 12},
      {"-0", PBN_ERR_OK, 0},
      {"-3", PBN_ERR_BAD_NUMBER, -3},
      {"4294967305", PBN_ERR_BAD_NUMBER, INT32_MAX},
      {"", PBN_ERR_BAD_NUMBER, 0},
  };
  for (const auto &t : tests) {
    const char *pc = t.pcText;
    int32_t Number = -99;
    EXPECT_EQ(TagValueGetNumberPos(&pc, &Number), t.Err) << t.pcText;
    EXPECT_EQ(Number, t.Number) << t.pcText;
  }
}

TEST(PbnStrcmp, IgnoresTheCaseOfAsciiLettersOnly) {
  EXPECT_EQ(PbnStrcmp("Pass", "PASS"), 0);
  EXPECT_EQ(PbnStrcmp("", ""), 0);
  EXPECT_LT(PbnStrcmp("IMP", "IMP_1948"), 0);  // shorter text first
  EXPECT_GT(PbnStrcmp("imp_1948", "IMP"), 0);
  EXPECT_LT(PbnStrcmp("a", "B"), 0);           // compared as lower case
  // Latin-1 capitals are not folded, and high bytes sort above ASCII.
  EXPECT_NE(PbnStrcmp("\xC9", "\xE9"), 0);
  EXPECT_GT(PbnStrcmp("\xE9", "z"), 0);
  // "@" and "[" lie next to the capitals and must not be folded with them.
  EXPECT_NE(PbnStrcmp("@", "`"), 0);
  EXPECT_NE(PbnStrcmp("[", "{"), 0);
}
