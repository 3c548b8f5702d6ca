// The verification run: reads an import file game after game, logs every
// finding, exports every faultless game, and returns the first finding.
#include "verify.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "export.h"
#include "import.h"
#include "tags.h"

static PbnGameDataDef *ptGameData;
static PbnGameTagsDef *ptGameTags;

PbnErrDef GameDataAlloc() {
  ptGameData = new (std::nothrow) PbnGameDataDef{};
  ptGameTags = new (std::nothrow) PbnGameTagsDef{};
  return (ptGameData && ptGameTags) ? PBN_ERR_OK : PBN_ERR_RESOURCES;
}

void GameDataFree() {
  delete ptGameData;
  ptGameData = nullptr;
  delete ptGameTags;
  ptGameTags = nullptr;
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

PbnErrDef PbnVerify(FILE *pPbnFile, FILE *pExportFile, FILE *pLoggingFile) {
  return PbnVerifySink(pPbnFile, pExportFile, pLoggingFile, nullptr);
}

// The run between the sink's naming and the totals.
static PbnErrDef VerifyRun(FILE *pPbnFile, FILE *pExportFile, FILE *pLoggingFile) {
  PbnErrDef Err = GameDataAlloc();
  if (Err != PBN_ERR_OK) {
    GameDataFree();
    return Err;
  }
  const bool bExportGame = pExportFile != nullptr;
  PbnImportFile(pLoggingFile);
  PbnExportFile(pExportFile);
  if (bExportGame) {
    (void)PbnExportLine("%% PBN 1.0");
    if (!tExportCfg.bNoCR) (void)PbnExportLine("%% EXPORT");
    (void)PbnExportLine("%%");
  }

  PbnErrDef FileError = PBN_ERR_OK;
  int64_t FilePosIn = ftello(pPbnFile);
  bool bReady = FilePosIn < 0;
  if (bReady) {
    PbnImportErrno = errno;
    FileError = PBN_ERR_FILE;
  }
  while (!bReady) {
    GameDataInit(ptGameData);
    // Reset before every game, so that a reader that could not position the
    // file (and so wrote no next position) ends the run instead of looping.
    int64_t FilePosBegin = -1;
    int64_t FilePosOut = -1;
    if (GameTagsInit(ptGameTags) != PBN_ERR_OK) {
      // Out of memory for the comment buffers: stop rather than retry the
      // same position for ever.
      GameTagsTerm(ptGameTags);
      if (FileError == PBN_ERR_OK) FileError = PBN_ERR_RESOURCES;
      break;
    }
    Err = PbnImportGame(pPbnFile, FilePosIn, ptGameData, ptGameTags, &FilePosBegin,
                        &FilePosOut);
    if (Err == PBN_ERR_FILE) {
      // A read or positioning error is not the end of the file: the run
      // fails with it, so that a half-read file is never reported OK.
      FileError = PBN_ERR_FILE;
      PbnImportGameEnd(Err, false);
      GameTagsTerm(ptGameTags);
      break;
    }
    if (Err != PBN_ERR_NO_TAG) {
      bool bExported = false;
      if (Err == PBN_ERR_OK && bExportGame) {
        bExported = PbnExportGame(ptGameData, ptGameTags) == PBN_ERR_OK;
      }
      PbnImportGameEnd(Err, bExported);
      if (FileError == PBN_ERR_OK) FileError = Err;
      FilePosIn = FilePosOut;
    }
    if (FilePosOut == -1) bReady = true;
    GameTagsTerm(ptGameTags);
  }
  GameDataFree();
  return FileError;
}

PbnErrDef PbnVerifySink(FILE *pPbnFile, FILE *pExportFile, FILE *pLoggingFile,
                        cardlint::FindingsSink *pSink) {
  PbnImportSink(pSink);
  PbnImportRunBegin();
  const PbnErrDef Err = VerifyRun(pPbnFile, pExportFile, pLoggingFile);
  PbnImportRunEnd();
  PbnImportSink(nullptr);
  return Err;
}
