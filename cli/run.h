// One run of the command line over its import files: the streams shared by
// all files (the log, and standard output when it carries the export), and
// the verification of one import after the other.
#ifndef CARDLINT_CLI_RUN_H
#define CARDLINT_CLI_RUN_H

#include <cstdio>
#include <optional>
#include <string>

#include "args.h"
#include "files.h"

namespace cardlint {

struct RunStreams {
  // The log of a run over several files, opened once for all of them; with
  // one file the log is opened (and checked) by the file handling itself.
  FILE *pLog = nullptr;
  bool bOwnLog = false;
  std::string LogName;   // as messages name it
  FILE *pExport = nullptr;  // -e -: the real standard output
};

// Sets up the streams before the first file: with -e - the export takes
// standard output and standard output is sent to standard error, so the
// log and any other text cannot mix with the export.  The reason, without
// the program name, when a stream cannot be set up.
std::optional<std::string> OpenRunStreams(const CliArgs &Args, RunStreams &Streams);

// Flushes and closes what OpenRunStreams opened; the reason when a write
// failed.
std::optional<std::string> CloseRunStreams(RunStreams &Streams);

// What became of one import file.
struct ImportResult {
  std::string Name;      // as output names it ("<stdin>" for "-")
  int Status = 0;        // 0 OK, 1 findings, 2 not opened, read or written
  VerifyOutcome Outcome;
  std::string Error;     // a failure before the file handling ran (the copy of a pipe)
};

// Verifies one import on its own, as if it were the only file of the run:
// the engine's memory of earlier games ("#" values) is cleared first.  An
// import that cannot be repositioned is verified from a private copy.
// Writes to standard error only the encoding hint (unless quiet); the
// caller reports the outcome.
ImportResult VerifyOneImport(const CliArgs &Args, const std::string &Import,
                             const RunStreams &Streams);

}  // namespace cardlint

#endif
