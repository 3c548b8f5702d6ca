// cardlint: verifies a PBN 1.0 file from the command line.
//
// Exit status: 0 the import file is OK, 1 it has findings, 2 a usage error or
// a file that could not be opened, read or written.
#include <getopt.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "export.h"
#include "import.h"
#include "verify.h"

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
    "  -h, --help          show this help and exit\n"
    "  -V, --version       show the version and exit\n"
    "\n"
    "Exit status: 0 the file is OK, 1 it has findings, 2 trouble with the\n"
    "command line or a file.\n";

int Fail(const char *pcWhat, const std::string &Name, int Errno) {
  std::fprintf(stderr, "cardlint: %s '%s': %s\n", pcWhat, Name.c_str(),
               std::strerror(Errno));
  return 2;
}

bool SameFile(const std::string &a, const std::string &b) {
  if (a == b) return true;
  struct stat sa, sb;
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

int main(int argc, char **argv) {
  std::string LogName = "-";
  std::string ExportName;
  bool bVerbose = false;
  bool bOnlyLf = false;

  enum { OPT_ONLY_LF = 256 };
  static const option aLongOptions[] = {
      {"log", required_argument, nullptr, 'l'},
      {"export", required_argument, nullptr, 'e'},
      {"verbose", no_argument, nullptr, 'v'},
      {"only-lf", no_argument, nullptr, OPT_ONLY_LF},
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
  const std::string ImportName = argv[optind];

  if (!ExportName.empty() && SameFile(ExportName, ImportName)) {
    std::fprintf(stderr, "cardlint: the export file '%s' is the import file; "
                 "exporting onto the import file is not supported\n", ExportName.c_str());
    return 2;
  }

  FILE *pImport = std::fopen(ImportName.c_str(), "rb");
  if (!pImport) return Fail("cannot open import file", ImportName, errno);

  FILE *pLog = stdout;
  if (LogName != "-") {
    if (SameFile(LogName, ImportName)) {
      std::fclose(pImport);
      return Fail("cannot open logging file", LogName, EEXIST);
    }
    pLog = std::fopen(LogName.c_str(), "w");
    if (!pLog) {
      int e = errno;
      std::fclose(pImport);
      return Fail("cannot open logging file", LogName, e);
    }
  }
  FILE *pExport = nullptr;
  if (!ExportName.empty()) {
    pExport = std::fopen(ExportName.c_str(), "wb");
    if (!pExport) {
      int e = errno;
      std::fclose(pImport);
      if (pLog != stdout) std::fclose(pLog);
      return Fail("cannot open export file", ExportName, e);
    }
  }

  PbnVerbose = bVerbose ? 1 : 0;
  PbnExportConfigure(PBN_EXPORT_CFG_NOCR, bOnlyLf ? 1 : 0);
  const PbnErrDef Result = PbnVerify(pImport, pExport, pLog);

  int Status = Result == PBN_ERR_OK ? 0 : 1;
  if (Result == PBN_ERR_FILE) {
    Status = Fail("cannot read import file", ImportName, PbnImportErrno ? PbnImportErrno : EIO);
  }
  std::fclose(pImport);
  if (pExport) {
    bool bBad = std::ferror(pExport) != 0;
    int e = errno;
    if (std::fclose(pExport) != 0 && !bBad) { bBad = true; e = errno; }
    if (bBad) Status = Fail("cannot write export file", ExportName, e ? e : EIO);
  }
  {
    bool bBad = std::fflush(pLog) != 0 || std::ferror(pLog) != 0;
    int e = errno;
    if (pLog != stdout && std::fclose(pLog) != 0 && !bBad) { bBad = true; e = errno; }
    if (bBad) Status = Fail("cannot write logging file", LogName == "-" ? "standard output" : LogName, e ? e : EIO);
  }
  if (Status != 2) {
    std::fputs(Status == 0 ? "Import file is OK\n" : "Import file has errors\n", stderr);
  }
  return Status;
}
