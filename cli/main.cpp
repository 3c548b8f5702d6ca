// cardlint: verifies PBN 1.0 files from the command line.
//
// Exit status: the worst of the files: 0 every import file is OK, 1 one has
// findings, 2 a usage error or a file that could not be opened, read or
// written.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "args.h"
#include "extensions_hint.h"
#include "files.h"
#include "jobs.h"
#include "progress.h"
#include "report.h"
#include "run.h"
#include "summary.h"

#ifndef CARDLINT_VERSION
#define CARDLINT_VERSION "dev"
#endif

using namespace cardlint;

namespace {

// One import's part of the output, held until its turn when files are
// verified ahead of it (-j).
struct FileWork {
  ImportResult Result;
  // The classic log's part (held), in memory: a few bytes per line with a
  // finding, and the files ahead of their turn are few.
  FILE *pLog = nullptr;
  char *pcLog = nullptr;
  size_t LogSize = 0;
  HeldFindings Held;       // for the location format (held)
  std::string Notices;     // the export's notices for standard output (held)
  std::string Hint;        // the encoding hint (held)
};

// Standard error after one file: what went wrong, or the verdict and the
// summary.  With several files every verdict and summary names its file.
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
  const char *pcVerdict = VerdictText(Result.Outcome);
  const bool bNotReplaced = Result.Outcome.bImpIsExp && !Result.Outcome.bReplaced;
  const std::string Summary = SummaryText(Result.Outcome.Totals, bNotReplaced);
  if (Args.Imports.size() > 1) {
    std::fprintf(stderr, "%s: %s\n", Result.Name.c_str(), pcVerdict);
    std::fprintf(stderr, "%s: %s\n", Result.Name.c_str(), Summary.c_str());
  } else {
    std::fprintf(stderr, "%s\n", pcVerdict);
    std::fprintf(stderr, "%s\n", Summary.c_str());
  }
  // A file of a later PBN version whose findings --extensions would remove.
  const std::string Hint =
      ExtensionsHint(Result.Outcome.DeclaredVersion, Result.Outcome.NrExtensionFindings);
  if (!Hint.empty()) std::fprintf(stderr, "cardlint: %s\n", Hint.c_str());
}

FileVerdict VerdictOf(int Status) {
  return Status == 0 ? FileVerdict::Ok : Status == 1 ? FileVerdict::Errors : FileVerdict::Failed;
}

// Writes a held log part to the run's log and releases it.
bool CopyHeldLog(FileWork &W, FILE *pLog) {
  bool bOk = std::fclose(W.pLog) == 0;  // sets pcLog and LogSize
  W.pLog = nullptr;
  bOk = bOk && std::fwrite(W.pcLog, 1, W.LogSize, pLog) == W.LogSize;
  std::free(W.pcLog);
  W.pcLog = nullptr;
  return bOk;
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
  std::unique_ptr<ReportWriter> ptWriter;
  if (Args.Format) {
    ptWriter = MakeReportWriter(*Args.Format, ReportOutput(Streams.pLog), CARDLINT_VERSION);
  }

  const size_t NrFiles = Args.Imports.size();
  const bool bSeveral = NrFiles > 1;
  // With -j every file but the one whose turn it is writes to held parts.
  const bool bHeld = Args.Jobs > 1 && bSeveral;
  const bool bLogOnStdout = Streams.pLog == stdout;
  ProgressLine tProgress(!bHeld && ProgressWanted(Args.bQuiet, Streams.pLog, Streams.pExport)
                             ? stderr
                             : nullptr);
  std::vector<FileWork> aWork(NrFiles);
  int Status = 0;
  RunTotals tSum;

  auto DisplayName = [&](size_t Ix) {
    return Args.Imports[Ix] == kStdStream ? std::string(kStdinName) : Args.Imports[Ix];
  };
  // The start of a file's part of the output.
  auto BeginFile = [&](size_t Ix) {
    if (bSeveral && !ptWriter) {
      std::fprintf(Streams.pLog, "==> %s <==\n", DisplayName(Ix).c_str());
    }
    if (ptWriter) ptWriter->BeginFile(DisplayName(Ix));
  };
  auto PrintHint = [&](const std::string &Hint) {
    if (!Args.bQuiet) std::fprintf(stderr, "cardlint: %s\n", Hint.c_str());
  };

  auto Job = [&](size_t Ix) {
    FileWork &W = aWork[Ix];
    ImportOutput Output;
    if (!bHeld) {
      BeginFile(Ix);
      tProgress.StartFile(DisplayName(Ix));
      Output.pLog = Streams.pLog;
      Output.pSink = ptWriter.get();
      Output.fnHint = [&](const std::string &Hint) {
        PrintHint(Hint);
        if (ptWriter) ptWriter->FileNote(DisplayName(Ix), Hint);
      };
      Output.fnProgress = [&](const VerifyProgress &t) { tProgress.Update(t); };
    } else {
      if (!ptWriter) {
        W.pLog = open_memstream(&W.pcLog, &W.LogSize);
        if (!W.pLog) {
          W.Result.Name = DisplayName(Ix);
          W.Result.Error = std::string("cannot hold the log of '") + W.Result.Name +
                           "' in memory: " + std::strerror(errno);
          W.Result.Status = 2;
          return;
        }
        Output.pLog = W.pLog;
      } else {
        Output.pSink = &W.Held;
      }
      Output.fnHint = [&W](const std::string &Hint) {
        W.Hint = Hint;
        W.Held.Note(Hint);
      };
      // The notices keep their place among the lines of standard output.
      Output.fnNotice = [&W, &ptWriter, bLogOnStdout](const char *pcNotice) {
        if (ptWriter) {
          W.Held.Notice(pcNotice);
        } else if (bLogOnStdout) {
          std::fputs(pcNotice, W.pLog);
        } else {
          W.Notices += pcNotice;
        }
      };
    }
    W.Result = VerifyOneImport(Args, Args.Imports[Ix], Streams, Output);
  };

  auto Done = [&](size_t Ix) {
    FileWork &W = aWork[Ix];
    const std::string Name = DisplayName(Ix);
    if (bHeld) {
      BeginFile(Ix);
      if (W.pLog && !CopyHeldLog(W, Streams.pLog)) {
        W.Result.Outcome.Faults.push_back({FileStep::WriteLogging, Streams.LogName, EIO});
        W.Result.Status = 2;
      }
      if (!W.Hint.empty()) PrintHint(W.Hint);
      if (ptWriter) {
        W.Held.Replay(
            *ptWriter, [&](const std::string &Note) { ptWriter->FileNote(Name, Note); },
            [&](const std::string &Notice) { std::fputs(Notice.c_str(), stdout); });
      }
      std::fputs(W.Notices.c_str(), stdout);
    }
    tProgress.Clear();
    ReportImport(Args, W.Result);
    if (ptWriter) {
      if (!W.Result.Error.empty()) ptWriter->FileError(Name, W.Result.Error);
      for (const FileFault &Fault : W.Result.Outcome.Faults) {
        ptWriter->FileError(Name, ConsoleMessage(Fault));
      }
      ptWriter->EndFile(VerdictOf(W.Result.Status));
    }
    AddTotals(tSum, W.Result.Outcome.Totals);
    Status = std::max(Status, W.Result.Status);
    W = FileWork{};
  };

  RunInOrder(NrFiles, Args.Jobs, Job, Done);

  if (bSeveral && !Args.bQuiet) {
    std::fprintf(stderr, "total: %zu files, %s\n", NrFiles, SummaryText(tSum, false).c_str());
  }
  if (ptWriter && !ptWriter->Finish()) {
    std::fprintf(stderr, "cardlint: %s\n",
                 ConsoleMessage({FileStep::WriteLogging, Streams.LogName, EIO}).c_str());
    Status = 2;
  }
  if (auto Error = CloseRunStreams(Streams)) {
    std::fprintf(stderr, "cardlint: %s\n", Error->c_str());
    Status = 2;
  }
  return Status;
}
