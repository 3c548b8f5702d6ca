#include "extensions_hint.h"

#include <gtest/gtest.h>

namespace {

TEST(ExtensionsHint, OnlyForLaterVersionsWithTagsTheOptionAccepts) {
  struct Case {
    int DeclaredVersion;
    uint32_t NrFindings;
    const char *pcLine;
  };
  const Case aCases[] = {
      {21, 3, "This is a PBN 2.1 file: --extensions would accept 3 tags of that version refused here."},
      {20, 1, "This is a PBN 2.0 file: --extensions would accept 1 tag of that version refused here."},
      {21, 0, ""},  // nothing the option would change
      {10, 5, ""},  // a PBN 1.0 file: its unknown tags are simply wrong
      {0, 5, ""},   // no version line
      {30, 5, ""},  // a version the option does not know
  };
  for (const Case &c : aCases) {
    EXPECT_EQ(cardlint::ExtensionsHint(c.DeclaredVersion, c.NrFindings), c.pcLine)
        << c.DeclaredVersion << " " << c.NrFindings;
  }
}

}  // namespace
