// The public face of the engine over its engine and session records.
#include "cardlint.h"

#include <sys/stat.h>

#include <chrono>
#include <new>

#include "context.h"
#include "engine.h"
#include "export.h"
#include "import.h"

namespace cardlint {

namespace {

// The import's size for the progress reports: only a regular file has one
// that means anything (a pipe is spooled to a file before it gets here).
int64_t SizeOf(FILE *pFile) {
  struct stat t;
  if (fstat(fileno(pFile), &t) != 0 || !S_ISREG(t.st_mode)) return 0;
  return static_cast<int64_t>(t.st_size);
}

}  // namespace

Session::Session() : ptSession_(PbnSessionNew()) {
  if (!ptSession_) throw std::bad_alloc();
}

Session::~Session() { PbnSessionFree(ptSession_); }

void Session::Forget() { *ptSession_ = PbnSessionDef{}; }

struct Verifier::Impl {
  explicit Impl(Session &tSession) : rSession(tSession) {}
  ~Impl() { PbnEngineFree(ptEngine); }

  Session &rSession;
  PbnEngineDef *ptEngine = nullptr;
  VerifyOptions tOptions;
  FindingsSink *pSink = nullptr;
  std::function<void(const VerifyProgress &)> fnProgress;
  const std::atomic<bool> *pbCancel = nullptr;
  std::function<void(const char *)> fnNotice;

  // Of the run under way.
  int64_t BytesTotal = 0;
  bool bReported = false;
  std::chrono::steady_clock::time_point tLastReport;

  bool CancelAsked() const { return pbCancel && pbCancel->load(std::memory_order_relaxed); }

  // Every block the reader takes in: the cancel flag, and progress after
  // the first block and then at most every 250 ms.  The clock is read once
  // per block of 64 KiB, which costs nothing beside reading the block.
  bool OnBlock(int64_t BytesRead) {
    if (CancelAsked()) return true;
    if (fnProgress) {
      const auto tNow = std::chrono::steady_clock::now();
      if (!bReported || tNow - tLastReport >= std::chrono::milliseconds(250)) {
        bReported = true;
        tLastReport = tNow;
        VerifyProgress tProgress;
        tProgress.BytesRead = BytesRead;
        tProgress.BytesTotal = BytesTotal;
        tProgress.Games = PbnVerifyTotals(ptEngine).Games;
        fnProgress(tProgress);
      }
    }
    return false;
  }
};

Verifier::Verifier(Session &tSession) : ptImpl_(std::make_unique<Impl>(tSession)) {
  ptImpl_->ptEngine = PbnEngineNew(tSession.Internal());
  if (!ptImpl_->ptEngine) throw std::bad_alloc();
}

Verifier::~Verifier() = default;

void Verifier::SetOptions(const VerifyOptions &tOptions) { ptImpl_->tOptions = tOptions; }

void Verifier::SetSink(FindingsSink *pSink) { ptImpl_->pSink = pSink; }

void Verifier::SetProgress(std::function<void(const VerifyProgress &)> fnProgress) {
  ptImpl_->fnProgress = std::move(fnProgress);
}

void Verifier::SetCancelFlag(const std::atomic<bool> *pbCancel) { ptImpl_->pbCancel = pbCancel; }

void Verifier::SetNotice(std::function<void(const char *)> fnNotice) {
  ptImpl_->fnNotice = std::move(fnNotice);
}

VerifyResult Verifier::Run(FILE *pImport, FILE *pExport, FILE *pLog) {
  Impl &I = *ptImpl_;
  VerifyResult tResult;
  if (I.CancelAsked()) {
    tResult.Status = RunStatus::Cancelled;
    tResult.Code = PBN_ERR_FILE;
    return tResult;
  }
  PbnEngineDef *const ptEngine = I.ptEngine;
  PbnEngineOptionsDef &tEngineOptions = *PbnEngineOptions(ptEngine);
  tEngineOptions.PbnVerbose = I.tOptions.bVerbose ? 1 : 0;
  tEngineOptions.ReaderShortcuts = I.tOptions.bReaderShortcuts;
  PbnExportConfigure(ptEngine, PBN_EXPORT_CFG_NOCR, I.tOptions.bOnlyLf ? 1 : 0);
  tEngineOptions.Extensions = I.tOptions.bExtensions;
  tEngineOptions.ExportThread = I.tOptions.bExportThread;
  tEngineOptions.pfnExportNotice = [](void *pUser, const char *pcNotice) {
    auto *pImpl = static_cast<Impl *>(pUser);
    if (pImpl->fnNotice) pImpl->fnNotice(pcNotice);
  };
  tEngineOptions.pExportNoticeUser = &I;
  tEngineOptions.pfnBlockTaken = [](void *pUser, int64_t BytesRead) {
    return static_cast<Impl *>(pUser)->OnBlock(BytesRead);
  };
  tEngineOptions.pBlockTakenUser = &I;
  PbnEngineSetSink(ptEngine, I.pSink);
  I.BytesTotal = SizeOf(pImport);
  I.bReported = false;

  // What a cancelled run gives back: the "#" memory as it was before.
  const auto ptSaved = std::unique_ptr<PbnSessionDef>(
      new (std::nothrow) PbnSessionDef(*I.rSession.Internal()));
  if (!ptSaved) {
    tResult.Status = RunStatus::NoMemory;
    tResult.Code = PBN_ERR_RESOURCES;
    return tResult;
  }

  PbnVerifyBegin(ptEngine, pImport, pExport, pLog);
  bool bCancelled = false;
  while (PbnVerifyStep(ptEngine)) {
    // Between games too, so that a file of many small games in one block
    // stops at once.
    if (I.CancelAsked()) {
      bCancelled = true;
      break;
    }
  }
  const PbnRunResultDef tRun = PbnVerifyEnd(ptEngine);
  tEngineOptions.pfnBlockTaken = nullptr;
  tEngineOptions.pBlockTakenUser = nullptr;
  bCancelled = bCancelled || tRun.bCancelled;

  tResult.Code = tRun.Code;
  tResult.Totals = PbnVerifyTotals(ptEngine);
  if (bCancelled) {
    *I.rSession.Internal() = *ptSaved;
    tResult.Status = RunStatus::Cancelled;
    tResult.Code = PBN_ERR_FILE;
  } else if (tRun.Code == PBN_ERR_OK) {
    tResult.Status = RunStatus::Ok;
  } else if (tRun.Code == PBN_ERR_FILE) {
    tResult.Status = RunStatus::FileError;
    tResult.ImportErrno = tRun.ImportErrno;
  } else if (tRun.Code == PBN_ERR_RESOURCES) {
    tResult.Status = RunStatus::NoMemory;
  } else {
    tResult.Status = RunStatus::Findings;
  }
  tResult.ExportErrno = tRun.ExportErrno;
  tResult.DeclaredVersion = tRun.DeclaredVersion;
  tResult.NrExtensionFindings = tRun.NrExtensionFindings;
  return tResult;
}

const char *ClassicMessageText(int32_t Code) {
  return Code >= 0 && Code < PBN_N_ERRS ? PbnErrors[Code] : nullptr;
}

}  // namespace cardlint
