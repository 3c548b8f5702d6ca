// The public face of the engine: verify one PBN file with options, a sink
// for the findings, progress reports and a way to cancel.  Everything else
// of the engine is internal.
//
//   cardlint::Session tSession;              // the "#" memory between runs
//   cardlint::Verifier tVerifier(tSession);
//   tVerifier.SetOptions({.bVerbose = true});
//   tVerifier.SetSink(&tMySink);
//   cardlint::VerifyResult tResult = tVerifier.Run(pImport, pExport, pLog);
//
// A Verifier runs one file at a time; Verifiers on different threads share
// nothing unless they share a Session (then they must take turns).
#ifndef CARDLINT_CARDLINT_H
#define CARDLINT_CARDLINT_H

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

#include "findings.h"

struct PbnEngineDef;
struct PbnSessionDef;

namespace cardlint {

struct VerifyOptions {
  bool bVerbose = false;          // echo every input line to the log
  bool bOnlyLf = false;           // end export lines with a line feed alone
  bool bExtensions = false;       // accept the tags and tables of later PBN versions
  bool bReaderShortcuts = true;   // read common constructs in one step
  // Write the export on a second thread while the next game is read; the
  // output is the same.  Measured on two idle cores it was slower than one
  // thread, so nothing turns it on unless asked.
  bool bExportThread = false;
};

// How far a run has come.  Reported after the first block of the import
// file has been read and then at most every 250 ms, on the running thread.
struct VerifyProgress {
  int64_t BytesRead = 0;
  int64_t BytesTotal = 0;   // the import file's size; 0 when not known (a pipe)
  int64_t Games = 0;        // games read so far
};

enum class RunStatus {
  Ok,         // every game faultless
  Findings,   // at least one finding (Code holds the first)
  FileError,  // the import file could not be read or positioned (ImportErrno)
  NoMemory,   // the engine ran out of memory
  Cancelled,  // the cancel flag was seen; export and log are incomplete
};

struct VerifyResult {
  RunStatus Status = RunStatus::Ok;
  int32_t Code = 0;        // the classic result: a PbnErrDef value
  int ImportErrno = 0;     // for FileError: errno of the failed read (0: none)
  int ExportErrno = 0;     // errno of the first failed write to the export (0: none)
  RunTotals Totals;        // games, faulty and exported games, findings
  // The version the import file declares on its first line ("% PBN 2.1"
  // gives 21; 0 for none), and in a run without bExtensions the tags it
  // refused that bExtensions would have accepted.
  int DeclaredVersion = 0;
  uint32_t NrExtensionFindings = 0;
};

// What outlives a run: the memory of the previous game's tag values that a
// "#" value inherits.  The window keeps one Session from one Verify to the
// next; the command line gives each file a new one.
class Session {
 public:
  Session();
  ~Session();
  Session(const Session &) = delete;
  Session &operator=(const Session &) = delete;
  void Forget();  // an empty "#" memory, as at the start of a process
  PbnSessionDef *Internal() const { return ptSession_; }

 private:
  PbnSessionDef *ptSession_;
};

class Verifier {
 public:
  explicit Verifier(Session &tSession);
  ~Verifier();
  Verifier(const Verifier &) = delete;
  Verifier &operator=(const Verifier &) = delete;

  void SetOptions(const VerifyOptions &tOptions);
  // nullptr: no sink.  The sink must outlive the runs it is set for.
  void SetSink(FindingsSink *pSink);
  void SetProgress(std::function<void(const VerifyProgress &)> fnProgress);
  // Checked at every block the reader takes in, so that even one huge game
  // can be cancelled.  A cancelled run restores the Session's "#" memory to
  // what it was before the run.
  void SetCancelFlag(const std::atomic<bool> *pbCancel);

  // Verifies pImport from its current position to its end.  pExport may be
  // nullptr (nothing is exported), pLog too (nothing is logged).
  VerifyResult Run(FILE *pImport, FILE *pExport, FILE *pLog);

  // What the engine wanted to say outside the log while it ran, e.g. the
  // export's "Export: Card not in hand": told to fnNotice (nullptr: dropped).
  void SetNotice(std::function<void(const char *)> fnNotice);

 private:
  struct Impl;
  std::unique_ptr<Impl> ptImpl_;
};

// The classic text of a message code, as the log writes it ("E: Bad
// result", "W: No note for =%d=" with the note's number for %d); nullptr
// for a code the engine does not have.
const char *ClassicMessageText(int32_t Code);

}  // namespace cardlint

#endif
