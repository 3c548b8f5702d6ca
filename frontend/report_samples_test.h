// Test helper: a hand-made run of findings over four files, as the engine
// and the command line would deliver them to a report writer.  Shared by the
// golden tests of the formats and by the program that feeds the SARIF
// validator.
//   club/night 1.pbn     three games: marked findings (one line with two
//                        marked runs), an error at a line end, two end-of-game
//                        findings, a faultless exported game;
//   /data/r\xE9sultats.pbn  an absolute name in ISO 8859-1 bytes (not UTF-8),
//                        accented names in the echoed lines and the board,
//                        and no totals from the engine (counted instead);
//   <stdin>              an encoding hint, and a game without a board;
//   missing.pbn          a file that could not be opened.
#ifndef CARDLINT_REPORT_SAMPLES_TEST_H
#define CARDLINT_REPORT_SAMPLES_TEST_H

#include <string>
#include <vector>

#include "defs.h"
#include "report.h"

namespace cardlint {

inline Finding SampleFinding(PbnErrDef Code, Severity Sev, const char *pcMessage,
                             int64_t Line, std::string Text,
                             std::vector<MarkerSpan> Markers, int64_t Game,
                             std::string Board) {
  Finding f;
  f.Sev = Sev;
  f.Code = Code;
  f.Message = pcMessage;
  f.Line = Line;
  f.Markers = std::move(Markers);
  f.Text = std::move(Text);
  f.Game = Game;
  f.Board = std::move(Board);
  return f;
}

inline void ReplaySampleRun(ReportWriter &Writer) {
  using S = Severity;

  Writer.BeginFile("club/night 1.pbn");
  Writer.OnFinding(SampleFinding(PBN_ERR_BAD_CHAR, S::Error, "E: Bad character", 3,
                                 "[Site \"Paris\"] ]", {{16, 16}}, 1, "1"));
  Writer.OnFinding(SampleFinding(PBN_ERR_UNKNOWN_TAG_VALUE, S::Warning,
                                 "W: Unknown tag value", 9, "[Scoring \"MP;Bogus\"]",
                                 {{10, 19}}, 1, "1"));
  Writer.OnFinding(SampleFinding(PBN_ERR_SUFFICIENT, S::Error, "E: Sufficient", 17,
                                 "1C 1C 2X Pass", {{4, 5}, {7, 8}}, 1, "1"));
  Writer.OnGameEnd({1, 1, true, false, "1"});
  Writer.OnFinding(SampleFinding(PBN_ERR_BAD_ILLEGAL, S::Error, "E: Bad illegal", 42,
                                 "1C 2D Pass ^", {}, 2, "2"));
  Writer.OnFinding(SampleFinding(PBN_ERR_NO_NOTE, S::Warning, "W: No note for =2=", 41,
                                 "[Auction \"N\"]", {}, 2, "2"));
  Writer.OnFinding(SampleFinding(PBN_ERR_BAD_RESULT, S::Error, "E: Bad result", 39,
                                 "[Result \"9\"]", {}, 2, "2"));
  Writer.OnGameEnd({2, 24, true, false, "2"});
  Writer.OnGameEnd({3, 48, false, true, "3"});
  RunTotals tTotals;
  tTotals.Games = 3;
  tTotals.FaultyGames = 2;
  tTotals.ExportedGames = 1;
  tTotals.BySeverity[static_cast<int>(S::Warning)] = 2;
  tTotals.BySeverity[static_cast<int>(S::Error)] = 4;
  Writer.OnRunEnd(tTotals);
  Writer.EndFile(FileVerdict::Errors);

  Writer.BeginFile("/data/r\xE9sultats.pbn");
  Writer.OnFinding(SampleFinding(PBN_ERR_TAG_EXISTS, S::Warning, "W: Tag exists already", 6,
                                 "[North \"Jos\xE9 Garc\xED" "a\"]", {{2, 6}}, 1, "7"));
  Writer.OnGameEnd({1, 1, true, false, "7"});
  Writer.OnFinding(SampleFinding(PBN_ERR_BAD_CHAR, S::Error, "E: Bad character", 14,
                                 "[Event \"F\xEAte\"] ?", {{16, 16}}, 2, "\xC9t\xE9 2"));
  Writer.OnGameEnd({2, 12, true, false, "\xC9t\xE9 2"});
  Writer.EndFile(FileVerdict::Errors);

  Writer.BeginFile(kStdinName);
  Writer.FileNote(kStdinName,
                  "the file looks like UTF-8; convert it with iconv -f UTF-8 -t ISO-8859-1");
  // The euro sign of UTF-8 read as ISO 8859-1: its middle byte is outside
  // the PBN character set.  The game has no Board tag.
  Writer.OnFinding(SampleFinding(PBN_ERR_BAD_CHAR, S::Error, "E: Bad character", 1,
                                 "[Event \"5\xE2?\xAC\"]", {{8, 11}}, 1, ""));
  Writer.OnGameEnd({1, 1, true, false, ""});
  RunTotals tStdinTotals;
  tStdinTotals.Games = 1;
  tStdinTotals.FaultyGames = 1;
  tStdinTotals.BySeverity[static_cast<int>(S::Error)] = 1;
  Writer.OnRunEnd(tStdinTotals);
  Writer.EndFile(FileVerdict::Errors);

  Writer.BeginFile("missing.pbn");
  Writer.FileError("missing.pbn", "cannot open: No such file or directory");
  Writer.EndFile(FileVerdict::Failed);
}

}  // namespace cardlint

#endif
