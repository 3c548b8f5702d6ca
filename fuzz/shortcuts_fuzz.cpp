// Fuzz target: the reader's shortcuts against its cycles.  The reader takes
// a well-formed tag, call or card in one step; byte by byte through the
// state machine it must come to exactly the same result.  The input is
// verified with export twice, shortcuts off and on, and the logging files,
// the exports and the results must be equal byte for byte.  A difference
// prints both logs and aborts, so libFuzzer keeps the input.
//
// As in the verification target, bit 0 of the input's length switches
// verbose logging on and bit 1 the "only LF" line ends; bit 2 keeps the
// tags and tables of later PBN versions (option Extensions).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "export.h"
#include "import.h"
#include "import/internal.h"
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

// The buffer and size of a memory stream are only final once it is closed.
std::string Take(FILE *pFile, char **ppcData, size_t *pSize) {
  std::fclose(pFile);
  std::string Text(*ppcData ? *ppcData : "", *ppcData ? *pSize : 0);
  std::free(*ppcData);
  return Text;
}

RunDef Run(const uint8_t *pData, size_t Size, bool bShortcuts) {
  RunDef Out;
  PbnImportTags(ptEngine, nullptr);  // a fresh "#" memory, as in a new process
  ptEngine->tOptions.ReaderShortcuts = bShortcuts;
  char *pcExport = nullptr, *pcLog = nullptr;
  size_t NrExport = 0, NrLog = 0;
  FILE *pExport = open_memstream(&pcExport, &NrExport);
  FILE *pLog = open_memstream(&pcLog, &NrLog);
  // fmemopen only reads from the buffer; the cast drops a const it never uses.
  static uint8_t Empty;
  FILE *pImport = fmemopen(Size ? const_cast<uint8_t *>(pData) : &Empty, Size, "rb");
  if (!pExport || !pLog || !pImport) std::abort();
  Out.Err = PbnVerify(pImport, pExport, pLog);
  std::fclose(pImport);
  Out.Export = Take(pExport, &pcExport, &NrExport);
  Out.Log = Take(pLog, &pcLog, &NrLog);
  ptEngine->tOptions.ReaderShortcuts = true;
  return Out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  ptEngine->tOptions.PbnVerbose = (Size & 1) ? 1 : 0;
  PbnExportConfigure(ptEngine, PBN_EXPORT_CFG_NOCR, (Size & 2) ? 1 : 0);
  ptEngine->tOptions.Extensions = (Size & 4) != 0;
  const RunDef Cycles = Run(Data, Size, false);
  const RunDef Shortcuts = Run(Data, Size, true);
  if (Cycles.Err == Shortcuts.Err && Cycles.Log == Shortcuts.Log &&
      Cycles.Export == Shortcuts.Export) {
    return 0;
  }
  std::fprintf(stderr,
               "shortcuts change the result: %d without, %d with; logs %s, exports %s\n"
               "---- log without\n%s\n---- log with\n%s\n",
               static_cast<int>(Cycles.Err), static_cast<int>(Shortcuts.Err),
               Cycles.Log == Shortcuts.Log ? "equal" : "differ",
               Cycles.Export == Shortcuts.Export ? "equal" : "differ", Cycles.Log.c_str(),
               Shortcuts.Log.c_str());
  std::abort();
}
