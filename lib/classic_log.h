// The classic logging file as one receiver of a run's findings: for a line
// with a finding its echo, the marker line and the message; for an
// end-of-game finding the message alone; in a verbose run every other line
// as its echo.  Every line ends in a line feed (the file's own mode decides
// what that becomes).
#ifndef CARDLINT_CLASSIC_LOG_H
#define CARDLINT_CLASSIC_LOG_H

#include <cstdio>

#include "findings.h"

namespace cardlint {

class ClassicLogSink : public FindingsSink {
 public:
  ClassicLogSink() = default;
  explicit ClassicLogSink(FILE *pFile) : pFile_(pFile) {}
  void SetFile(FILE *pFile) { pFile_ = pFile; }
  FILE *File() const { return pFile_; }

  void OnFinding(const Finding &tFinding) override;
  void OnEcho(std::string_view Text) override;

 private:
  void Line(const char *pcText);
  FILE *pFile_ = nullptr;
};

}  // namespace cardlint

#endif
