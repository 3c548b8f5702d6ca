#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "internal.h"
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

// Feeds space-separated auction tokens as the reader does: "^x" goes to the
// mark check with the one character x, everything else is a call token.
std::vector<PbnErrDef> Feed(PbnGameDataDef *ptGameData, const std::string &Tokens) {
  std::vector<PbnErrDef> Errs;
  std::istringstream Stream(Tokens);
  std::string Token;
  while (Stream >> Token) {
    if (Token[0] == '^') {
      Errs.push_back(CheckCallIllegal(ptEngine, ptGameData, Token.c_str() + 1));
    } else {
      Errs.push_back(AuctionCallCheck(ptEngine, ptGameData, Token.c_str()));
    }
  }
  return Errs;
}

std::string StoredTypes(const PbnGameDataDef &tGameData) {
  std::string Types;
  for (int Ix = 0; Ix < tGameData.tAuction.NrCalls; Ix++) {
    Types += static_cast<char>('0' + tGameData.tAuction.atCalls[Ix].CallType);
  }
  return Types;
}

class AuctionTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(N, N); }
  void Start(uint8_t Dealer, uint8_t FirstCaller) {
    AdminInit(ptEngine);
    GameDataInit(&tGameData);
    tGameData.tSituation.Dealer = Dealer;
    ptEngine->tAdmin.AuctionSide = FirstCaller;
    ptEngine->tAdmin.TagAuctionSide = FirstCaller;
  }
  PbnGameDataDef tGameData;
};

struct AuctionCase {
  const char *Tokens;
  std::vector<PbnErrDef> Errs;  // one per token
  const char *Stored;           // call codes of the stored calls
};

TEST_F(AuctionTest, CallSequences) {
  const AuctionCase tests[] = {
      // the end of the auction
      {"Pass Pass Pass Pass Pass", {OK, OK, OK, OK, PBN_ERR_BAD_CALL}, "0000"},
      {"Pass Pass Pass 1C", {OK, OK, OK, OK}, "0003"},
      {"1C Pass Pass Pass 1D", {OK, OK, OK, OK, PBN_ERR_BAD_CALL}, "3000"},
      {"1C Pass Pass Pass Pass", {OK, OK, OK, OK, PBN_ERR_BAD_CALL}, "3000"},
      // doubles and redoubles belong to the opponents of the bidder/doubler
      {"1C X XX", {OK, OK, OK}, "312"},
      {"1C X Pass XX", {OK, OK, OK, PBN_ERR_BAD_CALL}, "310"},
      {"1C Pass X", {OK, OK, PBN_ERR_BAD_CALL}, "30"},
      {"1C Pass Pass X", {OK, OK, OK, OK}, "3001"},
      {"X", {PBN_ERR_BAD_CALL}, ""},
      {"1C XX", {OK, PBN_ERR_BAD_CALL}, "3"},
      {"1C X X", {OK, OK, PBN_ERR_BAD_CALL}, "31"},
      {"1C X XX XX", {OK, OK, OK, PBN_ERR_BAD_CALL}, "312"},
      {"1C X XX 1D X", {OK, OK, OK, OK, OK}, "31231"},
      // sufficiency, and bids marked insufficient
      {"1H 1S", {OK, OK}, "33"},
      {"1S 1H", {OK, PBN_ERR_BAD_CALL}, "3"},
      {"1S 1S", {OK, PBN_ERR_BAD_CALL}, "3"},
      {"1NT 2C", {OK, OK}, "33"},
      {"1S ^I 1H", {OK, OK, OK}, "34"},
      {"1S ^I 1S", {OK, OK, OK}, "34"},
      {"1S ^I 2C", {OK, OK, PBN_ERR_SUFFICIENT}, "3"},
      {"^I 1S", {OK, PBN_ERR_SUFFICIENT}, ""},
      {"1S ^I Pass 1C", {OK, OK, OK, PBN_ERR_BAD_CALL}, "30"},  // the pass took the mark
      {"1S ^I 1X 1H", {OK, OK, PBN_ERR_BAD_TRUMP, OK}, "34"},   // still pending
      {"1S ^I 1H 1D", {OK, OK, OK, PBN_ERR_BAD_CALL}, "34"},    // outbid the insufficient 1H
      {"1S ^I ^I 1H", {OK, OK, PBN_ERR_DOUBLE_ILLEGAL, OK}, "34"},
      {"1S Pass Pass Pass ^I 1C", {OK, OK, OK, OK, OK, PBN_ERR_SUFFICIENT}, "3000"},
      // "AP" in its three positions
      {"AP", {OK}, "0000"},
      {"1NT AP", {OK, OK}, "3000"},
      {"1NT Pass AP", {OK, OK, PBN_ERR_BAD_CALL}, "3000"},
      {"Pass AP", {OK, OK}, "0000"},
      // letter case is ignored, except in the marks
      {"pass ap", {OK, OK}, "0000"},
      {"1nt x xx", {OK, OK, OK}, "312"},
      {"PaSs aP", {OK, OK}, "0000"},
      {"1S ^i", {OK, PBN_ERR_BAD_ILLEGAL}, "3"},
      {"1S ^s", {OK, PBN_ERR_BAD_ILLEGAL}, "3"},
      {"^Q", {PBN_ERR_BAD_ILLEGAL}, ""},
      // "^S" takes a turn and ends a run of passes
      {"1C Pass ^S Pass Pass 1D", {OK, OK, OK, OK, OK, OK}, "305003"},
      {"1C Pass ^S Pass Pass Pass 1D", {OK, OK, OK, OK, OK, OK, PBN_ERR_BAD_CALL}, "305000"},
      {"^S Pass Pass Pass Pass 1C", {OK, OK, OK, OK, OK, PBN_ERR_BAD_CALL}, "50000"},
      // "-" stands for an unrecorded call only before the first call: later
      // on the stored calls would slide one seat to the right
      {"1NT - Pass 2C", {OK, PBN_ERR_BAD_CALL, OK, OK}, "303"},
      {"Pass Pass -", {OK, OK, PBN_ERR_BAD_CALL}, "00"},
      {"^S -", {OK, PBN_ERR_BAD_CALL}, "5"},
      {"9C - 1C", {PBN_ERR_BAD_CALL, OK, PBN_ERR_BAD_SIDE}, ""},  // 9C never reached the store
      // tokens that are no call
      {"8C 0C 1 1N 1Z 1CX 1NTT Passe XXX 1-", {PBN_ERR_BAD_CALL, PBN_ERR_BAD_CALL,
        PBN_ERR_BAD_TRUMP, PBN_ERR_BAD_TRUMP, PBN_ERR_BAD_TRUMP, PBN_ERR_BAD_CALL,
        PBN_ERR_BAD_CALL, PBN_ERR_BAD_CALL, PBN_ERR_BAD_CALL, PBN_ERR_BAD_TRUMP}, ""},
      // words cut short or run on
      {"Pas P A APP -- X- XXX PassX", {PBN_ERR_BAD_CALL, PBN_ERR_BAD_CALL, PBN_ERR_BAD_CALL,
        PBN_ERR_BAD_CALL, PBN_ERR_BAD_CALL, PBN_ERR_BAD_CALL, PBN_ERR_BAD_CALL,
        PBN_ERR_BAD_CALL}, ""},
  };
  for (const auto &t : tests) {
    SetUp();
    EXPECT_EQ(Feed(&tGameData, t.Tokens), t.Errs) << t.Tokens;
    EXPECT_EQ(StoredTypes(tGameData), t.Stored) << t.Tokens;
  }
}

TEST_F(AuctionTest, FinalStrainOnceTheAuctionIsOver) {
  const struct {
    const char *Tokens;
    uint8_t Strain;
  } tests[] = {
      {"1S Pass Pass Pass", 3},
      {"1C 1NT X XX Pass Pass Pass", PBN_TRUMP_NT},
      {"1S ^I 1H AP", 2},  // an insufficient bid is a bid
      {"1S Pass Pass", PBN_NOT_SET},
      {"1S Pass Pass Pass 1H", 3},  // refused: the auction was over
      {"AP", PBN_NOT_SET},
      {"^S Pass Pass Pass", PBN_NOT_SET},
      {"", PBN_NOT_SET},
  };
  for (const auto &t : tests) {
    SetUp();
    (void)Feed(&tGameData, t.Tokens);
    EXPECT_EQ(AuctionFinalStrain(&tGameData.tAuction), t.Strain) << t.Tokens;
  }
}

TEST_F(AuctionTest, BidsStoreLevelAndStrain) {
  ASSERT_EQ(Feed(&tGameData, "1C 2nt 7S"), (std::vector<PbnErrDef>{OK, OK, OK}));
  const PbnCallDef *atCalls = tGameData.tAuction.atCalls;
  EXPECT_EQ(atCalls[1].NrTricks, 2);
  EXPECT_EQ(atCalls[1].Trump, PBN_TRUMP_NT);
  EXPECT_EQ(atCalls[2].NrTricks, 7);
  EXPECT_EQ(atCalls[2].Trump, 3);
}

TEST_F(AuctionTest, FirstCallMustComeFromTheDealer) {
  Start(N, S);
  EXPECT_EQ(Feed(&tGameData, "1C Pass 1D"),
            (std::vector<PbnErrDef>{PBN_ERR_BAD_SIDE, OK, OK}));
  EXPECT_EQ(StoredTypes(tGameData), "03");
  EXPECT_EQ(ptEngine->tAdmin.NrCalls, 2);  // the refused call still has its annotation slot

  Start(N, S);  // two placeholders bring the turn round to the dealer
  EXPECT_EQ(Feed(&tGameData, "- - 1C"), (std::vector<PbnErrDef>{OK, OK, OK}));
  EXPECT_EQ(StoredTypes(tGameData), "3");
  EXPECT_EQ(ptEngine->tAdmin.NrCalls, 0);

  Start(N, S);  // a refused first call is a first call all the same
  EXPECT_EQ(Feed(&tGameData, "1C - 1D"),
            (std::vector<PbnErrDef>{PBN_ERR_BAD_SIDE, PBN_ERR_BAD_CALL, OK}));

  Start(N, S);  // "^S" is a call too
  EXPECT_EQ(Feed(&tGameData, "^S"), (std::vector<PbnErrDef>{PBN_ERR_BAD_SIDE}));

  for (uint8_t Dealer : {PBN_NOT_SET, PBN_SIDE_EMPTY, PBN_SIDE_UNKNOWN}) {
    Start(Dealer, N);  // no usable dealer: the first call can never match
    EXPECT_EQ(Feed(&tGameData, "1C 1D"), (std::vector<PbnErrDef>{PBN_ERR_BAD_SIDE, OK}));
  }
}

TEST_F(AuctionTest, TurnAndCountAdvanceOnlyForRecognisedTokens) {
  EXPECT_EQ(Feed(&tGameData, "1C"), (std::vector<PbnErrDef>{OK}));
  EXPECT_EQ(ptEngine->tAdmin.AuctionSide, E);
  EXPECT_EQ(ptEngine->tAdmin.NrCalls, 0);
  // Unrecognised: neither turn nor count moves.
  EXPECT_EQ(Feed(&tGameData, "9C"), (std::vector<PbnErrDef>{PBN_ERR_BAD_CALL}));
  EXPECT_EQ(ptEngine->tAdmin.AuctionSide, E);
  EXPECT_EQ(ptEngine->tAdmin.NrCalls, 0);
  // Refused by the laws: both move.
  EXPECT_EQ(Feed(&tGameData, "1C"), (std::vector<PbnErrDef>{PBN_ERR_BAD_CALL}));
  EXPECT_EQ(ptEngine->tAdmin.AuctionSide, S);
  EXPECT_EQ(ptEngine->tAdmin.NrCalls, 1);
  // A placeholder after the first call is refused, and moves the turn only.
  EXPECT_EQ(Feed(&tGameData, "-"), (std::vector<PbnErrDef>{PBN_ERR_BAD_CALL}));
  EXPECT_EQ(ptEngine->tAdmin.AuctionSide, W);
  EXPECT_EQ(ptEngine->tAdmin.NrCalls, 1);
  // "AP" after a call is three passes: three turns, three counts.
  EXPECT_EQ(Feed(&tGameData, "AP"), (std::vector<PbnErrDef>{OK}));
  EXPECT_EQ(ptEngine->tAdmin.AuctionSide, S);
  EXPECT_EQ(ptEngine->tAdmin.NrCalls, 4);
}

TEST_F(AuctionTest, SixtyFifthCallIsDroppedAndNothingOverflows) {
  std::string Tokens;
  for (int Ix = 0; Ix < 70; Ix++) Tokens += (Ix == 10 ? "- " : "Pass ");
  const std::vector<PbnErrDef> Errs = Feed(&tGameData, Tokens);
  ASSERT_EQ(Errs.size(), 70u);
  // 4 passes end the auction, the later ones are refused, and so is the
  // placeholder (token 11) after them; it is not counted, so the 65th
  // counted call is token 66.
  for (int Ix = 0; Ix < 4; Ix++) EXPECT_EQ(Errs[Ix], OK);
  for (int Ix = 4; Ix < 65; Ix++) EXPECT_EQ(Errs[Ix], PBN_ERR_BAD_CALL) << Ix;
  for (int Ix = 65; Ix < 70; Ix++) EXPECT_EQ(Errs[Ix], PBN_ERR_RESOURCES) << Ix;
  EXPECT_EQ(ptEngine->tAdmin.NrCalls, PBN_MAX_CALLS - 1);
  EXPECT_EQ(tGameData.tAuction.NrCalls, 4);
}

TEST_F(AuctionTest, SixtyFourStoredCallsFillTheAuctionExactly) {
  // Bid, double, redouble round the table keeps the auction alive: 21 such
  // rounds and one more bid are 64 legal calls.
  std::string Tokens;
  int NrBids = 0;
  for (int Level = 1; NrBids < 22; Level++) {
    for (const char *Strain : {"C", "D", "H", "S", "NT"}) {
      if (NrBids == 22) break;
      Tokens += std::to_string(Level) + Strain + (++NrBids < 22 ? " X XX " : "");
    }
  }
  const std::vector<PbnErrDef> Errs = Feed(&tGameData, Tokens);
  ASSERT_EQ(Errs.size(), 64u);
  for (size_t Ix = 0; Ix < Errs.size(); Ix++) EXPECT_EQ(Errs[Ix], OK) << Ix;
  EXPECT_EQ(tGameData.tAuction.NrCalls, 64);
  EXPECT_EQ(Feed(&tGameData, "Pass"), (std::vector<PbnErrDef>{PBN_ERR_RESOURCES}));
  EXPECT_EQ(tGameData.tAuction.NrCalls, 64);
  EXPECT_EQ(ptEngine->tAdmin.NrCalls, 63);
}

// ---- the contract and the declarer at the end of the game ------------------

// Stores calls directly, as the auction checks would have left them.
void StoreCalls(PbnGameDataDef *ptGameData, const std::string &Calls) {
  std::istringstream Stream(Calls);
  std::string Call;
  while (Stream >> Call) {
    PbnCallDef tCall{};
    if (Call == "Pass") tCall.CallType = PBN_CALL_PASS;
    else if (Call == "X") tCall.CallType = PBN_CALL_DOUBLE;
    else if (Call == "XX") tCall.CallType = PBN_CALL_REDOUBLE;
    else if (Call == "^S") tCall.CallType = PBN_CALL_ILLEGAL_S;
    else {
      tCall.CallType = Call[0] == '!' ? PBN_CALL_INSUFFICIENT : PBN_CALL_BID;
      const std::string Bid = Call[0] == '!' ? Call.substr(1) : Call;
      tCall.NrTricks = static_cast<uint8_t>(Bid[0] - '0');
      tCall.Trump = std::string("CDHSN").find(Bid[1]);
    }
    ptGameData->tAuction.atCalls[ptGameData->tAuction.NrCalls++] = tCall;
  }
}

struct DeclarerCase {
  const char *Name;
  uint8_t Dealer;
  const char *Calls;
  uint8_t Declarer, Level, Trump, Risk;  // the tags as read
  bool bIrregular;
  PbnErrDef Err;
  uint8_t DeclarerAfter, LevelAfter, TrumpAfter, RiskAfter;
};

constexpr uint8_t NS = PBN_NOT_SET, NT = PBN_TRUMP_NT, PASSED = PBN_TRUMP_PASSED;
constexpr uint8_t EMPTY = PBN_SIDE_EMPTY, UNKNOWN = PBN_SIDE_UNKNOWN, Q = PBN_RISK_UNKNOWN;

TEST(CheckDeclarer, ThreeCases) {
  const DeclarerCase tests[] = {
      // 1: passed out
      {"passed out, no tags", N, "Pass Pass Pass Pass", NS, 0, NS, Q, false, OK, EMPTY, 0, PASSED, 0},
      {"passed out, Pass contract", N, "Pass Pass Pass Pass", EMPTY, 0, PASSED, Q, false, OK, EMPTY, 0, PASSED, Q},
      {"passed out with a declarer", N, "Pass Pass Pass Pass", N, 0, PASSED, Q, false, PBN_ERR_BAD_DECLARER, N, 0, PASSED, Q},
      {"passed out, declarer ?", N, "Pass Pass Pass Pass", UNKNOWN, 0, NS, Q, false, PBN_ERR_BAD_DECLARER, UNKNOWN, 0, NS, Q},
      {"passed out with 3NT", N, "Pass Pass Pass Pass", EMPTY, 3, NT, 0, false, PBN_ERR_BAD_TRUMP, EMPTY, 3, NT, 0},
      {"passed out after ^S", N, "^S Pass Pass Pass Pass", NS, 0, NS, Q, false, OK, EMPTY, 0, PASSED, 0},
      // 2: a contract was reached
      {"N named spades first", N, "1S Pass 4S Pass Pass Pass", N, 4, 3, 0, false, OK, N, 4, 3, 0},
      {"S is not the declarer", N, "1S Pass 4S Pass Pass Pass", S, 4, 3, 0, false, PBN_ERR_BAD_DECLARER, S, 4, 3, 0},
      {"^S: the partner played", N, "1S Pass 4S Pass Pass Pass", S, 4, 3, 0, true, OK, S, 4, 3, 0},
      {"^N is refused", N, "1S Pass 4S Pass Pass Pass", N, 4, 3, 0, true, PBN_ERR_BAD_DECLARER, N, 4, 3, 0},
      {"declarer filled in", N, "1S Pass 4S Pass Pass Pass", NS, 4, 3, 0, false, OK, N, 4, 3, 0},
      {"everything filled in", N, "1S X XX 2H Pass Pass Pass", NS, 0, NS, Q, false, OK, W, 2, 2, 0},
      {"level filled with the strain", W, "1NT X XX Pass Pass Pass", W, 0, NS, Q, false, OK, W, 1, NT, 2},
      {"empty declarer not compared", N, "1S Pass Pass Pass", EMPTY, 1, 3, 0, false, OK, EMPTY, 1, 3, 0},
      {"? declarer not compared", N, "1S Pass Pass Pass", UNKNOWN, 1, 3, 0, false, OK, UNKNOWN, 1, 3, 0},
      {"doubled contract, undoubled auction", N, "1S Pass 4S Pass Pass Pass", N, 4, 3, 1, false, PBN_ERR_BAD_RISK, N, 4, 3, 1},
      {"risk ? never matches", N, "1S Pass 4S Pass Pass Pass", N, 4, 3, Q, false, PBN_ERR_BAD_RISK, N, 4, 3, Q},
      {"other strain", N, "1S Pass 4S Pass Pass Pass", N, 4, 2, 0, false, PBN_ERR_BAD_TRUMP, N, 4, 2, 0},
      {"level not compared", N, "1S Pass 4S Pass Pass Pass", N, 3, 3, 0, false, OK, N, 3, 3, 0},
      {"Pass contract after bids", N, "1S Pass Pass Pass", NS, 0, PASSED, Q, false, PBN_ERR_BAD_TRUMP, NS, 0, PASSED, Q},
      {"redoubled", E, "1C X XX Pass Pass Pass", E, 1, 0, 2, false, OK, E, 1, 0, 2},
      {"a new bid ends the double", E, "1C X 1D Pass Pass Pass", W, 1, 1, 0, false, OK, W, 1, 1, 0},
      {"insufficient bid counts", N, "1S !1H Pass Pass Pass", E, 1, 2, 0, false, OK, E, 1, 2, 0},
      // 3: no auction, or an unfinished one
      {"no auction", N, "", S, 4, 3, 0, false, OK, S, 4, 3, 0},
      {"three passes, no bid", N, "^S Pass Pass Pass", NS, 0, NS, Q, false, OK, NS, 0, NS, Q},
      {"three passes only", N, "Pass Pass Pass", NS, 0, NS, Q, false, OK, NS, 0, NS, Q},
      {"unfinished, partner named it first", N, "1S Pass 4S", S, 4, 3, 0, false, PBN_ERR_BAD_DECLARER, S, 4, 3, 0},
      {"unfinished, right declarer", N, "1S Pass 4S", N, 4, 3, 0, false, OK, N, 4, 3, 0},
      {"unfinished, ^S", N, "1S Pass 4S", S, 4, 3, 0, true, OK, S, 4, 3, 0},
      {"unfinished, Pass contract", N, "1S Pass", EMPTY, 0, PASSED, Q, false, PBN_ERR_BAD_TRUMP, EMPTY, 0, PASSED, Q},
      {"unfinished, no bid, Pass contract", N, "Pass Pass", EMPTY, 0, PASSED, Q, false, OK, EMPTY, 0, PASSED, Q},
      // a dealer that is no side: its one call records nothing
      {"no dealer, bid by nobody", NS, "1S Pass Pass Pass", NS, 0, NS, Q, false, OK, NS, 1, 3, 0},
      {"no dealer, second call", PBN_SIDE_EMPTY, "Pass 1S Pass Pass Pass", NS, 0, NS, Q, false, OK, S, 1, 3, 0},
      {"dealer ?, declarer compared", PBN_SIDE_UNKNOWN, "Pass 1S Pass Pass Pass", N, 1, 3, 0, false, PBN_ERR_BAD_DECLARER, N, 1, 3, 0},
      {"no dealer, declarer not compared", NS, "1S Pass Pass Pass", N, 1, 3, 0, false, OK, N, 1, 3, 0},
  };
  for (const auto &t : tests) {
    PbnGameDataDef tGameData;
    GameDataInit(&tGameData);
    tGameData.tSituation.Dealer = t.Dealer;
    StoreCalls(&tGameData, t.Calls);
    tGameData.tContract = {t.Declarer, t.Level, t.Trump, t.Risk,
                           t.bIrregular ? PBN_TRUE : PBN_FALSE};
    EXPECT_EQ(CheckDeclarer(&tGameData), t.Err) << t.Name;
    EXPECT_EQ(tGameData.tContract.Declarer, t.DeclarerAfter) << t.Name;
    EXPECT_EQ(tGameData.tContract.NrTricks, t.LevelAfter) << t.Name;
    EXPECT_EQ(tGameData.tContract.Trump, t.TrumpAfter) << t.Name;
    EXPECT_EQ(tGameData.tContract.Risk, t.RiskAfter) << t.Name;
  }
}

}  // namespace
