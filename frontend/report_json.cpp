// The json format: JSON Lines, one object per line, each with a "type":
//   "finding"  file, line, column, end_column (the column after the region),
//              severity ("information", "warning", "error", "fatal"), code,
//              message (without its severity letter), text (the line as the
//              classic log echoes it), game (from 1), board (null when not
//              known), markers (every marked run: column, end_column);
//   "summary"  one per file: file, games, faulty_games, exported_games,
//              findings (a count per severity), verdict ("ok", "errors",
//              "failed");
//   "error"    a file that could not be opened, read or written: file, reason;
//   "note"     a hint about a file: file, message.
// Text from the PBN file is converted from ISO 8859-1; a file name is kept
// when it is valid UTF-8, and any byte of it that is not is taken as an
// ISO 8859-1 character (NameToUtf8), since a JSON text must be UTF-8.
#include <nlohmann/json.hpp>

#include "report_formats.h"
#include "utf8.h"

namespace cardlint {

namespace {

using Json = nlohmann::ordered_json;

const char *VerdictName(FileVerdict Verdict) {
  switch (Verdict) {
    case FileVerdict::Ok: return "ok";
    case FileVerdict::Errors: return "errors";
    case FileVerdict::Failed: return "failed";
  }
  return "failed";
}

class JsonWriter final : public ReportWriter {
 public:
  using ReportWriter::ReportWriter;

 protected:
  void WriteFinding(const std::string &File, const Finding &tFinding) override {
    const FindingPlace tPlace = PlaceOfFinding(tFinding);
    Json Markers = Json::array();
    for (const MarkerSpan &tSpan : tFinding.Markers) {
      Markers.push_back({{"column", tSpan.First}, {"end_column", tSpan.Last + 1}});
    }
    Json j = {{"type", "finding"},
              {"file", NameToUtf8(File)},
              {"line", tPlace.Line},
              {"column", tPlace.Column},
              {"end_column", tPlace.EndColumn},
              {"severity", SeverityName(tFinding.Sev)},
              {"code", FindingCode(tFinding)},
              {"message", FindingMessage(tFinding)},
              {"text", Latin1ToUtf8(tFinding.Text)},
              {"game", tFinding.Game},
              {"board", nullptr},
              {"markers", std::move(Markers)}};
    if (!tFinding.Board.empty()) j["board"] = Latin1ToUtf8(tFinding.Board);
    WriteLine(j);
  }

  void WriteFileError(const std::string &File, const std::string &Reason) override {
    WriteLine({{"type", "error"}, {"file", NameToUtf8(File)}, {"reason", NameToUtf8(Reason)}});
  }

  void WriteFileNote(const std::string &File, const std::string &Text) override {
    WriteLine({{"type", "note"}, {"file", NameToUtf8(File)}, {"message", NameToUtf8(Text)}});
  }

  void WriteFileEnd(const std::string &File, const RunTotals &tTotals,
                    FileVerdict Verdict) override {
    Json Counts = Json::object();
    for (int Ix = 0; Ix < kNrSeverities; ++Ix) {
      Counts[SeverityName(static_cast<Severity>(Ix))] = tTotals.BySeverity[Ix];
    }
    WriteLine({{"type", "summary"},
               {"file", NameToUtf8(File)},
               {"games", tTotals.Games},
               {"faulty_games", tTotals.FaultyGames},
               {"exported_games", tTotals.ExportedGames},
               {"findings", std::move(Counts)},
               {"verdict", VerdictName(Verdict)}});
  }

 private:
  void WriteLine(const Json &j) {
    // Every string is valid UTF-8 by now; "replace" only keeps a fault of
    // ours from ending the run with an exception.
    std::string Line = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    Line += '\n';
    Out.Write(Line);
  }
};

}  // namespace

std::unique_ptr<ReportWriter> MakeJsonWriter(ReportOutput Output) {
  return std::make_unique<JsonWriter>(Output);
}

}  // namespace cardlint
