// The sarif format: one SARIF 2.1.0 log for the whole run.  One run object:
// one result per finding in the order of the classic log, the tool
// "cardlint" with one rule per message code that occurred (its id the
// finding's code, its text the message), one artifact per file, and the
// file errors and hints as notifications of the one invocation, which was
// successful unless a file failed.
//
// The results are written as they come, one per line, and the members that
// depend on the whole run follow them when it is finished; SARIF, like JSON,
// does not order the members of an object.  So a file with tens of
// thousands of findings needs no more memory than one without.  Every value
// is written by nlohmann-json; only the frame around the results is ours.
#include <map>
#include <string>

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
    std::string Text = WriteHead() ? "" : ",\n";
    Text += "        ";
    Text += Dump(Result);
    Out.Write(Text);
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
    std::string Text = WriteHead() ? "" : "\n";
    Text += "      ],\n";
    Json Driver = {{"name", "cardlint"}, {"version", Version}, {"rules", Rules}};
    Json Invocation = {{"executionSuccessful", bSuccessful}};
    if (!Notifications.empty()) Invocation["toolExecutionNotifications"] = Notifications;
    AppendMember(Text, "tool", {{"driver", std::move(Driver)}});
    AppendMember(Text, "invocations", Json::array({std::move(Invocation)}));
    AppendMember(Text, "artifacts", Artifacts);
    // The verifier reads every file as ISO 8859-1, and its columns count
    // bytes.  Each byte of ISO 8859-1 is one Unicode code point, so the
    // columns are code points of the file decoded as ISO 8859-1: that is the
    // encoding a viewer must use to land on the right character.
    AppendMember(Text, "defaultEncoding", "ISO-8859-1");
    AppendMember(Text, "columnKind", "unicodeCodePoints", true);
    Text += "    }\n  ]\n}\n";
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

  static std::string Dump(const Json &Value) {
    // Every string is valid UTF-8 by now; "replace" only keeps a fault of
    // ours from ending the run with an exception.
    return Value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }

  static void AppendMember(std::string &Text, const char *pcKey, const Json &Value,
                           bool bLast = false) {
    Text += "      ";
    Text += Dump(pcKey);
    Text += ": ";
    Text += Dump(Value);
    Text += bLast ? "\n" : ",\n";
  }

  // Writes the log up to the first result the first time; true then.
  bool WriteHead() {
    if (bHeadWritten) return false;
    bHeadWritten = true;
    std::string Text = "{\n";
    Text += "  \"$schema\": " + Dump("https://json.schemastore.org/sarif-2.1.0.json") + ",\n";
    Text += "  \"version\": " + Dump("2.1.0") + ",\n";
    Text += "  \"runs\": [\n    {\n      \"results\": [\n";
    Out.Write(Text);
    return true;
  }

  std::string Version;
  bool bHeadWritten = false;
  Json Rules = Json::array();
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
