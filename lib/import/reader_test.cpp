#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../tags.h"
#include "../verify.h"
#include "internal.h"
#include "../context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
}  // namespace

namespace {

// One call of the reader on an in-memory file, with the log captured.
struct GameRun {
  PbnErrDef Code;
  int64_t Begin;
  int64_t Out;
  std::string Log;
  std::string Event;  // the Event tag's value as the game kept it
};

class Reader : public ::testing::Test {
 protected:
  void SetUp() override {
    PbnImportTags(ptEngine, nullptr);
    ptEngine->tOptions.PbnVerbose = 0;
  }
  void TearDown() override { ptEngine->tOptions.PbnVerbose = 0; }

  // Reads the game that begins at Pos in Text.
  GameRun Read(const std::string &Text, int64_t Pos = 0) {
    File = Text;
    FILE *pIn = fmemopen(File.data(), File.size(), "r");
    char *pcLog = nullptr;
    size_t LogSize = 0;
    FILE *pLog = open_memstream(&pcLog, &LogSize);
    auto ptData = std::make_unique<PbnGameDataDef>();
    auto ptTags = std::make_unique<PbnGameTagsDef>();
    GameDataInit(ptData.get());
    EXPECT_EQ(GameTagsInit(ptEngine, ptTags.get()), PBN_ERR_OK);
    PbnImportFile(ptEngine, pLog);
    GameRun Run{};
    Run.Code = PbnImportGame(ptEngine, pIn, Pos, ptData.get(), ptTags.get(), &Run.Begin, &Run.Out);
    PbnImportFile(ptEngine, nullptr);
    Run.Event = ptTags->atTagValue[PBN_TAG_ID_EVENT].acValue;
    GameTagsTerm(ptEngine, ptTags.get());
    std::fclose(pLog);
    Run.Log.assign(pcLog, LogSize);
    std::free(pcLog);
    std::fclose(pIn);
    return Run;
  }

  // Every game of Text in turn, as the verification run walks them.
  std::vector<GameRun> ReadAll(const std::string &Text) {
    std::vector<GameRun> Runs;
    int64_t Pos = 0;
    do {
      Runs.push_back(Read(Text, Pos));
      Pos = Runs.back().Out;
    } while (Pos != -1 && Runs.size() < 100);
    return Runs;
  }

  std::string File;
};

TEST_F(Reader, GamesEndAtTheFirstEmptyLineAfterATag) {
  const std::string Text =
      "% header\n\n{lead-in}\n[Event \"one\"]\n  \n\n[Event \"two\"]\n[Site \"x\"]\n\n";
  const auto Runs = ReadAll(Text);
  ASSERT_EQ(Runs.size(), 3u);
  // Escape line, empty line and comment before the first tag belong to game 1;
  // its start is the chunk of its first non-space character.
  EXPECT_EQ(Runs[0].Code, PBN_ERR_OK);
  EXPECT_EQ(Runs[0].Begin, 0);  // "% header" counts as non-space
  EXPECT_EQ(Runs[0].Out, static_cast<int64_t>(Text.find("\n[Event \"two\"")));
  EXPECT_EQ(Runs[1].Code, PBN_ERR_OK);
  EXPECT_EQ(Runs[1].Begin, static_cast<int64_t>(Text.find("[Event \"two\"")));
  EXPECT_EQ(Runs[1].Out, static_cast<int64_t>(Text.size()));
  // Nothing but the end of the file is left: no tag, and the end.
  EXPECT_EQ(Runs[2].Code, PBN_ERR_NO_TAG);
  EXPECT_EQ(Runs[2].Begin, -1);
  EXPECT_EQ(Runs[2].Out, -1);
}

TEST_F(Reader, EmptyFilesAndFilesWithoutTagsHaveNoTag) {
  for (const char *Text : {"", "\n\n", "% only\n%escape lines\n", "{a comment}\n; and one more"}) {
    const GameRun Run = Read(Text);
    EXPECT_EQ(Run.Code, PBN_ERR_NO_TAG) << Text;
    EXPECT_EQ(Run.Out, -1) << Text;
    EXPECT_EQ(Run.Log, "") << Text;
  }
}

TEST_F(Reader, ABraceCommentOpenAtTheEndOfTheFileIsAFinding) {
  // Its text belongs to nothing and would vanish from an export.
  struct {
    const char *Text;
    const char *Log;
  } tests[] = {
      {"[Event \"x\"] {open", "[Event \"x\"] {open\n                 \nE: Bad character\n"},
      {"[Event \"x\"]\n{open\n", "\n\nE: Bad character\n"},  // on the empty last line
      {"{only a comment\n\nto the end", "to the end\n          \nE: Bad character\n"},
      {"[Event \"x\"] {open\n%escape\n", "\n\nE: Bad character\n"},
  };
  for (const auto &t : tests) {
    const GameRun Run = Read(t.Text);
    EXPECT_EQ(Run.Code, PBN_ERR_BAD_CHAR) << t.Text;
    EXPECT_EQ(Run.Log, t.Log) << t.Text;
  }
}

TEST_F(Reader, ATagOpenBeforeItsValueAtTheEndOfTheGameIsAFinding) {
  // The tag would vanish without a word and the game be exported without
  // it.  Once its value has been closed, only the "]" is missing and
  // nothing is lost; a value still open was a finding already.
  struct {
    const char *Text;
    PbnErrDef Code;
    const char *Log;
  } tests[] = {
      {"[Event \"x\"]\n[Date\n\n[Site \"y\"]\n", PBN_ERR_BAD_CHAR, "\n\nE: Bad character\n"},
      {"[Event \"x\"]\r\n[\r\n  \r\n", PBN_ERR_BAD_CHAR, "  \n  \nE: Bad character\n"},
      {"[Event \"x\"]\n[Date \n%escape\n\n", PBN_ERR_BAD_CHAR, "\n\nE: Bad character\n"},
      {"[Event \"x\"]\n[Date", PBN_ERR_BAD_CHAR, "[Date\n     \nE: Bad character\n"},
      {"[Event \"x\"] [Date ", PBN_ERR_BAD_CHAR,
       "[Event \"x\"] [Date \n                  \nE: Bad character\n"},
      {"[Event \"x\"]\n[Date\n", PBN_ERR_BAD_CHAR, "\n\nE: Bad character\n"},
      // the file ends right after a backslash in the value
      {"[Event \"x\"]\n[Site \"a\\", PBN_ERR_BAD_CHAR,
       "[Site \"a\\\n         \nE: Bad character\n"},
      // a value still open at the line end: as before
      {"[Event \"x\"]\n[Site \"a\n\n", PBN_ERR_BAD_CHAR,
       "[Site \"a\n      ^^\nE: Bad character\n"},
      // a closed value without its "]": accepted as before
      {"[Event \"x\"]\n[Site \"a\"\n\n", PBN_ERR_OK, ""},
      {"[Event \"x\"]\n[Site \"a\"", PBN_ERR_OK, ""},
      // a bad tag name is the finding, and the tag is left at once
      {"[Event \"x\"]\n[Event\n\n", PBN_ERR_TAG_EXISTS,
       "[Event\n ^^^^^\nW: Tag exists already\n"},
  };
  for (const auto &t : tests) {
    const GameRun Run = Read(t.Text);
    EXPECT_EQ(Run.Code, t.Code) << t.Text;
    EXPECT_EQ(Run.Log, t.Log) << t.Text;
  }
  // The game ends at the empty line all the same: the next one follows it.
  const auto Runs = ReadAll("[Event \"x\"]\n[Date\n\n[Site \"y\"]\n");
  ASSERT_EQ(Runs.size(), 2u);
  EXPECT_EQ(Runs[1].Code, PBN_ERR_OK);
  EXPECT_EQ(Runs[1].Log, "");
}

TEST_F(Reader, AnEmptyLineInsideABraceCommentDoesNotEndTheGame) {
  const auto Runs = ReadAll("[Event \"x\"] {one\n\ntwo}\n[Site \"y\"]\n");
  ASSERT_EQ(Runs.size(), 1u);
  EXPECT_EQ(Runs[0].Code, PBN_ERR_OK);
}

TEST_F(Reader, TheLastLineIsWrittenWhenAnUnreadLineEndEndsIt) {
  // The file ends inside the call token: the synthesised line end closes the
  // call and is un-read; the line with its finding is still written.
  const GameRun Run = Read("[Event \"x\"] ]");
  EXPECT_EQ(Run.Code, PBN_ERR_BAD_CHAR);
  EXPECT_EQ(Run.Log, "[Event \"x\"] ]\n            ^\nE: Bad character\n");
  EXPECT_EQ(Run.Out, -1);
}

TEST_F(Reader, VerboseEchoesEveryLineAndTheEndOfTheFile) {
  ptEngine->tOptions.PbnVerbose = 1;
  EXPECT_EQ(Read("[Event \"x\"]\n\n").Log, "[Event \"x\"]\n\n");  // ends at the empty line
  EXPECT_EQ(Read("[Event \"x\"]\n").Log, "[Event \"x\"]\n\n");    // the end of the file
  EXPECT_EQ(Read("[Event \"x\"]").Log, "[Event \"x\"]\n");        // no line feed at the end
}

TEST_F(Reader, ZeroBytesAreBadCharactersAndHideNothing) {
  const std::string Text("[Event \"x\"]\0]\n", 14);
  const GameRun Run = Read(Text);
  EXPECT_EQ(Run.Code, PBN_ERR_BAD_CHAR);
  // The zero shows as "?" and the "]" behind it is still read and reported.
  EXPECT_EQ(Run.Log, "[Event \"x\"]?]\n           ^^\nE: Bad character\n");
}

TEST_F(Reader, AUtf16FileIsReportedNotOverrun) {
  std::string Text;
  for (char c : std::string("[Event \"x\"]\n")) {
    Text += c;
    Text += '\0';
  }
  const GameRun Run = Read(Text);
  EXPECT_EQ(Run.Code, PBN_ERR_BAD_CHAR);
  EXPECT_NE(Run.Log.find("E: Bad character"), std::string::npos);
}

TEST_F(Reader, ATagValueLongerThanATagHoldsIsRefused) {
  // A value continued over lines by a backslash may run past 255 characters.
  const std::string Half(200, 'a');
  const GameRun Run = Read("[Event \"" + Half + "\\\n" + Half + "\"]\n");
  EXPECT_EQ(Run.Code, PBN_ERR_BAD_TAG_VALUE);
  EXPECT_NE(Run.Log.find("E: Bad tag value"), std::string::npos);
}

TEST_F(Reader, NoTagValueAndBadCharactersInsideTags) {
  struct {
    const char *Text;
    const char *Log;
  } tests[] = {
      {"[Event]\n", "[Event]\n ^^^^^^\nE: No tag value\n"},  // carets over the name
      {"[Event ]\n", "[Event ]\n       ^\nE: No tag value\n"},
      {"[Event x\"y\"]\n", "[Event x\"y\"]\n       ^^^^^\nE: Bad character\n"},
      {"[ -Event \"y\"]\n", "[ -Event \"y\"]\n  ^^^^^^ ^^^^\nE: Bad character\n"},
      {"[Event \"a\tb\"]\n", "[Event \"a b\"]\n       ^^^^^^\nE: Bad character\n"},
  };
  for (const auto &t : tests) {
    const GameRun Run = Read(t.Text);
    EXPECT_EQ(Run.Log, t.Log) << t.Text;
    EXPECT_NE(Run.Code, PBN_ERR_OK) << t.Text;
  }
}

TEST_F(Reader, ReadErrorsAreNotTheEndOfTheFile) {
  // A directory opens for reading but every read fails.
  FILE *pDir = std::fopen("/", "rb");
  ASSERT_NE(pDir, nullptr);
  auto ptData = std::make_unique<PbnGameDataDef>();
  auto ptTags = std::make_unique<PbnGameTagsDef>();
  GameDataInit(ptData.get());
  ASSERT_EQ(GameTagsInit(ptEngine, ptTags.get()), PBN_ERR_OK);
  int64_t Begin = 0, Out = 0;
  ptEngine->PbnImportErrno = 0;
  EXPECT_EQ(PbnImportGame(ptEngine, pDir, 0, ptData.get(), ptTags.get(), &Begin, &Out), PBN_ERR_FILE);
  EXPECT_NE(ptEngine->PbnImportErrno, 0);
  EXPECT_EQ(PbnVerify(pDir, nullptr, nullptr), PBN_ERR_FILE);
  GameTagsTerm(ptEngine, ptTags.get());
  std::fclose(pDir);
}

TEST_F(Reader, ThePositionMustExist) {
  auto ptData = std::make_unique<PbnGameDataDef>();
  auto ptTags = std::make_unique<PbnGameTagsDef>();
  GameDataInit(ptData.get());
  ASSERT_EQ(GameTagsInit(ptEngine, ptTags.get()), PBN_ERR_OK);
  int64_t Begin = 7, Out = 7;
  FILE *pIn = std::tmpfile();
  EXPECT_EQ(PbnImportGame(ptEngine, pIn, -1, ptData.get(), ptTags.get(), &Begin, &Out), PBN_ERR_FILE);
  EXPECT_EQ(Out, 7);  // nothing written
  GameTagsTerm(ptEngine, ptTags.get());
  std::fclose(pIn);
}

TEST(StateStack, NeverGrowsPastItsEntriesNorPopsBelowIdle) {
  PbnStateInit(ptEngine);
  for (int i = 0; i < 20; i++) PbnStateInc(ptEngine, PBN_STATE_COMMENT);
  for (int i = 0; i < 20; i++) PbnStateDec(ptEngine);
  PbnStateChange(ptEngine, PBN_STATE_IDLE);
  SUCCEED();  // under the sanitizers an overflow of the stack would abort
}

}  // namespace

// The file is taken in blocks, and each line's end is looked up in a bit per
// byte of the block.  Lines of every length up to the limit, at every offset
// in the block's words and across refills, must end where their line feed
// is: a line taken too long would carry the next game's first line into the
// game before, and its start would be lost.
TEST_F(Reader, LinesOfEveryLengthEndAtTheirLineFeed) {
  std::string Text;
  std::vector<std::pair<int64_t, int64_t>> Expected;  // begin and next position per game
  unsigned Seed = 12345;
  const auto Next = [&Seed](unsigned Range) {
    Seed = Seed * 1103515245u + 12345u;
    return (Seed >> 8) % Range;
  };
  while (Text.size() < 150000) {
    const int64_t Begin = static_cast<int64_t>(Text.size());
    for (unsigned Nr = Next(3); Nr > 0; Nr--) {
      Text += '%' + std::string(Next(254), 'e') + (Next(2) ? "\r\n" : "\n");
    }
    Text += "[Event \"" + std::string(Next(245), 'v') + "\"]\n\n";
    Expected.emplace_back(Begin, static_cast<int64_t>(Text.size()));
  }
  std::vector<GameRun> Runs;
  for (int64_t Pos = 0; Pos != -1 && Runs.size() < Expected.size();) {
    Runs.push_back(Read(Text, Pos));
    Pos = Runs.back().Out;
  }
  ASSERT_EQ(Runs.size(), Expected.size());
  for (size_t Ix = 0; Ix < Runs.size(); Ix++) {
    EXPECT_EQ(Runs[Ix].Begin, Expected[Ix].first) << "game " << Ix;
    EXPECT_EQ(Runs[Ix].Out, Expected[Ix].second) << "game " << Ix;
  }
}

// A game's record is set up again for the next game by clearing only the
// annotations of the calls and tricks the game reached.  Whatever way the
// reader files an annotation (a comment after a move, a suffix, a NAG, a
// note reference), a game annotated on every call and card must leave the
// record all zero once it is set up again; a short game after it would
// otherwise inherit the long one's annotations and export them as its own.
TEST_F(Reader, AGamesAnnotationsAreAllClearedForTheNextGame) {
  const std::vector<std::string> aAuction = {
      "Pass", "Pass", "Pass", "1D", "1H", "Pass", "Pass", "1NT", "X",  "Pass", "Pass",
      "2C",   "2D",   "2H",   "2NT", "3D", "X",   "3S",   "X",    "Pass", "4C", "4NT",
      "5D",   "Pass", "Pass", "X",  "Pass", "Pass", "Pass"};
  const std::vector<std::string> aPlay = {
      "H4", "H9", "HJ", "HT", "SA", "S2", "S8", "S4", "D8", "D2", "DJ", "DA", "SK",
      "S3", "S5", "S7", "H7", "HQ", "H5", "H2", "H8", "HA", "D9", "H3", "C2", "C9",
      "CQ", "CK", "CJ", "DQ", "C3", "C5", "C4", "HK", "DT", "H6", "C8", "S6", "CA",
      "DK", "S9", "SJ", "CT", "SQ", "C6", "D3", "D7", "ST", "C7", "D4", "D5", "D6"};
  const std::string Head =
      "[Event \"e\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n"
      "[Deal \"N:QT74.T632.AK6.K5 AK9.874.8.J87642 J632.AKQ9.Q432.9 85.J5.JT975.AQT3\"]\n"
      "[Declarer \"N\"]\n[Contract \"5DX\"]\n[Result \"7\"]\n";
  const std::vector<std::string> aAnnotations = {" {c}", " ;c", " !", " $20", " =1="};
  for (const std::string &Anno : aAnnotations) {
    std::string Text = Head + "[Auction \"N\"]\n";
    for (const std::string &Call : aAuction) Text += Call + Anno + "\n";
    Text += "[Note \"1:n\"]\n[Play \"E\"]\n";
    for (const std::string &Card : aPlay) Text += Card + Anno + "\n";
    Text += "[Note \"1:n\"]\n";
    FILE *pIn = fmemopen(Text.data(), Text.size(), "r");
    auto ptData = std::make_unique<PbnGameDataDef>();
    auto ptTags = std::make_unique<PbnGameTagsDef>();
    GameDataInit(ptData.get());
    ASSERT_EQ(GameTagsInit(ptEngine, ptTags.get()), PBN_ERR_OK);
    PbnImportFile(ptEngine, nullptr);
    int64_t Begin = 0, Out = 0;
    EXPECT_NE(PbnImportGame(ptEngine, pIn, 0, ptData.get(), ptTags.get(), &Begin, &Out), PBN_ERR_FILE) << Anno;
    std::fclose(pIn);
    // The game reached its last call and its last trick, and both carry
    // the annotation.
    EXPECT_EQ(ptTags->CallAnnosUsed, (uint64_t{1} << aAuction.size()) - 1) << Anno;
    EXPECT_EQ(ptTags->TrickAnnosUsed, (1u << 13) - 1) << Anno;
    GameTagsTerm(ptEngine, ptTags.get());
    ASSERT_EQ(GameTagsInit(ptEngine, ptTags.get()), PBN_ERR_OK);
    auto ptZero = std::make_unique<PbnGameTagsDef>();
    ptZero->bClearedOnce = true;
    ptZero->pcComments = ptTags->pcComments;  // the fresh buffers of the next game
    ptZero->NrComments = ptTags->NrComments;
    ptZero->pNags = ptTags->pNags;
    ptZero->NrNags = ptTags->NrNags;
    EXPECT_EQ(std::memcmp(ptTags.get(), ptZero.get(), sizeof *ptZero), 0) << Anno;
    GameTagsTerm(ptEngine, ptTags.get());
  }
}

// The text of tag values, comments and escape lines is taken sixteen bytes
// at a time.  Wherever in such a block the character that ends the run
// stands (a quote, a backslash, "}", a tab, a control character, the end of
// the line's 255 characters), the value, the echo and the finding must be
// those of one byte at a time: a run taken one byte too far would swallow
// the quote or hide the bad character, one cut short would split a value.
TEST_F(Reader, TextIsReadAlikeWhereverItsRunEnds) {
  ptEngine->tOptions.PbnVerbose = 1;
  const auto Text = [](int Length) {
    std::string s;
    for (int Ix = 0; Ix < Length; Ix++) s += "ab c\xe9"[Ix % 5];
    return s;
  };
  for (int Before = 0; Before <= 40; Before++) {
    const std::string Lead = Text(Before);
    const std::string Tail = Text(23);
    struct {
      std::string Value;  // between the quotes of the Event tag
      std::string Echo;   // of the value
      std::string Stored; // the value as the game keeps it; "" when refused
    } aCases[] = {
        {Lead + "\\\"" + Tail, Lead + "\\\"" + Tail, Lead + "\"" + Tail},
        {Lead + "\\\\" + Tail, Lead + "\\\\" + Tail, Lead + "\\" + Tail},
        {Lead + "z", Lead + "z", Lead + "z"},
        {Lead + "\t" + Tail, Lead + " " + Tail, ""},
        {Lead + "\x7f" + Tail, Lead + "?" + Tail, ""},
        {Lead + "\x9f" + Tail, Lead + "?" + Tail, ""},
        {Lead + "\x1f" + Tail, Lead + "\x1f" + Tail, ""},  // shown as it is, yet no text
        {Lead + "\xa0" + Tail, Lead + "\xa0" + Tail, Lead + "\xa0" + Tail},
    };
    for (const auto &t : aCases) {
      // The value stands behind a comment and an escape line that end at
      // the same place of their blocks.
      const std::string Game = "%" + Lead + "\n{" + Lead + "}{" + Tail + "}\n[Event \"" + t.Value + "\"]\n\n";
      const GameRun Run = Read(Game);
      const std::string &Log = Run.Log;
      const std::string Where = "value of " + std::to_string(t.Value.size()) + " bytes after " +
                                std::to_string(Before);
      const std::string Echo = "%" + Lead + "\n{" + Lead + "}{" + Tail + "}\n[Event \"" + t.Echo + "\"]\n";
      EXPECT_EQ(Log.substr(0, Echo.size()), Echo) << Where;
      if (t.Stored.empty()) {
        EXPECT_EQ(Run.Code, PBN_ERR_BAD_CHAR) << Where;
        // The carets run from the value's opening quote to the bad character
        // at least: had the run swallowed it, there would be no finding.
        const std::string Carets = "\n" + std::string(7, ' ') + std::string(Before + 2, '^');
        EXPECT_NE(Log.find(Carets), std::string::npos) << Where;
      } else {
        EXPECT_EQ(Run.Code, PBN_ERR_OK) << Where;
        EXPECT_EQ(Run.Event, t.Stored) << Where;
        EXPECT_EQ(Run.Out, static_cast<int64_t>(Game.size())) << Where;  // the empty line ends the game
      }
    }
  }
}

// Note references, NAGs, suffixes and brace comments between moves are
// taken in one step when they lie whole on their line; byte by byte the
// reader must come to the same log and result.  The line is padded so that
// each of them, and the character that ends it, stands at every place
// around the 255 characters a line holds, and at the end of the file.
TEST_F(Reader, AnnotationsAreReadAlikeInOneStepAndByteByByte) {
  ptEngine->tOptions.PbnVerbose = 1;
  const char *const apcCases[] = {
      "1C $1 Pass",  "1C $12\r\nPass", "1C $300 Pass", "1C $1\tPass", "1C $1\x7fPass",
      "1C =1= Pass", "1C =1=\nPass",   "1C =0= Pass",  "1C =1 Pass",  "1C == Pass",
      "1C ! Pass",   "1C !? Pass",     "1C !!! Pass",  "1C ?\r\nPass", "1C !$1 Pass",
      "1C {a b} Pass", "1C {} Pass",   "1C {a\tb} Pass", "1C {a\nb} Pass", "1C {a}}Pass",
      "{a} 1C $1{b}=1=!{c} Pass",
  };
  const std::string Head = "[Dealer \"N\"]\n[Note \"1:x\"]\n[Auction \"N\"]\n";
  for (const char *pcCase : apcCases) {
    for (int Pad = 240; Pad <= 256; Pad++) {
      for (const char *pcEnd : {"\n\n", ""}) {
        const std::string Game = Head + std::string(Pad, ' ') + pcCase + pcEnd;
        GameRun aRuns[2];
        for (int Ix = 0; Ix < 2; Ix++) {
          ptEngine->tOptions.ReaderShortcuts = Ix == 1;
          aRuns[Ix] = Read(Game);
        }
        ptEngine->tOptions.ReaderShortcuts = true;
        const std::string Where = std::string(pcCase) + " after " + std::to_string(Pad) + " spaces" +
                                  (*pcEnd ? "" : " at the end of the file");
        EXPECT_EQ(aRuns[1].Log, aRuns[0].Log) << Where;
        EXPECT_EQ(aRuns[1].Code, aRuns[0].Code) << Where;
        EXPECT_EQ(aRuns[1].Begin, aRuns[0].Begin) << Where;
        EXPECT_EQ(aRuns[1].Out, aRuns[0].Out) << Where;
      }
    }
  }
}
