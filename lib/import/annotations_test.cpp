/*
 * Tests the annotation checks on the process-wide default engine. The fixture rebuilds the engine
 * state and a game-tags record for the section under test. Feed turns a token string into calls of
 * NoteCheck, NagCheck and SuffixCheck, moving on to the next call or card at each "M", and Move
 * and Nags read back what one move stored. A table test checks the returned codes, the NAG list
 * and the suffix of the first move. Further tests cover how moves and sections keep apart, where
 * comments after NAGs are filed, growth of the NAG list, and the end-of-game note matching
 * captured from the log.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../tags.h"
#include "internal.h"
#include "../context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
}  // namespace

namespace {

constexpr PbnErrDef OK = PBN_ERR_OK;

class Annotations : public ::testing::Test {
 protected:
  void SetUp() override { Start(PBN_SECTION_AUCTION); }
  // Start frees the record before building a new one, so a test may call Start again for each
  // table row.
  void TearDown() override { GameTagsTerm(ptEngine, &tGameTags); }
  void Start(PbnSectionDef Section) {
    GameTagsTerm(ptEngine, &tGameTags);
    // AdminInit sets NrCalls and NrTricks to -1, so every annotation before the first "M" finds no
    // move and is refused.
    AdminInit(ptEngine);
    PbnStateInit(ptEngine);
    ASSERT_EQ(GameTagsInit(ptEngine, &tGameTags), PBN_ERR_OK);
    ptEngine->tAdmin.Section = Section;
    // Move reads the play's cards of trick 0 from column 1 onwards, which is where the cards land
    // with this side.
    ptEngine->tAdmin.TagPlaySide = 1;
  }
  // "M" moves on to the next call or card (as the auction and play checks
  // would), "=n=" is a note reference, "$n" a NAG, anything else a suffix.
  std::vector<PbnErrDef> Feed(const std::string &Tokens) {
    std::vector<PbnErrDef> Errs;
    std::istringstream Stream(Tokens);
    std::string Token;
    while (Stream >> Token) {
      if (Token == "M") {
        if (ptEngine->tAdmin.Section == PBN_SECTION_AUCTION) {
          // The call counter is raised directly rather than through AuctionCallStore, so no call
          // legality or dealer check takes part; the first "M" moves it from -1 to 0.
          ptEngine->tAdmin.NrCalls++;
        } else {
          AdminCardInc(ptEngine);
        }
        continue;
      }
      if (Token[0] == '=') {
        // Strips the outer '=' characters: "=12=" passes "12", and "==" passes "", which NoteCheck
        // treats as note 0.
        Errs.push_back(NoteCheck(ptEngine, &tGameTags, Token.substr(1, Token.size() - 2).c_str()));
      } else if (Token[0] == '$') {
        // The reader opens the NAG (which makes the comments after it NAG
        // comments), checks it and closes it again.
        PbnStateInc(ptEngine, PBN_STATE_NAG);
        bool bSuffix = false;
        Errs.push_back(NagCheck(ptEngine, &tGameTags, Token.c_str() + 1, &bSuffix));
        if (bSuffix) PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_SUFFIX, 0);
        PbnStateDec(ptEngine);
      } else {
        Errs.push_back(SuffixCheck(ptEngine, &tGameTags, Token.c_str()));
      }
    }
    return Errs;
  }
  // In the play, only trick 0 is read, so Ix stays within four cards.
  PbnMoveAnnoDef &Move(int Ix) {
    return ptEngine->tAdmin.Section == PBN_SECTION_AUCTION ? tGameTags.atCallAnno[Ix]
                                                 : tGameTags.aatCardAnno[0][(1 + Ix) & 3];
  }
  std::vector<int> Nags(int Ix) {
    std::vector<int> List;
    // A move without NAGs has Begin equal to End and gives an empty list.
    for (int32_t Pos = Move(Ix).tNag.Begin; Pos < Move(Ix).tNag.End; Pos++) {
      List.push_back(tGameTags.pNags[Pos]);
    }
    return List;
  }
  PbnGameTagsDef tGameTags{};
};

struct AnnoCase {
  PbnSectionDef Section;
  const char *Tokens;
  std::vector<PbnErrDef> Errs;
  std::vector<int> Nags;  // of the first move
  PbnSuffixDef Suffix;    // of the first move
};

constexpr PbnSectionDef AUCTION = PBN_SECTION_AUCTION, PLAY = PBN_SECTION_PLAY;

// Example: "M $20 !!" stores 20 at the first index, then "!!" becomes PBN_SUFFIX_VERY_GOOD and,
// with offset 0 in the auction, NAG 3, giving {20, 3}.
TEST_F(Annotations, Findings) {
  const AnnoCase tests[] = {
      // nothing to annotate yet
      {AUCTION, "=1= $20 ! $1", {PBN_ERR_BAD_NOTE, PBN_ERR_BAD_NAG, PBN_ERR_BAD_SUFFIX,
                                 PBN_ERR_BAD_NAG}, {}, PBN_SUFFIX_NONE},
      {PLAY, "=1= $20 !", {PBN_ERR_BAD_NOTE, PBN_ERR_BAD_NAG, PBN_ERR_BAD_SUFFIX}, {},
       PBN_SUFFIX_NONE},
      {PBN_SECTION_IDENT, "=1= $20 !", {PBN_ERR_BAD_NOTE, PBN_ERR_BAD_NAG, PBN_ERR_BAD_SUFFIX},
       {}, PBN_SUFFIX_NONE},
      // note numbers
      {AUCTION, "M =1= =0= =33= == =01=", {OK, PBN_ERR_BAD_NOTE, PBN_ERR_BAD_NOTE,
                                           PBN_ERR_BAD_NOTE, PBN_ERR_DOUBLE_NOTE}, {},
       PBN_SUFFIX_NONE},
      {AUCTION, "M =99999999999=", {PBN_ERR_BAD_NOTE}, {}, PBN_SUFFIX_NONE},
      // NAG numbers and the section rules
      {AUCTION, "M $0 $255 $256", {OK, OK, PBN_ERR_BAD_NAG}, {0, 255}, PBN_SUFFIX_NONE},
      {AUCTION, "M $", {PBN_ERR_BAD_NUMBER}, {}, PBN_SUFFIX_NONE},
      {AUCTION, "M $7 $12 $6", {PBN_ERR_BAD_NAG, PBN_ERR_BAD_NAG, OK}, {6}, PBN_SUFFIX_NONE},
      {PLAY, "M $3 $6 $9", {PBN_ERR_BAD_NAG, PBN_ERR_BAD_NAG, OK}, {9}, PBN_SUFFIX_NONE},
      {AUCTION, "M $1 $1", {OK, PBN_ERR_DOUBLE_NAG}, {1}, PBN_SUFFIX_NONE},
      {AUCTION, "M $1 $2", {OK, PBN_ERR_DOUBLE_NAG}, {1}, PBN_SUFFIX_NONE},
      {AUCTION, "M $20 $20", {OK, PBN_ERR_DOUBLE_NAG}, {20}, PBN_SUFFIX_NONE},
      {AUCTION, "M $20 $21 $1", {OK, OK, OK}, {20, 21, 1}, PBN_SUFFIX_NONE},
      // suffixes and their NAGs
      {AUCTION, "M !", {OK}, {1}, PBN_SUFFIX_GOOD},
      {PLAY, "M !", {OK}, {7}, PBN_SUFFIX_GOOD},
      {AUCTION, "M ?!", {OK}, {6}, PBN_SUFFIX_QUESTIONABLE},
      {PLAY, "M ??", {OK}, {10}, PBN_SUFFIX_VERY_POOR},
      {PLAY, "M !?", {OK}, {11}, PBN_SUFFIX_SPECULATIVE},
      {AUCTION, "M ?", {OK}, {2}, PBN_SUFFIX_POOR},
      {AUCTION, "M ! ?", {OK, PBN_ERR_DOUBLE_SUFFIX}, {1}, PBN_SUFFIX_GOOD},
      {AUCTION, "M $1 !", {OK, PBN_ERR_DOUBLE_NAG}, {1}, PBN_SUFFIX_GOOD},
      {AUCTION, "M $20 !!", {OK, OK}, {20, 3}, PBN_SUFFIX_VERY_GOOD},
      {AUCTION, "M !!! !x x", {PBN_ERR_BAD_SUFFIX, PBN_ERR_BAD_SUFFIX, PBN_ERR_BAD_SUFFIX}, {},
       PBN_SUFFIX_NONE},
  };
  for (const auto &t : tests) {
    Start(t.Section);
    EXPECT_EQ(Feed(t.Tokens), t.Errs) << t.Tokens;
    EXPECT_EQ(Nags(0), t.Nags) << t.Tokens;
    EXPECT_EQ(Move(0).Suffix, t.Suffix) << t.Tokens;
  }
}

TEST_F(Annotations, EachMoveKeepsItsOwn) {
  // Seven results, one per token besides "M"; the "?" of the second call adds NAG 2 before 21 and
  // 22, so its list starts with 2.
  EXPECT_EQ(Feed("M =2= $20 ! M =1= ? $21 $22"), (std::vector<PbnErrDef>(7, OK)));
  EXPECT_EQ(Move(0).Note, 2);
  EXPECT_EQ(Move(1).Note, 1);
  EXPECT_EQ(Nags(0), (std::vector<int>{20, 1}));
  EXPECT_EQ(Nags(1), (std::vector<int>{2, 21, 22}));
  EXPECT_EQ(Move(1).Suffix, PBN_SUFFIX_POOR);
}

TEST_F(Annotations, NoteNumbersBelongToTheirSection) {
  // "=2=" is refused because the call already holds note 1, yet it is still marked as referred to.
  EXPECT_EQ(Feed("M =1= =2="), (std::vector<PbnErrDef>{OK, PBN_ERR_DOUBLE_NOTE}));
  EXPECT_TRUE(tGameTags.atCallNote[0].bReference);
  EXPECT_TRUE(tGameTags.atCallNote[1].bReference);  // counted despite the refusal
  EXPECT_EQ(Move(0).Note, 1);
  // The section changes without Start, so NrTricks is still -1 and the next "M" makes the first
  // card.
  ptEngine->tAdmin.Section = PBN_SECTION_PLAY;
  EXPECT_EQ(Feed("M =3="), (std::vector<PbnErrDef>{OK}));
  EXPECT_TRUE(tGameTags.atCardNote[2].bReference);
  EXPECT_FALSE(tGameTags.atCallNote[2].bReference);
  EXPECT_FALSE(tGameTags.atCardNote[0].bReference);
}

TEST_F(Annotations, EvaluationNagFilesItsCommentAsASuffix) {
  // Offsets 6 and 15 are the opening braces of "{ok}" and "{hm}"; 10 and 19 lie one past their
  // closing braces.
  char acLine[] = "1C $1 {ok} $20 {hm}";
  EXPECT_EQ(Feed("M $1"), (std::vector<PbnErrDef>{OK}));
  PbnCommentBegin(ptEngine, 6);
  ASSERT_EQ(PbnCommentEnd(ptEngine, acLine, 10, CommentOwner(ptEngine->tAdmin)), PBN_ERR_OK);
  // "$20" is no evaluation NAG, so the comment after it stays a NAG comment.
  EXPECT_EQ(Feed("$20"), (std::vector<PbnErrDef>{OK}));
  PbnCommentBegin(ptEngine, 15);
  ASSERT_EQ(PbnCommentEnd(ptEngine, acLine, 19, CommentOwner(ptEngine->tAdmin)), PBN_ERR_OK);
  const PbnCommentDef &tComment = Move(0).tComment;
  const PbnRangeDef &tSuffix = tComment.atTypes[PBN_COMMENT_TYPE_SUFFIX];
  const PbnRangeDef &tNag = tComment.atTypes[PBN_COMMENT_TYPE_NAG];
  ASSERT_LT(tSuffix.Begin, tSuffix.End);
  ASSERT_LT(tNag.Begin, tNag.End);
  EXPECT_STREQ(tGameTags.pcComments + tSuffix.Begin, "{ok}");
  EXPECT_STREQ(tGameTags.pcComments + tNag.Begin, "{hm}");
}

TEST_F(Annotations, ManyNagsGrowTheList) {
  std::string Tokens;
  // Forty calls, each with one NAG from 20 to 59, so the list holds 40 entries and the last call's
  // entry is 59.
  for (int Nag = 20; Nag < 60; Nag++) Tokens += "M $" + std::to_string(Nag) + " ";
  for (PbnErrDef Err : Feed(Tokens)) EXPECT_EQ(Err, OK);
  EXPECT_EQ(tGameTags.IxNags, 40);
  EXPECT_EQ(tGameTags.pNags[tGameTags.atCallAnno[39].tNag.Begin], 59);
}

// The end-of-game matching writes its own lines to the log.
std::string CheckNotesLog(PbnGameTagsDef *ptGameTags, PbnErrDef *pErr) {
  char *pcLog = nullptr;
  size_t LogSize = 0;
  // open_memstream collects everything written to the log into a buffer that is read after fclose.
  FILE *pLog = open_memstream(&pcLog, &LogSize);
  PbnImportFile(ptEngine, pLog);
  *pErr = CheckNotes(ptEngine, ptGameTags);
  // The engine drops the stream before it is closed, so later tests do not write to it.
  PbnImportFile(ptEngine, nullptr);
  std::fclose(pLog);
  std::string Log(pcLog, LogSize);
  std::free(pcLog);
  return Log;
}

TEST_F(Annotations, NotesAreMatchedAtTheEnd) {
  PbnErrDef Err = PBN_ERROR;
  // A fresh record has no touched notes, so nothing is reported.
  EXPECT_EQ(CheckNotesLog(&tGameTags, &Err), "");
  EXPECT_EQ(Err, PBN_ERR_OK);

  // Notes are marked as touched when written, as the reader marks them;
  // note 3 is touched but holds neither text nor a reference.
  auto Note = [this](bool bPlay, int Nr) -> PbnMoveNoteDef & {
    // NoteSlotUsed sets the note's bit, without which NotesMatch never visits the slot.
    NoteSlotUsed(&tGameTags, bPlay, Nr);
    return (bPlay ? tGameTags.atCardNote : tGameTags.atCallNote)[Nr - 1];
  };
  auto Given = [](PbnMoveNoteDef &tNote) { std::snprintf(tNote.tTagValue.acValue, 8, "text"); };
  Given(Note(false, 1));
  Note(false, 1).bReference = PBN_TRUE;   // used and given
  Given(Note(false, 2));                  // given, never used
  (void)Note(false, 3);
  Note(false, 5).bReference = PBN_TRUE;   // used, never given
  Note(true, 1).bReference = PBN_TRUE;    // the play's note 1
  Given(Note(true, 32));
  // Call notes come before card notes, each in number order; call note 1, used and given, gives no
  // line.
  EXPECT_EQ(CheckNotesLog(&tGameTags, &Err),
            "W: Unused note [2]\n"
            "W: No note for =5=\n"
            "W: No note for =1=\n"
            "W: Unused note [32]\n");
  // Card note 32 is reported last, so its code is the one returned.
  EXPECT_EQ(Err, PBN_ERR_UNUSED_NOTE);  // the last finding
}

}  // namespace
