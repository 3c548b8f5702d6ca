// Fuzz target: the export round trip.  The input is verified with export;
// the export must then verify again without any finding (empty log) and
// export to itself byte for byte, and a fresh reader of the export must
// understand every exported game tag by tag as the input's reader understood
// the faultless game it came from ("#" resolved in both).  A failure prints
// what differs, then aborts, so libFuzzer keeps the input.
// Bit 0 of the input's length picks the "only LF" line ends, bit 1 the
// option Extensions (the tags and tables of later PBN versions kept).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "export.h"
#include "import.h"
#include "tag_meaning.h"
#include "verify.h"
#include "context.h"
#include "engine.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
}  // namespace

namespace {

struct RunDef {
  PbnErrDef Err = PBN_ERR_OK;
  int ExportErrno = 0;  // the run said its export is not to be trusted
  std::string Export;
  std::string Log;
};

// The buffer and size of a memory stream are only final once it is closed,
// so they are read through the pointers the stream writes.
std::string Take(FILE *pFile, char **ppcData, size_t *pSize) {
  std::fclose(pFile);
  std::string Text(*ppcData ? *ppcData : "", *ppcData ? *pSize : 0);
  std::free(*ppcData);
  return Text;
}

RunDef Run(const void *pData, size_t Size) {
  RunDef Out;
  // Each run starts with an empty "#" memory, as a fresh process would.
  PbnImportTags(ptEngine, nullptr);
  char *pcExport = nullptr, *pcLog = nullptr;
  size_t NrExport = 0, NrLog = 0;
  FILE *pExport = open_memstream(&pcExport, &NrExport);
  FILE *pLog = open_memstream(&pcLog, &NrLog);
  FILE *pImport = fmemopen(const_cast<void *>(pData), Size, "rb");
  if (!pExport || !pLog || !pImport) std::abort();
  const PbnRunResultDef tResult = PbnVerifyRun(ptEngine, pImport, pExport, pLog);
  Out.Err = tResult.Code;
  Out.ExportErrno = tResult.ExportErrno;
  std::fclose(pImport);
  Out.Export = Take(pExport, &pcExport, &NrExport);
  Out.Log = Take(pLog, &pcLog, &NrLog);
  return Out;
}

// The faultless games of a text, read with an empty "#" memory.
std::vector<GameMeaningDef> MeaningOf(const void *pData, size_t Size) {
  if (Size == 0) return {};  // fmemopen refuses an empty buffer; no game
  PbnImportTags(ptEngine, nullptr);
  FILE *pFile = fmemopen(const_cast<void *>(pData), Size, "rb");
  if (!pFile) std::abort();
  FileMeaningDef Meaning = ReadMeaning(pFile);
  std::fclose(pFile);
  return std::move(Meaning.Games);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  ptEngine->tOptions.PbnVerbose = 0;
  PbnExportConfigure(ptEngine, PBN_EXPORT_CFG_NOCR, (Size & 1) ? 1 : 0);
  ptEngine->tOptions.Extensions = (Size & 2) != 0;
  const RunDef First = Run(Data, Size);
  // A run that reports its export as failed makes no promise about it.
  if (First.Err == PBN_ERR_FILE || First.ExportErrno != 0) return 0;

  std::ostringstream Report;
  if (CompareMeaning(MeaningOf(Data, Size), MeaningOf(First.Export.data(), First.Export.size()),
                     "export", Report) != 0) {
    std::fprintf(stderr, "the export means something else:\n%s---- export\n%s\n",
                 Report.str().c_str(), First.Export.c_str());
    std::abort();
  }

  const RunDef Second = Run(First.Export.data(), First.Export.size());
  if (Second.Err == PBN_ERR_OK && Second.Log.empty() && Second.Export == First.Export) return 0;

  std::fprintf(stderr,
               "round trip broken: second run %d, log %zu bytes, exports %s\n"
               "---- first export\n%s\n---- second log\n%s\n---- second export\n%s\n",
               static_cast<int>(Second.Err), Second.Log.size(),
               Second.Export == First.Export ? "equal" : "differ", First.Export.c_str(),
               Second.Log.c_str(), Second.Export.c_str());
  std::abort();
}
