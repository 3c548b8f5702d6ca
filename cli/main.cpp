// cardlint: verifies PBN 1.0 files from the command line.
//
// Exit status: the worst of the files: 0 every import file is OK, 1 one has
// findings, 2 a usage error or a file that could not be opened, read or
// written.
#include <algorithm>
#include <cstdio>
#include <string>

#include "args.h"
#include "files.h"
#include "run.h"

#ifndef CARDLINT_VERSION
#define CARDLINT_VERSION "dev"
#endif

using namespace cardlint;

namespace {

// Standard error after one file: what went wrong, or the verdict.  With
// several files every verdict names its file.
void ReportImport(const CliArgs &Args, const ImportResult &Result) {
  if (!Result.Error.empty()) std::fprintf(stderr, "cardlint: %s\n", Result.Error.c_str());
  for (const FileFault &Fault : Result.Outcome.Faults) {
    std::fprintf(stderr, "cardlint: %s\n", ConsoleMessage(Fault).c_str());
  }
  if (!Result.Outcome.Notice.empty()) {
    std::fprintf(stderr, "cardlint: %s\n", Result.Outcome.Notice.c_str());
  }
  if (Result.Status == 2 || Args.bQuiet) return;
  // Only now that every file is closed and the import file replaced.
  const char *pcVerdict = VerdictText(Result.Outcome.Result);
  if (Args.Imports.size() > 1) {
    std::fprintf(stderr, "%s: %s\n", Result.Name.c_str(), pcVerdict);
  } else {
    std::fprintf(stderr, "%s\n", pcVerdict);
  }
  // The file's counts (games read, faulty, exported, findings by severity)
  // belong right after its verdict, once the engine reports them.
}

}  // namespace

int main(int argc, char **argv) {
  const CliParse Parse = ParseCliArgs(argc, argv);
  switch (Parse.Action) {
    case CliAction::Help: std::fputs(kUsage, stdout); return 0;
    case CliAction::Version: std::puts("cardlint " CARDLINT_VERSION); return 0;
    case CliAction::Usage:
      if (!Parse.Error.empty()) std::fprintf(stderr, "cardlint: %s\n", Parse.Error.c_str());
      std::fputs(kUsage, stderr);
      return 2;
    case CliAction::Run: break;
  }
  const CliArgs &Args = Parse.Args;
  // Everything that can refuse the run is decided before a file is read.
  if (auto Refusal = CheckCliArgs(Args)) {
    std::fprintf(stderr, "cardlint: %s\n", Refusal->c_str());
    return 2;
  }
  RunStreams Streams;
  if (auto Error = OpenRunStreams(Args, Streams)) {
    std::fprintf(stderr, "cardlint: %s\n", Error->c_str());
    return 2;
  }

  int Status = 0;
  const bool bSeveral = Args.Imports.size() > 1;
  for (const std::string &Import : Args.Imports) {
    if (bSeveral) {
      std::fprintf(Streams.pLog, "==> %s <==\n",
                   Import == kStdStream ? kStdinName : Import.c_str());
    }
    const ImportResult Result = VerifyOneImport(Args, Import, Streams);
    ReportImport(Args, Result);
    Status = std::max(Status, Result.Status);
  }
  // With several files, the total over all of them belongs here.
  if (auto Error = CloseRunStreams(Streams)) {
    std::fprintf(stderr, "cardlint: %s\n", Error->c_str());
    Status = 2;
  }
  return Status;
}
