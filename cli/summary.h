// The summary of a run on standard error, after each file's verdict: how
// many games were read, how many were faulty and exported, the findings by
// severity, and whether an export onto the import left it unreplaced.
#ifndef CARDLINT_CLI_SUMMARY_H
#define CARDLINT_CLI_SUMMARY_H

#include <string>

#include "findings.h"

namespace cardlint {

// One file's counts, e.g. "3 games read, 1 faulty, 2 exported; 2 errors,
// 1 warning", or "0 games read, 0 faulty, 0 exported; no findings".
// bNotReplaced adds "; import file not replaced".
std::string SummaryText(const RunTotals &tTotals, bool bNotReplaced);

// The counts of several files together, for the total line.
void AddTotals(RunTotals &tSum, const RunTotals &tTotals);

}  // namespace cardlint

#endif
