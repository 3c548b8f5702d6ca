// Fuzz target: one whole verification run, with export, over the input as an
// import file.  The import is read from memory; the logging and export files
// go to /dev/null, so every line is still formatted and written.
//
// Two options that change which code runs are taken from the input's length,
// so that a saved input always replays the same way: bit 0 switches verbose
// logging on, bit 1 the "only LF" export line ends.
#include <cstdint>
#include <cstdio>

#include "export.h"
#include "import.h"
#include "verify.h"
#include "context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static FILE *pSink = std::fopen("/dev/null", "wb");
  if (!pSink) return 0;

  // fmemopen only reads from the buffer; the cast drops a const it never uses.
  FILE *pImport = fmemopen(const_cast<uint8_t *>(Data), Size, "rb");
  if (!pImport) return 0;

  // The "#" memory outlives a run; clear it so an input replays alone.
  PbnImportTags(ptEngine, nullptr);
  ptEngine->tOptions.PbnVerbose = (Size & 1) ? 1 : 0;
  PbnExportConfigure(ptEngine, PBN_EXPORT_CFG_NOCR, (Size & 2) ? 1 : 0);

  (void)PbnVerify(pImport, pSink, pSink);

  std::fclose(pImport);
  std::clearerr(pSink);
  return 0;
}
