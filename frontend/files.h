// The file handling of one verification, shared by the window and the
// command-line tool: opening the import, logging and export files in a fixed
// order, running the engine over them, closing them with every write checked,
// and replacing the import file when the export went onto it.
#ifndef CARDLINT_FRONTEND_FILES_H
#define CARDLINT_FRONTEND_FILES_H

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cardlint.h"
#include "defs.h"

namespace cardlint {

// After an export onto the import file, this file in the current folder holds
// the run's faultless games, so that the export of the last such run can be
// looked at.  A run never writes it directly: it writes a private file
// created exclusively under kPrivateTempPattern and renames it to this name
// at the end, so concurrent runs each write their own file and a link or
// file someone left under this name is replaced, never written through.
inline constexpr const char kTempFileName[] = "cardlint.tmp";
// The private export file of a run in the current folder; a killed run
// leaves it behind, and it may be removed by hand.
inline constexpr const char kPrivateTempPattern[] = "cardlint.tmp.XXXXXX";
// The private file beside the import that is renamed over it:
// ".<import name>.cardlint-XXXXXX" in the import file's folder.
inline constexpr const char kPrivateBesidePattern[] = ".cardlint-XXXXXX";
// The reason given when the import file was changed by someone else while
// the run read it, so that replacing it would lose that change.
inline constexpr const char kImportChanged[] = "import file changed during the run";

// The step of a verification at which a file let the user down.
enum class FileStep {
  NoImportName,   // the import name is empty
  NoLoggingName,  // the logging name is empty (a logging file is required)
  OpenImport,     // the import file does not open for reading
  OpenLogging,    // the logging file does not open, or is the import/export file
  OpenExport,     // the export file (or the temporary file) does not open
  ReadImport,     // the engine could not read the import file to its end
  WriteExport,    // a write, flush or close of the export file failed
  WriteLogging,   // a write, flush or close of the logging file failed
  ReplaceImport,  // the import file could not be replaced by the export
};

struct FileFault {
  FileStep Step;
  std::string Name;  // the file concerned, as the user named it
  int Errno;         // the system's reason, 0 when Reason says it instead
  const char *pcReason = nullptr;  // a reason of our own, when Errno is 0
};

// The names of one verification.  An empty export name exports nothing.
struct VerifyNames {
  std::string Import;
  std::string Export;
  std::string Logging;
  // A stream that is already open for the log (standard output of the
  // command line).  When set, Logging only names it in messages and is
  // neither opened nor closed.
  FILE *pLogStream = nullptr;
  // The same for the export (standard output of the command line): Export
  // then only names it in messages.  It is never the temporary file.
  FILE *pExportStream = nullptr;
  // An import that is already open and positioned at its start (a private
  // copy of standard input): Import then only names it in messages.  Being
  // private, it cannot be any of the other files.
  FILE *pImportStream = nullptr;
  // No classic log at all: the findings go to the hooks' sink alone (the
  // command line's location formats).  Logging and pLogStream are unused.
  bool bNoLog = false;
  // After an export onto the import file, leave the run's export in the
  // current folder as "cardlint.tmp".  When false, the export is written
  // beside the import file and nothing is left in the current folder.
  bool bLeaveTempFile = true;
};

struct VerifyOutcome {
  bool bOpened = false;        // every file needed opened and the engine ran
  PbnErrDef Result = PBN_ERR_OK;  // the engine's result when bOpened
  bool bImpIsExp = false;      // the export went to the temporary file
  bool bReplaced = false;      // the import file now holds the export
  // What went wrong, in the order it happened: at most one open fault (and
  // then nothing ran), or read, write and replacement faults after the run.
  std::vector<FileFault> Faults;
  // One line for the user when "cardlint.tmp" could not be written in the
  // current folder (the import file was handled all the same); else empty.
  std::string Notice;
  // The run was cancelled: the import file and "cardlint.tmp" are as they
  // were, an export or log being written is incomplete, Result is not OK.
  bool bCancelled = false;
  RunTotals Totals;            // games, faulty and exported games, findings
  // What the run tells of later PBN versions, for ExtensionsHint: the
  // version the file declares (21 for "% PBN 2.1"), and the tags refused
  // that --extensions would have accepted.
  int DeclaredVersion = 0;
  uint32_t NrExtensionFindings = 0;
};

// What a caller adds to a verification besides the names.
struct VerifyHooks {
  VerifyOptions Options;                 // verbose, only LF, extensions
  FindingsSink *pSink = nullptr;         // called on the running thread
  std::function<void(const VerifyProgress &)> fnProgress;  // idem
  const std::atomic<bool> *pbCancel = nullptr;
  Session *pSession = nullptr;           // nullptr: a fresh "#" memory for this run
  // The export's notices ("Export: Card not in hand"); nullptr: standard output.
  std::function<void(const char *)> fnNotice;
};

// One whole verification: sets the engine's options, opens the files, runs
// the engine, closes the files, and replaces the import file when the export
// went onto it, the run found nothing, every write succeeded and the import
// file is still the file that was read (same device, inode, size and
// modification time).  Cancelling (Hooks.pbCancel) stops the run at the
// next block of the import file or the next game; a cancel seen before the
// import file is replaced keeps it as it was, and once its replacement has
// begun the replacement is finished first.
VerifyOutcome VerifyWithFiles(const VerifyNames &Names, const VerifyHooks &Hooks);

// The same with the front ends' process-wide Session, so that the "#"
// memory carries over from one call to the next.  bExtensions: accept and
// keep the tags and tables of later PBN versions.
VerifyOutcome VerifyWithFiles(const VerifyNames &Names, bool bVerbose, bool bOnlyLf,
                              bool bExtensions = false);

// Replaces Target by a copy of Source without ever leaving Target half
// written: the copy goes to a new file beside Target, which is synced, given
// Target's permission bits and renamed over it.  A symbolic link is followed,
// so the file it points to is replaced and the link stays.  On failure the
// new file is removed, Target is untouched and the fault names Target.
std::optional<FileFault> ReplaceFileWithCopy(const std::string &Source,
                                             const std::string &Target);

// True when the two names denote the same file: equal names, the same
// device and inode, or, for files that do not exist yet, the same name in
// the same folder.
bool SameFile(const std::string &a, const std::string &b);

// Why a file let the user down: the system's text for its errno, or our own
// reason when there is no errno (a logging file that is the import file).
std::string FaultReason(const FileFault &Fault);

// The message box of a fault: its text and its caption (empty: none).  A
// fault with a file names the file on the first line and the reason on the
// second.
struct FaultMessage {
  std::string Text;
  std::string Caption;
};
FaultMessage WindowMessage(const FileFault &Fault);

// The one-line message of the command line, without the program name, e.g.
// "cannot open import file 'x.pbn': No such file or directory".
std::string ConsoleMessage(const FileFault &Fault);

// "Import file is OK" or "Import file has errors".
const char *VerdictText(PbnErrDef Result);
// The same, or "Cancelled" for a cancelled run.
const char *VerdictText(const VerifyOutcome &Out);

}  // namespace cardlint

#endif
