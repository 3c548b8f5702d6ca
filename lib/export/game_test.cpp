#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/capture_test.h"
#include "export/internal.h"
#include "import.h"
#include "verify.h"
#include "../context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
ExportStateDef *const ptExport = &ptEngine->tExport;
}  // namespace

namespace {

uint8_t SideOf(char c) { return static_cast<uint8_t>(std::string("SWNE").find(c)); }
uint8_t SuitOf(char c) { return static_cast<uint8_t>(std::string("CDHS").find(c)); }
uint16_t RankOf(char c) {
  return static_cast<uint16_t>(2u << std::string("23456789TJQKA").find(c));
}

// One game built directly in the two records, as the reader leaves them.
struct Game {
  Game() {
    GameDataInit(&tData);
    std::memset(tTags.get(), 0, sizeof *tTags);
    Comments.reserve(4096);
    Tags().pcComments = Comments.data();
    Tags().NrComments = static_cast<int32_t>(Comments.capacity());
    Tags().pNags = aNags;
    Tags().NrNags = 64;
  }
  PbnGameTagsDef &Tags() { return *tTags; }
  // What the export takes of the reader's state once the game has been read.
  void TakeInput() {
    ExportInputTake(ptEngine, tTags.get(), &ptEngine->tExportInput);
    ptExport->ptInput = &ptEngine->tExportInput;
  }

  void Tag(PbnTagIdDef TagId, const char *pcValue) {
    std::snprintf(Tags().atTagValue[TagId].acValue, PBN_VALUE_SIZE, "%s", pcValue);
  }
  // The reader's "#" memory as it stands after reading this game: the
  // tag's last value written before it, nothing for every other tag.
  static void Remember(PbnTagIdDef TagId, const char *pcValue) {
    auto ptMemory = std::make_unique<PbnGameTagsDef>();
    std::snprintf(ptMemory->atTagValue[TagId].acValue, PBN_VALUE_SIZE, "%s", pcValue);
    PbnImportTags(ptEngine, ptMemory.get());
  }
  // "N:AKQ.JT9.876.5432 - ..." as in a Deal tag; "-" leaves a hand empty.
  void Deal(const std::string &Value) {
    uint8_t Side = SideOf(Value[0]);
    std::istringstream Hands(Value.substr(2));
    std::string Hand;
    while (Hands >> Hand) {
      int Suit = 3;
      for (char c : Hand) {
        if (c == '.') Suit--;
        else if (c != '-') tData.tDeal.tHands[Side].Ranks[Suit] |= RankOf(c);
      }
      Side = (Side + 1) & 3;
    }
  }
  void Contract(uint8_t Declarer, uint8_t Level, uint8_t Trump, uint8_t Risk = 0) {
    tData.tContract = {Declarer, Level, Trump, Risk, PBN_FALSE};
  }
  // Calls as written: "Pass", "X", "XX", "1NT", "^I1C", "^S".
  void Auction(uint8_t Dealer, const std::string &Calls) {
    tData.tSituation.Dealer = Dealer;
    std::istringstream In(Calls);
    std::string Call;
    while (In >> Call) {
      PbnCallDef &t = tData.tAuction.atCalls[tData.tAuction.NrCalls++];
      if (Call == "Pass") t.CallType = PBN_CALL_PASS;
      else if (Call == "X") t.CallType = PBN_CALL_DOUBLE;
      else if (Call == "XX") t.CallType = PBN_CALL_REDOUBLE;
      else if (Call == "^S") t.CallType = PBN_CALL_ILLEGAL_S;
      else {
        const bool bInsufficient = Call.rfind("^I", 0) == 0;
        if (bInsufficient) Call = Call.substr(2);
        t.CallType = bInsufficient ? PBN_CALL_INSUFFICIENT : PBN_CALL_BID;
        t.NrTricks = static_cast<uint8_t>(Call[0] - '0');
        t.Trump = Call.substr(1) == "NT" ? 4 : SuitOf(Call[1]);
      }
    }
  }
  // One trick in the columns of Opener; "-" an unknown card, "." no card;
  // "L" before a card records a lead out of turn by its side.
  void Trick(uint8_t Opener, const std::string &Cards) {
    const int Ix = NrTricks++;
    tData.tPlay.aFirsts[Ix] = PBN_SIDE_NONE;
    std::istringstream In(Cards);
    std::string Card;
    for (int Step = 0; In >> Card; Step++) {
      const uint8_t Side = (Opener + Step) & 3;
      PbnCardDef &t = tData.tPlay.atTricks[Ix].atCards[Side];
      if (Card[0] == 'L') {
        tData.tPlay.aFirsts[Ix] = Side;
        Card = Card.substr(1);
      }
      if (Card == "-") t = {PBN_SUIT_UNKNOWN, PBN_RANK_UNKNOWN};
      else if (Card != ".") t = {SuitOf(Card[0]), RankOf(Card[1])};
    }
  }
  // Appends stored comment pieces and gives their span.
  PbnRangeDef Comment(const std::vector<std::string> &Pieces) {
    PbnRangeDef t{Tags().IxComments, 0};
    for (const std::string &Piece : Pieces) {
      Comments.insert(Comments.end(), Piece.begin(), Piece.end());
      Comments.push_back('\0');
    }
    Tags().IxComments = static_cast<int32_t>(Comments.size());
    t.End = Tags().IxComments;
    return t;
  }
  PbnRangeDef Nags(const std::vector<int> &Numbers) {
    PbnRangeDef t{Tags().IxNags, 0};
    for (int n : Numbers) aNags[Tags().IxNags++] = static_cast<PbnNagDef>(n);
    t.End = Tags().IxNags;
    return t;
  }

  PbnGameDataDef tData;
  std::unique_ptr<PbnGameTagsDef> tTags = std::make_unique<PbnGameTagsDef>();
  std::vector<char> Comments;
  PbnNagDef aNags[64]{};
  int NrTricks = 0;
};

const std::string kDeal = "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";

TEST(ExportGame, MandatoryTagsFirstThenTheOthersInTagOrder) {
  Game g;
  g.tTags->tGameComment = g.Comment({"{game}"});
  g.Tag(PBN_TAG_ID_SCORING, "IMP");
  g.Tag(PBN_TAG_ID_ROOM, "Open");
  g.Tag(PBN_TAG_ID_EVENT, "Cup");
  g.Tag(PBN_TAG_ID_ANNOTATOR, "Ann");
  g.Tag(PBN_TAG_ID_SITE, "\x01");  // given with an empty value
  g.tTags->atTagComment[PBN_TAG_ID_ROOM] = g.Comment({"{room\n", "two}"});
  ExportCapture Capture(true);
  PbnExportGame(ptEngine, &g.tData, g.tTags.get());
  EXPECT_EQ(Capture.Text(),
            "{game}\n"
            "[Event \"Cup\"]\n[Site \"\"]\n[Date \"?\"]\n[Board \"?\"]\n"
            "[West \"?\"]\n[North \"?\"]\n[East \"?\"]\n[South \"?\"]\n"
            "[Dealer \"?\"]\n[Vulnerable \"?\"]\n[Deal \"?\"]\n[Declarer \"?\"]\n"
            "[Contract \"?\"]\n[Result \"?\"]\n"
            "[Annotator \"Ann\"]\n[Room \"Open\"]\n{room\ntwo}\n[Scoring \"IMP\"]\n"
            "\n");
}

TEST(ExportGame, AGameFarLargerThanItsWriteBufferComesOutWholeAndInOrder) {
  Game g;
  std::vector<std::string> Pieces;
  std::string Expected;
  for (int Ix = 0; Ix < 3000; Ix++) {
    // Lines of 70 characters that tell apart where they stood.
    std::string Piece = (Ix == 0 ? "{" : "") + std::to_string(100000 + Ix) + std::string(63, 'a' + Ix % 26) + "\n";
    Expected += Piece;
    Pieces.push_back(Piece);
  }
  Pieces.push_back("end}");
  Expected += "end}\n[Event \"?\"]\n";
  g.tTags->tGameComment = g.Comment(Pieces);
  g.Tags().pcComments = g.Comments.data();  // the store grew past its first size
  g.Tags().NrComments = static_cast<int32_t>(g.Comments.capacity());
  ExportCapture Capture(true);
  PbnExportGame(ptEngine, &g.tData, g.tTags.get());
  const std::string Text = Capture.Text();
  ASSERT_GT(Text.size(), Expected.size());
  EXPECT_EQ(Text.substr(0, Expected.size()), Expected);
  EXPECT_EQ(Text.substr(Text.size() - 3), "]\n\n");  // the end of the game too
}

TEST(ExportGame, OptionalTagsLeaveOutSectionsAndMandatoryTags) {
  int NrOptional = 0;
  for (int Id = 0; Id < PBN_N_TAG_IDS; Id++) {
    NrOptional += OptionalTag(static_cast<PbnTagIdDef>(Id)) ? 1 : 0;
  }
  EXPECT_EQ(NrOptional, 39);
  EXPECT_FALSE(OptionalTag(PBN_TAG_ID_AUCTION));
  EXPECT_FALSE(OptionalTag(PBN_TAG_ID_PLAY));
  EXPECT_FALSE(OptionalTag(PBN_TAG_ID_NOTE));
  EXPECT_FALSE(OptionalTag(PBN_TAG_ID_DEAL));
  EXPECT_TRUE(OptionalTag(PBN_TAG_ID_SCORE));
}

TEST(ExportGameTag, RebuildsTheDecodedValues) {
  using Setup = std::function<void(Game &)>;
  struct {
    PbnTagIdDef TagId;
    bool bMandatory;
    Setup Set;
    std::string Expected;
  } tests[] = {
      {PBN_TAG_ID_DEALER, true, [](Game &g) { g.tData.tSituation.Dealer = 2; }, "[Dealer \"N\"]\n"},
      {PBN_TAG_ID_DEALER, true, [](Game &g) { g.tData.tSituation.Dealer = 7; }, "[Dealer \"\"]\n"},
      {PBN_TAG_ID_DEALER, true, [](Game &g) { g.tData.tSituation.Dealer = 8; }, "[Dealer \"?\"]\n"},
      {PBN_TAG_ID_DEALER, true, [](Game &) {}, "[Dealer \"?\"]\n"},
      // A code that no rule lists is no side: written as none.
      {PBN_TAG_ID_DEALER, true, [](Game &g) { g.tData.tSituation.Dealer = 5; }, "[Dealer \"?\"]\n"},
      {PBN_TAG_ID_VULNERABLE, true, [](Game &g) { g.tData.tSituation.Vulner = 0; }, "[Vulnerable \"None\"]\n"},
      {PBN_TAG_ID_VULNERABLE, true, [](Game &g) { g.tData.tSituation.Vulner = 3; }, "[Vulnerable \"All\"]\n"},
      {PBN_TAG_ID_VULNERABLE, true, [](Game &g) { g.tData.tSituation.Vulner = 4; }, "[Vulnerable \"\"]\n"},
      {PBN_TAG_ID_VULNERABLE, true, [](Game &g) { g.tData.tSituation.Vulner = 5; }, "[Vulnerable \"?\"]\n"},
      {PBN_TAG_ID_DECLARER, true, [](Game &g) { g.Contract(3, 4, 2); g.tData.tContract.bIrregularDeclarer = PBN_TRUE; }, "[Declarer \"^E\"]\n"},
      {PBN_TAG_ID_DECLARER, true, [](Game &g) { g.Contract(7, 0, 255, 3); }, "[Declarer \"\"]\n"},
      {PBN_TAG_ID_DECLARER, true, [](Game &g) { g.Contract(8, 0, 255, 3); }, "[Declarer \"?\"]\n"},
      {PBN_TAG_ID_DECLARER, true, [](Game &g) { g.Contract(6, 0, 255, 3); }, "[Declarer \"?\"]\n"},
      {PBN_TAG_ID_DECLARER, true, [](Game &g) { g.Contract(255, 0, 5, 0); }, "[Declarer \"\"]\n"},
      {PBN_TAG_ID_CONTRACT, true, [](Game &g) { g.Contract(0, 3, 4, 0); }, "[Contract \"3NT\"]\n"},
      {PBN_TAG_ID_CONTRACT, true, [](Game &g) { g.Contract(0, 4, 2, 1); }, "[Contract \"4HX\"]\n"},
      {PBN_TAG_ID_CONTRACT, true, [](Game &g) { g.Contract(0, 2, 3, 3); }, "[Contract \"2S?\"]\n"},
      {PBN_TAG_ID_CONTRACT, true, [](Game &g) { g.Contract(0, 7, 0, 2); }, "[Contract \"7CXX\"]\n"},
      {PBN_TAG_ID_CONTRACT, true, [](Game &g) { g.Contract(7, 0, 5, 0); }, "[Contract \"Pass\"]\n"},
      // An empty Contract is stored as the marker without a decoded strain.
      {PBN_TAG_ID_CONTRACT, true, [](Game &g) { g.Tag(PBN_TAG_ID_CONTRACT, "\x01"); }, "[Contract \"?\"]\n"},
      {PBN_TAG_ID_CONTRACT, true, [](Game &g) { g.Contract(0, 0, 2, 0); }, "[Contract \"?\"]\n"},
      {PBN_TAG_ID_CONTRACT, true, [](Game &g) { g.Contract(0, 8, 2, 0); }, "[Contract \"?\"]\n"},
      {PBN_TAG_ID_RESULT, true, [](Game &g) { g.Contract(0, 4, 2); g.tData.Result = 9; }, "[Result \"9\"]\n"},
      {PBN_TAG_ID_RESULT, true, [](Game &g) { g.Contract(0, 4, 2); g.tData.Result = 0x89; }, "[Result \"^9\"]\n"},
      {PBN_TAG_ID_RESULT, true, [](Game &g) { g.Contract(0, 4, 2); g.tData.Result = 32; }, "[Result \"\"]\n"},
      {PBN_TAG_ID_RESULT, true, [](Game &g) { g.Tag(PBN_TAG_ID_RESULT, "NS 9"); }, "[Result \"NS 9\"]\n"},
      {PBN_TAG_ID_RESULT, true, [](Game &g) { g.tData.Result = 9; }, "[Result \"?\"]\n"},
      {PBN_TAG_ID_RESULT, true, [](Game &g) { g.Contract(7, 0, 5); g.tData.Result = 9; }, "[Result \"\"]\n"},
      // An inherited value whose tricks were read is written as the number.
      {PBN_TAG_ID_RESULT, true, [](Game &g) { g.Tag(PBN_TAG_ID_RESULT, "#"); g.Contract(2, 4, 2); g.tData.Result = 10; }, "[Result \"10\"]\n"},
      // A "#" stays "#" only where a reader of the export, which starts with
      // nothing remembered, takes it for the value the import's reader did.
      {PBN_TAG_ID_DEAL, true, [](Game &g) { g.Tag(PBN_TAG_ID_DEAL, "#"); g.Remember(PBN_TAG_ID_DEAL, ""); }, "[Deal \"#\"]\n"},
      {PBN_TAG_ID_ROOM, false, [](Game &) {}, ""},
      {PBN_TAG_ID_ROOM, false, [](Game &g) { g.Tag(PBN_TAG_ID_ROOM, "\x01"); }, "[Room \"\"]\n"},
      {PBN_TAG_ID_EVENT, true, [](Game &g) { g.Tag(PBN_TAG_ID_EVENT, "#"); g.Remember(PBN_TAG_ID_EVENT, "Cup"); }, "[Event \"Cup\"]\n"},
      {PBN_TAG_ID_EVENT, true, [](Game &g) { g.tTags->atTagComment[PBN_TAG_ID_EVENT] = g.Comment({";c\n"}); }, "[Event \"?\"]\n;c\n"},
  };
  for (const auto &t : tests) {
    Game g;
    t.Set(g);
    g.TakeInput();
    ExportInit(ptExport, &g.tData);
    ExportCapture Capture(true);
    ExportGameTag(ptExport, &g.tData, g.tTags.get(), t.bMandatory, t.TagId);
    EXPECT_EQ(Capture.Text(), t.Expected);
  }
  PbnImportTags(ptEngine, nullptr);
}

TEST(ExportDeal, StartsFromTheDealerAndGoesClockwise) {
  struct {
    uint8_t Dealer;
    std::string Deal, Expected;
  } tests[] = {
      {2, "E:" + kDeal.substr(2), "N:432.AKQJ.T98.765 AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98"},
      {0, kDeal, "S:765.432.AKQJ.T98 432.AKQJ.T98.765 AKQJ.T98.765.432 T98.765.432.AKQJ"},
      {1, "N:AK.Q.J.T - - -", "W:- AK.Q.J.T - -"},
      {2, "N:AK... - - .2..", "N:AK... - - .2.."},
      {3, "N:- - - -", "?"},
      // Suits whose cards lie on both sides of the eight and the seven, and
      // a whole suit in one hand.
      {2, "N:A8732.K97.QJ6.T54 - - -", "N:A8732.K97.QJ6.T54 - - -"},
      {2, "N:AKQJT98765432... - - -", "N:AKQJT98765432... - - -"},
  };
  for (const auto &t : tests) {
    Game g;
    g.Deal(t.Deal);
    g.tData.tSituation.Dealer = t.Dealer;
    ExportInit(ptExport, &g.tData);
    char acValue[EXPORT_DEAL_SIZE];
    ExportDeal(ptExport, &g.tData, acValue);
    EXPECT_EQ(std::string(acValue), t.Expected);
  }
}

TEST(ExportItems, AMoveThatWouldReachTheEightiethColumnStartsTheNextLineWhole) {
  // After a line of Before characters the item is added: it stays on the
  // line only while the line keeps below 80 characters, and it is never
  // split, marks included.
  PbnCardDef tCard{};
  tCard.Suit = SuitOf('S');
  tCard.Rank = RankOf('A');
  PbnCallDef tBid{};
  tBid.CallType = PBN_CALL_INSUFFICIENT;
  tBid.NrTricks = 3;
  tBid.Trump = PBN_TRUMP_NT;
  PbnCallDef tPass{};
  tPass.CallType = PBN_CALL_PASS;
  const std::function<void(char *, int16_t *)> AddCard = [&](char *pc, int16_t *p) {
    ExportCard(ptExport, pc, p, &tCard, 'R');
  };
  const std::function<void(char *, int16_t *)> AddBid = [&](char *pc, int16_t *p) {
    ExportCall(ptExport, pc, p, &tBid);
  };
  const std::function<void(char *, int16_t *)> AddPass = [&](char *pc, int16_t *p) {
    ExportCall(ptExport, pc, p, &tPass);
  };
  const std::function<void(char *, int16_t *)> AddNote = [](char *pc, int16_t *p) {
    ExportNote(ptExport, pc, p, 12);
  };
  struct {
    size_t Before;
    const std::function<void(char *, int16_t *)> *pAdd;
    std::string Item;
  } tests[] = {
      {73, &AddCard, "^R SA"}, {74, &AddCard, "^R SA"},
      {71, &AddBid, "^I 3NT"}, {72, &AddBid, "^I 3NT"},
      {74, &AddPass, "Pass"},  {75, &AddPass, "Pass"},
      {74, &AddNote, "=12="},  {75, &AddNote, "=12="},
      {0, &AddCard, "^R SA"},
  };
  for (const auto &t : tests) {
    ExportCapture Capture(true);
    char acLine[EXPORT_LINE_SIZE] = "";
    int16_t Index = 0;
    const std::string Before(t.Before, 'b');
    if (!Before.empty()) {
      ExportText(ptExport, acLine, &Index, Before.c_str());
    }
    (*t.pAdd)(acLine, &Index);
    ExportFlush(ptExport, acLine, &Index);
    const bool bFits = t.Before == 0 || t.Before + 1 + t.Item.size() < 80;
    const std::string Expected =
        t.Before == 0 ? t.Item + "\n" : Before + (bFits ? " " : "\n") + t.Item + "\n";
    EXPECT_EQ(Capture.Text(), Expected) << t.Before << " " << t.Item;
  }
}

TEST(ExportItems, ACardIsItsSuitAndRankLetterAndAnythingElseADash) {
  // Only a real card carries a mark; "x", "?", the unknown card and a stray
  // suit or rank code never reach the file as anything but "?" or "-".
  struct {
    uint8_t Suit;
    uint16_t Rank;
    char cIllegal;
    std::string Expected;
  } tests[] = {
      {SuitOf('S'), RankOf('A'), 0, "SA"},    {SuitOf('C'), RankOf('2'), 'R', "^R C2"},
      {SuitOf('H'), RankOf('T'), 'L', "^L HT"}, {SuitOf('D'), 0x4000, 0, "D?"},
      {SuitOf('D'), 0x4000, 'R', "^R D?"},     {SuitOf('D'), 0x0006, 0, "D?"},
      {SuitOf('S'), 0x8001, 0, "S?"},          {PBN_SUIT_UNKNOWN, PBN_RANK_UNKNOWN, 'R', "-"},
      {SuitOf('S'), PBN_RANK_UNKNOWN, 'L', "-"}, {SuitOf('C'), 0, 'R', "-"},
      {SuitOf('C'), 1, 0, "-"},                {4, RankOf('A'), 'R', "-"},
      {200, RankOf('K'), 0, "-"},              {200, 0x0006, 0, "-"},
  };
  for (const auto &t : tests) {
    ExportCapture Capture(true);
    char acLine[EXPORT_LINE_SIZE] = "";
    int16_t Index = 0;
    const PbnCardDef tCard{t.Suit, t.Rank};
    ExportCard(ptExport, acLine, &Index, &tCard, t.cIllegal);
    ExportFlush(ptExport, acLine, &Index);
    EXPECT_EQ(Capture.Text(), t.Expected + "\n") << int{t.Suit} << " " << t.Rank;
  }
  // Every real card by its two letters.
  for (char cSuit : std::string("CDHS")) {
    for (char cRank : std::string("23456789TJQKA")) {
      ExportCapture Capture(true);
      char acLine[EXPORT_LINE_SIZE] = "";
      int16_t Index = 0;
      const PbnCardDef tCard{SuitOf(cSuit), RankOf(cRank)};
      ExportCard(ptExport, acLine, &Index, &tCard, 0);
      ExportFlush(ptExport, acLine, &Index);
      EXPECT_EQ(Capture.Text(), (std::string{cSuit, cRank, '\n'}));
    }
  }
}

std::string Auction(Game &g) {
  ExportCapture Capture(true);
  ExportAuction(ptExport, &g.tData, g.tTags.get());
  return Capture.Text();
}

TEST(ExportAuction, RoundsOfFourFromTheDealerAndAnEndMarkWhenUnfinished) {
  struct {
    uint8_t Dealer;
    std::string Calls, Expected;
  } tests[] = {
      {2, "1S Pass 2H Pass 4H Pass Pass Pass",
       "[Auction \"N\"]\n1S Pass 2H Pass\n4H Pass Pass Pass\n"},
      {2, "1S Pass 2H Pass 4H Pass Pass", "[Auction \"N\"]\n1S Pass 2H Pass\n4H Pass Pass *\n"},
      {3, "Pass Pass Pass Pass", "[Auction \"E\"]\nPass Pass Pass Pass\n"},
      {0, "1C X XX ^I1C ^S 2NT", "[Auction \"S\"]\n1C X XX ^I 1C\n^S 2NT *\n"},
      {1, "", ""},
  };
  for (const auto &t : tests) {
    Game g;
    g.Auction(t.Dealer, t.Calls);
    EXPECT_EQ(Auction(g), t.Expected) << t.Calls;
  }
}

TEST(ExportAuction, AnnotationsInTheirFixedOrderAndTheNotesAfterTheSection) {
  Game g;
  g.Auction(2, "1S Pass 2H Pass 4H Pass Pass Pass");
  g.tTags->atTagComment[PBN_TAG_ID_AUCTION] = g.Comment({"{system}"});
  PbnMoveAnnoDef &t = g.tTags->atCallAnno[0];
  // Stored in the order in which the input gave them: $20 first, then the
  // suffix "!" (NAG 1), then $0, which goes with the suffixes.
  t.tNag = g.Nags({20, 1, 0});
  t.Note = 1;
  t.tComment.atTypes[PBN_COMMENT_TYPE_NAG] = g.Comment({"{g}"});
  t.tComment.atTypes[PBN_COMMENT_TYPE_SUFFIX] = g.Comment({"{s}"});
  t.tComment.atTypes[PBN_COMMENT_TYPE_NOTE_REF] = g.Comment({"{n}"});
  t.tComment.atTypes[PBN_COMMENT_TYPE_MOVE] = g.Comment({"{m}"});
  // A comment that ended its input line breaks the round early.
  g.tTags->atCallAnno[4].tComment.atTypes[PBN_COMMENT_TYPE_MOVE] = g.Comment({";game\n"});
  std::snprintf(g.tTags->atCallNote[0].tTagValue.acValue, PBN_VALUE_SIZE, "natural");
  std::snprintf(g.tTags->atCallNote[2].tTagValue.acValue, PBN_VALUE_SIZE, "never \"used\"");
  g.tTags->atCallNoteComment[2] = g.Comment({"{why}"});
  EXPECT_EQ(Auction(g),
            "[Auction \"N\"]\n{system}\n"
            "1S {m} =1= {n} $1 $0 {s} $20 {g} Pass 2H Pass\n"
            "4H ;game\n"
            "Pass Pass Pass\n"
            "[Note \"1:natural\"]\n"
            "[Note \"3:never \\\"used\\\"\"]\n{why}\n");
}

TEST(ExportAuction, ANagIsWrittenWithItsNumberInDecimal) {
  for (const int Nag : {0, 7, 12, 13, 99, 100, 139, 255, 256}) {
    Game g;
    g.Auction(2, "1S");
    g.tTags->atCallAnno[0].tNag = g.Nags({Nag});
    EXPECT_EQ(Auction(g), "[Auction \"N\"]\n1S $" + std::to_string(Nag) + " *\n") << Nag;
  }
}

TEST(ExportNotes, TheNumberAndTextAreOneValueThatIsNeverCut) {
  // The number and its colon are part of the value: they count towards the
  // 255 characters of the line ("[Note \"" is 7 and "\"]" 2), and the text
  // is escaped behind them.
  struct {
    int Note;
    std::string Text, Expected;
  } tests[] = {
      {1, "alerted", "[Note \"1:alerted\"]\n"},
      {10, "say \"hi\" \\", "[Note \"10:say \\\"hi\\\" \\\\\"]\n"},
      {9, std::string(243, 'n'), "[Note \"9:" + std::string(243, 'n') + "\"]\n"},
      {9, std::string(244, 'n'), "[Note\"9:" + std::string(244, 'n') + "\"]\n"},
      {32, std::string(251, 'n'), "[Note\"32:" + std::string(251, 'n') + "\"]\n"},
      {32, std::string(255, 'n'), "[Note\"32:" + std::string(255, 'n') + "\"]\n"},
  };
  for (const auto &t : tests) {
    Game g;
    std::snprintf(g.tTags->atCardNote[t.Note - 1].tTagValue.acValue, PBN_VALUE_SIZE, "%s",
                  t.Text.c_str());
    ExportCapture Capture(true);
    ExportNotes(ptExport, g.tTags.get(), g.tTags->atCardNote, g.tTags->atCardNoteComment);
    EXPECT_EQ(Capture.Text(), t.Expected) << t.Note;
  }
}

std::string Play(Game &g) {
  ExportCapture Capture(true);
  g.TakeInput();
  ExportInit(ptExport, &g.tData);
  ExportPlay(ptExport, &g.tData, g.tTags.get());
  return Capture.Text();
}

TEST(ExportPlay, OneTrickPerLineInTheColumnsOfTheOpeningLeader) {
  Game g;
  g.Deal(kDeal);
  g.Contract(0, 4, 3);  // 4S by South: West leads
  g.Trick(1, "HA H8 H7 H2");  // W N E S: West's ace wins, West leads again
  g.Trick(1, "C5 C2 CA C8");  // East wins; the columns stay West's
  g.tTags->aatCardAnno[1][2].tNag = g.Nags({7});
  EXPECT_EQ(Play(g), "[Play \"W\"]\nHA H8 H7 H2\nC5 C2 $7 CA C8\n*\n");
}

TEST(ExportPlay, FindsRevokesAndLeadsOutOfTurnByReplaying) {
  Game g;
  // North: eleven spades and the ace and two of hearts; West the other
  // hearts; East all diamonds, South all clubs.
  g.Deal("N:AKQJT987652.A2.. ..AKQJT98765432. ...AKQJT98765432 43.KQJT9876543..");
  g.Contract(0, 4, 3);  // 4S by South: West leads
  // North ruffs the heart lead while holding two hearts: a revoke.  East and
  // South, void in hearts, discard without a mark.
  g.Trick(1, "HK SA D2 C2");
  // North won with the trump and should lead; West leads out of turn.
  g.Trick(1, "LHQ H2 D3 C3");
  EXPECT_EQ(Play(g), "[Play \"W\"]\nHK ^R SA D2 C2\n^L HQ H2 D3 C3\n*\n");
}

TEST(ExportPlay, TheWinnerOfATrickLeadsTheNext) {
  // Every hand unknown, so every card comes from the pool and none is a
  // revoke.  The second trick is led by the side expected to have won the
  // first, marked as a lead out of turn: only a lead by the side on lead
  // is written without "^L".
  struct Case {
    uint8_t Trump;
    const char *pcFirstTrick;  // West, North, East, South
    int WinnerStep;
  } const atCases[] = {
      {3, "H2 H3 HA H4", 2},  // the highest card of the suit led
      {3, "H2 S2 HA H4", 1},  // a trump beats the ace played after it
      {3, "H2 S2 S3 HA", 2},  // an overruff
      {3, "H5 CA H3 DA", 0},  // aces of other suits are discards
      {3, "S2 HA S3 H4", 2},  // trumps led: the higher trump
      {3, "HT S9 HJ SA", 3},  // a ruff that is overruffed by the last hand
      {4, "H2 SA H3 H4", 3},  // no trumps: a spade is a discard
      {0, "D2 C2 DA C3", 3},  // clubs trumps, two ruffs: the higher wins
  };
  for (const Case &t : atCases) {
    Game g;
    g.Deal("N:- - - -");
    g.Contract(0, 4, t.Trump);  // by South: West leads
    g.Trick(1, t.pcFirstTrick);
    std::string Second;
    for (int Step = 0; Step < 4; Step++) {
      Second += std::string(Step > 0 ? " " : "") + (Step == t.WinnerStep ? "L" : "") + "D" +
                static_cast<char>('4' + Step);
    }
    g.Trick(1, Second);
    EXPECT_EQ(Play(g), std::string("[Play \"W\"]\n") + t.pcFirstTrick + "\nD4 D5 D6 D7\n*\n")
        << t.pcFirstTrick << " trumps " << int{t.Trump};
  }
}

// North's only heart is the two; West holds the other hearts.
const std::string kShortDeal =
    "N:AKQJT9876543.2.. ..AKQJT98765432. 2...AKQJT9876543 .AKQJT9876543..2";

TEST(ExportPlay, ALeadThatIsNotGivenStillTakesTheOtherCardsFromTheirHands) {
  Game g;
  g.Deal(kShortDeal);
  g.Contract(0, 4, 3);  // West leads
  g.Trick(1, "- H2 D2 C3");  // West's lead not given: no winner, West leads on
  // North has no heart left after trick 1: the spade is no revoke.
  g.Trick(1, "HA S3 D3 C4");
  EXPECT_EQ(Play(g), "[Play \"W\"]\n- H2 D2 C3\nHA S3 D3 C4\n*\n");
}

TEST(ExportPlay, WithoutADeclarerOnlyALeadOutOfTurnNamesTheLeader) {
  Game g;
  g.Deal(kShortDeal);
  g.Contract(8, 4, 3);  // Declarer "?"
  g.Trick(1, "HA S3 D2 C3");   // no known leader: no marks at all
  g.Trick(1, "HK LH2 D3 C4");  // North leads out of turn, West wins
  g.Trick(1, "HQ S4 D4 C5");   // North has no heart left: no revoke
  // Play "W" read: the tag keeps its side and the columns start with West.
  ptEngine->tAdmin.TagPlaySide = 1;
  EXPECT_EQ(Play(g), "[Play \"W\"]\nHA S3 D2 C3\nHK ^L H2 D3 C4\nHQ S4 D4 C5\n*\n");
  // Play "?" read: no side is claimed, and the columns start with South, as
  // the reader placed them.
  ptEngine->tAdmin.TagPlaySide = PBN_SIDE_UNKNOWN;
  EXPECT_EQ(Play(g), "[Play \"?\"]\nC3 HA S3 D2\nC4 HK ^L H2 D3\nC5 HQ S4 D4\n*\n");
  ptEngine->tAdmin.TagPlaySide = 0;
}

TEST(ExportPlay, ThirteenTricksWithoutEndMarkAndCardsNotGivenAsDash) {
  Game g;
  g.Deal(kDeal);
  g.Contract(2, 3, 4);  // 3NT by North: East leads
  for (int Trick = 0; Trick < 12; Trick++) g.Trick(3, "- - - -");
  g.Trick(3, "CA - . .");  // the thirteenth trick holds two cards
  std::string Expected = "[Play \"E\"]\n";
  for (int Trick = 0; Trick < 12; Trick++) Expected += "- - - -\n";
  EXPECT_EQ(Play(g), Expected + "CA - - -\n");
  Game Empty;
  EXPECT_EQ(Play(Empty), "");  // no card: no section at all
}

TEST(ExportPlay, ACardNotInItsHandIsToldToTheEngineOwnerAndStillWritten) {
  Game g;
  g.Deal(kDeal);
  g.Contract(0, 4, 3);
  g.Trick(1, "H2 . . .");  // South holds the two of hearts, not West
  std::string Notices;
  PbnEngineOptionsDef &tOptions = *PbnEngineOptions(ptEngine);
  tOptions.pExportNoticeUser = &Notices;
  tOptions.pfnExportNotice = [](void *pUser, const char *pcNotice) {
    *static_cast<std::string *>(pUser) += pcNotice;
  };
  testing::internal::CaptureStdout();
  const std::string Out = Play(g);
  tOptions.pfnExportNotice = nullptr;
  tOptions.pExportNoticeUser = nullptr;
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the engine writes no console";
  EXPECT_EQ(Notices, "Export: Card not in hand\n");
  EXPECT_EQ(Out, "[Play \"W\"]\nH2 - - -\n*\n");
}

}  // namespace
