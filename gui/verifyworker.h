// One Verify at a time on a thread of its own, so that the window stays
// responsive while a large file is read.  The run's findings, progress and
// outcome reach the window's thread only through queued signals, and the
// window reaches the run only through an atomic cancel flag.
#ifndef CARDLINT_GUI_VERIFYWORKER_H
#define CARDLINT_GUI_VERIFYWORKER_H

#include <QMetaType>
#include <QObject>
#include <atomic>
#include <vector>

#include "window.h"

class QThread;

namespace cardlint {

// Findings travel in batches: one queued signal per finding would flood the
// window's event queue with a file of 100,000 findings.
using FindingBatch = std::vector<Finding>;

class VerifyWorker : public QObject {
  Q_OBJECT
 public:
  explicit VerifyWorker(QObject *pParent = nullptr);
  // Cancels a run that is still going and waits for it.
  ~VerifyWorker() override;

  // Starts the run of Job over tSession, which must outlive it and which
  // nothing else may touch until Finished.  False while a run is going.
  bool Start(const MainWindowLogic::VerifyJob &Job, Session &tSession);
  // Asks the run to stop; Finished still comes, with bCancelled set unless
  // the run had already ended.
  void Cancel();
  // Cancels and waits for the thread; the run's outcome is dropped.
  void CancelAndWait();
  bool Running() const { return pThread_ != nullptr; }

  // A batch is sent when it holds this many findings, when this much time
  // has passed since the last one, at every progress report and at the end.
  static constexpr size_t kBatchSize = 2048;
  static constexpr int kBatchMillis = 100;

 signals:
  void Progress(qint64 BytesRead, qint64 BytesTotal);
  void FindingsArrived(const cardlint::FindingBatch &Batch);
  // On the window's thread, once the run's thread has ended.
  void Finished(const cardlint::VerifyOutcome &Outcome);
  // From the run's thread, as its last word.
  void RunEnded(const cardlint::VerifyOutcome &Outcome);

 private:
  void Ended(const VerifyOutcome &Outcome);

  QThread *pThread_ = nullptr;
  std::atomic<bool> bCancel_{false};
};

}  // namespace cardlint

Q_DECLARE_METATYPE(cardlint::FindingBatch)
Q_DECLARE_METATYPE(cardlint::VerifyOutcome)

#endif
