// cardlint: verifies a PBN 1.0 file from the command line.
//
// Exit status: 0 the import file is OK, 1 it has findings, 2 a usage error or
// a file that could not be opened, read or written.
#include <getopt.h>

#include <cstdio>
#include <string>

#include "files.h"

#ifndef CARDLINT_VERSION
#define CARDLINT_VERSION "dev"
#endif

namespace {

const char kUsage[] =
    "Usage: cardlint [OPTIONS] IMPORT\n"
    "Verify the PBN 1.0 file IMPORT: every finding goes to the logging file,\n"
    "every faultless game to the export file.\n"
    "\n"
    "  -l, --log FILE      logging file; default, or \"-\": standard output\n"
    "  -e, --export FILE   export file (none by default: nothing is exported)\n"
    "  -v, --verbose       log every input line\n"
    "      --only-lf       end export lines with a line feed alone\n"
    "      --extensions    accept and keep the tags and tables of PBN 2.x files\n"
    "  -h, --help          show this help and exit\n"
    "  -V, --version       show the version and exit\n"
    "\n"
    "Exit status: 0 the file is OK, 1 it has findings, 2 trouble with the\n"
    "command line or a file.\n";

}  // namespace

int main(int argc, char **argv) {
  std::string LogName = "-";
  std::string ExportName;
  bool bVerbose = false;
  bool bOnlyLf = false;

  bool bExtensions = false;
  enum { OPT_ONLY_LF = 256, OPT_EXTENSIONS };
  static const option aLongOptions[] = {
      {"log", required_argument, nullptr, 'l'},
      {"export", required_argument, nullptr, 'e'},
      {"verbose", no_argument, nullptr, 'v'},
      {"only-lf", no_argument, nullptr, OPT_ONLY_LF},
      {"extensions", no_argument, nullptr, OPT_EXTENSIONS},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0}};
  int Opt;
  while ((Opt = getopt_long(argc, argv, "l:e:vhV", aLongOptions, nullptr)) != -1) {
    switch (Opt) {
      case 'l': LogName = optarg; break;
      case 'e': ExportName = optarg; break;
      case 'v': bVerbose = true; break;
      case OPT_ONLY_LF: bOnlyLf = true; break;
      case OPT_EXTENSIONS: bExtensions = true; break;
      case 'h': std::fputs(kUsage, stdout); return 0;
      case 'V': std::puts("cardlint " CARDLINT_VERSION); return 0;
      default: std::fputs(kUsage, stderr); return 2;
    }
  }
  if (optind + 1 != argc) {
    std::fprintf(stderr, "cardlint: %s\n%s",
                 optind == argc ? "no import file given" : "only one import file may be given",
                 kUsage);
    return 2;
  }
  cardlint::VerifyNames Names;
  Names.Import = argv[optind];
  Names.Export = ExportName;
  if (LogName == "-") {
    Names.Logging = "standard output";
    Names.pLogStream = stdout;
  } else {
    Names.Logging = LogName;
  }
  // Exporting onto the import file (under any of its names) goes through a
  // private file and leaves "cardlint.tmp" in the current folder, exactly as
  // in the window.
  const cardlint::VerifyOutcome Out = cardlint::VerifyWithFiles(Names, bVerbose, bOnlyLf, bExtensions);
  for (const cardlint::FileFault &Fault : Out.Faults) {
    std::fprintf(stderr, "cardlint: %s\n", cardlint::ConsoleMessage(Fault).c_str());
  }
  if (!Out.Notice.empty()) std::fprintf(stderr, "cardlint: %s\n", Out.Notice.c_str());
  if (!Out.bOpened || !Out.Faults.empty()) return 2;
  // Only now that every file is closed and the import file replaced.
  std::fprintf(stderr, "%s\n", cardlint::VerdictText(Out.Result));
  return Out.Result == PBN_ERR_OK ? 0 : 1;
}
