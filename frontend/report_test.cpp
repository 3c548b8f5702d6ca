// The location formats: golden output of the sample run for gcc and json,
// the gcc line against the problem matchers' pattern, the place and code of
// a finding, the sarif log's structure (the validator test checks it against
// SARIF itself), and write failures.
#include "report.h"

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "defs.h"
#include "import.h"
#include "report_formats.h"
#include "report_samples_test.h"

namespace cardlint {
namespace {

// Runs the shared sample run through a writer of the given format that appends to a string, and
// fails the test unless Finish reports that everything was written; "9.8.7" is the tool version
// that the sarif test reads back from the driver.
std::string SampleRunIn(ReportFormat Format) {
  std::string Text;
  auto Writer = MakeReportWriter(Format, ReportOutput(&Text), "9.8.7");
  ReplaySampleRun(*Writer);
  EXPECT_TRUE(Writer->Finish());
  return Text;
}

TEST(ReportGolden, Gcc) {
  // The Latin-1 name is passed through as its bytes; the board is UTF-8.
  const std::string Expected =
      "club/night 1.pbn:3:16: error: Bad character [Board 1]\n"
      "club/night 1.pbn:9:10: warning: Unknown tag value [Board 1]\n"
      "club/night 1.pbn:17:4: error: Sufficient [Board 1]\n"
      "club/night 1.pbn:42:13: error: Bad illegal [Board 2]\n"
      "club/night 1.pbn:41:1: warning: No note for =2= [Board 2]\n"
      "club/night 1.pbn:39:1: error: Bad result [Board 2]\n"
      "/data/r\xE9sultats.pbn:6:2: warning: Tag exists already [Board 7]\n"
      "/data/r\xE9sultats.pbn:14:16: error: Bad character [Board \xC3\x89t\xC3\xA9 2]\n"
      "<stdin>:1:8: error: Bad character\n";
  EXPECT_EQ(SampleRunIn(ReportFormat::Gcc), Expected);
}

TEST(ReportGolden, Json) {
  const std::string Expected =
      R"({"type":"finding","file":"club/night 1.pbn","line":3,"column":16,"end_column":17,"severity":"error","code":"bad-character","message":"Bad character","text":"[Site \"Paris\"] ]","game":1,"board":"1","markers":[{"column":16,"end_column":17}]})" "\n"
      R"({"type":"finding","file":"club/night 1.pbn","line":9,"column":10,"end_column":20,"severity":"warning","code":"unknown-tag-value","message":"Unknown tag value","text":"[Scoring \"MP;Bogus\"]","game":1,"board":"1","markers":[{"column":10,"end_column":20}]})" "\n"
      R"({"type":"finding","file":"club/night 1.pbn","line":17,"column":4,"end_column":6,"severity":"error","code":"sufficient","message":"Sufficient","text":"1C 1C 2X Pass","game":1,"board":"1","markers":[{"column":4,"end_column":6},{"column":7,"end_column":9}]})" "\n"
      R"({"type":"finding","file":"club/night 1.pbn","line":42,"column":13,"end_column":13,"severity":"error","code":"bad-illegal","message":"Bad illegal","text":"1C 2D Pass ^","game":2,"board":"2","markers":[]})" "\n"
      R"({"type":"finding","file":"club/night 1.pbn","line":41,"column":1,"end_column":14,"severity":"warning","code":"no-note-for","message":"No note for =2=","text":"[Auction \"N\"]","game":2,"board":"2","markers":[]})" "\n"
      R"({"type":"finding","file":"club/night 1.pbn","line":39,"column":1,"end_column":13,"severity":"error","code":"bad-result","message":"Bad result","text":"[Result \"9\"]","game":2,"board":"2","markers":[]})" "\n"
      R"({"type":"summary","file":"club/night 1.pbn","games":3,"faulty_games":2,"exported_games":1,"findings":{"information":0,"warning":2,"error":4,"fatal":0},"verdict":"errors"})" "\n"
      // The name's ISO 8859-1 byte and the accents of the line and board as UTF-8.
      R"({"type":"finding","file":"/data/résultats.pbn","line":6,"column":2,"end_column":7,"severity":"warning","code":"tag-exists-already","message":"Tag exists already","text":"[North \"José García\"]","game":1,"board":"7","markers":[{"column":2,"end_column":7}]})" "\n"
      R"({"type":"finding","file":"/data/résultats.pbn","line":14,"column":16,"end_column":17,"severity":"error","code":"bad-character","message":"Bad character","text":"[Event \"Fête\"] ?","game":2,"board":"Été 2","markers":[{"column":16,"end_column":17}]})" "\n"
      // Without the engine's totals the writer counts games and findings.
      R"({"type":"summary","file":"/data/résultats.pbn","games":2,"faulty_games":2,"exported_games":0,"findings":{"information":0,"warning":1,"error":1,"fatal":0},"verdict":"errors"})" "\n"
      R"({"type":"note","file":"<stdin>","message":"the file looks like UTF-8; convert it with iconv -f UTF-8 -t ISO-8859-1"})" "\n"
      // UTF-8 bytes read as ISO 8859-1 are shown as what the verifier saw.
      R"({"type":"finding","file":"<stdin>","line":1,"column":8,"end_column":12,"severity":"error","code":"bad-character","message":"Bad character","text":"[Event \"5â?¬\"]","game":1,"board":null,"markers":[{"column":8,"end_column":12}]})" "\n"
      R"({"type":"summary","file":"<stdin>","games":1,"faulty_games":1,"exported_games":0,"findings":{"information":0,"warning":0,"error":1,"fatal":0},"verdict":"errors"})" "\n"
      R"({"type":"error","file":"missing.pbn","reason":"cannot open: No such file or directory"})" "\n"
      R"({"type":"summary","file":"missing.pbn","games":0,"faulty_games":0,"exported_games":0,"findings":{"information":0,"warning":0,"error":0,"fatal":0},"verdict":"failed"})" "\n";
  EXPECT_EQ(SampleRunIn(ReportFormat::Json), Expected);
}

// The pattern that editors' quickfix lists and CI problem matchers read.
TEST(ReportGcc, EveryLineMatchesTheProblemMatcher) {
  // Group 1 is greedy and must be followed by digits, digits and a severity, so colons in the file
  // name stay in the name; "fatal error" is allowed beside warning and error.
  const std::regex Matcher(R"(^(.*):(\d+):(\d+): (warning|error|fatal error): (.*)$)");
  // ShownFile is the name expected in the line when it differs from File; left empty, File itself
  // is expected.
  struct Case {
    const char *pcName;
    std::string File;
    Finding tFinding;
    std::string Line, Column, Severity, Message;
    std::string ShownFile = "";  // when not File itself
  };
  // Information is printed as warning and Fatal as fatal error; the severity letter and ": " are
  // cut from the message, but a message without one is kept whole; line breaks in the name and
  // control bytes in the board each become '?', so a finding stays one matching line; an unmarked
  // 255-character echo puts the column at 256.
  const Case aCases[] = {
      {"colons and spaces in the name", "a: b:1:2.pbn",
       SampleFinding(PBN_ERR_BAD_CALL, Severity::Error, "E: Bad call", 7, "1C 9Z", {{4, 5}}, 1, ""),
       "7", "4", "error", "Bad call"},
      {"fatal", "f.pbn",
       SampleFinding(PBN_ERR_RESOURCES, Severity::Fatal, "F: No resources", 1, "", {}, 1, ""),
       "1", "1", "fatal error", "No resources"},
      {"information is a warning", "f.pbn",
       SampleFinding(PBN_ERR_NO_TAG, Severity::Information, "I: No tag", 2, "x", {}, 1, "4"),
       "2", "2", "warning", "No tag [Board 4]"},
      {"line breaks in the name and controls in the board", "a\nb\r.pbn",
       SampleFinding(PBN_ERR_BAD_NOTE, Severity::Error, "E: Bad note", 3, "=9=", {{2, 2}}, 2,
                     "1\r\x1B[2J\x85"),
       "3", "2", "error", "Bad note [Board 1??[2J?]", "a?b?.pbn"},
      {"a line past the echo of 255 characters", "long.pbn",
       SampleFinding(PBN_ERR_LINE_TOO_LONG, Severity::Error, "E: Line too long", 12,
                     std::string(255, 'x'), {}, 1, ""),
       "12", "256", "error", "Line too long"},
      {"a message without a severity letter", "f.pbn",
       SampleFinding(static_cast<PbnErrDef>(99), Severity::Warning, "odd: text", 5, "ab", {{1, 1}}, 1, ""),
       "5", "1", "warning", "odd: text"},
  };
  for (const Case &c : aCases) {
    const std::string Line = FormatGccLine(c.File, c.tFinding);
    std::smatch m;
    // ASSERT rather than EXPECT, because m holds no groups when the match fails.
    ASSERT_TRUE(std::regex_match(Line, m, Matcher)) << c.pcName << ": " << Line;
    EXPECT_EQ(m[1], c.ShownFile.empty() ? c.File : c.ShownFile) << c.pcName;
    EXPECT_EQ(m[2], c.Line) << c.pcName;
    EXPECT_EQ(m[3], c.Column) << c.pcName;
    EXPECT_EQ(m[4], c.Severity) << c.pcName;
    EXPECT_EQ(m[5], c.Message) << c.pcName;
  }
  // The whole golden run must match as well, the Latin-1 name and UTF-8 board included.
  std::istringstream Run(SampleRunIn(ReportFormat::Gcc));
  for (std::string Line; std::getline(Run, Line);) {
    EXPECT_TRUE(std::regex_match(Line, Matcher)) << Line;
  }
}

// A marked finding spans its first marker with the end one past the marker's last column, an
// unmarked one sits just after the echoed text, and an end-of-game finding spans the whole line
// from column 1.
TEST(ReportPlace, ColumnsOfMarkedUnmarkedAndEndOfGameFindings) {
  struct Case {
    const char *pcName;
    Finding tFinding;
    FindingPlace tPlace;
  };
  using S = Severity;
  // Worked numbers: a marker 4 to 5 gives 4 to 6; a marker at 300 is kept though the echo stops at
  // 255; "Pass ^" has 6 characters, so 7 to 7; the 14-character Declarer line gives 1 to 15; an
  // empty line gives 1 to 1 either way; a Contract strain marked 11 to 14 gives 11 to 15, not the
  // whole line.
  const Case aCases[] = {
      {"first of two marked runs",
       SampleFinding(PBN_ERR_SUFFICIENT, S::Error, "E: Sufficient", 5, "1C 1C 2X", {{4, 5}, {7, 8}}, 1, ""),
       {5, 4, 6}},
      {"a marker past the 255 echoed characters of a long line",
       SampleFinding(PBN_ERR_BAD_CARD, S::Error, "E: Bad card", 8, "SX", {{300, 301}}, 1, ""),
       {8, 300, 302}},
      {"no marker: just after the echoed line",
       SampleFinding(PBN_ERR_BAD_ILLEGAL, S::Error, "E: Bad illegal", 9, "Pass ^", {}, 1, ""),
       {9, 7, 7}},
      {"no marker on an empty line",
       SampleFinding(PBN_ERR_BAD_CHAR, S::Error, "E: Bad character", 2, "", {}, 1, ""),
       {2, 1, 1}},
      {"end of game: the whole line",
       SampleFinding(PBN_ERR_BAD_DECLARER, S::Error, "E: Bad declarer", 12, "[Declarer \"N\"]", {}, 1, ""),
       {12, 1, 15}},
      {"end of game on an empty line",
       SampleFinding(PBN_ERR_UNUSED_NOTE, S::Warning, "W: Unused note [3]", 20, "", {}, 1, ""),
       {20, 1, 1}},
      {"the marked strain of a Contract tag is no end-of-game finding",
       SampleFinding(PBN_ERR_BAD_TRUMP, S::Error, "E: Bad trump", 14, "[Contract \"4Y\"]", {{11, 14}}, 1, ""),
       {14, 11, 15}},
  };
  for (const Case &c : aCases) {
    const FindingPlace tPlace = PlaceOfFinding(c.tFinding);
    EXPECT_EQ(tPlace.Line, c.tPlace.Line) << c.pcName;
    EXPECT_EQ(tPlace.Column, c.tPlace.Column) << c.pcName;
    EXPECT_EQ(tPlace.EndColumn, c.tPlace.EndColumn) << c.pcName;
  }
}

// The first loop sets only the code, so every known code's identifier comes from the code alone;
// each must be lowercase words joined by single hyphens, and Seen.insert returns false for an
// identifier already seen.
TEST(ReportCode, EveryMessageHasItsOwnIdentifier) {
  const std::regex Identifier("[a-z0-9]+(-[a-z0-9]+)*");
  std::set<std::string> Seen;
  for (int Code = 0; Code < PBN_N_ERRS; ++Code) {
    Finding tFinding;
    tFinding.Code = Code;
    const std::string Id = FindingCode(tFinding);
    EXPECT_TRUE(std::regex_match(Id, Identifier)) << PbnErrors[Code] << " -> " << Id;
    EXPECT_TRUE(Seen.insert(Id).second) << "two messages share " << Id;
  }
  struct Case {
    int32_t Code;
    const char *pcMessage;
    const char *pcId;
    const char *pcKind;
  };
  // The kind text drops the severity prefix and turns the note number into n, so "=3=" becomes
  // "=n="; for the unknown code -1 both come from the message, the identifier lowercased with one
  // hyphen between words and "(x)" left out, while the kind text keeps the double space.
  const Case aCases[] = {
      {PBN_ERR_BAD_RESULT, "E: Bad result", "bad-result", "Bad result"},
      {PBN_ERR_NO_NOTE, "W: No note for =3=", "no-note-for", "No note for =n="},
      {PBN_ERR_UNUSED_NOTE, "W: Unused note [3]", "unused-note", "Unused note [n]"},
      {PBN_ERR_TAG_EXISTS, "W: Tag exists already", "tag-exists-already", "Tag exists already"},
      {-1, "E: Something  New (x)", "something-new", "Something  New (x)"},
  };
  for (const Case &c : aCases) {
    Finding tFinding;
    tFinding.Code = c.Code;
    tFinding.Message = c.pcMessage;
    EXPECT_EQ(FindingCode(tFinding), c.pcId) << c.pcMessage;
    EXPECT_EQ(FindingKindText(tFinding), c.pcKind) << c.pcMessage;
  }
}

TEST(ReportSarif, ArtifactUris) {
  const std::pair<std::string, std::string> aCases[] = {
      {"club/night 1.pbn", "club/night%201.pbn"},
      {"/data/r\xE9sultats.pbn", "file:///data/r%E9sultats.pbn"},
      {"/data/r\xC3\xA9sultats.pbn", "file:///data/r%C3%A9sultats.pbn"},
      {"../a:b#c?d%e.pbn", "../a%3Ab%23c%3Fd%25e.pbn"},
      {"a_b-c.d~e", "a_b-c.d~e"},
  };
  for (const auto &[Name, Uri] : aCases) EXPECT_EQ(SarifArtifactUri(Name), Uri) << Name;
}

TEST(ReportSarif, OneLogWithRulesResultsArtifactsAndNotifications) {
  // The whole output must parse as one JSON document, unlike the json format's one object per
  // line.
  const auto Log = nlohmann::json::parse(SampleRunIn(ReportFormat::Sarif));
  EXPECT_EQ(Log["version"], "2.1.0");
  ASSERT_EQ(Log["runs"].size(), 1u);
  const auto &Run = Log["runs"][0];
  EXPECT_EQ(Run["tool"]["driver"]["name"], "cardlint");
  EXPECT_EQ(Run["tool"]["driver"]["version"], "9.8.7");
  EXPECT_EQ(Run["columnKind"], "unicodeCodePoints");

  // The results in the order of the gcc lines, at the same places.
  std::istringstream Gcc(SampleRunIn(ReportFormat::Gcc));
  // Captures the line, the column and the first word of the severity, which must equal the
  // result's level; the sample has only error and warning.
  const std::regex Matcher(R"(^.*:(\d+):(\d+): (\w+).*$)");
  const auto &Rules = Run["tool"]["driver"]["rules"];
  const auto &Results = Run["results"];
  size_t Ix = 0;
  for (std::string Line; std::getline(Gcc, Line); ++Ix) {
    ASSERT_LT(Ix, Results.size());
    const auto &Result = Results[Ix];
    std::smatch m;
    ASSERT_TRUE(std::regex_match(Line, m, Matcher));
    const auto &Region = Result["locations"][0]["physicalLocation"]["region"];
    EXPECT_EQ(std::to_string(Region["startLine"].get<int>()), m[1]) << Line;
    EXPECT_EQ(std::to_string(Region["startColumn"].get<int>()), m[2]) << Line;
    EXPECT_EQ(Result["level"], m[3]) << Line;
    // ruleIndex must point at the rule whose id is the result's ruleId.
    EXPECT_EQ(Rules[Result["ruleIndex"].get<size_t>()]["id"], Result["ruleId"]) << Line;
  }
  // Equal counts: each gcc line has its result and there are no extra results.
  EXPECT_EQ(Ix, Results.size());
  // The sample's nine findings use seven codes; bad-character occurs three times but has a single
  // rule.
  EXPECT_EQ(Rules.size(), 7u) << "one rule per message code";

  const auto &Artifacts = Run["artifacts"];
  // One artifact per file of the run, in its order, including missing.pbn, which never opened.
  ASSERT_EQ(Artifacts.size(), 4u);
  EXPECT_EQ(Artifacts[0]["location"]["uri"], "club/night%201.pbn");
  EXPECT_EQ(Artifacts[1]["location"]["uri"], "file:///data/r%E9sultats.pbn");
  EXPECT_FALSE(Artifacts[2]["location"].contains("uri")) << "standard input has no URI";
  EXPECT_EQ(Artifacts[3]["location"]["uri"], "missing.pbn");
  // The eighth result is the second file's second finding, whose board keeps its UTF-8 bytes.
  EXPECT_EQ(Results[7]["properties"]["board"], "\xC3\x89t\xC3\xA9 2");

  const auto &Invocation = Run["invocations"][0];
  EXPECT_FALSE(Invocation["executionSuccessful"]) << "missing.pbn failed";
  // The file-level note and the failure to open missing.pbn, which points at artifact 3.
  const auto &Notes = Invocation["toolExecutionNotifications"];
  ASSERT_EQ(Notes.size(), 2u);
  EXPECT_EQ(Notes[0]["level"], "note");
  EXPECT_EQ(Notes[1]["level"], "error");
  EXPECT_EQ(Notes[1]["locations"][0]["physicalLocation"]["artifactLocation"]["index"], 3);
}

// The shortest call order for one file: BeginFile, OnRunEnd with default totals, EndFile, then
// Finish; with no findings the run is successful and the file is still listed as an artifact.
TEST(ReportSarif, ARunWithoutFindingsIsASuccessfulLogWithoutResults) {
  std::string Text;
  auto Writer = MakeReportWriter(ReportFormat::Sarif, ReportOutput(&Text), "1");
  Writer->BeginFile("ok.pbn");
  Writer->OnRunEnd(RunTotals{});
  Writer->EndFile(FileVerdict::Ok);
  ASSERT_TRUE(Writer->Finish());
  const auto Run = nlohmann::json::parse(Text)["runs"][0];
  EXPECT_TRUE(Run["invocations"][0]["executionSuccessful"]);
  EXPECT_TRUE(Run["results"].empty());
  EXPECT_EQ(Run["artifacts"][0]["location"]["uri"], "ok.pbn");
}

// A report that could not be written must not let the run claim success.
TEST(ReportOutput, AFailedWriteIsReportedByFinish) {
  // /dev/full opens but fails each write that reaches it, so Finish of every format must report
  // the failure; GTEST_SKIP leaves the whole test, and the int cast names the format in a failure.
  for (ReportFormat Format : {ReportFormat::Gcc, ReportFormat::Json, ReportFormat::Sarif}) {
    FILE *pFull = std::fopen("/dev/full", "w");
    if (pFull == nullptr) GTEST_SKIP() << "no /dev/full on this system";
    auto Writer = MakeReportWriter(Format, ReportOutput(pFull), "1");
    ReplaySampleRun(*Writer);
    EXPECT_FALSE(Writer->Finish()) << static_cast<int>(Format);
    std::fclose(pFull);
  }
}

}  // namespace
}  // namespace cardlint
