// The verification run: reads an import file game after game, logs every
// finding, exports every faultless game, and returns the first finding.
#include "verify.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "context.h"
#include "export/internal.h"
#include "export/thread.h"
#include "extra_tags.h"
#include "export.h"
#include "import.h"
#include "tags.h"

PbnErrDef GameDataAlloc(PbnEngineDef *ptEngine) {
  ptEngine->ptGameData = new (std::nothrow) PbnGameDataDef{};
  ptEngine->ptGameTags = new (std::nothrow) PbnGameTagsDef{};
  return (ptEngine->ptGameData && ptEngine->ptGameTags) ? PBN_ERR_OK : PBN_ERR_RESOURCES;
}

void GameDataFree(PbnEngineDef *ptEngine) {
  delete ptEngine->ptGameData;
  ptEngine->ptGameData = nullptr;
  delete ptEngine->ptGameTags;
  ptEngine->ptGameTags = nullptr;
}

void GameDataInit(PbnGameDataDef *ptData) {
  std::memset(ptData, 0, sizeof *ptData);
  ptData->tSituation.Dealer = PBN_NOT_SET;
  ptData->tSituation.Vulner = PBN_NOT_SET;
  ptData->tContract.Declarer = PBN_NOT_SET;
  ptData->tContract.Trump = PBN_NOT_SET;
  ptData->tContract.Risk = PBN_RISK_UNKNOWN;
  ptData->Result = PBN_RESULT_NONE;
}

namespace {

// The version the import declares on its first line, read at the start of
// the run; the stream is put back where it stood.
int DeclaredVersionOf(FILE *pPbnFile) {
  const int64_t Pos = ftello(pPbnFile);
  if (Pos < 0) return 0;
  char acHead[16];
  const size_t Length = std::fread(acHead, 1, sizeof acHead, pPbnFile);
  clearerr(pPbnFile);
  if (fseeko(pPbnFile, Pos, SEEK_SET) != 0) return 0;
  return PbnDeclaredVersion(acHead, Length);
}

// An export that holds tags of a later PBN version says so in its first
// line: the version its import declared.  "% PBN 1.0" and "% PBN 2.1" are
// of one length, so the line is written over in place.  An export stream
// that cannot be repositioned (a pipe) or only appends keeps "% PBN 1.0".
void ExportHeaderVersion(PbnEngineDef *ptEngine) {
  FILE *pFile = ptEngine->tExport.pExportFile;
  const int Version = ptEngine->DeclaredVersion;
  if (!pFile || ptEngine->ExportHeaderPos < 0 || Version < 20 || Version > 99) return;
  // A stream that appends (standard output sent with ">>" to a file) would
  // write the line at the end instead.
  const int Fd = fileno(pFile);
  if (Fd >= 0) {
    const int Flags = fcntl(Fd, F_GETFL);
    if (Flags < 0 || (Flags & O_APPEND)) return;
  }
  ExportBytesFlush(&ptEngine->tExport);
  const int64_t End = ftello(pFile);
  if (End < 0 || fseeko(pFile, ptEngine->ExportHeaderPos, SEEK_SET) != 0) return;
  // A failed write here would leave the first line half written: it is
  // the run's export error like any other.
  errno = 0;
  if ((std::fprintf(pFile, "%% PBN %d.%d", Version / 10, Version % 10) < 0 ||
       fseeko(pFile, End, SEEK_SET) != 0) &&
      ptEngine->tExport.ExportErrno == 0) {
    ptEngine->tExport.ExportErrno = errno != 0 ? errno : EIO;
  }
}

// Whether the log and the export go to one file (or pipe, or terminal):
// lines of the two written from two threads would not meet there in the
// order one thread writes them.
bool SameFile(FILE *pLoggingFile, FILE *pExportFile) {
  if (!pLoggingFile) return false;
  struct stat tLog;
  struct stat tExport;
  if (fstat(fileno(pLoggingFile), &tLog) != 0 || fstat(fileno(pExportFile), &tExport) != 0) {
    return true;  // not known: taken as one
  }
  return tLog.st_dev == tExport.st_dev && tLog.st_ino == tExport.st_ino;
}

}  // namespace

void PbnVerifyBegin(PbnEngineDef *ptEngine, FILE *pPbnFile, FILE *pExportFile,
                    FILE *pLoggingFile) {
  ptEngine->PbnImportErrno = 0;
  ptEngine->pPbnFile = pPbnFile;
  ptEngine->FileError = PBN_ERR_OK;
  ptEngine->bRunReady = false;
  ptEngine->bCancelled = false;
  PbnImportFile(ptEngine, pLoggingFile);
  PbnImportRunBegin(ptEngine);
  const PbnErrDef Err = GameDataAlloc(ptEngine);
  if (Err != PBN_ERR_OK) {
    GameDataFree(ptEngine);
    ptEngine->tExport.ExportErrno = 0;
    ptEngine->FileError = Err;
    ptEngine->bRunReady = true;
    return;
  }
  ptEngine->bExportGame = pExportFile != nullptr;
  ptEngine->NrExtensionFindings = 0;
  ptEngine->DeclaredVersion = DeclaredVersionOf(pPbnFile);
  PbnExportFile(ptEngine, pExportFile);
  ptEngine->ExportHeaderPos = -1;
  if (ptEngine->bExportGame) {
    // Where the version line goes, to be made the import's own at the end
    // of a run that exported tags of a later version.
    if (ptEngine->tOptions.Extensions) ptEngine->ExportHeaderPos = ftello(pExportFile);
    PbnExportLine(ptEngine, "%% PBN 1.0");
    if (!ptEngine->tOptions.tExportCfg.bNoCR) PbnExportLine(ptEngine, "%% EXPORT");
    PbnExportLine(ptEngine, "%%");
  }
  ptEngine->FilePosIn = ftello(pPbnFile);
  if (ptEngine->FilePosIn < 0) {
    ptEngine->PbnImportErrno = errno;
    ptEngine->FileError = PBN_ERR_FILE;
    ptEngine->bRunReady = true;
    return;
  }
  if (ptEngine->tOptions.ExportThread && ptEngine->bExportGame &&
      !SameFile(pLoggingFile, pExportFile)) {
    ptEngine->ptExportThread = ExportThreadStart(ptEngine);
  }
}

bool PbnVerifyStep(PbnEngineDef *ptEngine) {
  if (ptEngine->bRunReady) return false;
  ExportThreadDef *const ptThread = ptEngine->ptExportThread;
  if (ptThread) ExportThreadClaim(ptEngine, ptThread);
  PbnGameDataDef *const ptGameData = ptEngine->ptGameData;
  PbnGameTagsDef *const ptGameTags = ptEngine->ptGameTags;
  PbnErrDef &FileError = ptEngine->FileError;
  GameDataInit(ptGameData);
  // Reset before every game, so that a reader that could not position the
  // file (and so wrote no next position) ends the run instead of looping.
  int64_t FilePosBegin = -1;
  int64_t FilePosOut = -1;
  if (GameTagsInit(ptEngine, ptGameTags) != PBN_ERR_OK) {
    // Out of memory for the comment buffers: stop rather than retry the
    // same position for ever.
    GameTagsTerm(ptEngine, ptGameTags);
    if (FileError == PBN_ERR_OK) FileError = PBN_ERR_RESOURCES;
    ptEngine->bRunReady = true;
    return false;
  }
  const PbnErrDef Err = PbnImportGame(ptEngine, ptEngine->pPbnFile, ptEngine->FilePosIn,
                                      ptGameData, ptGameTags, &FilePosBegin, &FilePosOut);
  if (Err == PBN_ERR_FILE) {
    // A read or positioning error is not the end of the file: the run
    // fails with it, so that a half-read file is never reported OK.
    FileError = PBN_ERR_FILE;
    // A game cut short by a cancel is no game of the file.
    if (!ptEngine->bCancelled) PbnImportGameEnd(ptEngine, Err, false);
    GameTagsTerm(ptEngine, ptGameTags);
    ptEngine->bRunReady = true;
    return false;
  }
  bool bHanded = false;
  if (Err != PBN_ERR_NO_TAG) {
    // A faultless game is written whole: nothing in its export can fail on
    // its own (a card the replay cannot place is still written, and a
    // failed write is the run's, kept until its end).
    const bool bExported = Err == PBN_ERR_OK && ptEngine->bExportGame;
    if (bExported && ptThread) {
      ExportThreadHand(ptEngine, ptThread);
      bHanded = true;
    } else if (bExported) {
      PbnExportGame(ptEngine, ptGameData, ptGameTags);
    }
    PbnImportGameEnd(ptEngine, Err, bExported);
    if (FileError == PBN_ERR_OK) FileError = Err;
    ptEngine->FilePosIn = FilePosOut;
  }
  if (FilePosOut == -1) ptEngine->bRunReady = true;
  // A game handed over keeps its buffers until it has been written.
  if (!bHanded) GameTagsTerm(ptEngine, ptGameTags);
  return !ptEngine->bRunReady;
}

PbnRunResultDef PbnVerifyEnd(PbnEngineDef *ptEngine) {
  if (ptEngine->ptExportThread) {
    ExportThreadStop(ptEngine, ptEngine->ptExportThread);
    ptEngine->ptExportThread = nullptr;
  }
  GameDataFree(ptEngine);
  if (ptEngine->tExport.bExportExtensions) ExportHeaderVersion(ptEngine);
  PbnImportRunEnd(ptEngine);
  const PbnErrDef FileError = ptEngine->FileError;
  PbnRunResultDef tResult{FileError, FileError == PBN_ERR_FILE ? ptEngine->PbnImportErrno : 0,
                          ptEngine->tExport.ExportErrno, ptEngine->bCancelled};
  tResult.DeclaredVersion = ptEngine->DeclaredVersion;
  tResult.NrExtensionFindings = ptEngine->NrExtensionFindings;
  return tResult;
}

const cardlint::RunTotals &PbnVerifyTotals(const PbnEngineDef *ptEngine) {
  return ptEngine->tReport.tTotals;
}

PbnRunResultDef PbnVerifyRun(PbnEngineDef *ptEngine, FILE *pPbnFile, FILE *pExportFile,
                             FILE *pLoggingFile) {
  PbnVerifyBegin(ptEngine, pPbnFile, pExportFile, pLoggingFile);
  while (PbnVerifyStep(ptEngine)) {
  }
  return PbnVerifyEnd(ptEngine);
}

PbnErrDef PbnVerify(FILE *pPbnFile, FILE *pExportFile, FILE *pLoggingFile) {
  return PbnVerifyRun(PbnDefaultEngine(), pPbnFile, pExportFile, pLoggingFile).Code;
}

PbnErrDef PbnVerifySink(FILE *pPbnFile, FILE *pExportFile, FILE *pLoggingFile,
                        cardlint::FindingsSink *pSink) {
  PbnEngineDef *const ptEngine = PbnDefaultEngine();
  cardlint::FindingsSink *const pPrevSink = ptEngine->tReport.pSink;
  PbnEngineSetSink(ptEngine, pSink);
  const PbnErrDef Err = PbnVerifyRun(ptEngine, pPbnFile, pExportFile, pLoggingFile).Code;
  PbnEngineSetSink(ptEngine, pPrevSink);
  return Err;
}
