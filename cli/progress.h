// The progress line on a terminal: while a long run goes on, one line on
// standard error with the percentage of bytes read, the games per second
// and the file, rewritten in place and erased before anything else is
// written there.  Never in a pipe, a file or CI, where it would only be
// noise in a log.
#ifndef CARDLINT_CLI_PROGRESS_H
#define CARDLINT_CLI_PROGRESS_H

#include <chrono>
#include <cstdio>
#include <string>

#include "cardlint.h"

namespace cardlint {

// True when a progress line may be shown: standard error is a terminal,
// the environment says no CI system runs us (CI set), and the terminal
// does not also receive the log, the findings or the export, whose lines
// would tear the progress line apart.  pLog and pExport: the streams of
// the run, nullptr when they go to named files.
bool ProgressWanted(bool bQuiet, FILE *pLog, FILE *pExport);

// The text of the line, without the terminal's controls, e.g.
// "cardlint: 45% 1234 games/s big.pbn".  BytesTotal 0: no percentage.
std::string ProgressText(const VerifyProgress &tProgress, double Seconds,
                         const std::string &Name);

class ProgressLine {
 public:
  // pTerminal nullptr: shows nothing.
  explicit ProgressLine(FILE *pTerminal);
  ~ProgressLine() { Clear(); }
  void StartFile(const std::string &Name);
  // Shown only once the run has lasted about a second.
  void Update(const VerifyProgress &tProgress);
  void Clear();

 private:
  using Clock = std::chrono::steady_clock;
  FILE *pTerminal_;
  Clock::time_point tRunStart_;
  Clock::time_point tFileStart_;
  std::string Name_;
  bool bShown_ = false;
};

}  // namespace cardlint

#endif
