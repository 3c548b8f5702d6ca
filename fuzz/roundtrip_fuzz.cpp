// Fuzz target: the export round trip.  The input is verified with export;
// the export must then verify again without any finding (empty log) and
// export to itself byte for byte.  A failure prints both exports and the
// second log, then aborts, so libFuzzer keeps the input.
//
// Inputs holding "#" are verified but not compared: an inherited value
// written as "#" refers to an earlier game, which the export leaves out when
// that game had a finding, so the rules themselves break the round trip.
// Bit 0 of the input's length picks the "only LF" line ends, bit 1 the
// option Extensions (the tags and tables of later PBN versions kept).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "export.h"
#include "import.h"
#include "verify.h"
#include "context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
}  // namespace

namespace {

struct RunDef {
  PbnErrDef Err = PBN_ERR_OK;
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
  Out.Err = PbnVerify(pImport, pExport, pLog);
  std::fclose(pImport);
  Out.Export = Take(pExport, &pcExport, &NrExport);
  Out.Log = Take(pLog, &pcLog, &NrLog);
  return Out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  ptEngine->tOptions.PbnVerbose = 0;
  PbnExportConfigure(ptEngine, PBN_EXPORT_CFG_NOCR, (Size & 1) ? 1 : 0);
  ptEngine->tOptions.Extensions = (Size & 2) != 0;
  const RunDef First = Run(Data, Size);
  if (First.Err == PBN_ERR_FILE || std::memchr(Data, '#', Size)) return 0;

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
