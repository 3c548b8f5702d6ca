/*
 * Runs numbered jobs on worker threads while the calling thread hands each result on in number
 * order, and records a file's report calls so they can be replayed later. Workers claim indices
 * from a shared atomic counter and mark each finished job in a flag vector under a mutex. The
 * caller waits on a condition variable for each flag in turn before calling Done. HeldFindings
 * appends each call to a vector of its kind and to an event list that keeps their interleaving,
 * which Replay walks.
 */
#include "jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace cardlint {

void RunInOrder(size_t NrJobs, int NrThreads, const std::function<void(size_t)> &Job,
                const std::function<void(size_t)> &Done) {
  // NrThreads below 1 counts as 1, and there are never more workers than jobs: 3 jobs with 8
  // threads make 3 workers, and 0 jobs take the loop below, which then does nothing.
  const size_t NrWorkers = std::min(NrJobs, static_cast<size_t>(std::max(NrThreads, 1)));
  if (NrWorkers <= 1) {
    for (size_t Ix = 0; Ix < NrJobs; Ix++) {
      Job(Ix);
      Done(Ix);
    }
    return;
  }
  std::mutex Mutex;
  std::condition_variable Finished;
  std::vector<char> abDone(NrJobs, 0);
  std::atomic<size_t> Next{0};
  std::vector<std::thread> aWorkers;
  aWorkers.reserve(NrWorkers);
  for (size_t Worker = 0; Worker < NrWorkers; Worker++) {
    // The workers capture the locals by reference, and those locals outlive them because every
    // worker is joined before the function returns.
    aWorkers.emplace_back([&] {
      // The files are taken in their order, so the one whose turn comes
      // next is never left waiting behind later ones.
      for (size_t Ix; (Ix = Next.fetch_add(1)) < NrJobs;) {
        Job(Ix);
        {
          const std::lock_guard<std::mutex> Lock(Mutex);
          abDone[Ix] = 1;
        }
        Finished.notify_all();
      }
    });
  }
  for (size_t Ix = 0; Ix < NrJobs; Ix++) {
    {
      std::unique_lock<std::mutex> Lock(Mutex);
      // The predicate covers a job that finished before the wait began, as well as any spurious
      // wakeup.
      Finished.wait(Lock, [&] { return abDone[Ix] != 0; });
    }
    // Done runs without the mutex held, so workers can keep marking jobs finished meanwhile.
    Done(Ix);
  }
  for (std::thread &Worker : aWorkers) Worker.join();
}

void HeldFindings::OnFinding(const Finding &tFinding) {
  // The index is taken before the push, so it is the new element's position.
  aEvents_.push_back({Kind::Finding, aFindings_.size()});
  aFindings_.push_back(tFinding);
}

void HeldFindings::OnGameEnd(const GameEnd &tGameEnd) {
  aEvents_.push_back({Kind::GameEnd, aGameEnds_.size()});
  aGameEnds_.push_back(tGameEnd);
}

void HeldFindings::OnRunEnd(const RunTotals &tTotals) {
  aEvents_.push_back({Kind::RunEnd, aRunEnds_.size()});
  aRunEnds_.push_back(tTotals);
}

void HeldFindings::Note(const std::string &Text) {
  aEvents_.push_back({Kind::Note, aTexts_.size()});
  aTexts_.push_back(Text);
}

void HeldFindings::Notice(const std::string &Text) {
  aEvents_.push_back({Kind::Notice, aTexts_.size()});
  aTexts_.push_back(Text);
}

void HeldFindings::Replay(FindingsSink &Sink,
                          const std::function<void(const std::string &)> &fnNote,
                          const std::function<void(const std::string &)> &fnNotice) const {
  for (const Event &t : aEvents_) {
    switch (t.What) {
      case Kind::Finding: Sink.OnFinding(aFindings_[t.Ix]); break;
      case Kind::GameEnd: Sink.OnGameEnd(aGameEnds_[t.Ix]); break;
      case Kind::RunEnd: Sink.OnRunEnd(aRunEnds_[t.Ix]); break;
      case Kind::Note: fnNote(aTexts_[t.Ix]); break;
      case Kind::Notice: fnNotice(aTexts_[t.Ix]); break;
    }
  }
}

}  // namespace cardlint
