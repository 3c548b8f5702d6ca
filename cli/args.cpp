/*
 * Turns the command line into a CliParse with getopt_long, then checks the parsed arguments as a
 * whole before any file is opened. ParseCliArgs only reads options and fills CliArgs, stopping at
 * the first bad one. CheckCliArgs then returns the first conflict it finds as a message, or
 * nullopt. ExportTargetFor gives each import the one export name that -e, --in-place or
 * --export-dir implies, and the checks compare those names. Files are compared by device and inode
 * from stat, so two names for one file, or a redirected standard stream, count as the same file.
 */
#include "args.h"

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files.h"

namespace cardlint {

const char kUsage[] =
    "Usage: cardlint [OPTIONS] FILE...\n"
    "Verify the PBN 1.0 files FILE, each on its own and in the order given:\n"
    "every finding goes to the logging file, every faultless game to the\n"
    "export file.  FILE \"-\" reads standard input.\n"
    "\n"
    "  -l, --log FILE        logging file; default, or \"-\": standard output\n"
    "  -e, --export FILE     export file of the one import (\"-\": standard output)\n"
    "      --in-place        export every import onto itself, replacing it only\n"
    "                        when it verified without a finding\n"
    "      --export-dir DIR  export every import to DIR under its own name\n"
    "  -v, --verbose         log every input line\n"
    "      --only-lf         end export lines with a line feed alone\n"
    "      --extensions      accept and keep the tags and tables of PBN 2.x files\n"
    "      --format=FORMAT   how findings are written where the log goes:\n"
    "                        classic (default), gcc, json or sarif\n"
    "  -j, --jobs N          verify up to N files at once (default 1); the\n"
    "                        output stays in the order of the files\n"
    "      --export-thread=on|off  write the export on a second thread while\n"
    "                        the next games are read (default off)\n"
    "  -q, --quiet           print nothing but the findings\n"
    "  -h, --help            show this help and exit\n"
    "  -V, --version         show the version and exit\n"
    "\n"
    "Standard error gets the verdict and a summary of every file (games read,\n"
    "faulty and exported, findings by severity), and a progress line when it\n"
    "is a terminal.\n"
    "\n"
    "Exit status: 0 every file is OK, 1 a file has findings, 2 trouble with the\n"
    "command line or a file.\n";

// Help, Version and every error return at once, so options after them are not parsed; an error
// found by getopt_long itself falls to the default case, which sets Usage without an Error text.
CliParse ParseCliArgs(int argc, char **argv) {
  CliParse Parse;
  CliArgs &Args = Parse.Args;
  // Long-only codes start at 256 so they can never equal a character that getopt_long returns for
  // a short option.
  enum { OPT_ONLY_LF = 256, OPT_IN_PLACE, OPT_EXPORT_DIR, OPT_EXTENSIONS, OPT_FORMAT,
         OPT_EXPORT_THREAD };
  static const option aLongOptions[] = {
      {"log", required_argument, nullptr, 'l'},
      {"export", required_argument, nullptr, 'e'},
      {"in-place", no_argument, nullptr, OPT_IN_PLACE},
      {"export-dir", required_argument, nullptr, OPT_EXPORT_DIR},
      {"verbose", no_argument, nullptr, 'v'},
      {"only-lf", no_argument, nullptr, OPT_ONLY_LF},
      {"extensions", no_argument, nullptr, OPT_EXTENSIONS},
      {"quiet", no_argument, nullptr, 'q'},
      {"format", required_argument, nullptr, OPT_FORMAT},
      {"jobs", required_argument, nullptr, 'j'},
      {"export-thread", required_argument, nullptr, OPT_EXPORT_THREAD},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0}};
  // 0, not 1: getopt starts afresh, so the parse can run more than once.
  optind = 0;
  int Opt;
  // In "l:e:vqhVj:" a colon marks an option that takes an argument, so -l, -e and -j read the next
  // word (or the rest of the same word) into optarg.
  while ((Opt = getopt_long(argc, argv, "l:e:vqhVj:", aLongOptions, nullptr)) != -1) {
    switch (Opt) {
      case 'l': Args.LogName = optarg; break;
      case 'e': Args.ExportName = optarg; break;
      case OPT_IN_PLACE: Args.bInPlace = true; break;
      case OPT_EXPORT_DIR: Args.ExportDir = optarg; break;
      case 'v': Args.bVerbose = true; break;
      case OPT_ONLY_LF: Args.bOnlyLf = true; break;
      case OPT_EXTENSIONS: Args.bExtensions = true; break;
      case 'q': Args.bQuiet = true; break;
      case OPT_FORMAT: {
        const std::string Name = optarg;
        if (Name == "classic") {
          // "classic" is stored as an empty Format rather than a value of its own; when --format
          // is given more than once, the last one counts.
          Args.Format.reset();
        } else if (Name == "gcc") {
          Args.Format = ReportFormat::Gcc;
        } else if (Name == "json") {
          Args.Format = ReportFormat::Json;
        } else if (Name == "sarif") {
          Args.Format = ReportFormat::Sarif;
        } else {
          Parse.Action = CliAction::Usage;
          Parse.Error = "unknown format '" + Name + "' (classic, gcc, json or sarif)";
          return Parse;
        }
        break;
      }
      case OPT_EXPORT_THREAD: {
        const std::string When = optarg;
        if (When != "on" && When != "off") {
          Parse.Action = CliAction::Usage;
          Parse.Error = "unknown --export-thread '" + When + "' (on or off)";
          return Parse;
        }
        // Only the exact words "on" and "off" are accepted; the last --export-thread given wins.
        Args.bExportThread = When == "on";
        break;
      }
      case 'j': {
        char *pcEnd = nullptr;
        errno = 0;
        const long Nr = std::strtol(optarg, &pcEnd, 10);
        // The checks reject empty text or a non-number (pcEnd == optarg), trailing text such as
        // "4x", out-of-range values (errno), and anything outside 1..1024, so "0" and "1025" fail.
        // strtol skips leading blanks, so " 8" is accepted.
        if (pcEnd == optarg || *pcEnd != '\0' || errno != 0 || Nr < 1 || Nr > 1024) {
          Parse.Action = CliAction::Usage;
          Parse.Error = std::string("-j needs a number of jobs from 1 to 1024, not '") +
                        optarg + "'";
          return Parse;
        }
        Args.Jobs = static_cast<int>(Nr);
        break;
      }
      case 'h': Parse.Action = CliAction::Help; return Parse;
      case 'V': Parse.Action = CliAction::Version; return Parse;
      default: Parse.Action = CliAction::Usage; return Parse;
    }
  }
  // After the loop, optind points at the first word that is not an option; all words from there to
  // argc are import names.
  Args.Imports.assign(argv + optind, argv + argc);
  if (Args.Imports.empty()) {
    Parse.Action = CliAction::Usage;
    Parse.Error = "no import file given";
  }
  return Parse;
}

namespace {

// Standard input ("-") is shown by its display name in messages.
std::string DisplayName(const std::string &Import) {
  return Import == kStdStream ? std::string(kStdinName) : Import;
}

// The last part of a name, and the folder it is in ("." when none).
std::string LeafOf(const std::string &Name) {
  const auto Slash = Name.find_last_of('/');
  return Slash == std::string::npos ? Name : Name.substr(Slash + 1);
}
// Examples: "a/b.pbn" gives "a", "/b.pbn" gives "/", and "b.pbn" gives ".", so the result can
// always be passed to stat.
std::string FolderOf(const std::string &Name) {
  const auto Slash = Name.find_last_of('/');
  if (Slash == std::string::npos) return ".";
  return Slash == 0 ? "/" : Name.substr(0, Slash);
}

// The file behind a name as the system sees it (links followed), or, for
// "-", behind the descriptor of standard input.
std::optional<struct stat> Identify(const std::string &Name, int StdFd = STDIN_FILENO) {
  // A name with an embedded NUL cannot reach stat intact, so it is treated as unknown. A file that
  // does not exist yet also yields nullopt.
  struct stat t;
  if (Name == kStdStream) {
    if (fstat(StdFd, &t) != 0) return std::nullopt;
  } else if (Name.find('\0') != std::string::npos || stat(Name.c_str(), &t) != 0) {
    return std::nullopt;
  }
  return t;
}

// An unknown file on either side never matches, so a target that is still to be created never
// collides with anything.
bool SameId(const std::optional<struct stat> &a, const std::optional<struct stat> &b) {
  return a && b && a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

std::string Quoted(const std::string &Name) { return "'" + Name + "'"; }

}  // namespace

// The modes are tried in the order -e, --in-place, --export-dir, and the result is empty when none
// is given. Example: ExportDir "out" and import "a/b.pbn" give "out/b.pbn".
std::string ExportTargetFor(const CliArgs &Args, const std::string &Import) {
  if (!Args.ExportName.empty()) return Args.ExportName;
  if (Args.bInPlace) return Import;
  if (!Args.ExportDir.empty()) {
    std::string Dir = Args.ExportDir;
    if (Dir.back() != '/') Dir += '/';
    return Dir + LeafOf(Import);
  }
  return "";
}

std::optional<std::string> CheckCliArgs(const CliArgs &Args) {
  const auto &Imports = Args.Imports;
  // Each bool adds 0 or 1, so NrModes counts how many export modes were given.
  const int NrModes = !Args.ExportName.empty() + Args.bInPlace + !Args.ExportDir.empty();
  if (NrModes > 1) return "give only one of -e, --in-place and --export-dir";
  if (!Args.ExportName.empty() && Imports.size() > 1) {
    return "-e names the export of one import file, but " + std::to_string(Imports.size()) +
           " were given; use --export-dir or --in-place";
  }
  // Only "-" has no file name, so only it is refused for modes that need the import's own name.
  for (const std::string &Import : Imports) {
    if (Import != kStdStream) continue;
    if (Args.bInPlace) return "standard input cannot be exported in place";
    if (!Args.ExportDir.empty()) return "standard input has no name to export under in --export-dir";
  }

  // The ids are computed once and reused by every check below. Equal text also counts as the same
  // file, which covers names that stat cannot find.
  std::vector<std::optional<struct stat>> aIds;
  for (const std::string &Import : Imports) aIds.push_back(Identify(Import));
  for (size_t i = 0; i < Imports.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (Imports[i] == Imports[j] || SameId(aIds[i], aIds[j])) {
        return Quoted(DisplayName(Imports[j])) + " and " + Quoted(DisplayName(Imports[i])) +
               " are the same file";
      }
    }
  }

  if (!Args.ExportDir.empty()) {
    struct stat tDir;
    // A failing stat reports its errno; an existing path that is not a folder reports the ENOTDIR
    // text.
    if (stat(Args.ExportDir.c_str(), &tDir) != 0) {
      return "cannot use export folder " + Quoted(Args.ExportDir) + ": " + std::strerror(errno);
    }
    if (!S_ISDIR(tDir.st_mode)) {
      return "cannot use export folder " + Quoted(Args.ExportDir) + ": " + std::strerror(ENOTDIR);
    }
    for (size_t i = 0; i < Imports.size(); ++i) {
      // If the export folder were an import's own folder, that import's export would have its name
      // and overwrite it.
      if (SameId(Identify(FolderOf(Imports[i])), tDir)) {
        return "export folder " + Quoted(Args.ExportDir) + " is the folder of import file " +
               Quoted(Imports[i]);
      }
      for (size_t j = 0; j < i; ++j) {
        // Exports keep only the last part of the name, so "a/x.pbn" and "b/x.pbn" would both go to
        // DIR/x.pbn.
        if (LeafOf(Imports[i]) == LeafOf(Imports[j])) {
          return Quoted(Imports[j]) + " and " + Quoted(Imports[i]) + " would both be exported to " +
                 Quoted(ExportTargetFor(Args, Imports[i]));
        }
      }
    }
  }

  // No output may be one of the imports: it would be emptied or written
  // into before it is read.  The one exception is an export onto its own
  // import, which goes through a temporary file and replaces the import
  // only after a run without findings; that needs a file that can be
  // replaced.
  for (size_t i = 0; i < Imports.size(); ++i) {
    const std::string Target = ExportTargetFor(Args, Imports[i]);
    // Nothing to check without an export; an export to standard output is checked against the
    // imports in the stream table below.
    if (Target.empty() || Args.ExportToStdout()) continue;
    const auto TargetId = Identify(Target);
    for (size_t j = 0; j < Imports.size(); ++j) {
      if (!SameId(TargetId, aIds[j])) continue;
      // A match with a different import j is always an error; only a match with the import's own
      // regular file is let through.
      if (j == i && Imports[i] != kStdStream && S_ISREG(aIds[i]->st_mode)) continue;
      if (j == i && Imports[i] != kStdStream) {
        return "cannot export onto import file " + Quoted(Imports[i]) +
               ": it is not a regular file";
      }
      return "cannot open export file " + Quoted(Target) + ": it is the import file " +
             Quoted(DisplayName(Imports[j]));
    }
  }
  // A standard stream sent into an import file ("> games.pbn" with -e -,
  // ">> games.pbn" for the log).
  struct StreamDef {
    bool bUsed;
    int Fd;
    const char *pcWhat;
    const char *pcName;
  };
  // When the export takes standard output, the default log goes to standard error, so each table
  // row checks the stream that will really be written.
  const bool bLogToStderr = Args.ExportToStdout();
  const StreamDef atStreams[] = {
      {Args.ExportToStdout(), STDOUT_FILENO, "export", "standard output"},
      {!Args.LogToFile() && !bLogToStderr, STDOUT_FILENO, "logging", "standard output"},
      {!Args.LogToFile() && bLogToStderr, STDERR_FILENO, "logging", "standard error"},
  };
  for (const StreamDef &Stream : atStreams) {
    if (!Stream.bUsed) continue;
    const auto Id = Identify(kStdStream, Stream.Fd);
    // Streams that are not regular files, or whose fstat fails, are skipped.
    if (!Id || !S_ISREG(Id->st_mode)) continue;
    for (size_t j = 0; j < Imports.size(); ++j) {
      if (SameId(Id, aIds[j])) {
        return std::string("cannot open ") + Stream.pcWhat + " file '" + Stream.pcName +
               "': it is the import file";
      }
    }
  }
  if (Args.LogToFile()) {
    const auto LogId = Identify(Args.LogName);
    for (size_t j = 0; j < Imports.size(); ++j) {
      if (SameId(LogId, aIds[j])) {
        return "cannot open logging file " + Quoted(Args.LogName) + ": it is the import file";
      }
    }
    if (!Args.ExportToStdout()) {
      for (const std::string &Import : Imports) {
        const std::string Target = ExportTargetFor(Args, Import);
        // The log is also compared with every export target through SameFile; this is skipped when
        // the export goes to standard output.
        if (!Target.empty() && SameFile(Args.LogName, Target)) {
          return "cannot open logging file " + Quoted(Args.LogName) + ": it is the export file";
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace cardlint
