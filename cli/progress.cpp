/*
 * Decides whether a progress line may appear on standard error and draws it there. ProgressWanted
 * checks quiet mode, the terminal, CI and where the log and export go. ProgressText builds the
 * words. ProgressLine keeps the run's and the current file's start times, rewrites the line in
 * Update and erases it in Clear. StartFile resets the rate's clock for each file, while the
 * one-second delay counts from construction.
 */
#include "progress.h"

#include <unistd.h>

#include <cstdlib>

namespace cardlint {

namespace {

bool IsTerminal(FILE *pFile) { return pFile != nullptr && isatty(fileno(pFile)); }

}  // namespace

bool ProgressWanted(bool bQuiet, FILE *pLog, FILE *pExport) {
  if (bQuiet || !isatty(STDERR_FILENO)) return false;
  const char *pcCi = std::getenv("CI");
  // A CI variable set to the empty string counts as unset.
  if (pcCi != nullptr && *pcCi != '\0') return false;
  // A nullptr log or export means a named file, and IsTerminal treats it as no terminal.
  return !IsTerminal(pLog) && !IsTerminal(pExport);
}

std::string ProgressText(const VerifyProgress &tProgress, double Seconds,
                         const std::string &Name) {
  std::string Text = "cardlint: ";
  if (tProgress.BytesTotal > 0) {
    // Whole percent, truncated: 512 of 1024 bytes gives 50; a total of 0 is skipped so nothing
    // divides by zero.
    Text += std::to_string(tProgress.BytesRead * 100 / tProgress.BytesTotal) + "% ";
  }
  const auto PerSecond =
      static_cast<int64_t>(Seconds > 0 ? static_cast<double>(tProgress.Games) / Seconds : 0);
  Text += std::to_string(PerSecond) + " games/s " + Name;
  return Text;
}

ProgressLine::ProgressLine(FILE *pTerminal)
    : pTerminal_(pTerminal), tRunStart_(Clock::now()), tFileStart_(tRunStart_) {}

void ProgressLine::StartFile(const std::string &Name) {
  Name_ = Name;
  tFileStart_ = Clock::now();
}

void ProgressLine::Update(const VerifyProgress &tProgress) {
  if (!pTerminal_) return;
  const auto tNow = Clock::now();
  // Measured from the run's start, not the file's, so later files of a long run show at once.
  if (tNow - tRunStart_ < std::chrono::seconds(1)) return;
  const double Seconds = std::chrono::duration<double>(tNow - tFileStart_).count();
  // Carriage return and "erase to the end of the line": the line is
  // rewritten in place.
  std::fprintf(pTerminal_, "\r\033[K%s", ProgressText(tProgress, Seconds, Name_).c_str());
  std::fflush(pTerminal_);
  bShown_ = true;
}

void ProgressLine::Clear() {
  // Nothing is written unless Update drew a line, which also covers a nullptr terminal.
  if (!bShown_) return;
  std::fputs("\r\033[K", pTerminal_);
  std::fflush(pTerminal_);
  bShown_ = false;
}

}  // namespace cardlint
