// One run of the command line over its import files: the streams shared by
// all files (the log, and standard output when it carries the export), and
// the verification of one import after the other.
#ifndef CARDLINT_CLI_RUN_H
#define CARDLINT_CLI_RUN_H

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "args.h"
#include "files.h"

namespace cardlint {

struct RunStreams {
  // The log of a run over several files or in a location format, opened
  // once for all files; with one file in the classic format the log is
  // opened (and checked) by the file handling itself.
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

// Where one import's output goes while it is verified.
struct ImportOutput {
  // The classic log; nullptr: the file handling opens the log named in the
  // streams.  Unused with a location format.
  FILE *pLog = nullptr;
  FindingsSink *pSink = nullptr;        // the findings, also with the classic log
  std::function<void(const char *)> fnNotice;        // nullptr: standard output
  std::function<void(const std::string &)> fnHint;   // the encoding hint, before the run
  std::function<void(const VerifyProgress &)> fnProgress;
};

// Verifies one import on its own, as if it were the only file of the run:
// with a "#" memory of its own.  An import that cannot be repositioned is
// verified from a private copy.  Writes nothing to standard error itself:
// the encoding hint goes to Output.fnHint and the caller reports the
// outcome.
ImportResult VerifyOneImport(const CliArgs &Args, const std::string &Import,
                             const RunStreams &Streams, const ImportOutput &Output);

}  // namespace cardlint

#endif
