#include "tags.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "import/internal.h"
#include "context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
}  // namespace

namespace {

class CommentStore : public ::testing::Test {
 protected:
  void SetUp() override {
    AdminInit(ptEngine);
    ASSERT_EQ(GameTagsInit(ptEngine, Tags()), PBN_ERR_OK);
  }
  void TearDown() override { GameTagsTerm(ptEngine, Tags()); }
  PbnGameTagsDef *Tags() { return ptTags.get(); }

  // Feeds one input line as the reader would: the comment starts at the
  // first "{" or ";" and, for a brace comment, ends at "}" or runs on.
  PbnErrDef Line(const std::string &Text, bool bContinued = false) {
    std::strncpy(acLine, Text.c_str(), sizeof acLine - 1);
    acLine[Text.size()] = '\0';
    const uint32_t Length = static_cast<uint32_t>(Text.size());
    if (!bContinued) {
      const size_t Open = Text.find_first_of("{;");
      PbnCommentBegin(ptEngine, static_cast<uint32_t>(Open));
      if (Text[Open] == ';') return PbnCommentEol(ptEngine, acLine, Length, CommentOwner(ptEngine->tAdmin));
    }
    const size_t Close = Text.find('}');
    if (Close == std::string::npos) return PbnCommentNext(ptEngine, acLine, Length);
    return PbnCommentEnd(ptEngine, acLine, static_cast<uint32_t>(Close + 1),
                         CommentOwner(ptEngine->tAdmin));
  }

  // The pieces of a span, joined with "|" in place of each terminating zero.
  std::string Span(const PbnRangeDef &t) {
    std::string s;
    for (int32_t i = t.Begin; i < t.End; i++) {
      const char c = Tags()->pcComments[i];
      s += c == '\0' ? '|' : c;
    }
    return s;
  }

  std::unique_ptr<PbnGameTagsDef> ptTags = std::make_unique<PbnGameTagsDef>();
  char acLine[256]{};
};

TEST_F(CommentStore, StoresPiecesInTheFormOfTheEcho) {
  ASSERT_EQ(Line("{one line}"), PBN_ERR_OK);
  EXPECT_EQ(Span(Tags()->tGameComment), "{one line}|");

  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_TAG, PBN_TAG_ID_EVENT);
  ASSERT_EQ(Line("[Event \"x\"] ;abc"), PBN_ERR_OK);
  EXPECT_EQ(Span(Tags()->atTagComment[PBN_TAG_ID_EVENT]), ";abc\n|");

  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_TAG, PBN_TAG_ID_SITE);
  ASSERT_EQ(Line("x {first"), PBN_ERR_OK);
  ASSERT_EQ(Line("", true), PBN_ERR_OK);  // an empty line inside the comment
  ASSERT_EQ(Line("last} y", true), PBN_ERR_OK);
  EXPECT_EQ(Span(Tags()->atTagComment[PBN_TAG_ID_SITE]), "{first\n|\n|last}|");
}

TEST_F(CommentStore, FilesCommentsWithTheMoveAndItsAnnotations) {
  ptEngine->tAdmin.Section = PBN_SECTION_AUCTION;
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_MOVE, 0);
  ASSERT_EQ(Line("- {before any call}"), PBN_ERR_OK);  // attached to nothing
  ptEngine->tAdmin.NrCalls = 0;
  ASSERT_EQ(Line("1C {good}"), PBN_ERR_OK);
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_NAG, 0);
  ASSERT_EQ(Line("$20 {hm}"), PBN_ERR_OK);
  const PbnCommentDef &t = Tags()->atCallAnno[0].tComment;
  EXPECT_EQ(Span(t.atTypes[PBN_COMMENT_TYPE_MOVE]), "{good}|");
  EXPECT_EQ(Span(t.atTypes[PBN_COMMENT_TYPE_NAG]), "{hm}|");

  ptEngine->tAdmin.Section = PBN_SECTION_PLAY;
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_SUFFIX, 0);
  ASSERT_EQ(Line("! {no card yet}"), PBN_ERR_OK);  // trick -1: nothing to attach to
  ptEngine->tAdmin.NrTricks = 2;
  ptEngine->tAdmin.PlaySide = 3;
  ASSERT_EQ(Line("SA ! {ok}"), PBN_ERR_OK);
  EXPECT_EQ(Span(Tags()->aatCardAnno[2][3].tComment.atTypes[PBN_COMMENT_TYPE_SUFFIX]), "{ok}|");
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_NOTE_TAG, 4);
  ASSERT_EQ(Line("[Note \"5:x\"] {n5}"), PBN_ERR_OK);
  EXPECT_EQ(Span(Tags()->atCardNoteComment[4]), "{n5}|");
}

TEST_F(CommentStore, TwoCommentsOfOneOwnerMakeOneSpan) {
  ptEngine->tAdmin.Section = PBN_SECTION_AUCTION;
  ptEngine->tAdmin.NrCalls = 0;
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_MOVE, 0);
  ASSERT_EQ(Line("1C {a}"), PBN_ERR_OK);
  ASSERT_EQ(Line("{b}"), PBN_ERR_OK);
  EXPECT_EQ(Span(Tags()->atCallAnno[0].tComment.atTypes[PBN_COMMENT_TYPE_MOVE]), "{a}|{b}|");
}

TEST_F(CommentStore, ASpanNeverTakesInAnotherOwnersComment) {
  // 1C $20 {b} ! {a} $21 {c}: the NAG comments {b} and {c} surround the
  // suffix comment {a}; the NAG span must not cover {a}.
  ptEngine->tAdmin.Section = PBN_SECTION_AUCTION;
  ptEngine->tAdmin.NrCalls = 0;
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_NAG, 0);
  ASSERT_EQ(Line("$20 {b}"), PBN_ERR_OK);
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_SUFFIX, 0);
  ASSERT_EQ(Line("! {a}"), PBN_ERR_OK);
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_NAG, 0);
  ASSERT_EQ(Line("$21 {c}"), PBN_ERR_OK);
  const PbnCommentDef &t = Tags()->atCallAnno[0].tComment;
  EXPECT_EQ(Span(t.atTypes[PBN_COMMENT_TYPE_NAG]), "{b}|{c}|");
  EXPECT_EQ(Span(t.atTypes[PBN_COMMENT_TYPE_SUFFIX]), "{a}|");
  // A later comment still starts a fresh span after the copy.
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_TAG, PBN_TAG_ID_NOTE);
  ASSERT_EQ(Line("{d}"), PBN_ERR_OK);
  EXPECT_EQ(Span(Tags()->atTagComment[PBN_TAG_ID_NOTE]), "{d}|");
}

TEST_F(CommentStore, CommentsAlternatingBetweenOwnersKeepTheBufferInProportion) {
  // Event and Site given again and again, each with a comment: every comment
  // of one owner follows one of the other.  Each owner's span must hold its
  // own comments in order, and the buffer must stay in proportion to the
  // text (a copy of an owner's text per comment would grow it with the
  // square of their number).
  std::string Event, Site;
  const int kRounds = 5000;
  for (int i = 0; i < kRounds; i++) {
    const std::string e = "{e" + std::to_string(i) + "}", s = "{s" + std::to_string(i) + "}";
    PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_TAG, PBN_TAG_ID_EVENT);
    ASSERT_EQ(Line(e), PBN_ERR_OK);
    PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_TAG, PBN_TAG_ID_SITE);
    ASSERT_EQ(Line(s), PBN_ERR_OK);
    Event += e + "|";
    Site += s + "|";
  }
  EXPECT_EQ(Span(Tags()->atTagComment[PBN_TAG_ID_EVENT]), Event);
  EXPECT_EQ(Span(Tags()->atTagComment[PBN_TAG_ID_SITE]), Site);
  EXPECT_LT(Tags()->IxComments, static_cast<int32_t>(8 * (Event.size() + Site.size())));
}

TEST_F(CommentStore, ACommentThatCannotBeJoinedToItsOwnerIsAFinding) {
  // Joining a comment to an owner whose text lies elsewhere needs room for
  // both; an owner whose text is already close to 2 GB leaves none.  The
  // comment cannot be kept, and that must be a finding (so the game is not
  // exported without it), not a comment lost in silence.
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_TAG, PBN_TAG_ID_EVENT);
  ASSERT_EQ(Line("{e}"), PBN_ERR_OK);
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_TAG, PBN_TAG_ID_SITE);
  ASSERT_EQ(Line("{s}"), PBN_ERR_OK);
  Tags()->atTagComment[PBN_TAG_ID_EVENT].End = INT32_MAX / 2 + 1;  // never read: no room
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_TAG, PBN_TAG_ID_EVENT);
  EXPECT_EQ(Line("{e2}"), PBN_ERR_RESOURCES);
}

TEST_F(CommentStore, BuffersGrowByDoublingAndKeepTheirContent) {
  const std::string Piece = "{" + std::string(200, 'x') + "}";
  for (int i = 0; i < 5; i++) ASSERT_EQ(Line(Piece), PBN_ERR_OK);  // 5 * 203 = 1015
  EXPECT_EQ(Tags()->NrComments, 1024);
  ASSERT_EQ(Line("{abcdefgh}"), PBN_ERR_OK);  // would leave no free byte
  EXPECT_EQ(Tags()->NrComments, 2048);
  EXPECT_EQ(Span(Tags()->tGameComment).substr(0, 5), "{xxxx");
  EXPECT_EQ(Span(Tags()->tGameComment).size(), 5u * 203 + 11);

  int32_t Ix = -1;
  for (int Nag = 0; Nag < 17; Nag++) ASSERT_EQ(PbnNagPut(Tags(), PbnNagDef(Nag), &Ix), PBN_ERR_OK);
  EXPECT_EQ(Ix, 16);
  EXPECT_EQ(Tags()->NrNags, 32);
  EXPECT_EQ(Tags()->pNags[16], 16);
  EXPECT_EQ(Tags()->pNags[3], 3);
}

TEST_F(CommentStore, ReleaseTwiceIsHarmless) {
  GameTagsTerm(ptEngine, Tags());
  GameTagsTerm(ptEngine, Tags());
  EXPECT_EQ(Tags()->pcComments, nullptr);
  EXPECT_EQ(Tags()->pNags, nullptr);
}

}  // namespace

namespace {

// The record of one game is reused for the next: whatever the game filled in,
// the next set-up leaves it exactly as a freshly zeroed record.
TEST(GameTagsRecord, IsAllZeroAgainWhenSetUpForTheNextGame) {
  auto ptTags = std::make_unique<PbnGameTagsDef>();
  auto ptZero = std::make_unique<PbnGameTagsDef>();
  ptZero->bClearedOnce = true;  // the record knows it was set up before
  for (int Game = 0; Game < 3; Game++) {
    ASSERT_EQ(GameTagsInit(ptEngine, ptTags.get()), PBN_ERR_OK);
    const char *pcComments = ptTags->pcComments;
    const PbnNagDef *pNags = ptTags->pNags;
    ptTags->pcComments = nullptr;  // the buffers are fresh every game
    ptTags->pNags = nullptr;
    ptTags->NrComments = ptTags->NrNags = 0;
    EXPECT_EQ(std::memcmp(ptTags.get(), ptZero.get(), sizeof *ptZero), 0) << "game " << Game;
    ptTags->pcComments = const_cast<char *>(pcComments);
    ptTags->pNags = const_cast<PbnNagDef *>(pNags);
    // What a game leaves behind: values of different lengths in tag and
    // note slots, note marks, spans and move annotations, each slot marked
    // as written, as the reader marks them.
    auto Tag = [&](PbnTagIdDef TagId, const std::string &Value) {
      TagSlotUsed(ptTags.get(), TagId);
      std::strcpy(ptTags->atTagValue[TagId].acValue, Value.c_str());
    };
    Tag(PBN_TAG_ID_EVENT, Game == 0 ? "A long event name" : "B");
    Tag(PBN_TAG_ID_WESTTYPE, "\x01");
    // Values ending on both sides of the 32-byte pieces the slots are
    // cleared in, and one filling its slot; the first and last tag.
    Tag(PBN_TAG_ID_DEAL, std::string(Game == 1 ? 255 : 31 + Game, 'v'));
    Tag(PBN_TAG_ID_SITE, std::string(32, 's'));
    Tag(Game == 2 ? PBN_TAG_ID_ANNOTATOR : PBN_TAG_ID_WESTTYPE, "edge");
    NoteSlotUsed(ptTags.get(), true, 1);
    std::strcpy(ptTags->atCardNote[0].tTagValue.acValue, std::string(33 + Game, 'n').c_str());
    NoteSlotUsed(ptTags.get(), false, 4);
    std::strcpy(ptTags->atCallNote[3].tTagValue.acValue, "transfer");
    NoteSlotUsed(ptTags.get(), true, 32);
    ptTags->atCardNote[31].bReference = PBN_TRUE;
    ptTags->NrTags = 5;
    ptTags->tGameComment = {0, 12};
    // Move annotations are filed together with the mark of how far the
    // game wrote them, as the reader files them.
    AnnoTrickUsed(ptTags.get(), 12);
    ptTags->aatCardAnno[12][3].Note = 7;
    ptTags->aatCardAnno[12][3].tNag = {1, 2};
    AnnoCallUsed(ptTags.get(), Game == 2 ? 5 : 63);
    ptTags->atCallAnno[Game == 2 ? 5 : 63].Suffix = PBN_SUFFIX_GOOD;
    AnnoCallUsed(ptTags.get(), 0);
    ptTags->atCallAnno[0].tComment.atTypes[PBN_COMMENT_TYPE_NAG] = {3, 4};
    GameTagsTerm(ptEngine, ptTags.get());
  }
}

}  // namespace
