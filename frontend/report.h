// Findings in the location formats that editors, CI systems and other tools
// read, beside the classic logging file (which the engine writes itself and
// which these writers never change):
//   gcc    one line per finding, "FILE:LINE:COL: SEVERITY: MESSAGE [Board B]";
//   json   JSON Lines, one object per finding, file summary, error and note;
//   sarif  one SARIF 2.1.0 log for the whole run.
// All of it is UTF-8: the echoed line and the messages are converted from the
// ISO 8859-1 of PBN files; file names are passed through as the system gives
// them where the format allows (see each format's writer for the details).
//
// A writer receives, for every file of a run in turn:
//   BeginFile(name), then the engine's FindingsSink calls for that file, any
//   FileError and FileNote, then EndFile(verdict);
// FileError and FileNote may also come for a file that was never begun (one
// that could not be opened).  Finish() ends the run: the sarif writer writes
// its log there, and every writer flushes.  A writer serves one thread.
#ifndef CARDLINT_FRONTEND_REPORT_H
#define CARDLINT_FRONTEND_REPORT_H

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "findings.h"

namespace cardlint {

enum class ReportFormat : uint8_t { Gcc, Json, Sarif };

// How the verification of one file ended: no finding, findings, or the file
// could not be opened, read or written.
enum class FileVerdict : uint8_t { Ok, Errors, Failed };

// The display name of standard input.  The writers give it no file location
// of its own (there is no file to open); a real file of this name is to be
// named "./<stdin>".
inline constexpr const char kStdinName[] = "<stdin>";

// Where a writer's text goes: an open stream (neither owned nor closed), or
// a string that the text is appended to.  A failed write is remembered.
class ReportOutput {
 public:
  explicit ReportOutput(FILE *pFile) : pFile_(pFile) {}
  explicit ReportOutput(std::string *pText) : pText_(pText) {}
  void Write(std::string_view Text);
  // Flushes a stream; false when any write or the flush failed.
  bool Flush();
  bool Failed() const { return bFailed_; }

 private:
  FILE *pFile_ = nullptr;
  std::string *pText_ = nullptr;
  bool bFailed_ = false;
};

// The place of a finding as the location formats give it, 1-based, with
// EndColumn the column after the last one of the region:
//  - a marked finding: the first run of markers;
//  - a finding without a marker (an error found at the line end itself): the
//    empty region just after the last character of the echoed line, which is
//    column 1 for an empty line;
//  - an end-of-game finding: the whole line it points at, from column 1.
// Columns count the bytes of the ISO 8859-1 line, which are its characters.
struct FindingPlace {
  int64_t Line = 1;
  int64_t Column = 1;
  int64_t EndColumn = 1;
};
FindingPlace PlaceOfFinding(const Finding &tFinding);

// True for the findings of the checks that run once a game has been read:
// the note references against the Note tags, and the auction's declarer,
// strain and risk and the play's tricks against the Declarer, Contract and
// Result tags.  The classic log writes them without an echo or a marker.
// "E: Bad trump" is also the finding of a Contract tag value, which marks
// the value; only the unmarked one comes from the end of the game.
bool IsEndOfGameFinding(const Finding &tFinding);

// A stable identifier of a message, the code of the json and sarif formats:
// the words of the message's text in lower case, joined by "-", up to its
// first character that is neither a letter, a digit nor a space.  So
// "E: Bad result" is "bad-result", "W: No note for =%d=" is "no-note-for" and
// "W: Unused note [%d]" is "unused-note".  Taken from the message table by
// the finding's code, or from its text when the code is not in the table.
std::string FindingCode(const Finding &tFinding);

// The message of a finding without its severity letter ("E: "), as UTF-8.
std::string FindingMessage(const Finding &tFinding);

// The text of the kind of message a finding is: its message without the
// severity letter and with the placeholder of a note number shown as "n"
// ("No note for =n="), as UTF-8.
std::string FindingKindText(const Finding &tFinding);

// One finding as one gcc-style line, without a line end:
//   FILE:LINE:COL: SEVERITY: MESSAGE [Board B]
// SEVERITY is "warning", "error" or "fatal error".  An information finding
// ("I:") is a "warning": every finding keeps its game out of the export, and
// the problem matchers of editors and CI systems know only these three words.
// " [Board B]" is there only when the board is known.  The file name is
// passed through as given and the rest is UTF-8; control characters, which
// would break the one-line form, are shown as "?", as the classic echo shows
// bytes outside the PBN character set.  Every line matches
//   ^(.*):(\d+):(\d+): (warning|error|fatal error): (.*)$
std::string FormatGccLine(const std::string &DisplayName, const Finding &tFinding);

// The writer of one location format for one run.  The FindingsSink calls
// belong to the file begun last.
class ReportWriter : public FindingsSink {
 public:
  explicit ReportWriter(ReportOutput Output) : Out(Output) {}

  void BeginFile(const std::string &DisplayName);
  void OnFinding(const Finding &tFinding) final;
  void OnGameEnd(const GameEnd &tGameEnd) final;
  void OnRunEnd(const RunTotals &tTotals) final;
  // A file that could not be opened, read or written, and why.
  void FileError(const std::string &DisplayName, const std::string &Reason);
  // A hint about a file, such as the encoding it seems to be in.
  void FileNote(const std::string &DisplayName, const std::string &Text);
  void EndFile(FileVerdict Verdict);
  // Writes what is left (the sarif log) and flushes.  False when any write
  // failed, so that the run does not report success.
  bool Finish();
  bool WriteFailed() const { return Out.Failed(); }

 protected:
  virtual void WriteFinding(const std::string &File, const Finding &tFinding) = 0;
  virtual void WriteFileError(const std::string &File, const std::string &Reason) = 0;
  virtual void WriteFileNote(const std::string &File, const std::string &Text) = 0;
  virtual void WriteFileEnd(const std::string &File, const RunTotals &tTotals,
                            FileVerdict Verdict) = 0;
  virtual void WriteRunEnd() {}

  ReportOutput Out;

 private:
  std::string File;   // the file begun last
  RunTotals tTotals;  // of that file, from the engine or counted here
  bool bRunEnded = false;
};

// A writer of Format writing to Output.  Version is the tool's version, as
// the sarif log names it.
std::unique_ptr<ReportWriter> MakeReportWriter(ReportFormat Format, ReportOutput Output,
                                               const std::string &Version);

// Severity words of the formats, shared by the writers.
const char *SeverityName(Severity Sev);  // "information", "warning", "error", "fatal"

}  // namespace cardlint

#endif
