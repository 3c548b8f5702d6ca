// Writes the SARIF log of the sample run of report_samples_test.h, to the
// file named as the one argument or to standard output, so that the
// reference SARIF validator can check what the sarif writer produces.
#include <cstdio>

#include "report.h"
#include "report_samples_test.h"

#ifndef CARDLINT_VERSION
#define CARDLINT_VERSION "dev"
#endif

int main(int argc, char **argv) {
  using namespace cardlint;
  if (argc > 2) {
    std::fprintf(stderr, "usage: sarif_sample [FILE]\n");
    return 2;
  }
  FILE *pFile = argc == 2 ? std::fopen(argv[1], "wb") : stdout;
  if (pFile == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  auto Writer = MakeReportWriter(ReportFormat::Sarif, ReportOutput(pFile), CARDLINT_VERSION);
  ReplaySampleRun(*Writer);
  bool bOk = Writer->Finish();
  if (pFile != stdout && std::fclose(pFile) != 0) bOk = false;
  if (!bOk) std::fprintf(stderr, "sarif_sample: could not write the log\n");
  return bOk ? 0 : 1;
}
