#include "verifyworker.h"

#include <QElapsedTimer>
#include <QThread>

namespace cardlint {

namespace {

// Collects the findings of the running thread and hands them on in batches.
class BatchingSink : public FindingsSink {
 public:
  explicit BatchingSink(VerifyWorker &Worker) : Worker_(Worker) { Since_.start(); }
  void OnFinding(const Finding &tFinding) override {
    Batch_.push_back(tFinding);
    if (Batch_.size() >= VerifyWorker::kBatchSize || Since_.elapsed() >= VerifyWorker::kBatchMillis) {
      Flush();
    }
  }
  void Flush() {
    Since_.restart();
    if (Batch_.empty()) return;
    emit Worker_.FindingsArrived(Batch_);
    Batch_.clear();
  }

 private:
  VerifyWorker &Worker_;
  FindingBatch Batch_;
  QElapsedTimer Since_;
};

}  // namespace

VerifyWorker::VerifyWorker(QObject *pParent) : QObject(pParent) {
  qRegisterMetaType<FindingBatch>();
  qRegisterMetaType<VerifyOutcome>();
  connect(this, &VerifyWorker::RunEnded, this, &VerifyWorker::Ended, Qt::QueuedConnection);
}

VerifyWorker::~VerifyWorker() { CancelAndWait(); }

bool VerifyWorker::Start(const MainWindowLogic::VerifyJob &Job, Session &tSession) {
  if (pThread_) return false;
  bCancel_.store(false);
  Session *pSession = &tSession;
  // Everything the thread uses is its own copy, the session handed over for
  // the run, or the cancel flag.
  pThread_ = QThread::create([this, Job, pSession] {
    BatchingSink Sink(*this);
    VerifyHooks Hooks;
    Hooks.Options = Job.Options;
    Hooks.pSink = &Sink;
    Hooks.pbCancel = &bCancel_;
    Hooks.pSession = pSession;
    Hooks.fnProgress = [this, &Sink](const VerifyProgress &tProgress) {
      Sink.Flush();
      emit Progress(tProgress.BytesRead, tProgress.BytesTotal);
    };
    const VerifyOutcome Outcome = VerifyWithFiles(Job.Names, Hooks);
    Sink.Flush();
    emit RunEnded(Outcome);
  });
  // The signals are emitted on the run's thread and, connected queued,
  // delivered on the window's thread in the order they were sent.
  pThread_->start();
  return true;
}

void VerifyWorker::Cancel() { bCancel_.store(true); }

void VerifyWorker::CancelAndWait() {
  if (!pThread_) return;
  Cancel();
  pThread_->wait();
  delete pThread_;
  pThread_ = nullptr;
}

void VerifyWorker::Ended(const VerifyOutcome &Outcome) {
  if (!pThread_) return;  // dropped by CancelAndWait
  pThread_->wait();
  delete pThread_;
  pThread_ = nullptr;
  emit Finished(Outcome);
}

}  // namespace cardlint
