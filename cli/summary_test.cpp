// The summary line's words: counts, plurals, the severities present in
// order of weight, and the note of an import left unreplaced.
#include "summary.h"

#include <gtest/gtest.h>

namespace cardlint {
namespace {

// Puts each severity count at its enum index, where SummaryText reads it.
RunTotals Totals(int64_t Games, int64_t Faulty, int64_t Exported, int64_t Fatal, int64_t Errors,
                 int64_t Warnings, int64_t Information) {
  RunTotals t;
  t.Games = Games;
  t.FaultyGames = Faulty;
  t.ExportedGames = Exported;
  t.BySeverity[static_cast<int>(Severity::Fatal)] = Fatal;
  t.BySeverity[static_cast<int>(Severity::Error)] = Errors;
  t.BySeverity[static_cast<int>(Severity::Warning)] = Warnings;
  t.BySeverity[static_cast<int>(Severity::Information)] = Information;
  return t;
}

TEST(Summary, Lines) {
  struct Case {
    RunTotals tTotals;
    bool bNotReplaced;
    const char *pcText;
  };
  // Covers the plural of zero, the singular of one, zero severities left out, all four severities
  // in weight order, "information" used for one and many, and the unreplaced note coming last.
  const Case aCases[] = {
      {Totals(0, 0, 0, 0, 0, 0, 0), false, "0 games read, 0 faulty, 0 exported; no findings"},
      {Totals(1, 0, 1, 0, 0, 0, 0), false, "1 game read, 0 faulty, 1 exported; no findings"},
      {Totals(3, 1, 2, 0, 1, 2, 0), false,
       "3 games read, 1 faulty, 2 exported; 1 error, 2 warnings"},
      {Totals(5, 2, 0, 1, 2, 1, 1), true,
       "5 games read, 2 faulty, 0 exported; 1 fatal error, 2 errors, 1 warning, 1 information; "
       "import file not replaced"},
  };
  for (const Case &c : aCases) EXPECT_EQ(SummaryText(c.tTotals, c.bNotReplaced), c.pcText);
}

TEST(Summary, TotalsAddUp) {
  RunTotals tSum;
  AddTotals(tSum, Totals(3, 1, 2, 0, 1, 2, 0));
  // Sums of 3+2 games, 1+2 faulty, 0+1 fatal, 1+2 errors, 2+0 warnings and 0+1 information give
  // the expected line; the test expects a default RunTotals to start at zero.
  AddTotals(tSum, Totals(2, 2, 0, 1, 2, 0, 1));
  EXPECT_EQ(SummaryText(tSum, false),
            "5 games read, 3 faulty, 2 exported; 1 fatal error, 3 errors, 2 warnings, "
            "1 information");
}

}  // namespace
}  // namespace cardlint
