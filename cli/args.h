// The command line of cardlint: its options, and the checks that refuse a
// run before any file is read (one file named twice, two exports that would
// land on the same name, an output that is one of the imports).
#ifndef CARDLINT_CLI_ARGS_H
#define CARDLINT_CLI_ARGS_H

#include <optional>
#include <string>
#include <vector>

#include "report.h"

namespace cardlint {

// The name that stands for standard input, as an import, and for standard
// output, as the export (-e -) or the log (-l -).
inline constexpr const char kStdStream[] = "-";
// How standard input is named in messages and in the log: kStdinName
// (report.h), as the location formats name it.

struct CliArgs {
  std::vector<std::string> Imports;  // in the order given
  std::string LogName = kStdStream;  // "-": the standard stream of the log
  std::string ExportName;            // -e; empty: none
  std::string ExportDir;             // --export-dir; empty: none
  bool bInPlace = false;             // --in-place
  bool bVerbose = false;
  bool bOnlyLf = false;
  bool bExtensions = false;          // --extensions
  bool bQuiet = false;
  // --format: nothing for the classic log, else the location format
  // written where the log goes.
  std::optional<ReportFormat> Format;
  int Jobs = 1;                      // -j: files verified at once
  bool bExportThread = false;        // --export-thread=on

  // -e -: the export goes to standard output, and so everything that
  // would have gone there goes to standard error.
  bool ExportToStdout() const { return ExportName == kStdStream; }
  // The log goes to a file named with -l (not to a standard stream).
  bool LogToFile() const { return LogName != kStdStream; }
};

// What the parse asks of the program.
enum class CliAction { Run, Help, Version, Usage };

struct CliParse {
  CliAction Action = CliAction::Run;
  CliArgs Args;
  std::string Error;  // with Usage: the reason, empty when getopt said it
};

// Parses argv with getopt_long (which prints its own complaint about an
// unknown option or a missing argument; Error is then empty).
CliParse ParseCliArgs(int argc, char **argv);

// The name of the export of Import under the options (empty: none).
std::string ExportTargetFor(const CliArgs &Args, const std::string &Import);

// The checks made before the first file is read: the reason why the run is
// refused, without the program name, or nothing.  Looks at the files only
// through stat, so a pipe or terminal is not read.
std::optional<std::string> CheckCliArgs(const CliArgs &Args);

extern const char kUsage[];

}  // namespace cardlint

#endif
