/*
 * Formats one file's counts as a single summary line, and sums several files' RunTotals so the
 * same function can format the total line.
 */
#include "summary.h"

namespace cardlint {

namespace {

// "1 error", "2 errors".
std::string Counted(int64_t Nr, const char *pcOne, const char *pcMany) {
  // Only exactly 1 takes the singular; 0 takes the plural, as in "0 games".
  return std::to_string(Nr) + " " + (Nr == 1 ? pcOne : pcMany);
}

}  // namespace

std::string SummaryText(const RunTotals &tTotals, bool bNotReplaced) {
  // Only the games count is inflected; faulty and exported stay bare numbers.
  std::string Text = Counted(tTotals.Games, "game", "games") + " read, " +
                     std::to_string(tTotals.FaultyGames) + " faulty, " +
                     std::to_string(tTotals.ExportedGames) + " exported; ";
  // The worst first, as a reader looks for them.
  struct SeverityWords {
    Severity Sev;
    const char *pcOne;
    const char *pcMany;
  };
  static constexpr SeverityWords kWords[] = {
      {Severity::Fatal, "fatal error", "fatal errors"},
      {Severity::Error, "error", "errors"},
      {Severity::Warning, "warning", "warnings"},
      {Severity::Information, "information", "information"},
  };
  std::string Findings;
  for (const SeverityWords &t : kWords) {
    const int64_t Nr = tTotals.BySeverity[static_cast<int>(t.Sev)];
    // Severities with no findings are left out; when all are zero the text says "no findings".
    if (Nr == 0) continue;
    if (!Findings.empty()) Findings += ", ";
    Findings += Counted(Nr, t.pcOne, t.pcMany);
  }
  Text += Findings.empty() ? "no findings" : Findings;
  if (bNotReplaced) Text += "; import file not replaced";
  return Text;
}

void AddTotals(RunTotals &tSum, const RunTotals &tTotals) {
  tSum.Games += tTotals.Games;
  tSum.FaultyGames += tTotals.FaultyGames;
  tSum.ExportedGames += tTotals.ExportedGames;
  // Adds each of the kNrSeverities slots by index.
  for (int Ix = 0; Ix < kNrSeverities; Ix++) tSum.BySeverity[Ix] += tTotals.BySeverity[Ix];
}

}  // namespace cardlint
