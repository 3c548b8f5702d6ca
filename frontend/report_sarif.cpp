// The sarif format: one SARIF 2.1.0 log for the whole run, written when the
// run is finished.  One run object: the tool "cardlint" with one rule per
// message code that occurred (its id the finding's code, its text the
// message), one result per finding in the order of the classic log, one
// artifact per file, and the file errors and hints as notifications of the
// one invocation, which was successful unless a file failed.
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "report_formats.h"
#include "utf8.h"

namespace cardlint {

namespace {

using Json = nlohmann::ordered_json;

const char *SarifLevel(Severity Sev) {
  switch (Sev) {
    case Severity::Information: return "note";
    case Severity::Warning: return "warning";
    case Severity::Error:
    case Severity::Fatal: break;
  }
  return "error";
}

// "bad-result" as a rule name: "BadResult".
std::string RuleName(const std::string &Code) {
  std::string Name;
  bool bUpper = true;
  for (char c : Code) {
    if (c == '-') {
      bUpper = true;
    } else {
      Name += bUpper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      bUpper = false;
    }
  }
  return Name;
}

class SarifWriter final : public ReportWriter {
 public:
  SarifWriter(ReportOutput Output, const std::string &Version)
      : ReportWriter(Output), Version(Version) {}

 protected:
  void WriteFinding(const std::string &File, const Finding &tFinding) override {
    const FindingPlace tPlace = PlaceOfFinding(tFinding);
    const std::string Code = FindingCode(tFinding);
    Json Region = {{"startLine", tPlace.Line},
                   {"startColumn", tPlace.Column},
                   {"endColumn", tPlace.EndColumn}};
    Json PhysicalLocation = {{"artifactLocation", ArtifactLocation(File)},
                             {"region", std::move(Region)}};
    // The whole line, as the classic log echoes it (tabs as spaces, bytes
    // outside the PBN character set as "?"), for viewers without the file.
    PhysicalLocation["contextRegion"] = {
        {"startLine", tPlace.Line}, {"snippet", {{"text", Latin1ToUtf8(tFinding.Text)}}}};
    Json Result = {{"ruleId", Code},
                   {"ruleIndex", RuleIndex(Code, tFinding)},
                   {"level", SarifLevel(tFinding.Sev)},
                   {"message", {{"text", FindingMessage(tFinding)}}},
                   {"locations", Json::array({{{"physicalLocation", std::move(PhysicalLocation)}}})},
                   {"properties", {{"game", tFinding.Game}}}};
    if (!tFinding.Board.empty()) Result["properties"]["board"] = Latin1ToUtf8(tFinding.Board);
    Results.push_back(std::move(Result));
  }

  void WriteFileError(const std::string &File, const std::string &Reason) override {
    Notify("error", File, Reason);
    bSuccessful = false;
  }

  void WriteFileNote(const std::string &File, const std::string &Text) override {
    Notify("note", File, Text);
  }

  void WriteFileEnd(const std::string &File, const RunTotals &, FileVerdict Verdict) override {
    ArtifactIndex(File);  // a file without findings is still listed
    if (Verdict == FileVerdict::Failed) bSuccessful = false;
  }

  void WriteRunEnd() override {
    Json Driver = {{"name", "cardlint"},
                   {"version", Version},
                   {"rules", Rules}};
    Json Invocation = {{"executionSuccessful", bSuccessful}};
    if (!Notifications.empty()) Invocation["toolExecutionNotifications"] = Notifications;
    Json Run = {{"tool", {{"driver", std::move(Driver)}}},
                {"invocations", Json::array({std::move(Invocation)})},
                {"artifacts", Artifacts},
                // The verifier reads every file as ISO 8859-1, and its
                // columns count bytes.  Each byte of ISO 8859-1 is one
                // Unicode code point, so the columns are code points of the
                // file decoded as ISO 8859-1: that is the encoding a viewer
                // must use to land on the right character.
                {"defaultEncoding", "ISO-8859-1"},
                {"columnKind", "unicodeCodePoints"},
                {"results", Results}};
    Json Log = {{"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
                {"version", "2.1.0"},
                {"runs", Json::array({std::move(Run)})}};
    std::string Text = Log.dump(2, ' ', false, Json::error_handler_t::replace);
    Text += '\n';
    Out.Write(Text);
  }

 private:
  // The location of a file: standard input has no file to point at and is
  // only described; any other file is its URI (SarifArtifactUri).  Both
  // carry the index of the file in the run's artifacts.
  Json ArtifactLocation(const std::string &File) {
    Json Location = ArtifactLocationOf(File);
    Location["index"] = ArtifactIndex(File);
    return Location;
  }

  static Json ArtifactLocationOf(const std::string &File) {
    if (File == kStdinName) return {{"description", {{"text", "standard input"}}}};
    return {{"uri", SarifArtifactUri(File)}};
  }

  size_t ArtifactIndex(const std::string &File) {
    const auto [It, bNew] = ArtifactIndices.try_emplace(File, Artifacts.size());
    if (bNew) {
      Artifacts.push_back({{"location", ArtifactLocationOf(File)},
                           {"roles", Json::array({"analysisTarget"})}});
    }
    return It->second;
  }

  size_t RuleIndex(const std::string &Code, const Finding &tFinding) {
    const auto [It, bNew] = RuleIndices.try_emplace(Code, Rules.size());
    if (bNew) {
      Json Rule = {{"id", Code}};
      // A name that differs from the id only in letter case ("Revoke") says
      // nothing more; SARIF asks to leave it out.
      if (Code.find('-') != std::string::npos) Rule["name"] = RuleName(Code);
      Rule["shortDescription"] = {{"text", FindingKindText(tFinding)}};
      Rule["defaultConfiguration"] = {{"level", SarifLevel(tFinding.Sev)}};
      Rules.push_back(std::move(Rule));
    }
    return It->second;
  }

  void Notify(const char *pcLevel, const std::string &File, const std::string &Text) {
    Json Location = {{"physicalLocation", {{"artifactLocation", ArtifactLocation(File)}}}};
    Notifications.push_back({{"level", pcLevel},
                             {"message", {{"text", NameToUtf8(Text)}}},
                             {"locations", Json::array({std::move(Location)})}});
  }

  std::string Version;
  Json Rules = Json::array();
  Json Results = Json::array();
  Json Artifacts = Json::array();
  Json Notifications = Json::array();
  std::map<std::string, size_t> RuleIndices;
  std::map<std::string, size_t> ArtifactIndices;
  bool bSuccessful = true;
};

bool IsUnreserved(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string SarifArtifactUri(const std::string &Name) {
  static const char acHex[] = "0123456789ABCDEF";
  std::string Uri = Name.starts_with('/') ? "file://" : "";
  for (char c : Name) {
    const auto u = static_cast<unsigned char>(c);
    if (IsUnreserved(u) || u == '/') {
      Uri += c;
    } else {
      Uri += '%';
      Uri += acHex[u >> 4];
      Uri += acHex[u & 0x0F];
    }
  }
  return Uri;
}

std::unique_ptr<ReportWriter> MakeSarifWriter(ReportOutput Output, const std::string &Version) {
  return std::make_unique<SarifWriter>(Output, Version);
}

}  // namespace cardlint
