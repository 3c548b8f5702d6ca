#include "run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "encoding.h"
#include "spool.h"

namespace cardlint {

namespace {

// The status of one file: 2 when a file let the run down, else 0 or 1 by
// the engine's result.
int StatusOf(const VerifyOutcome &Out) {
  if (!Out.bOpened || !Out.Faults.empty()) return 2;
  return Out.Result == PBN_ERR_OK ? 0 : 1;
}

void HintEncoding(const ImportOutput &Output, FILE *pFile, const std::string &Name) {
  if (!Output.fnHint || !pFile) return;
  const std::string Hint = EncodingHint(SniffFileEncoding(pFile), Name);
  if (!Hint.empty()) Output.fnHint(Hint);
}

}  // namespace

std::optional<std::string> OpenRunStreams(const CliArgs &Args, RunStreams &Streams) {
  if (Args.ExportToStdout()) {
    std::fflush(stdout);
    const int ExportFd = dup(STDOUT_FILENO);
    if (ExportFd < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
      return std::string("cannot send the export to standard output: ") + std::strerror(errno);
    }
    Streams.pExport = fdopen(ExportFd, "wb");
    if (!Streams.pExport) {
      return std::string("cannot send the export to standard output: ") + std::strerror(errno);
    }
  }
  if (!Args.LogToFile()) {
    // Standard output, which now is standard error when it carries the export.
    Streams.pLog = stdout;
    Streams.LogName = Args.ExportToStdout() ? "standard error" : "standard output";
  } else {
    Streams.LogName = Args.LogName;
    if (Args.Imports.size() > 1 || Args.Format) {
      Streams.pLog = Args.LogName.find('\0') == std::string::npos
                         ? std::fopen(Args.LogName.c_str(), "w")
                         : (errno = EINVAL, nullptr);
      if (!Streams.pLog) {
        return ConsoleMessage({FileStep::OpenLogging, Args.LogName, errno});
      }
      Streams.bOwnLog = true;
    }
  }
  return std::nullopt;
}

std::optional<std::string> CloseRunStreams(RunStreams &Streams) {
  std::optional<std::string> Error;
  if (Streams.pExport) {
    // Every write was checked per file already; this catches the close.
    if (std::fclose(Streams.pExport) != 0) {
      Error = ConsoleMessage({FileStep::WriteExport, "standard output", errno});
    }
    Streams.pExport = nullptr;
  }
  if (Streams.pLog && Streams.bOwnLog) {
    if (std::fclose(Streams.pLog) != 0 && !Error) {
      Error = ConsoleMessage({FileStep::WriteLogging, Streams.LogName, errno});
    }
    Streams.pLog = nullptr;
  }
  return Error;
}

ImportResult VerifyOneImport(const CliArgs &Args, const std::string &Import,
                             const RunStreams &Streams, const ImportOutput &Output) {
  ImportResult Result;
  Result.Name = Import == kStdStream ? std::string(kStdinName) : Import;

  VerifyNames Names;
  Names.Import = Result.Name;
  Names.Export = ExportTargetFor(Args, Import);
  if (Streams.pExport) {
    Names.Export = "standard output";
    Names.pExportStream = Streams.pExport;
  }
  // An export onto the import leaves the run's export in the current folder
  // as "cardlint.tmp" only when there is one import: with several, each
  // would overwrite the one before.
  Names.bLeaveTempFile = Args.Imports.size() == 1;
  Names.Logging = Streams.LogName;
  Names.pLogStream = Output.pLog;
  Names.bNoLog = Args.Format.has_value();

  // Standard input, a pipe or a FIFO can be read only once: verify a copy.
  // Opening a FIFO waits for its writer, as reading it would anyway.
  int Fd = -1;
  if (Import == kStdStream) {
    Fd = STDIN_FILENO;
  } else {
    struct stat t;
    if (Import.find('\0') == std::string::npos && stat(Import.c_str(), &t) == 0 &&
        !S_ISREG(t.st_mode) && !S_ISDIR(t.st_mode)) {
      Fd = open(Import.c_str(), O_RDONLY | O_CLOEXEC);
      if (Fd >= 0 && !NeedsSpool(Fd)) {
        close(Fd);
        Fd = -1;
      }
    }
  }
  FILE *pCopy = nullptr;
  if (Fd >= 0) {
    SpoolResult Spool = SpoolToTempFile(Fd, Result.Name);
    if (Fd != STDIN_FILENO) close(Fd);
    if (!Spool.pFile) {
      Result.Error = Spool.Error;
      Result.Status = 2;
      return Result;
    }
    pCopy = Spool.pFile;
    Names.pImportStream = pCopy;
    HintEncoding(Output, pCopy, Result.Name);
  } else if (FILE *pSniff = Import.find('\0') == std::string::npos
                                ? std::fopen(Import.c_str(), "rb") : nullptr) {
    HintEncoding(Output, pSniff, Result.Name);
    std::fclose(pSniff);
  }

  // Every file starts with an empty memory of earlier games' tag values
  // (its own Session), so that a "#" in its first game is found whatever
  // file came before.
  VerifyHooks Hooks;
  Hooks.Options.bVerbose = Args.bVerbose;
  Hooks.Options.bOnlyLf = Args.bOnlyLf;
  Hooks.Options.bExtensions = Args.bExtensions;
  // The export is written on a second thread while the next games are read,
  // unless -j already keeps the cores busy with several files or other work
  // does.
  // The second thread is asked for, never chosen: measured on two idle
  // cores it made the export slower, not faster (see README).
  Hooks.Options.bExportThread = Args.bExportThread;
  Hooks.pSink = Output.pSink;
  Hooks.fnNotice = Output.fnNotice;
  Hooks.fnProgress = Output.fnProgress;
  Result.Outcome = VerifyWithFiles(Names, Hooks);
  if (pCopy) std::fclose(pCopy);
  Result.Status = StatusOf(Result.Outcome);
  return Result;
}

}  // namespace cardlint
