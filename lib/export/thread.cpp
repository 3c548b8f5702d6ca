// The export on a second thread (see thread.h).
#include "thread.h"

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "../tags.h"
#include "internal.h"

// One set of game records, with what the export reads of the reader's state
// for the game in it.
struct ExportSetDef {
  PbnGameDataDef *ptGameData = nullptr;
  PbnGameTagsDef *ptGameTags = nullptr;
  ExportGameInputDef tInput;
  bool bTagsHeld = false;  // the game's buffers wait for GameTagsTerm (reader only)
};

// Games go over in batches (thread.h).  Eight games of about 50 KB of
// records each keep the batches well inside the processor's caches.
constexpr int kBatchGames = 8;

struct ExportThreadDef {
  // The engine's options as the writer follows them: its notices are told
  // by the reader instead (tPreview), so the writer has no one to tell.
  PbnEngineOptionsDef tOptions;
  // The replay of each game on the reader's thread, for its notices only.
  ExportStateDef tPreview;
  ExportSetDef aatSets[2][kBatchGames];
  std::vector<std::unique_ptr<PbnGameDataDef>> OwnData;
  std::vector<std::unique_ptr<PbnGameTagsDef>> OwnTags;
  int Cur = 0;       // the batch the reader fills (reader only)
  int NrFilled = 0;  // games in it so far (reader only)

  std::mutex Mutex;
  std::condition_variable cvHanded;   // a batch waits in the slot, or bStop
  std::condition_variable cvWritten;  // the slot was emptied or a batch written
  int Pending = -1;                   // the batch in the slot, -1: none
  int aNrGames[2] = {};               // games of each batch handed over
  bool abBusy[2] = {};                // handed over and not yet written
  bool bStop = false;
  std::thread tWriter;
};

namespace {

void WriterLoop(PbnEngineDef *ptEngine, ExportThreadDef *ptThread) {
  ExportThreadDef &t = *ptThread;
  for (;;) {
    int Batch = -1;
    int NrGames = 0;
    {
      std::unique_lock<std::mutex> Lock(t.Mutex);
      t.cvHanded.wait(Lock, [&t] { return t.Pending >= 0 || t.bStop; });
      if (t.Pending < 0) return;  // stopped, and nothing left to write
      Batch = t.Pending;
      NrGames = t.aNrGames[Batch];
      t.Pending = -1;
    }
    t.cvWritten.notify_all();
    for (int Ix = 0; Ix < NrGames; Ix++) {
      const ExportSetDef &tSet = t.aatSets[Batch][Ix];
      try {
        ExportGameWrite(&ptEngine->tExport, tSet.ptGameData, tSet.ptGameTags, &tSet.tInput);
      } catch (const std::bad_alloc &) {
        // Out of memory in the middle of a game (a tag of a later version):
        // the game's bytes are dropped and the run fails as by a failed
        // write, so that this export never replaces an import.
        ExportStateDef &tExport = ptEngine->tExport;
        tExport.tExBytes.Fill = 0;
        tExport.tExBytes.bGame = false;
        tExport.ptInput = nullptr;
        if (tExport.ExportErrno == 0) tExport.ExportErrno = ENOMEM;
      }
    }
    {
      std::lock_guard<std::mutex> Lock(t.Mutex);
      t.abBusy[Batch] = false;
    }
    t.cvWritten.notify_all();
  }
}

// Hands the batch the reader has filled over and starts the other.
void HandBatch(ExportThreadDef &t) {
  {
    std::unique_lock<std::mutex> Lock(t.Mutex);
    t.cvWritten.wait(Lock, [&t] { return t.Pending < 0; });
    t.Pending = t.Cur;
    t.aNrGames[t.Cur] = t.NrFilled;
    t.abBusy[t.Cur] = true;
  }
  t.cvHanded.notify_one();
  t.Cur ^= 1;
  t.NrFilled = 0;
}

}  // namespace

ExportThreadDef *ExportThreadStart(PbnEngineDef *ptEngine) {
  std::unique_ptr<ExportThreadDef> ptThread(new (std::nothrow) ExportThreadDef);
  if (!ptThread) return nullptr;
  ExportThreadDef &t = *ptThread;
  try {
    for (auto &atSets : t.aatSets) {
      for (ExportSetDef &tSet : atSets) {
        if (&tSet == &t.aatSets[0][0]) {
          tSet.ptGameData = ptEngine->ptGameData;
          tSet.ptGameTags = ptEngine->ptGameTags;
          continue;
        }
        t.OwnData.emplace_back(new PbnGameDataDef{});
        t.OwnTags.emplace_back(new PbnGameTagsDef{});
        tSet.ptGameData = t.OwnData.back().get();
        tSet.ptGameTags = t.OwnTags.back().get();
      }
    }
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
  t.tOptions = ptEngine->tOptions;
  t.tOptions.pfnExportNotice = nullptr;
  t.tOptions.pExportNoticeUser = nullptr;
  t.tPreview.ptOptions = &ptEngine->tOptions;
  // From here to ExportThreadStop the export state is the writer's.
  ptEngine->tExport.ptOptions = &t.tOptions;
  try {
    t.tWriter = std::thread(WriterLoop, ptEngine, ptThread.get());
  } catch (const std::system_error &) {
    ptEngine->tExport.ptOptions = &ptEngine->tOptions;
    return nullptr;
  }
  return ptThread.release();
}

void ExportThreadClaim(PbnEngineDef *ptEngine, ExportThreadDef *ptThread) {
  ExportThreadDef &t = *ptThread;
  if (t.NrFilled == 0) {
    // The batch's games of two hand-overs ago must have been written.
    std::unique_lock<std::mutex> Lock(t.Mutex);
    t.cvWritten.wait(Lock, [&t] { return !t.abBusy[t.Cur]; });
  }
  ExportSetDef &tSet = t.aatSets[t.Cur][t.NrFilled];
  if (tSet.bTagsHeld) {
    GameTagsTerm(ptEngine, tSet.ptGameTags);
    tSet.bTagsHeld = false;
  }
  ptEngine->ptGameData = tSet.ptGameData;
  ptEngine->ptGameTags = tSet.ptGameTags;
}

void ExportThreadHand(PbnEngineDef *ptEngine, ExportThreadDef *ptThread) {
  ExportThreadDef &t = *ptThread;
  ExportSetDef &tSet = t.aatSets[t.Cur][t.NrFilled];
  ExportReplayNotices(&t.tPreview, tSet.ptGameData);
  ExportInputTake(ptEngine, tSet.ptGameTags, &tSet.tInput);
  tSet.bTagsHeld = true;
  if (++t.NrFilled == kBatchGames) HandBatch(t);
}

void ExportThreadStop(PbnEngineDef *ptEngine, ExportThreadDef *ptThread) {
  ExportThreadDef &t = *ptThread;
  if (t.NrFilled > 0) HandBatch(t);
  {
    std::lock_guard<std::mutex> Lock(t.Mutex);
    t.bStop = true;
  }
  t.cvHanded.notify_one();
  t.tWriter.join();
  for (auto &atSets : t.aatSets) {
    for (ExportSetDef &tSet : atSets) {
      if (tSet.bTagsHeld) GameTagsTerm(ptEngine, tSet.ptGameTags);
    }
  }
  ptEngine->tExport.ptOptions = &ptEngine->tOptions;
  ptEngine->ptGameData = t.aatSets[0][0].ptGameData;
  ptEngine->ptGameTags = t.aatSets[0][0].ptGameTags;
  delete ptThread;
}
