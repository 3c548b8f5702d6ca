/*
 * Tests the one-character syntax classes over a table of byte values from 0 past 127, and the
 * white-space scan, which reads bytes as signed so that 128..255 are skipped like spaces.
 */
#include <gtest/gtest.h>

#include "internal.h"

// Each row gives the expected answer of all seven class tests for one value; 127 and 159 are the
// only rows no test accepts, while 160 and 0xE9 count as PBN characters and as nothing else.
TEST(CharClasses, ByteValuesAcrossTheWholeRange) {
  struct { int c; bool Digit, Date, Letter, Move, TagName, Space, Pbn; } tests[] = {
      {'0', 1, 1, 0, 1, 1, 0, 1}, {'9', 1, 1, 0, 1, 1, 0, 1}, {'?', 0, 1, 0, 0, 0, 0, 1},
      {'a', 0, 0, 1, 1, 1, 0, 1}, {'Z', 0, 0, 1, 1, 1, 0, 1}, {'-', 0, 0, 0, 1, 0, 0, 1},
      {'_', 0, 0, 0, 0, 1, 0, 1}, {' ', 0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0, 1, 1},
      {'\t', 0, 0, 0, 0, 0, 1, 1}, {'!', 0, 0, 0, 0, 0, 0, 1}, {126, 0, 0, 0, 0, 0, 0, 1},
      {127, 0, 0, 0, 0, 0, 0, 0}, {159, 0, 0, 0, 0, 0, 0, 0}, {160, 0, 0, 0, 0, 0, 0, 1},
      {0xE9, 0, 0, 0, 0, 0, 0, 1},  // Latin-1 letters are no letters of PBN syntax
  };
  for (const auto &t : tests) {
    EXPECT_EQ(CharIsDigit(t.c), t.Digit) << t.c;
    EXPECT_EQ(CharIsDateChar(t.c), t.Date) << t.c;
    EXPECT_EQ(CharIsLetter(t.c), t.Letter) << t.c;
    EXPECT_EQ(CharInMove(t.c), t.Move) << t.c;
    EXPECT_EQ(CharInTagName(t.c), t.TagName) << t.c;
    EXPECT_EQ(CharIsSpace(t.c), t.Space) << t.c;
    EXPECT_EQ(IsPbnChar(t.c), t.Pbn) << t.c;
  }
}

TEST(CharSkipSpace, SkipsControlsAndHighBytesAndStopsAtTheEnd) {
  const char acText[] = " \t\x01\xe9x y";
  const char *pc = acText;
  CharSkipSpace(&pc);
  EXPECT_EQ(*pc, 'x');  // bytes 128..255 are taken as signed, so skipped
  const char acBlank[] = "  ";
  pc = acBlank;
  CharSkipSpace(&pc);
  EXPECT_EQ(pc, acBlank + 2);
}
