// The export on a second thread (see thread.h).
#include "thread.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "../tags.h"
#include "internal.h"

// One set of game records, with what the export reads of the reader's state
// for the game in it.
struct ExportSetDef {
  PbnGameDataDef *ptGameData = nullptr;
  PbnGameTagsDef *ptGameTags = nullptr;
  ExportGameInputDef tInput;
  bool bBusy = false;      // handed over and not yet written (under Mutex)
  bool bTagsHeld = false;  // the game's buffers wait for GameTagsTerm (reader only)
};

struct ExportThreadDef {
  // The engine's options as the writer follows them: its notices are told
  // by the reader instead (tPreview), so the writer has no one to tell.
  PbnEngineOptionsDef tOptions;
  // The replay of each game on the reader's thread, for its notices only.
  ExportStateDef tPreview;
  ExportSetDef atSets[2];
  std::unique_ptr<PbnGameDataDef> ptSecondData;
  std::unique_ptr<PbnGameTagsDef> ptSecondTags;
  int Cur = 0;  // the set the reader fills (reader only)

  std::mutex Mutex;
  std::condition_variable cvHanded;   // a game waits in the slot, or bStop
  std::condition_variable cvWritten;  // the slot was emptied or a set written
  int Pending = -1;                   // the set in the slot, -1: none
  bool bStop = false;
  std::thread tWriter;
};

namespace {

void WriterLoop(PbnEngineDef *ptEngine, ExportThreadDef *ptThread) {
  ExportThreadDef &t = *ptThread;
  for (;;) {
    int Set = -1;
    {
      std::unique_lock<std::mutex> Lock(t.Mutex);
      t.cvHanded.wait(Lock, [&t] { return t.Pending >= 0 || t.bStop; });
      if (t.Pending < 0) return;  // stopped, and nothing left to write
      Set = t.Pending;
      t.Pending = -1;
    }
    t.cvWritten.notify_all();
    const ExportSetDef &tSet = t.atSets[Set];
    ExportGameWrite(&ptEngine->tExport, tSet.ptGameData, tSet.ptGameTags, &tSet.tInput);
    {
      std::lock_guard<std::mutex> Lock(t.Mutex);
      t.atSets[Set].bBusy = false;
    }
    t.cvWritten.notify_all();
  }
}

}  // namespace

ExportThreadDef *ExportThreadStart(PbnEngineDef *ptEngine) {
  std::unique_ptr<ExportThreadDef> ptThread(new (std::nothrow) ExportThreadDef);
  if (!ptThread) return nullptr;
  ExportThreadDef &t = *ptThread;
  t.ptSecondData.reset(new (std::nothrow) PbnGameDataDef{});
  t.ptSecondTags.reset(new (std::nothrow) PbnGameTagsDef{});
  if (!t.ptSecondData || !t.ptSecondTags) return nullptr;
  t.atSets[0].ptGameData = ptEngine->ptGameData;
  t.atSets[0].ptGameTags = ptEngine->ptGameTags;
  t.atSets[1].ptGameData = t.ptSecondData.get();
  t.atSets[1].ptGameTags = t.ptSecondTags.get();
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
  ExportSetDef &tSet = t.atSets[t.Cur];
  {
    std::unique_lock<std::mutex> Lock(t.Mutex);
    t.cvWritten.wait(Lock, [&tSet] { return !tSet.bBusy; });
  }
  if (tSet.bTagsHeld) {
    GameTagsTerm(ptEngine, tSet.ptGameTags);
    tSet.bTagsHeld = false;
  }
  ptEngine->ptGameData = tSet.ptGameData;
  ptEngine->ptGameTags = tSet.ptGameTags;
}

void ExportThreadHand(PbnEngineDef *ptEngine, ExportThreadDef *ptThread) {
  ExportThreadDef &t = *ptThread;
  ExportSetDef &tSet = t.atSets[t.Cur];
  ExportReplayNotices(&t.tPreview, tSet.ptGameData);
  ExportInputTake(ptEngine, tSet.ptGameTags, &tSet.tInput);
  {
    std::unique_lock<std::mutex> Lock(t.Mutex);
    t.cvWritten.wait(Lock, [&t] { return t.Pending < 0; });
    t.Pending = t.Cur;
    tSet.bBusy = true;
  }
  t.cvHanded.notify_one();
  tSet.bTagsHeld = true;
  t.Cur ^= 1;
}

void ExportThreadStop(PbnEngineDef *ptEngine, ExportThreadDef *ptThread) {
  ExportThreadDef &t = *ptThread;
  {
    std::lock_guard<std::mutex> Lock(t.Mutex);
    t.bStop = true;
  }
  t.cvHanded.notify_one();
  t.tWriter.join();
  for (ExportSetDef &tSet : t.atSets) {
    if (tSet.bTagsHeld) GameTagsTerm(ptEngine, tSet.ptGameTags);
  }
  ptEngine->tExport.ptOptions = &ptEngine->tOptions;
  ptEngine->ptGameData = t.atSets[0].ptGameData;
  ptEngine->ptGameTags = t.atSets[0].ptGameTags;
  delete ptThread;
}
