// Round trip of the tag values: for every PBN file given (or found under a
// folder given), the file is verified with an export, and a fresh reader of
// the export must understand every exported game tag by tag as the import's
// reader understood the faultless game it came from: "#" resolved in both
// files, a missing mandatory tag counted as "?".  The k-th exported game is
// held to the k-th faultless game of the import.
//
//   tag_roundtrip [--after EARLIER] PATH...
//
// --after verifies EARLIER first and keeps its "#" memory for each file, as
// the window does from one Verify to the next; the export must not lean on
// that memory, which a reader of the export file does not have.
// Exit status: 0 when every value is kept, 1 when any differs, 77 when no
// PATH exists (a clone without the shared corpus).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "export.h"
#include "engine.h"
#include "import.h"
#include "tag_meaning.h"
#include "verify.h"

#include "pbn_files.h"

namespace fs = std::filesystem;

namespace {

// The memory a file is read with: empty, or what EARLIER left behind.
void StartMemory(const std::string &Earlier) {
  PbnImportTags(PbnDefaultEngine(), nullptr);
  if (Earlier.empty()) return;
  FILE *pFile = std::fopen(Earlier.c_str(), "rb");
  if (!pFile) {
    std::cerr << "cannot open " << Earlier << "\n";
    std::exit(2);
  }
  (void)PbnVerify(pFile, nullptr, nullptr);
  std::fclose(pFile);
}

// Verifies the file with an export into memory; returns the export.
std::string ExportOf(const std::string &Path) {
  FILE *pIn = std::fopen(Path.c_str(), "rb");
  char *pcExport = nullptr;
  size_t Size = 0;
  FILE *pExport = open_memstream(&pcExport, &Size);
  if (!pIn || !pExport) std::abort();
  (void)PbnVerify(pIn, pExport, nullptr);
  std::fclose(pIn);
  std::fclose(pExport);
  std::string Text(pcExport, Size);
  std::free(pcExport);
  return Text;
}

// Checks one file; returns the number of differing values and reports them.
int CheckFile(const std::string &Path, const std::string &Label, const std::string &Earlier) {
  StartMemory(Earlier);
  FILE *pIn = std::fopen(Path.c_str(), "rb");
  if (!pIn) {
    std::cout << Label << ": cannot open\n";
    return 1;
  }
  const FileMeaningDef Import = ReadMeaning(pIn);
  std::fclose(pIn);

  StartMemory(Earlier);
  std::string Export = ExportOf(Path);

  PbnImportTags(PbnDefaultEngine(), nullptr);  // the reader of the export file starts afresh
  FILE *pExport = fmemopen(Export.data(), Export.size(), "rb");
  if (!pExport) std::abort();
  const FileMeaningDef Exported = ReadMeaning(pExport);
  std::fclose(pExport);

  std::ostringstream Report;
  int NrDiffer = CompareMeaning(Import.Games, Exported.Games, Label, Report);
  if (Exported.NrFaulty > 0 || Exported.bFileError) {
    Report << Label << ": " << Exported.NrFaulty << " exported games do not verify\n";
    NrDiffer++;
  }
  // A few lines per file are enough to see what went wrong.
  std::istringstream Lines(Report.str());
  int NrShown = 0;
  for (std::string Line; std::getline(Lines, Line) && NrShown < 5; NrShown++) {
    std::cout << "DIFF " << Line << "\n";
  }
  if (NrDiffer > NrShown) std::cout << "DIFF " << Label << ": ...\n";
  return NrDiffer;
}

}  // namespace

int main(int argc, char **argv) {
  std::string Earlier;
  std::vector<std::string> Paths;
  for (int Ix = 1; Ix < argc; Ix++) {
    const std::string Arg = argv[Ix];
    if (Arg == "--after" && Ix + 1 < argc) Earlier = argv[++Ix];
    else Paths.push_back(Arg);
  }
  PbnEngineOptions(PbnDefaultEngine())->PbnVerbose = 0;
  PbnExportConfigure(PbnDefaultEngine(), PBN_EXPORT_CFG_CLEAR, 0);

  bool bFound = false;
  int NrFiles = 0, NrFilesDiffer = 0, NrValuesDiffer = 0;
  for (const std::string &Root : Paths) {
    std::vector<fs::path> Files;
    if (!cardlint_tests::PbnFilesUnder(Root, Files)) continue;
    bFound = true;
    for (const fs::path &File : Files) {
      const std::string Label =
          File == fs::path(Root) ? File.filename().string() : fs::relative(File, Root).string();
      const int NrDiffer = CheckFile(File.string(), Label, Earlier);
      NrFiles++;
      if (NrDiffer > 0) NrFilesDiffer++;
      NrValuesDiffer += NrDiffer;
    }
  }
  if (!bFound) {
    std::cout << "nothing to test\n";
    return 77;
  }
  std::cout << NrFiles << " files, " << NrFilesDiffer << " with differences, " << NrValuesDiffer
            << " values differ\n";
  return NrValuesDiffer == 0 ? 0 : 1;
}
