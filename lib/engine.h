// Engines and sessions: the state of verification runs, owned by the caller.
//
// An engine holds everything one run changes while it reads, checks and
// writes: the reader's cursor and state stack, the character input and its
// block buffer, the working state of the game, the comment store, the export
// state and the game records.  A session holds what outlives a run: the
// memory of the previous game's tag values that a "#" value inherits.  One
// engine runs one file at a time; engines on different threads share
// nothing, so several files may be verified at once.  An engine names the
// session it uses; several engines may share one only when they take turns.
//
// PbnVerify and the other classic calls work on one process-wide default
// engine and session (PbnDefaultEngine), as the command line and the window
// always have.
#ifndef CARDLINT_ENGINE_H
#define CARDLINT_ENGINE_H

#include <cstdint>
#include <cstdio>

#include "defs.h"
#include "export.h"
#include "findings.h"

namespace cardlint {
class FindingsSink;
}
struct PbnEngineDef;
struct PbnSessionDef;

// What a caller may set on an engine before a run; kept until changed.
struct PbnEngineOptionsDef {
  int PbnVerbose = 0;           // greater than 0: every input line is echoed to the log
  bool ReaderShortcuts = true;  // whole tags, calls and cards in one step (see reader.cpp)
  // Accept and keep the tags and tables of later PBN versions (extra_tags.h)
  // instead of refusing them as "W: Bad tag name"; an export holding any
  // starts with the version line its import declared.
  bool Extensions = false;
  PbnExportCfgDef tExportCfg{};  // line ends of the export
  // Write each faultless game on a second thread while the next game is
  // read (export/thread.h).  The export, the log, the sink's events and the
  // notices are the same as on one thread, in the same order.  Not used
  // when the export and the log share a stream.
  bool ExportThread = false;
  // Told the export's own notice "Export: Card not in hand\n" when the
  // replay of the play meets a card that neither its hand nor the unknown
  // cards hold (the card is still written).  The engine writes nothing to
  // the console itself: the command line and the window print the notice on
  // standard output.  nullptr: the notice is only counted in the engine.
  void (*pfnExportNotice)(void *pUser, const char *pcNotice) = nullptr;
  void *pExportNoticeUser = nullptr;
  // Told, every time the reader has taken a block of the import file in,
  // how far into the file that block ends.  Returning true cancels the run:
  // the reader stops as if the file had ended in a read error, nothing more
  // is logged, and the run ends with bCancelled.  A block is 64 KiB, so
  // even one huge game can be stopped.  nullptr: not told.
  bool (*pfnBlockTaken)(void *pUser, int64_t BytesRead) = nullptr;
  void *pBlockTakenUser = nullptr;
};

// A new session with an empty "#" memory; nullptr when memory runs out.
[[nodiscard]] PbnSessionDef *PbnSessionNew();
void PbnSessionFree(PbnSessionDef *ptSession);

// A new engine working with the session (which must outlive it), with the
// default options; nullptr when memory runs out.
[[nodiscard]] PbnEngineDef *PbnEngineNew(PbnSessionDef *ptSession);
void PbnEngineFree(PbnEngineDef *ptEngine);
PbnEngineOptionsDef *PbnEngineOptions(PbnEngineDef *ptEngine);
PbnSessionDef *PbnEngineSession(PbnEngineDef *ptEngine);
// Names a sink that receives every finding of the engine's runs with its
// line and columns, the end of every game and the totals of each run, beside
// the logging file, which gets the same lines as without it (nullptr: none).
// The sink must outlive the runs it is named for; kept until changed.
void PbnEngineSetSink(PbnEngineDef *ptEngine, cardlint::FindingsSink *pSink);

// The process-wide engine and session of the classic calls, made at the
// first use and kept to the end of the process.
PbnEngineDef *PbnDefaultEngine();

// What a run ends with: the code PbnVerify returns, and for PBN_ERR_FILE the
// errno of the failed read or positioning of the import file (0 when it had
// none to give).
// ExportErrno is the errno of the first write to the export file that failed
// (0: none); the run's code does not change with it, and whoever closes the
// file learns of the failure there too.
// bCancelled: pfnBlockTaken asked the run to stop (Code is then
// PBN_ERR_FILE); the export and the log end where the run stopped.
struct PbnRunResultDef {
  PbnErrDef Code = PBN_ERR_OK;
  int ImportErrno = 0;
  int ExportErrno = 0;
  bool bCancelled = false;
  // The version the import file declares on its first line ("% PBN 2.1"
  // gives 21; 0 for none), and, in a run without the option Extensions, the
  // number of tags it refused as "W: Bad tag name" that the option would have
  // accepted.
  int DeclaredVersion = 0;
  uint32_t NrExtensionFindings = 0;
};

// PbnVerify on the given engine and its session.
[[nodiscard]] PbnRunResultDef PbnVerifyRun(PbnEngineDef *ptEngine, FILE *pPbnFile,
                                           FILE *pExportFile, FILE *pLoggingFile);

// The counts of the run so far: games read (PBN_ERR_NO_TAG, the white space
// after the last game, is none), faulty and exported, findings by severity.
const cardlint::RunTotals &PbnVerifyTotals(const PbnEngineDef *ptEngine);

// The same run a game at a time: PbnVerifyBegin writes the export's header
// lines, each PbnVerifyStep reads, logs and exports one game and tells
// whether any is left, PbnVerifyEnd releases the game records and gives the
// result.  Between the steps the caller may do anything but touch the files.
void PbnVerifyBegin(PbnEngineDef *ptEngine, FILE *pPbnFile, FILE *pExportFile,
                    FILE *pLoggingFile);
bool PbnVerifyStep(PbnEngineDef *ptEngine);
[[nodiscard]] PbnRunResultDef PbnVerifyEnd(PbnEngineDef *ptEngine);

#endif
