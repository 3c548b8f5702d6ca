// What the location formats share: the place of a finding, its code and
// message, the gcc line, and the bookkeeping of files and totals.
#include "report.h"

#include <algorithm>

#include "cardlint.h"
#include "defs.h"
#include "report_formats.h"
#include "utf8.h"

namespace cardlint {

namespace {

// The template of the finding's message in the message table ("W: No note
// for =%d="), or its own text when its code is not in the table.
std::string_view MessageTemplate(const Finding &tFinding) {
  if (const char *pcText = ClassicMessageText(tFinding.Code)) return pcText;
  return tFinding.Message;
}

// A classic message begins with its severity letter and ": ".
std::string_view WithoutSeverity(std::string_view Message) {
  if (Message.size() >= 3 && Message[1] == ':' && Message[2] == ' ' &&
      std::string_view("IWEF").find(Message[0]) != std::string_view::npos) {
    Message.remove_prefix(3);
  }
  return Message;
}

bool IsAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// ISO 8859-1 text for one line of output: control characters (C0, DEL and
// C1) would break the line or play tricks on a terminal, so they are shown
// as "?", as the classic echo shows bytes outside the PBN character set.
std::string Latin1LineToUtf8(std::string_view Text) {
  std::string Clean(Text);
  for (char &c : Clean) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) c = '?';
  }
  return Latin1ToUtf8(Clean);
}

// A file name for one line of output: its bytes as given, but for the C0
// controls and DEL, which no line-based reader could take.
std::string NameForLine(std::string_view Name) {
  std::string Clean(Name);
  for (char &c : Clean) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return Clean;
}

const char *GccSeverity(Severity Sev) {
  switch (Sev) {
    case Severity::Fatal: return "fatal error";
    case Severity::Error: return "error";
    case Severity::Warning:
    case Severity::Information: break;
  }
  return "warning";
}

}  // namespace

void ReportOutput::Write(std::string_view Text) {
  if (pText_ != nullptr) {
    pText_->append(Text);
  } else if (pFile_ != nullptr && !Text.empty()) {
    if (std::fwrite(Text.data(), 1, Text.size(), pFile_) != Text.size()) bFailed_ = true;
  }
}

bool ReportOutput::Flush() {
  if (pFile_ != nullptr && (std::fflush(pFile_) != 0 || std::ferror(pFile_))) bFailed_ = true;
  return !bFailed_;
}

const char *SeverityName(Severity Sev) {
  switch (Sev) {
    case Severity::Information: return "information";
    case Severity::Warning: return "warning";
    case Severity::Error: return "error";
    case Severity::Fatal: return "fatal";
  }
  return "error";
}

bool IsEndOfGameFinding(const Finding &tFinding) {
  if (!tFinding.Markers.empty()) return false;
  switch (tFinding.Code) {
    case PBN_ERR_NO_NOTE:        // a note reference without its Note tag
    case PBN_ERR_UNUSED_NOTE:    // a Note tag that nothing refers to
    case PBN_ERR_BAD_DECLARER:   // the auction's declarer against Declarer
    case PBN_ERR_BAD_TRUMP:      // the auction's strain against Contract
    case PBN_ERR_BAD_RISK:       // the auction's doubles against Contract
    case PBN_ERR_BAD_RESULT:     // the tricks of the play against Result
      return true;
    default:
      return false;
  }
}

FindingPlace PlaceOfFinding(const Finding &tFinding) {
  FindingPlace tPlace;
  tPlace.Line = std::max<int64_t>(tFinding.Line, 1);
  const auto EndOfText = static_cast<int64_t>(tFinding.Text.size()) + 1;
  if (IsEndOfGameFinding(tFinding)) {
    tPlace.Column = 1;
    tPlace.EndColumn = EndOfText;
  } else if (!tFinding.Markers.empty()) {
    const MarkerSpan &tFirst = tFinding.Markers.front();
    tPlace.Column = std::max<int64_t>(tFirst.First, 1);
    tPlace.EndColumn = std::max<int64_t>(tFirst.Last + 1, tPlace.Column);
  } else {
    tPlace.Column = EndOfText;
    tPlace.EndColumn = EndOfText;
  }
  return tPlace;
}

std::string FindingCode(const Finding &tFinding) {
  std::string Code;
  for (char c : WithoutSeverity(MessageTemplate(tFinding))) {
    if (IsAsciiAlnum(c)) {
      Code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    } else if (c == ' ') {
      if (!Code.empty() && Code.back() != '-') Code += '-';
    } else {
      break;
    }
  }
  while (!Code.empty() && Code.back() == '-') Code.pop_back();
  return Code.empty() ? "finding" : Code;
}

std::string FindingMessage(const Finding &tFinding) {
  return Latin1ToUtf8(WithoutSeverity(tFinding.Message));
}

std::string FindingKindText(const Finding &tFinding) {
  const std::string_view Template = WithoutSeverity(MessageTemplate(tFinding));
  std::string Text;
  for (size_t i = 0; i < Template.size(); ++i) {
    if (Template.substr(i, 2) == "%d") {
      Text += 'n';
      ++i;
    } else {
      Text += Template[i];
    }
  }
  return Latin1ToUtf8(Text);
}

std::string FormatGccLine(const std::string &DisplayName, const Finding &tFinding) {
  const FindingPlace tPlace = PlaceOfFinding(tFinding);
  std::string Line = NameForLine(DisplayName);
  Line += ':';
  Line += std::to_string(tPlace.Line);
  Line += ':';
  Line += std::to_string(tPlace.Column);
  Line += ": ";
  Line += GccSeverity(tFinding.Sev);
  Line += ": ";
  Line += Latin1LineToUtf8(WithoutSeverity(tFinding.Message));
  if (!tFinding.Board.empty()) {
    Line += " [Board ";
    Line += Latin1LineToUtf8(tFinding.Board);
    Line += ']';
  }
  return Line;
}

void ReportWriter::BeginFile(const std::string &DisplayName) {
  File = DisplayName;
  tTotals = RunTotals{};
  bRunEnded = false;
}

void ReportWriter::OnFinding(const Finding &tFinding) {
  const auto Ix = static_cast<size_t>(tFinding.Sev);
  if (!bRunEnded && Ix < kNrSeverities) ++tTotals.BySeverity[Ix];
  WriteFinding(File, tFinding);
}

void ReportWriter::OnGameEnd(const GameEnd &tGameEnd) {
  if (bRunEnded) return;
  ++tTotals.Games;
  if (tGameEnd.bFaulty) ++tTotals.FaultyGames;
  if (tGameEnd.bExported) ++tTotals.ExportedGames;
}

// The engine's totals are the run's own count; they replace what was counted
// from the single calls.
void ReportWriter::OnRunEnd(const RunTotals &tRunTotals) {
  tTotals = tRunTotals;
  bRunEnded = true;
}

void ReportWriter::FileError(const std::string &DisplayName, const std::string &Reason) {
  WriteFileError(DisplayName, Reason);
}

void ReportWriter::FileNote(const std::string &DisplayName, const std::string &Text) {
  WriteFileNote(DisplayName, Text);
}

void ReportWriter::EndFile(FileVerdict Verdict) {
  WriteFileEnd(File, tTotals, Verdict);
  File.clear();
  tTotals = RunTotals{};
  bRunEnded = false;
}

bool ReportWriter::Finish() {
  WriteRunEnd();
  return Out.Flush();
}

std::unique_ptr<ReportWriter> MakeReportWriter(ReportFormat Format, ReportOutput Output,
                                               const std::string &Version) {
  switch (Format) {
    case ReportFormat::Gcc: return MakeGccWriter(Output);
    case ReportFormat::Json: return MakeJsonWriter(Output);
    case ReportFormat::Sarif: break;
  }
  return MakeSarifWriter(Output, Version);
}

}  // namespace cardlint
