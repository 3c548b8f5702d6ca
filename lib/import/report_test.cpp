#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../export.h"
#include "../verify.h"
#include "internal.h"

namespace {

using cardlint::Finding;
using cardlint::MarkerSpan;

struct Collector : cardlint::FindingsSink {
  std::vector<Finding> atFindings;
  std::vector<cardlint::GameEnd> atGames;
  std::vector<std::string> aEchoes;
  cardlint::RunTotals tTotals;
  int NrRunEnds = 0;
  void OnFinding(const Finding &tFinding) override { atFindings.push_back(tFinding); }
  void OnEcho(std::string_view Text) override { aEchoes.emplace_back(Text); }
  void OnGameEnd(const cardlint::GameEnd &tEnd) override { atGames.push_back(tEnd); }
  void OnRunEnd(const cardlint::RunTotals &t) override {
    tTotals = t;
    NrRunEnds++;
  }
};

struct SinkRun {
  PbnErrDef Code;
  std::string Log;
  Collector tSink;
};

// Verifies Text with a sink, the log and an export going to memory.
SinkRun VerifyWithSink(std::string Text, bool bWithSink = true) {
  PbnImportTags(PbnDefaultEngine(), nullptr);
  FILE *pIn = fmemopen(Text.data(), Text.size(), "r");
  char *pcLog = nullptr;
  size_t LogSize = 0;
  FILE *pLog = open_memstream(&pcLog, &LogSize);
  FILE *pExport = std::tmpfile();
  SinkRun Run{};
  Run.Code = bWithSink ? PbnVerifySink(pIn, pExport, pLog, &Run.tSink)
                       : PbnVerify(pIn, pExport, pLog);
  std::fclose(pLog);
  Run.Log.assign(pcLog, LogSize);
  std::free(pcLog);
  std::fclose(pExport);
  std::fclose(pIn);
  return Run;
}

const char *const kDeal =
    "[Deal \"N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 6543.876.876.876 2.5432.5432.5432\"]";

// Games separated by empty lines; the line numbers are those of the
// expectations below.
std::string Fixture() {
  const std::vector<std::string> aLines = {
      "[Event \"x\"] ]",  // 1: bad character, found before the Board tag
      "[Board \"1\"]",
      "",
      "[Board \"2\"]",  // 4
      "[Dealer \"N\"]",
      "[Declarer \"E\"]",  // 6: the auction's declarer is North
      "[Contract \"1S\"]",
      "[Auction \"N\"]",
      "1S Pass Pass Pass",
      "",
      "[Board \"3\"]",  // 11
      "[Dealer \"N\"]",
      "[Contract \"1H\"]",  // 13: the auction ends in spades
      "[Auction \"N\"]",
      "1S Pass Pass Pass",
      "",
      "[Board \"4\"]",  // 17
      "[Dealer \"N\"]",
      "[Contract \"1SX\"]",  // 19: nobody doubled
      "[Auction \"N\"]",
      "1S Pass Pass Pass",
      "",
      "[Board \"5\"]",  // 23
      "[Dealer \"N\"]",
      "[Auction \"N\"]",
      "1S =1= Pass Pass Pass",  // 26: no Note tag 1
      "[Note \"2:two\"]",       // 27: nothing refers to note 2
      "",
      "[Board \"6\"]",  // 29
      "[Result \"9\"]",  // 30: a result without a declarer
      "",
      "[Event \"cr\"]\r]",  // 32: a carriage return inside the line
      "",
      "[Event \"long\"]" + std::string(280, ' ') + "]",  // 34: 295 characters
      "",
      "[Board \"9\"]",  // 36
      kDeal,
      "[Declarer \"S\"]",
      "[Contract \"7NT\"]",
      "[Play \"W\"]",
      "S2 SA S7 S3",
      "H2 HA H9 H6",
      "D2 DA D9 D6",
      "C2 CA C9 C6",
      "H3 SK S8 S4",
      "H4 $20 HK {DT} DT! H7",  // 46: East still holds hearts
      "H5 HQ HJ H8",
      "",
      "[Board \"10\"]",  // 49
      kDeal,
      "[Declarer \"S\"]",
      "[Contract \"7NT\"]",
      "[Play \"W\"]",
      "S2 SA S7 S3",
      "H2 HA H9 H6",
      "H3 ^L SK S8 S4",  // 56: North is on lead
      "",
      "[Board \"11\"]",  // 58
      kDeal,
      "[Declarer \"S\"]",
      "[Contract \"7NT\"]",
      "[Play \"W\"]",
      "^R S2 SA S7 S3",  // 63: nobody revokes on the lead
      "",
      "[Board \"12\"]",  // 65
      "[Dealer \"S\"]",
      "[Deal \"N:2..6.5 .2..63 3..A.7 ..5.42\"]",
      "[Contract \"1NT\"]",
      "[Play \"?\"]",
      "S3 C2 S2 C3",
      "C7 C4 C5 C6",
      "DA D5 D6 H2",
      "[Declarer \"S\"]",  // 73: the side on lead is known only after the play
      "",
      "[Board \"13\"]",  // 75: faultless
  };
  std::string Text;
  for (const std::string &Line : aLines) Text += Line + "\n";
  return Text;
}

struct Expected {
  std::string Message;
  int64_t Line;
  std::vector<MarkerSpan> Markers;
  std::string Text;  // empty: not compared
  int64_t Game;
  std::string Board;
  bool bEchoed;
};

TEST(FindingsSink, FindingsCarryTheirLineAndColumns) {
  // The same places whether the reader takes whole tokens or goes byte by
  // byte.
  for (const bool bShortcuts : {true, false}) {
    SCOPED_TRACE(bShortcuts ? "shortcuts" : "byte by byte");
    PbnEngineOptions(PbnDefaultEngine())->ReaderShortcuts = bShortcuts;
    const SinkRun Run = VerifyWithSink(Fixture());
    PbnEngineOptions(PbnDefaultEngine())->ReaderShortcuts = true;
    const std::string Long = "[Event \"long\"]" + std::string(280, ' ') + "]";
    const std::vector<Expected> aExpected = {
        // The game's Board value, also for a finding made before it was read.
        {"E: Bad character", 1, {{13, 13}}, "[Event \"x\"] ]", 1, "1", true},
        {"E: Bad declarer", 6, {}, "[Declarer \"E\"]", 2, "2", false},
        {"E: Bad trump", 13, {}, "[Contract \"1H\"]", 3, "3", false},
        {"E: Bad risk", 19, {}, "[Contract \"1SX\"]", 4, "4", false},
        {"W: No note for =1=", 26, {}, "1S =1= Pass Pass Pass", 5, "5", false},
        {"W: Unused note [2]", 27, {}, "[Note \"2:two\"]", 5, "5", false},
        {"E: No declarer", 30, {{9, 12}}, "[Result \"9\"]", 6, "6", true},
        {"E: Bad result", 30, {}, "[Result \"9\"]", 6, "6", false},
        // The carriage return is left out of the echo but counts as a column.
        {"E: Bad character", 32, {{14, 14}}, "[Event \"cr\"]]", 7, "", true},
        // A long line is echoed in pieces; columns count from its start.
        {"E: Line too long", 34, {}, Long.substr(0, 255), 8, "", true},
        {"E: Bad character", 34, {{295, 295}}, Long.substr(255), 8, "", true},
        // Trick findings have no caret in the log but mark the card.
        {"E: Revoke", 46, {{16, 17}}, "H4 $20 HK {DT} DT! H7", 9, "9", true},
        {"E: Bad lead", 56, {{7, 8}}, "H3 ^L SK S8 S4", 10, "10", true},
        {"E: Bad revoke", 63, {{4, 5}}, "^R S2 SA S7 S3", 11, "11", true},
        {"E: Unknown lead", 73, {}, "[Declarer \"S\"]", 12, "12", false},
    };
    ASSERT_EQ(Run.tSink.atFindings.size(), aExpected.size()) << Run.Log;
    for (size_t Ix = 0; Ix < aExpected.size(); Ix++) {
      const Finding &tGot = Run.tSink.atFindings[Ix];
      const Expected &tWant = aExpected[Ix];
      SCOPED_TRACE(tWant.Message + " on line " + std::to_string(tWant.Line));
      EXPECT_EQ(tGot.Message, tWant.Message);
      EXPECT_EQ(tGot.Line, tWant.Line);
      ASSERT_EQ(tGot.Markers.size(), tWant.Markers.size());
      for (size_t IxSpan = 0; IxSpan < tWant.Markers.size(); IxSpan++) {
        EXPECT_EQ(tGot.Markers[IxSpan].First, tWant.Markers[IxSpan].First);
        EXPECT_EQ(tGot.Markers[IxSpan].Last, tWant.Markers[IxSpan].Last);
      }
      EXPECT_EQ(tGot.Text, tWant.Text);
      EXPECT_EQ(tGot.Game, tWant.Game);
      EXPECT_EQ(tGot.Board, tWant.Board);
      EXPECT_EQ(tGot.bEchoed, tWant.bEchoed);
      EXPECT_EQ(tGot.Sev, tWant.Message[0] == 'W' ? cardlint::Severity::Warning
                                                  : cardlint::Severity::Error);
      EXPECT_EQ(PbnErrors[tGot.Code][0], tWant.Message[0]);
      if (tGot.bEchoed) {
        EXPECT_EQ(tGot.MarkerLine.size(), tGot.Text.size());
      }
    }
  }
}

TEST(FindingsSink, LineAfterALongLineCountsFromColumnOne) {
  // The stray "]" after the game that ends with the long line.
  std::string Words;
  while (Words.size() < 290) Words += "word ";
  // With the Board value known no finding waits, and nothing but the long
  // line itself brings the column back to 1.
  const std::string Text = "[Event \"x\"]\n[Board \"4\"]\n" + Words + "\n\n]\n";
  const SinkRun Run = VerifyWithSink(Text);
  ASSERT_FALSE(Run.tSink.atFindings.empty()) << Run.Log;
  const Finding &tStray = Run.tSink.atFindings.back();
  EXPECT_EQ(tStray.Message, "E: Bad character");
  EXPECT_EQ(tStray.Line, 5);
  ASSERT_EQ(tStray.Markers.size(), 1u);
  EXPECT_EQ(tStray.Markers[0].First, 1);
}

TEST(FindingsSink, GamesAndTotalsAreReported) {
  const SinkRun Run = VerifyWithSink(Fixture());
  const Collector &tSink = Run.tSink;
  ASSERT_EQ(tSink.atGames.size(), 13u);
  const int64_t aFirstLines[] = {1, 4, 11, 17, 23, 29, 32, 34, 36, 49, 58, 65, 75};
  for (size_t Ix = 0; Ix < tSink.atGames.size(); Ix++) {
    const cardlint::GameEnd &tEnd = tSink.atGames[Ix];
    SCOPED_TRACE("game " + std::to_string(Ix + 1));
    EXPECT_EQ(tEnd.Game, static_cast<int64_t>(Ix + 1));
    EXPECT_EQ(tEnd.FirstLine, aFirstLines[Ix]);
    const bool bLast = Ix + 1 == tSink.atGames.size();
    EXPECT_EQ(tEnd.bFaulty, !bLast);
    EXPECT_EQ(tEnd.bExported, bLast);
  }
  EXPECT_EQ(tSink.atGames[0].Board, "1");
  EXPECT_EQ(tSink.atGames[12].Board, "13");
  EXPECT_EQ(tSink.NrRunEnds, 1);
  EXPECT_EQ(tSink.tTotals.Games, 13);
  EXPECT_EQ(tSink.tTotals.FaultyGames, 12);
  EXPECT_EQ(tSink.tTotals.ExportedGames, 1);
  EXPECT_EQ(tSink.tTotals.BySeverity[static_cast<int>(cardlint::Severity::Warning)], 2);
  EXPECT_EQ(tSink.tTotals.BySeverity[static_cast<int>(cardlint::Severity::Error)], 13);
}

TEST(FindingsSink, TheLogIsTheSameWithOrWithoutASink) {
  const std::string Text = Fixture();
  const SinkRun WithSink = VerifyWithSink(Text);
  const SinkRun Plain = VerifyWithSink(Text, false);
  EXPECT_EQ(WithSink.Code, Plain.Code);
  EXPECT_EQ(WithSink.Log, Plain.Log);
  EXPECT_NE(Plain.Log.find("H4 $20 HK {DT} DT! H7\n                     \nE: Revoke\n"),
            std::string::npos);
}

TEST(FindingsSink, AnEndOfGameFindingShowsItsLineAlsoWhenTheReaderHasMovedFarOn) {
  // The Result tag lies far behind the end of the game: the reader's block
  // no longer holds it, and the line is read from the file again.
  std::string Text = "[Board \"1\"]\n[Result \"9\"]\n{\n";
  for (int Ix = 0; Ix < 2000; Ix++) Text += std::string(99, 'c') + "\n";
  Text += "}\n";
  FILE *pIn = std::tmpfile();
  ASSERT_EQ(std::fwrite(Text.data(), 1, Text.size(), pIn), Text.size());
  std::rewind(pIn);
  PbnImportTags(PbnDefaultEngine(), nullptr);
  Collector tSink;
  EXPECT_EQ(PbnVerifySink(pIn, nullptr, nullptr, &tSink), PBN_ERR_NO_DECLARER);
  std::fclose(pIn);
  ASSERT_EQ(tSink.atFindings.size(), 2u);
  EXPECT_EQ(tSink.atFindings[1].Message, "E: Bad result");
  EXPECT_EQ(tSink.atFindings[1].Line, 2);
  EXPECT_EQ(tSink.atFindings[1].Text, "[Result \"9\"]");
}

TEST(FindingsSink, AVerboseRunEchoesTheLinesWithoutFindings) {
  PbnEngineOptions(PbnDefaultEngine())->PbnVerbose = 1;
  const SinkRun Run = VerifyWithSink("[Event \"a\"]\n[Site \"b\"] ]\n");
  PbnEngineOptions(PbnDefaultEngine())->PbnVerbose = 0;
  // The end of the file adds one empty echo line.
  EXPECT_EQ(Run.tSink.aEchoes, (std::vector<std::string>{"[Event \"a\"]", ""}));
  ASSERT_EQ(Run.tSink.atFindings.size(), 1u);
  EXPECT_EQ(Run.tSink.atFindings[0].Line, 2);
  EXPECT_EQ(Run.Log, "[Event \"a\"]\n[Site \"b\"] ]\n           ^\nE: Bad character\n\n");
}

}  // namespace
