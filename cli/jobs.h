// Several files at once (-j): the files are verified on worker threads,
// each with its own Verifier and Session, and what each one writes is held
// until its turn, so that the output is the same, byte for byte and in the
// order of the files, as when they are verified one after the other.
#ifndef CARDLINT_CLI_JOBS_H
#define CARDLINT_CLI_JOBS_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "findings.h"

namespace cardlint {

// Calls Job(i) for every i in [0, NrJobs) on up to NrThreads threads, and
// Done(i) on the calling thread in the order of i, each as soon as Job(i)
// and every Done before it have finished.  With one thread, Job(i) and
// Done(i) alternate on the calling thread.
void RunInOrder(size_t NrJobs, int NrThreads, const std::function<void(size_t)> &Job,
                const std::function<void(size_t)> &Done);

// What a file verified ahead of its turn tells the report writer: its
// findings, game ends, totals, notes (the encoding hint) and the export's
// notices, kept in the order they came.
class HeldFindings : public FindingsSink {
 public:
  void OnFinding(const Finding &tFinding) override;
  void OnGameEnd(const GameEnd &tGameEnd) override;
  void OnRunEnd(const RunTotals &tTotals) override;
  void Note(const std::string &Text);
  void Notice(const std::string &Text);

  // Hands everything on in its order: the sink calls to Sink, notes to
  // fnNote and notices to fnNotice.
  void Replay(FindingsSink &Sink, const std::function<void(const std::string &)> &fnNote,
              const std::function<void(const std::string &)> &fnNotice) const;

 private:
  enum class Kind { Finding, GameEnd, RunEnd, Note, Notice };
  struct Event {
    Kind What;
    size_t Ix;  // into the vector of its kind
  };
  std::vector<Event> aEvents_;
  std::vector<Finding> aFindings_;
  std::vector<GameEnd> aGameEnds_;
  std::vector<RunTotals> aRunEnds_;
  std::vector<std::string> aTexts_;  // notes and notices
};

}  // namespace cardlint

#endif
