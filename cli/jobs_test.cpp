// Files verified at once still come out in their order, each exactly once,
// and what a file held back reaches the writer in the order it came.
#include "jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace cardlint {
namespace {

// Runs with one, two and five threads: Done must record 0 to 11 in order, and each job must run
// exactly once.
TEST(RunInOrder, DoneComesInTheOrderOfTheFilesWhateverOrderTheyFinish) {
  for (const int NrThreads : {1, 2, 5}) {
    SCOPED_TRACE(NrThreads);
    constexpr size_t kNrJobs = 12;
    std::mutex Mutex;
    std::set<std::thread::id> Threads;
    std::vector<size_t> aDone;
    std::atomic<int> NrJobsRun{0};
    RunInOrder(
        kNrJobs, NrThreads,
        [&](size_t Ix) {
          // The early files take longest, so later ones finish first.
          std::this_thread::sleep_for(std::chrono::milliseconds(2 * (kNrJobs - Ix)));
          // Counted atomically because workers run jobs at the same time.
          NrJobsRun++;
          const std::lock_guard<std::mutex> Lock(Mutex);
          Threads.insert(std::this_thread::get_id());
        },
        [&](size_t Ix) { aDone.push_back(Ix); });
    EXPECT_EQ(NrJobsRun, static_cast<int>(kNrJobs));
    ASSERT_EQ(aDone.size(), kNrJobs);
    for (size_t Ix = 0; Ix < kNrJobs; Ix++) EXPECT_EQ(aDone[Ix], Ix);
    // One thread runs every job alone, and with more threads each worker is expected to have taken
    // at least one of the 12 jobs.
    EXPECT_EQ(Threads.size(), static_cast<size_t>(NrThreads == 1 ? 1 : NrThreads));
  }
}

TEST(HeldFindings, ReplaysEverythingInItsOrder) {
  HeldFindings Held;
  Held.Note("note");
  Finding tFirst;
  tFirst.Message = "E: Bad card";
  Held.OnFinding(tFirst);
  Held.Notice("Export: Card not in hand\n");
  GameEnd tEnd;
  tEnd.Game = 1;
  Held.OnGameEnd(tEnd);
  RunTotals tTotals;
  tTotals.Games = 1;
  Held.OnRunEnd(tTotals);

  // Only the three sink calls are recorded here; notes and notices reach aLog through the lambdas
  // given to Replay.
  struct Recorder : FindingsSink {
    std::vector<std::string> *pLog;
    void OnFinding(const Finding &t) override { pLog->push_back("finding " + t.Message); }
    void OnGameEnd(const GameEnd &t) override { pLog->push_back("game " + std::to_string(t.Game)); }
    void OnRunEnd(const RunTotals &t) override { pLog->push_back("run " + std::to_string(t.Games)); }
  };
  std::vector<std::string> aLog;
  Recorder tRecorder;
  tRecorder.pLog = &aLog;
  Held.Replay(
      tRecorder, [&](const std::string &s) { aLog.push_back("note " + s); },
      [&](const std::string &s) { aLog.push_back("notice " + s); });
  // The kinds come out interleaved exactly as they were held, which the per-kind vectors alone
  // could not give.
  EXPECT_EQ(aLog, (std::vector<std::string>{"note note", "finding E: Bad card",
                                            "notice Export: Card not in hand\n", "game 1",
                                            "run 1"}));
}

}  // namespace
}  // namespace cardlint
