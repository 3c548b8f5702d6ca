#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "internal.h"
#include "pbn.h"
#include "verify.h"
#include "../context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
}  // namespace

namespace {

constexpr uint8_t S = 0, W = 1, N = 2, E = 3;
constexpr PbnErrDef OK = PBN_ERR_OK;
constexpr uint8_t NONE = PBN_SIDE_NONE;
constexpr uint8_t ANY = 255;  // aFirsts not looked at

uint16_t RankMask(char c) {
  static const std::string Ranks = "23456789TJQKA";
  return static_cast<uint16_t>(1u << (Ranks.find(c) + 1));
}

// Sets up the deal as the Deal tag check leaves it: "N:spades.hearts.
// diamonds.clubs ..." with the hands clockwise from the named side, "-" for
// a hand that is not given.
void SetDeal(PbnGameDataDef *ptGameData, const std::string &Deal) {
  uint8_t Side = std::string("SWNE").find(Deal[0]);
  std::istringstream Stream(Deal.substr(2));
  std::string Hand;
  PbnDealDef tDeal{};
  while (Stream >> Hand) {
    if (Hand == "-") {
      ptEngine->tAdmin.abUnknownSide[Side] = PBN_TRUE;
    } else {
      int Suit = 3;
      for (char c : Hand) {
        if (c == '.') Suit--;
        else tDeal.tHands[Side].Ranks[Suit] |= RankMask(c);
      }
    }
    Side = (Side + 1) & 3;
  }
  ptGameData->tDeal = tDeal;
  ptEngine->tAdmin.tDeal = tDeal;
  PbnDealGetNumber(&ptEngine->tAdmin.tDeal, &ptEngine->tAdmin.tNrDeal);
  for (int Suit = 0; Suit < 4; Suit++) {
    ptEngine->tAdmin.tUnknownHand.Ranks[Suit] = PBN_RANKS_ALL;
    for (int Known = 0; Known < 4; Known++) {
      if (!ptEngine->tAdmin.abUnknownSide[Known]) {
        ptEngine->tAdmin.tUnknownHand.Ranks[Suit] &= static_cast<uint16_t>(~tDeal.tHands[Known].Ranks[Suit]);
      }
    }
  }
}

// Feeds play tokens as the reader does: "^x" to the mark check, a card to
// CardCheck and, when that accepts it, to TrickCheck.  One result per token.
std::vector<PbnErrDef> Feed(PbnGameDataDef *ptGameData, const std::string &Tokens) {
  std::vector<PbnErrDef> Errs;
  std::istringstream Stream(Tokens);
  std::string Token;
  while (Stream >> Token) {
    if (Token[0] == '^') {
      Errs.push_back(CheckCardIllegal(ptEngine, Token.c_str() + 1));
      continue;
    }
    PbnErrDef Err = CardCheck(ptEngine, ptGameData, Token.c_str());
    if (Err == OK) Err = TrickCheck(ptEngine, ptGameData);
    Errs.push_back(Err);
  }
  return Errs;
}

// North holds the top of every suit, West a singleton spade.
const char acDeal[] =
    "N:AKQJ.AKQ.AKQ.AKQ T987.JT9.JT9.JT9 6543.876.876.876 2.5432.5432.5432";

struct PlayCase {
  const char *Name;
  const char *Deal;
  uint8_t Trump;
  const char *Tokens;  // columns from West (the Play tag), declarer South
  std::vector<PbnErrDef> Errs;
  uint8_t Leader;  // after the tokens
  std::vector<int> NrWon;  // S W N E
  uint8_t First;   // aFirsts of the last trick read
};

TEST(Play, Tricks) {
  const PlayCase tests[] = {
      {"lead and win", acDeal, PBN_TRUMP_NT, "H2 HA H9 H8", {OK, OK, OK, OK}, N, {0, 0, 1, 0}, NONE},
      {"ace led, king in the fourth column", "W:.A.. .2.. .5.. .K..", PBN_TRUMP_NT,
       "HA H2 H5 HK", {OK, OK, OK, OK}, W, {0, 1, 0, 0}, NONE},
      {"ruff wins", acDeal, 2, "S2 SA ST S3 H3 SK S9 S4", {OK, OK, OK, OK, OK, OK, OK, OK},
       W, {0, 1, 1, 0}, NONE},
      {"small trump wins a heart lead", "W:.A.. 2... .3.. .K..", 3, "HA S2 H3 HK",
       {OK, OK, OK, OK}, N, {0, 0, 1, 0}, NONE},
      {"unless a higher trump follows", "W:.A.. 2... 5... .K..", 3, "HA S2 S5 HK",
       {OK, OK, OK, OK}, E, {0, 0, 0, 1}, NONE},
      {"discard does not win without trumps", acDeal, PBN_TRUMP_NT,
       "S2 SA ST S3 H3 SK S9 S4", {OK, OK, OK, OK, OK, OK, OK, OK}, N, {0, 0, 2, 0}, NONE},
      {"passed out and unset strains have no trumps", acDeal, PBN_TRUMP_PASSED,
       "S2 SA ST S3 H3 SK S9 S4", {OK, OK, OK, OK, OK, OK, OK, OK}, N, {0, 0, 2, 0}, NONE},
      // following suit
      {"revoke", acDeal, PBN_TRUMP_NT, "S2 SA ST S3 H2 SK HJ S4",
       {OK, OK, OK, OK, OK, OK, OK, PBN_ERR_REVOKE}, N, {0, 0, 2, 0}, NONE},
      {"revoke marked", acDeal, PBN_TRUMP_NT, "S2 SA ST S3 H2 SK ^R HJ S4",
       {OK, OK, OK, OK, OK, OK, OK, OK, OK}, N, {0, 0, 2, 0}, NONE},
      {"revoke mark on a card that followed", acDeal, PBN_TRUMP_NT, "S2 SA ST S3 H2 SK S9 ^R S4",
       {OK, OK, OK, OK, OK, OK, OK, OK, PBN_ERR_BAD_REVOKE}, N, {0, 0, 2, 0}, NONE},
      {"revoke mark on a void hand", acDeal, PBN_TRUMP_NT, "S2 SA ST S3 ^R H2 SK S9 S4",
       {OK, OK, OK, OK, OK, OK, OK, OK, PBN_ERR_BAD_REVOKE}, N, {0, 0, 2, 0}, NONE},
      // clockwise from the leader North: East revokes, West marks a void hand
      {"last faulty card decides", acDeal, PBN_TRUMP_NT, "S2 SA ST S3 ^R H2 SK HJ S4",
       {OK, OK, OK, OK, OK, OK, OK, OK, PBN_ERR_BAD_REVOKE}, N, {0, 0, 2, 0}, NONE},
      // a hand the deal left open is not judged when it does not follow, but
      // its revoke mark on a card that followed is still wrong
      {"revoke mark by an open hand", "N:AKQJ.AKQ.AKQ.AKQ - 6543.876.876.876 -", PBN_TRUMP_NT,
       "S2 SA ^R HJ S3", {OK, OK, OK, OK, OK}, N, {0, 0, 1, 0}, NONE},
      {"revoke mark by an open hand that followed", "N:AKQJ.AKQ.AKQ.AKQ - 6543.876.876.876 -",
       PBN_TRUMP_NT, "S2 SA ^R ST S3", {OK, OK, OK, OK, PBN_ERR_BAD_REVOKE}, N, {0, 0, 1, 0},
       NONE},
      // leads
      {"lead out of turn", acDeal, PBN_TRUMP_NT, "S2 ^L SA ST S3", {OK, OK, OK, OK, OK},
       N, {0, 0, 1, 0}, N},
      {"lead out of turn from the third column", acDeal, PBN_TRUMP_NT, "S2 SA ^L ST S3",
       {OK, OK, OK, OK, OK}, N, {0, 0, 1, 0}, E},
      {"lead mark on the leader", acDeal, PBN_TRUMP_NT, "^L S2 SA ST S3",
       {OK, OK, OK, OK, PBN_ERR_BAD_LEAD},
       W, {0, 0, 0, 0}, W},
      {"revoke mark on the lead", acDeal, PBN_TRUMP_NT, "^R S2 SA ST S3",
       {OK, OK, OK, OK, PBN_ERR_BAD_REVOKE}, W, {0, 0, 0, 0}, NONE},
      {"lead card not given", acDeal, PBN_TRUMP_NT, "- SA ST S3", {OK, OK, OK, OK}, W,
       {0, 0, 0, 0}, NONE},
      {"follower not given", acDeal, PBN_TRUMP_NT, "S2 - ST S3", {OK, OK, OK, OK}, E,
       {0, 0, 0, 0}, NONE},
      {"every card after a claim not given", acDeal, PBN_TRUMP_NT, "S2 SA ST S3 - - - -",
       {OK, OK, OK, OK, OK, OK, OK, OK}, N, {0, 0, 1, 0}, NONE},
      // cards
      {"card not held", acDeal, PBN_TRUMP_NT, "SA", {PBN_ERR_BAD_CARD}, W, {0, 0, 0, 0}, ANY},
      {"bad tokens", acDeal, PBN_TRUMP_NT, "S1 Z2 SAK -x Sx S? S", {PBN_ERR_BAD_RANK,
       PBN_ERR_BAD_SUIT, PBN_ERR_BAD_CARD, PBN_ERR_BAD_CARD, PBN_ERR_BAD_CARD,
       PBN_ERR_BAD_CARD, PBN_ERR_BAD_RANK}, W, {0, 0, 0, 0}, ANY},
      {"same card twice", acDeal, PBN_TRUMP_NT, "S2 SA ST S3 H2 SA", {OK, OK, OK, OK, OK,
       PBN_ERR_BAD_CARD}, N, {0, 0, 1, 0}, NONE},
      {"fourth card refused: no evaluation", acDeal, PBN_TRUMP_NT, "S2 SA ST SA",
       {OK, OK, OK, PBN_ERR_BAD_CARD}, W, {0, 0, 0, 0}, NONE},
      // a refused card leaves its slot empty: that card counts as not given
      {"refused follower", acDeal, PBN_TRUMP_NT, "S2 SA SZ S3", {OK, OK, PBN_ERR_BAD_RANK, OK},
       N, {0, 0, 0, 0}, NONE},
      {"refused lead", acDeal, PBN_TRUMP_NT, "SZ SA ST S3", {PBN_ERR_BAD_RANK, OK, OK, OK},
       W, {0, 0, 0, 0}, NONE},
      {"lower case", acDeal, PBN_TRUMP_NT, "h2 ha h9 h8", {OK, OK, OK, OK}, N, {0, 0, 1, 0}, NONE},
      // marks
      {"marks", acDeal, PBN_TRUMP_NT, "^R ^L ^R ^X ^r", {OK, PBN_ERR_BAD_ILLEGAL,
       PBN_ERR_DOUBLE_ILLEGAL, PBN_ERR_BAD_ILLEGAL, PBN_ERR_BAD_ILLEGAL}, W, {0, 0, 0, 0}, NONE},
      {"lead mark twice", acDeal, PBN_TRUMP_NT, "^L ^L ^R", {OK, PBN_ERR_DOUBLE_ILLEGAL,
       PBN_ERR_BAD_ILLEGAL}, W, {0, 0, 0, 0}, NONE},
      {"second lead mark in a trick", acDeal, PBN_TRUMP_NT, "^L S2 ^L", {OK, OK,
       PBN_ERR_DOUBLE_ILLEGAL}, W, {0, 0, 0, 0}, NONE},
      {"lead mark in the next trick", acDeal, PBN_TRUMP_NT, "S2 ^L SA ST S3 ^L H2",
       {OK, OK, OK, OK, OK, OK, OK}, N, {0, 0, 1, 0}, NONE},
      {"unevaluated trick leaves no mark behind", acDeal, PBN_TRUMP_NT,
       "S2 ^L SA ST SA ^L H2", {OK, OK, OK, OK, PBN_ERR_BAD_CARD, OK, OK}, W, {0, 0, 0, 0}, NONE},
  };
  for (const auto &t : tests) {
    AdminInit(ptEngine);
    PbnGameDataDef tGameData;
    GameDataInit(&tGameData);
    SetDeal(&tGameData, t.Deal);
    tGameData.tContract.Declarer = S;
    tGameData.tContract.Trump = t.Trump;
    ptEngine->tAdmin.Leader = W;
    ptEngine->tAdmin.TagPlaySide = W;
    EXPECT_EQ(Feed(&tGameData, t.Tokens), t.Errs) << t.Name;
    EXPECT_EQ(ptEngine->tAdmin.Leader, t.Leader) << t.Name;
    EXPECT_EQ((std::vector<int>{ptEngine->tAdmin.NrWon[0], ptEngine->tAdmin.NrWon[1], ptEngine->tAdmin.NrWon[2],
                                ptEngine->tAdmin.NrWon[3]}),
              t.NrWon)
        << t.Name;
    if (ptEngine->tAdmin.NrTricks >= 0 && t.First != ANY) {
      EXPECT_EQ(tGameData.tPlay.aFirsts[ptEngine->tAdmin.NrTricks], t.First) << t.Name;
    }
  }
}

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdminInit(ptEngine);
    GameDataInit(&tGameData);
    tGameData.tContract.Declarer = S;
    tGameData.tContract.Trump = PBN_TRUMP_NT;
    ptEngine->tAdmin.Leader = W;
    ptEngine->tAdmin.TagPlaySide = W;
  }
  PbnGameDataDef tGameData;
};

TEST_F(PlayTest, UnknownHandsPlayFromThePool) {
  // East and West not given: their cards come from the 26 that North and
  // South do not hold, and they are not tested for following suit.
  SetDeal(&tGameData, "N:AKQJ.AKQ.AKQ.AKQ - 6543.876.876.876 -");
  EXPECT_EQ(Feed(&tGameData, "S2 SA HJ S3"), (std::vector<PbnErrDef>{OK, OK, OK, OK}));
  EXPECT_EQ(ptEngine->tAdmin.NrWon[N], 1);
  EXPECT_EQ(ptEngine->tAdmin.tUnknownHand.Ranks[3] & RankMask('2'), 0);
  // A card from the pool cannot be played twice, not even by the other
  // open hand, and a card of a known hand never comes from the pool.
  EXPECT_EQ(Feed(&tGameData, "S2"), (std::vector<PbnErrDef>{PBN_ERR_BAD_CARD}));
  EXPECT_EQ(Feed(&tGameData, "SK HJ"), (std::vector<PbnErrDef>{OK, PBN_ERR_BAD_CARD}));
  EXPECT_EQ(Feed(&tGameData, "S4 SQ"), (std::vector<PbnErrDef>{OK, PBN_ERR_BAD_CARD}));
}

TEST_F(PlayTest, NoLeaderKnown) {
  SetDeal(&tGameData, acDeal);
  ptEngine->tAdmin.Leader = NONE;  // the Declarer tag gave no side
  EXPECT_EQ(Feed(&tGameData, "S2 SA ST S3"), (std::vector<PbnErrDef>{OK, OK, OK, OK}));
  EXPECT_EQ(ptEngine->tAdmin.Leader, NONE);
  EXPECT_EQ(ptEngine->tAdmin.NrWon[0] + ptEngine->tAdmin.NrWon[1] + ptEngine->tAdmin.NrWon[2] + ptEngine->tAdmin.NrWon[3], 0);
  // A lead mark names the leader, and the play goes on from there.
  EXPECT_EQ(Feed(&tGameData, "H2 ^L HA H9 H8"), (std::vector<PbnErrDef>{OK, OK, OK, OK, OK}));
  EXPECT_EQ(ptEngine->tAdmin.Leader, N);
  EXPECT_EQ(tGameData.tPlay.aFirsts[1], N);
  EXPECT_EQ(ptEngine->tAdmin.NrWon[N], 1);
}

TEST_F(PlayTest, FiftyThirdCardIsRefusedBeforeAnythingElse) {
  SetDeal(&tGameData, acDeal);
  std::string Tokens;
  for (int Ix = 0; Ix < 52; Ix++) Tokens += "- ";
  for (PbnErrDef Err : Feed(&tGameData, Tokens)) EXPECT_EQ(Err, OK);
  EXPECT_EQ(ptEngine->tAdmin.NrTricks, 12);
  EXPECT_EQ(ptEngine->tAdmin.NrPlayed, 3);
  const uint8_t LastSide = ptEngine->tAdmin.PlaySide;
  const PbnPlayDef tBefore = tGameData.tPlay;
  EXPECT_EQ(Feed(&tGameData, "^R S2 ZZ -"),
            (std::vector<PbnErrDef>{OK, PBN_ERR_RESOURCES, PBN_ERR_RESOURCES,
                                    PBN_ERR_RESOURCES}));
  EXPECT_EQ(ptEngine->tAdmin.NrTricks, 12);
  EXPECT_EQ(ptEngine->tAdmin.NrPlayed, 3);
  EXPECT_EQ(ptEngine->tAdmin.PlaySide, LastSide);
  EXPECT_EQ(ptEngine->tAdmin.IllegalMove, PBN_ILLEGAL_REVOKE);  // still pending
  EXPECT_EQ(ptEngine->tAdmin.tDeal.tHands[W].Ranks[3], RankMask('2'));  // not taken
  EXPECT_EQ(std::memcmp(&tBefore, &tGameData.tPlay, sizeof tBefore), 0);
}

TEST_F(PlayTest, CardsAreStoredBySide) {
  SetDeal(&tGameData, acDeal);
  ptEngine->tAdmin.TagPlaySide = N;  // the columns start with North
  ptEngine->tAdmin.Leader = N;
  EXPECT_EQ(Feed(&tGameData, "SA ST S3 -"), (std::vector<PbnErrDef>{OK, OK, OK, OK}));
  const PbnTrickDef &tTrick = tGameData.tPlay.atTricks[0];
  EXPECT_EQ(tTrick.atCards[N].Suit, 3);
  EXPECT_EQ(tTrick.atCards[N].Rank, RankMask('A'));
  EXPECT_EQ(tTrick.atCards[E].Rank, RankMask('T'));
  EXPECT_EQ(tTrick.atCards[S].Rank, RankMask('3'));
  EXPECT_EQ(tTrick.atCards[W].Suit, PBN_SUIT_UNKNOWN);
  EXPECT_EQ(tTrick.atCards[W].Rank, PBN_RANK_UNKNOWN);
  EXPECT_EQ(ptEngine->tAdmin.tNrDeal.tHands[N].Ranks[3], 3);
}

// Calls, space-separated, through the auction check: South deals and bids.
void FeedAuction(PbnGameDataDef *ptGameData, const std::string &Calls) {
  std::istringstream Stream(Calls);
  std::string Call;
  while (Stream >> Call) EXPECT_EQ(AuctionCallCheck(ptEngine, ptGameData, Call.c_str()), OK) << Call;
}

TEST(Play, TheStrainIsSettledByTheFirstCard) {
  // West leads the ace of hearts and North, void in hearts, plays the two
  // of spades: in spades North wins, without trumps West does.  The auction
  // read after the play names the strain too late for the tricks.
  struct {
    const char *Name;
    uint8_t Trump;  // of the Contract tag
    const char *Before, *After;  // the auction before and after the play
    uint8_t Winner;
    PbnErrDef EndErr;  // of the end-of-game strain check
  } tests[] = {
      {"the contract's strain", 3, "", "", N, OK},
      {"the contract's strain before the auction's", 4, "1S Pass Pass Pass", "", W, OK},
      {"an auction over before the play", PBN_NOT_SET, "1S Pass Pass Pass", "", N, OK},
      {"doubled, then over", PBN_NOT_SET, "1S X Pass Pass Pass", "", N, OK},
      {"an auction not over yet", PBN_NOT_SET, "1S Pass Pass", "", W, OK},
      {"passed out before the play", PBN_NOT_SET, "AP", "", W, OK},
      {"a suit named after the play", PBN_NOT_SET, "", "1S AP", W, PBN_ERR_BAD_TRUMP},
      {"no trump named after the play", PBN_NOT_SET, "", "1NT AP", W, PBN_ERR_BAD_TRUMP},
      {"passed out after the play", PBN_NOT_SET, "", "AP", W, OK},
  };
  for (const auto &t : tests) {
    AdminInit(ptEngine);
    PbnGameDataDef tGameData;
    GameDataInit(&tGameData);
    SetDeal(&tGameData, "W:.A.. 2... .3.. .K..");
    tGameData.tSituation.Dealer = S;
    ptEngine->tAdmin.AuctionSide = S;
    tGameData.tContract.Declarer = S;
    tGameData.tContract.Trump = t.Trump;
    if (t.Trump != PBN_NOT_SET) tGameData.tContract.NrTricks = 1;
    ptEngine->tAdmin.Leader = W;
    ptEngine->tAdmin.TagPlaySide = W;
    FeedAuction(&tGameData, t.Before);
    EXPECT_EQ(Feed(&tGameData, "HA S2 H3 HK"), (std::vector<PbnErrDef>{OK, OK, OK, OK}))
        << t.Name;
    EXPECT_EQ(ptEngine->tAdmin.Leader, t.Winner) << t.Name;
    FeedAuction(&tGameData, t.After);
    (void)CheckDeclarer(&tGameData);
    EXPECT_EQ(CheckPlayTrump(ptEngine, &tGameData), t.EndErr) << t.Name;
  }
}

TEST(Play, TheLeaderIsSettledByTheFirstCard) {
  // West leads the ace of hearts when South declares, and wins the trick
  // in no trump.  A declarer named by a tag or an auction read after the
  // cards comes too late for the tricks, which were read with nobody on
  // lead.
  struct {
    const char *Name;
    const char *Before, *After;  // Declarer tag values, nullptr for none
    const char *AuctionBefore, *AuctionAfter;
    const char *Cards;
    uint8_t Leader;    // on lead after the cards: W once the trick is judged
    PbnErrDef EndErr;  // of the end-of-game leader check
  } tests[] = {
      {"declarer before the play", "S", nullptr, "", "", "HA S2 H3 HK", W, OK},
      {"irregular declarer before the play", "^S", nullptr, "", "", "HA S2 H3 HK", W, OK},
      {"declarer from an auction before the play", nullptr, nullptr, "1S AP", "", "HA S2 H3 HK",
       W, OK},
      {"declarer after the play", nullptr, "S", "", "", "HA S2 H3 HK", NONE,
       PBN_ERR_UNKNOWN_LEAD},
      {"declarer from an auction after the play", nullptr, nullptr, "", "1S AP", "HA S2 H3 HK",
       NONE, PBN_ERR_UNKNOWN_LEAD},
      {"auction's declarer, then declarer ?", nullptr, "?", "1S AP", "", "HA S2 H3 HK", W,
       PBN_ERR_UNKNOWN_LEAD},
      {"auction's declarer, then the partner marked", nullptr, "^N", "1S AP", "", "HA S2 H3 HK",
       W, PBN_ERR_UNKNOWN_LEAD},
      {"declarer unknown throughout", "?", nullptr, "1S AP", "", "HA S2 H3 HK", NONE, OK},
      {"no declarer, auction unfinished", nullptr, nullptr, "1S Pass", "", "HA S2 H3 HK", NONE,
       OK},
      {"declarer after a play without cards", nullptr, "S", "", "", "", W, OK},
  };
  for (const auto &t : tests) {
    AdminInit(ptEngine);
    PbnGameDataDef tGameData;
    GameDataInit(&tGameData);
    SetDeal(&tGameData, "W:.A.. 2... .3.. .K..");
    tGameData.tSituation.Dealer = S;
    ptEngine->tAdmin.AuctionSide = S;
    tGameData.tContract.Trump = 4;
    tGameData.tContract.NrTricks = 1;
    ptEngine->tAdmin.TagPlaySide = W;
    auto SetDeclarer = [&tGameData](const char *pcValue) {
      if (pcValue == nullptr) return;
      std::string Value = pcValue;
      EXPECT_EQ(TagValueCheckDeclarer(ptEngine, &tGameData, Value.data()), OK) << pcValue;
    };
    SetDeclarer(t.Before);
    FeedAuction(&tGameData, t.AuctionBefore);
    const std::vector<PbnErrDef> Errs = Feed(&tGameData, t.Cards);
    EXPECT_EQ(Errs, std::vector<PbnErrDef>(Errs.size(), OK)) << t.Name;
    if (!Errs.empty()) {
      EXPECT_EQ(ptEngine->tAdmin.Leader, t.Leader) << t.Name;
    }
    SetDeclarer(t.After);
    FeedAuction(&tGameData, t.AuctionAfter);
    (void)CheckDeclarer(&tGameData);
    EXPECT_EQ(CheckPlayLeader(ptEngine, &tGameData), t.EndErr) << t.Name;
  }
}

struct ResultCase {
  const char *Name;
  uint8_t Declarer, Trump, Result;
  std::vector<int> NrWon;  // S W N E
  PbnErrDef Err;
};

TEST(CheckResult, AgainstTheTricksWon) {
  const ResultCase tests[] = {
      {"as played", N, 3, 9, {5, 2, 4, 2}, OK},
      {"declarer won more", N, 3, 9, {5, 0, 5, 0}, PBN_ERR_BAD_RESULT},
      {"declarer won more, marked", N, 3, 9 | 0x80, {5, 0, 5, 0}, OK},
      {"unfinished play", N, 3, 9, {4, 1, 4, 2}, OK},
      {"unfinished play, marked", N, 3, 9 | 0x80, {4, 1, 4, 2}, PBN_ERR_BAD_RESULT},
      {"defenders won more", E, 4, 9, {3, 4, 2, 3}, PBN_ERR_BAD_RESULT},
      {"East-West declarer", W, 0, 9, {2, 5, 2, 4}, OK},
      {"no play at all", S, 1, 13, {0, 0, 0, 0}, OK},
      {"declarer ?", PBN_SIDE_UNKNOWN, 3, 9, {0, 0, 0, 0}, PBN_ERR_BAD_RESULT},
      {"no declarer", PBN_NOT_SET, 3, 9, {0, 0, 0, 0}, PBN_ERR_BAD_RESULT},
      {"no strain", N, PBN_NOT_SET, 9, {0, 0, 0, 0}, PBN_ERR_BAD_RESULT},
      {"passed out", N, PBN_TRUMP_PASSED, 0, {0, 0, 0, 0}, PBN_ERR_BAD_RESULT},
      {"empty Result", PBN_SIDE_UNKNOWN, 3, PBN_RESULT_EMPTY, {5, 0, 5, 0}, OK},
      {"no Result", N, 3, PBN_RESULT_NONE, {5, 0, 5, 0}, OK},
  };
  for (const auto &t : tests) {
    AdminInit(ptEngine);
    PbnGameDataDef tGameData;
    GameDataInit(&tGameData);
    tGameData.tContract.Declarer = t.Declarer;
    tGameData.tContract.Trump = t.Trump;
    tGameData.Result = t.Result;
    for (int Side = 0; Side < 4; Side++) ptEngine->tAdmin.NrWon[Side] = static_cast<uint8_t>(t.NrWon[Side]);
    EXPECT_EQ(CheckResult(ptEngine, &tGameData), t.Err) << t.Name;
  }
}

}  // namespace
