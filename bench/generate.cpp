// cardlint-generate: writes a PBN workload of legal bridge games.
//
//   cardlint-generate [--seed S] [--games N | --bytes B] [--crlf] [-o FILE]
//                     [--comment-bytes B] [--nags N] [--blank-games N]
//
// The output depends on the options and the seed alone (a private generator
// of random numbers, no library distribution whose results vary between
// implementations), so a benchmark or a test can regenerate the same file.
//
// Every game is real bridge: a shuffled deal, a legal auction from the dealer
// with the declarer and contract that it implies, a play that follows suit
// and gives each trick to its winner, and a result equal to the declarer's
// tricks.  Games carry the mandatory tags, some optional ones, notes with
// their references, suffixes, NAGs and comments; a few have unknown hands or
// an unfinished play.  The verifier must accept every one of them without a
// finding, so the generator doubles as a test of the verifier.
//
// Three options add a pathological part to an otherwise normal file:
//   --comment-bytes B  the first game opens with one brace comment of about
//                      B bytes spread over lines of 100 characters;
//   --nags N           the first call of the first game carries N NAGs
//                      (numbers repeat, so most of them are "W: Double nag");
//   --blank-games N    N groups of blank lines and escape lines stand
//                      before the first game;
//   --alternating-comments N
//                      the first game ends with N pairs of repeated Event
//                      and Site tags, each with a comment, so that comments
//                      of two owners alternate (the repeated tags are
//                      findings).
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- random numbers ---------------------------------------------------------

struct Rng {
  uint64_t State;
  uint64_t Next() {  // splitmix64
    uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n).
  int Below(int n) { return static_cast<int>((Next() >> 33) % static_cast<uint64_t>(n)); }
  int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }  // [lo, hi]
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T, size_t N>
  const T &Pick(const T (&a)[N]) { return a[Below(static_cast<int>(N))]; }
};

// ---- bridge vocabulary ------------------------------------------------------

// Sides as the verifier numbers them: clockwise, the next side is (s + 1) & 3.
enum { SOUTH = 0, WEST = 1, NORTH = 2, EAST = 3 };
const char kSideLetter[] = "SWNE";
const char kSuitLetter[] = "CDHS";          // suit 0..3
const char kRankLetter[] = "23456789TJQKA"; // rank 0..12
const char *const kStrainName[] = {"C", "D", "H", "S", "NT"};
const int kNoTrump = 4;

int Next(int Side) { return (Side + 1) & 3; }

struct Card {
  int Suit;
  int Rank;
};

// Joins pieces into one string.
std::string Cat(std::initializer_list<std::string_view> Pieces) {
  std::string s;
  for (std::string_view p : Pieces) s += p;
  return s;
}

std::string CardText(Card c) {
  std::string s(1, kSuitLetter[c.Suit]);
  s += kRankLetter[c.Rank];
  return s;
}

// Board rotation: the dealer goes N, E, S, W and the vulnerability follows the
// usual sixteen-board cycle.
int BoardDealer(int Board) { return (NORTH + (Board - 1)) & 3; }
const char *BoardVulnerable(int Board) {
  static const char *const kCycle[16] = {"None", "NS", "EW", "All", "NS", "EW", "All", "None",
                                         "EW", "All", "None", "NS", "All", "None", "NS", "EW"};
  return kCycle[(Board - 1) % 16];
}

// ---- word lists for tag values and comments ---------------------------------

const char *const kEvents[] = {"Spring Foursomes", "County Pairs Final", "Club Teams Night",
                               "Invitational Swiss Teams", "Summer Congress",
                               "Inter-City League", "Open Pairs Qualifier"};
const char *const kSites[] = {"Leeds", "Harrogate", "Utrecht, NLD", "Bath Bridge Club",
                              "Online", "Lyon", "Copenhagen, DEN"};
const char *const kPlayers[] = {"Adams", "Brennan", "Carvalho", "Dubois", "Eklund", "Fischer",
                                "Garcia", "Haugen", "Ivanova", "Jansen", "Kowalski", "Larsen",
                                "Moreau", "Nakamura", "Olsen", "Petrov", "Quinn", "Rossi",
                                "Schmidt", "Tanaka", "Urban", "Varga", "Weber", "Young"};
const char *const kWords[] = {"the", "lead", "was", "a", "small", "heart", "and", "declarer",
                              "won", "in", "hand", "to", "finesse", "trumps", "then", "ran",
                              "clubs", "East", "discarded", "partner", "signalled", "count",
                              "with", "an", "easy", "overtrick", "squeeze", "on", "West",
                              "good", "defence", "would", "have", "beaten", "it", "by", "one",
                              "the", "auction", "showed", "values", "short", "spades", "too"};
const char *const kNoteTexts[] = {"transfer to hearts", "natural, 11-15", "Stayman",
                                  "two-suited, majors", "alerted: forcing one round",
                                  "Blackwood, two key cards", "weak, 6-10 points",
                                  "cue bid, agrees the suit", "lead-directing double",
                                  "suit preference signal", "count signal", "reverse attitude"};

// A run of words, as long as Length characters or a little less; never holds
// "}" or a line break, so it is safe inside a brace comment on one line.
std::string Words(Rng &R, int Length) {
  std::string s;
  while (true) {
    const char *w = R.Pick(kWords);
    size_t n = std::strlen(w);
    if (!s.empty() && s.size() + 1 + n > static_cast<size_t>(Length)) break;
    if (!s.empty()) s += ' ';
    s += w;
    if (s.size() >= static_cast<size_t>(Length)) break;
  }
  return s;
}

// A date from the year From to 2024 (days up to 28 fit every month).
std::string DateText(Rng &R, int From) {
  int Year = R.Range(From, 2024), Month = R.Range(1, 12), Day = R.Range(1, 28);
  char Buf[16];
  std::snprintf(Buf, sizeof Buf, "%d.%02d.%02d", Year, Month, Day);
  return Buf;
}

// ---- the deal ---------------------------------------------------------------

struct Deal {
  uint16_t Hand[4][4];  // [side][suit], bit r for rank r
};

Deal Shuffle(Rng &R) {
  int Cards[52];
  for (int i = 0; i < 52; i++) Cards[i] = i;
  for (int i = 51; i > 0; i--) {
    int j = R.Below(i + 1);
    int t = Cards[i];
    Cards[i] = Cards[j];
    Cards[j] = t;
  }
  Deal d{};
  for (int i = 0; i < 52; i++) d.Hand[i / 13][Cards[i] / 13] |= static_cast<uint16_t>(1u << (Cards[i] % 13));
  return d;
}

std::string HandText(const uint16_t *Hand) {
  std::string s;
  for (int Suit = 3; Suit >= 0; Suit--) {
    for (int Rank = 12; Rank >= 0; Rank--)
      if (Hand[Suit] & (1u << Rank)) s += kRankLetter[Rank];
    if (Suit) s += '.';
  }
  return s;
}

// ---- the auction --------------------------------------------------------------

enum CallType { PASS, DOUBLE, REDOUBLE, BID };
struct Call {
  CallType Type;
  int Bid;  // BID only: 0..34 = (level - 1) * 5 + strain
};

std::string CallText(const Call &c) {
  switch (c.Type) {
    case PASS: return "Pass";
    case DOUBLE: return "X";
    case REDOUBLE: return "XX";
    case BID: return std::to_string(c.Bid / 5 + 1) + kStrainName[c.Bid % 5];
  }
  return "";
}

struct Auction {
  std::vector<Call> Calls;
  bool bPassedOut = false;
  int Declarer = -1;
  int Level = 0;
  int Strain = 0;
  int Risk = 0;  // 0, 1 doubled, 2 redoubled
};

// A legal auction of 4 to 30 calls: sufficient bids, doubles only of the
// opponents' undoubled bid, redoubles only of the opponents' double, and the
// end after three passes (four when nobody bid).
Auction MakeAuction(Rng &R, int Dealer, bool bPassOut) {
  Auction a;
  if (bPassOut) {
    for (int i = 0; i < 4; i++) a.Calls.push_back({PASS, 0});
    a.bPassedOut = true;
    return a;
  }
  // Lengths cluster around 8-14 calls, with a tail up to 30.
  int Target = R.Chance(80) ? R.Range(4, 14) : R.Range(15, 30);
  int LastBid = -1, LastBidder = -1, LastDoubler = -1, Risk = 0, Passes = 0;
  int Turn = Dealer;
  auto Add = [&](Call c) {
    a.Calls.push_back(c);
    if (c.Type == PASS) {
      Passes++;
    } else {
      Passes = 0;
      if (c.Type == BID) {
        LastBid = c.Bid;
        LastBidder = Turn;
        Risk = 0;
      } else {
        Risk = c.Type == DOUBLE ? 1 : 2;
        LastDoubler = Turn;
      }
    }
    Turn = Next(Turn);
  };
  while (true) {
    int Left = Target - static_cast<int>(a.Calls.size());
    bool bCanBid = LastBid < 34;
    bool bCanDouble = LastBid >= 0 && Risk == 0 && ((LastBidder ^ Turn) & 1);
    bool bCanRedouble = Risk == 1 && ((LastDoubler ^ Turn) & 1);
    if (LastBid >= 0 && (Left <= 3 || !bCanBid)) break;
    // Two passes after a bid: only a non-pass call keeps the auction going;
    // three opening passes: the fourth player must bid, or all is over.
    bool bCanPass = LastBid >= 0 ? Passes < 2 : Passes < 3;
    if (LastBid < 0 && Left <= 4) bCanPass = false;
    int wPass = bCanPass ? 50 : 0, wBid = bCanBid ? 36 : 0;
    int wDouble = bCanDouble ? 9 : 0, wRedouble = bCanRedouble ? 4 : 0;
    int x = R.Below(wPass + wBid + wDouble + wRedouble);
    if (x < wPass) {
      Add({PASS, 0});
    } else if ((x -= wPass) < wBid) {
      int Step = R.Chance(70) ? R.Range(1, 2) : R.Range(3, 6);
      int Bid = LastBid < 0 ? R.Range(0, 9) : LastBid + Step;  // openings at the one or two level
      if (Bid > 34) Bid = 34;
      Add({BID, Bid});
    } else if ((x -= wBid) < wDouble) {
      Add({DOUBLE, 0});
    } else {
      Add({REDOUBLE, 0});
    }
  }
  while (Passes < 3) Add({PASS, 0});

  // The declarer: of the partnership that made the final bid, the player who
  // first named its strain.
  a.Level = LastBid / 5 + 1;
  a.Strain = LastBid % 5;
  a.Risk = Risk;
  int Side = Dealer;
  for (const Call &c : a.Calls) {
    if (c.Type == BID && c.Bid % 5 == a.Strain && ((Side ^ LastBidder) & 1) == 0) {
      a.Declarer = Side;
      break;
    }
    Side = Next(Side);
  }
  return a;
}

// ---- the play ---------------------------------------------------------------

struct Play {
  Card Tricks[13][4];  // [trick][side]
  int Leader[13];
  int DeclarerTricks = 0;
};

// Plays all thirteen tricks: each player follows suit when able, and the
// highest trump, else the highest card of the suit led, wins the trick.
Play MakePlay(Rng &R, Deal d, int Declarer, int Strain) {
  Play p{};
  int Leader = Next(Declarer);
  for (int t = 0; t < 13; t++) {
    p.Leader[t] = Leader;
    int LedSuit = -1, Winner = Leader;
    Card Best{};
    for (int k = 0; k < 4; k++) {
      int Side = (Leader + k) & 3;
      uint16_t *Hand = d.Hand[Side];
      int Suit;
      if (LedSuit >= 0 && Hand[LedSuit]) {
        Suit = LedSuit;
      } else if (LedSuit >= 0 && Strain < kNoTrump && Hand[Strain] && R.Chance(50)) {
        Suit = Strain;  // ruff
      } else {
        int Held[4], n = 0;
        for (int s = 0; s < 4; s++)
          if (Hand[s]) Held[n++] = s;
        Suit = Held[R.Below(n)];
      }
      int Ranks[13], n = 0;
      for (int r = 0; r < 13; r++)
        if (Hand[Suit] & (1u << r)) Ranks[n++] = r;
      // Often the highest or the lowest card, as players mostly do.
      int Pick = R.Below(10);
      int Rank = Pick < 4 ? Ranks[n - 1] : Pick < 8 ? Ranks[0] : Ranks[R.Below(n)];
      Hand[Suit] &= static_cast<uint16_t>(~(1u << Rank));
      Card c{Suit, Rank};
      p.Tricks[t][Side] = c;
      if (k == 0) {
        LedSuit = Suit;
        Best = c;
      } else if ((c.Suit == Best.Suit && c.Rank > Best.Rank) ||
                 (c.Suit == Strain && Best.Suit != Strain)) {
        Best = c;
        Winner = Side;
      }
    }
    if (((Winner ^ Declarer) & 1) == 0) p.DeclarerTricks++;
    Leader = Winner;
  }
  return p;
}

// ---- writing ------------------------------------------------------------------

// Collects the items of a section and breaks lines between items, never
// inside one, so that no line comes near the 254 characters a line may hold.
struct LineWriter {
  std::string &Out;
  const char *Eol;
  std::string Line;
  void Item(const std::string &s) {
    if (!Line.empty() && Line.size() + 1 + s.size() > 100) Flush();
    if (!Line.empty()) Line += ' ';
    Line += s;
  }
  // Appends directly to the previous item (a suffix right after its card).
  void Glue(const std::string &s) { Line += s; }
  void Flush() {
    if (Line.empty()) return;  // never an empty line: it would end the game
    Out += Line;
    Out += Eol;
    Line.clear();
  }
};

struct Options {
  uint64_t Seed = 1;
  long long Games = -1;
  long long Bytes = -1;
  bool bCrlf = false;
  long long CommentBytes = 0;
  long long Nags = 0;
  long long BlankGames = 0;
  long long AlternatingComments = 0;
  const char *Output = nullptr;
};

class Generator {
 public:
  Generator(const Options &o) : Opt(o), R{o.Seed}, Eol(o.bCrlf ? "\r\n" : "\n") {}

  // Appends game number Index (0-based) to Out.
  void Game(long long Index, std::string &Out);
  void Blank(std::string &Out);

 private:
  void Tag(std::string &Out, const char *Name, const std::string &Value);
  void TagComment(std::string &Out);
  std::string Comment(int MaxLength);
  // Annotations after a move; bPlay selects the play's evaluation NAGs.
  void Annotate(LineWriter &W, bool bPlay, std::vector<int> &Notes, int &NextNote);
  void OptionalTags(std::string &Out, std::vector<int> &Pool, int Count);
  void HugeComment(std::string &Out, long long Bytes);

  const Options &Opt;
  Rng R;
  const char *Eol;
  int Board = 0;
  bool bNagsDone = false;
};

void Generator::Tag(std::string &Out, const char *Name, const std::string &Value) {
  Out += '[';
  Out += Name;
  Out += " \"";
  for (char c : Value) {
    if (c == '"' || c == '\\') Out += '\\';
    Out += c;
  }
  Out += "\"]";
  TagComment(Out);
  Out += Eol;
}

// Now and then a comment after a tag, on the same line.
void Generator::TagComment(std::string &Out) {
  if (R.Chance(4)) {
    Out += ' ';
    Out += Comment(60);
  }
}

std::string Generator::Comment(int MaxLength) {
  return Cat({"{", Words(R, R.Range(8, MaxLength)), "}"});
}

void Generator::Annotate(LineWriter &W, bool bPlay, std::vector<int> &Notes, int &NextNote) {
  static const char *const kSuffixes[] = {"!", "?", "!!", "??", "!?", "?!"};
  bool bSuffix = false;
  if (R.Chance(4)) {  // a suffix written right after the move, as people do
    W.Glue(R.Pick(kSuffixes));
    bSuffix = true;
  }
  if (NextNote <= 32 && R.Chance(5)) {
    W.Item(Cat({"=", std::to_string(NextNote), "="}));
    Notes.push_back(NextNote++);
  }
  if (!bSuffix && R.Chance(2)) {  // an evaluation given as its NAG
    W.Item(Cat({"$", std::to_string(R.Range(1, 6) + (bPlay ? 6 : 0))}));
  }
  if (R.Chance(4)) {  // one or two distinct NAGs outside the evaluations
    int First = R.Range(13, 139);
    W.Item(Cat({"$", std::to_string(First)}));
    if (R.Chance(30)) W.Item(Cat({"$", std::to_string(First + R.Range(1, 116))}));
  }
  if (R.Chance(3)) W.Item(Comment(50));
}

// Optional tags, each at most once per game; Pool holds the indexes of the
// tags not yet used in this game.
void Generator::OptionalTags(std::string &Out, std::vector<int> &Pool, int Count) {
  for (int i = 0; i < Count && !Pool.empty(); i++) {
    int At = R.Below(static_cast<int>(Pool.size()));
    int Which = Pool[At];
    Pool.erase(Pool.begin() + At);
    char Buf[64];
    switch (Which) {
      case 0: {
        static const char *const kScoring[] = {"IMP", "MP", "BAM", "Chicago", "IMP_1961", "Rubber"};
        const char *s = R.Pick(kScoring);
        Tag(Out, "Scoring", std::strcmp(s, "MP") == 0 ? "OldMP" : s);
        break;
      }
      case 1: Tag(Out, "Room", R.Chance(50) ? "Open" : "Closed"); break;
      case 2: Tag(Out, "Table", std::to_string(R.Range(1, 40))); break;
      case 3: {
        int a = R.Range(1, 9), b = R.Range(1, 5), c = R.Range(0, 9);
        std::snprintf(Buf, sizeof Buf, "R%d_%d.%d", a, b, c);
        Tag(Out, "Round", Buf);
        break;
      }
      case 4: Tag(Out, "Competition", R.Chance(50) ? "Teams" : "Pairs"); break;
      case 5: Tag(Out, "Generator", "cardlint-generate"); break;
      case 6: Tag(Out, "Annotator", R.Pick(kPlayers)); break;
      case 7: {
        int h = R.Range(9, 22), m = R.Range(0, 59), sec = R.Range(0, 59);
        std::snprintf(Buf, sizeof Buf, "%02d:%02d:%02d", h, m, sec);
        Tag(Out, "Time", Buf);
        break;
      }
      case 8: {
        int Games = R.Range(8, 40), Minutes = R.Range(60, 180);
        Tag(Out, "TimeControl", Cat({std::to_string(Games), "/", std::to_string(Minutes)}));
        break;
      }
      case 9: Tag(Out, "HomeTeam", std::string(R.Pick(kPlayers)) + " team"); break;
      case 10: Tag(Out, "VisitTeam", std::string(R.Pick(kPlayers)) + " team"); break;
      case 11: {
        const char *Side = R.Chance(50) ? "NS" : "EW";
        int Tens = R.Range(-15, 15);
        std::snprintf(Buf, sizeof Buf, "%s %d", Side, Tens * 10 * R.Range(1, 9));
        Tag(Out, "Score", Buf);
        break;
      }
      case 12: {
        int a = R.Range(0, 13), b = R.Range(0, 9), c = R.Range(0, 13), e = R.Range(0, 9);
        std::snprintf(Buf, sizeof Buf, "NS %d.%d EW -%d.%d", a, b, c, e);
        Tag(Out, "ScoreIMP", Buf);
        break;
      }
      case 13: {
        int p = R.Range(0, 999);
        std::snprintf(Buf, sizeof Buf, "NS %d.%d EW %d.%d", p / 10, p % 10, (1000 - p) / 10, (1000 - p) % 10);
        Tag(Out, "ScorePercentage", Buf);
        break;
      }
      case 14: Tag(Out, "BidSystemNS", R.Chance(50) ? "Acol, weak NT" : "2/1, strong NT"); break;
      case 15: Tag(Out, "BidSystemEW", R.Chance(50) ? "Precision" : "SAYC"); break;
      case 16: Tag(Out, "Mode", R.Chance(50) ? "TABLE" : "EMB"); break;
      case 17: Tag(Out, "NorthType", R.Chance(80) ? "human" : "program"); break;
      case 18: Tag(Out, "EventDate", DateText(R, 1990)); break;
      case 19: Tag(Out, "Stage", R.Chance(50) ? "Final" : "Qualifying"); break;
      case 20:  // quotes inside a value, written with backslashes
        Tag(Out, "Description", std::string("the \"") + R.Pick(kPlayers) + "\" deal");
        break;
      case 21: Tag(Out, "Section", std::string(1, static_cast<char>('A' + R.Below(4)))); break;
    }
  }
}

void Generator::HugeComment(std::string &Out, long long Bytes) {
  Out += '{';
  long long Written = 1;
  while (Written < Bytes) {
    std::string Line = Words(R, 100);
    Written += static_cast<long long>(Line.size()) + 1;
    Out += Line;
    Out += Eol;
  }
  Out += '}';
  Out += Eol;
}

// A group of blank and escape lines of the kind that stands between games.
void Generator::Blank(std::string &Out) {
  Out += Eol;
  Out += "% ";
  Out += R.Pick(kWords);
  Out += Eol;
  Out += "   ";
  Out += Eol;
}

void Generator::Game(long long Index, std::string &Out) {
  Board = Board % 36 + 1;
  const int Dealer = BoardDealer(Board);
  const bool bPassOut = R.Chance(3);
  const bool bUnknownHands = R.Chance(3);
  const bool bUnfinished = R.Chance(5);

  Deal d = Shuffle(R);
  Auction a = MakeAuction(R, Dealer, bPassOut);

  // Before the first tag: a comment line, a brace comment over lines, or an
  // escape line, now and then.
  if (Index == 0 && Opt.CommentBytes > 0) HugeComment(Out, Opt.CommentBytes);
  int Prelude = R.Below(40);
  if (Prelude == 0) {
    Out += Cat({"; ", Words(R, 60), Eol});
  } else if (Prelude == 1) {
    Out += Cat({"{", Words(R, 70), Eol, Words(R, 70), Eol, Words(R, 40), "}", Eol});
  } else if (Prelude == 2) {
    Out += Cat({"% ", Words(R, 40), Eol});
  }

  // Free-text tags are sometimes inherited from the game before ("#").
  Tag(Out, "Event", Index > 0 && R.Chance(20) ? "#" : R.Pick(kEvents));
  Tag(Out, "Site", Index > 0 && R.Chance(20) ? "#" : R.Pick(kSites));
  Tag(Out, "Date", DateText(R, 1995));
  Tag(Out, "Board", std::to_string(Board));
  if (R.Chance(10)) {  // several tags on one line
    const char *West = R.Pick(kPlayers);
    const char *North = R.Pick(kPlayers);
    Out += Cat({"[West \"", West, "\"] [North \"", North, "\"]", Eol});
  } else {
    Tag(Out, "West", R.Pick(kPlayers));
    Tag(Out, "North", R.Pick(kPlayers));
  }
  Tag(Out, "East", R.Pick(kPlayers));
  Tag(Out, "South", R.Pick(kPlayers));
  Tag(Out, "Dealer", std::string(1, kSideLetter[Dealer]));
  Tag(Out, "Vulnerable", BoardVulnerable(Board));

  // The deal, from the dealer round; with unknown hands one to three of them
  // are written "-" (the others stay known).
  bool abUnknown[4] = {false, false, false, false};
  if (bUnknownHands) {
    int n = R.Range(1, 3);
    for (int i = 0; i < n; i++) abUnknown[R.Below(4)] = true;
  }
  std::string DealValue(1, kSideLetter[Dealer]);
  DealValue += ':';
  for (int k = 0; k < 4; k++) {
    int Side = (Dealer + k) & 3;
    if (k) DealValue += ' ';
    DealValue += abUnknown[Side] ? std::string("-") : HandText(d.Hand[Side]);
  }
  Tag(Out, "Deal", DealValue);

  std::vector<int> Pool;
  for (int i = 0; i < 22; i++) Pool.push_back(i);
  OptionalTags(Out, Pool, R.Range(0, 3));

  Play p{};
  if (a.bPassedOut) {
    Tag(Out, "Declarer", "");
    Tag(Out, "Contract", "Pass");
    Tag(Out, "Result", "");
  } else {
    p = MakePlay(R, d, a.Declarer, a.Strain);
    Tag(Out, "Declarer", std::string(1, kSideLetter[a.Declarer]));
    std::string Contract = std::to_string(a.Level) + kStrainName[a.Strain];
    Contract += a.Risk == 1 ? "X" : a.Risk == 2 ? "XX" : "";
    Tag(Out, "Contract", Contract);
    Tag(Out, "Result", std::to_string(p.DeclarerTricks));
  }

  // The auction, four calls to a line, with annotations and the notes that
  // the references need right after it.
  Tag(Out, "Auction", std::string(1, kSideLetter[Dealer]));
  {
    LineWriter W{Out, Eol, {}};
    std::vector<int> Notes;
    int NextNote = 1;
    size_t n = a.Calls.size();
    // "AP" for the closing passes, now and then.
    bool bAllPass = n > 4 && R.Chance(15);
    size_t Written = bAllPass ? n - 3 : n;
    for (size_t i = 0; i < Written; i++) {
      if (i > 0 && i % 4 == 0) {
        if (R.Chance(2)) W.Item(Cat({"; ", Words(R, 40)}));  // a comment to the line end
        W.Flush();
        if (R.Chance(1)) Out += std::string("% ") + R.Pick(kWords) + Eol;
      }
      W.Item(CallText(a.Calls[i]));
      if (Index == 0 && i == 0 && Opt.Nags > 0 && !bNagsDone) {
        for (long long k = 0; k < Opt.Nags; k++) W.Item(Cat({"$", std::to_string(13 + k % 243)}));
        bNagsDone = true;
        continue;
      }
      Annotate(W, false, Notes, NextNote);
    }
    if (bAllPass) W.Item("AP");
    W.Flush();
    for (int Note : Notes) {
      Tag(Out, "Note", std::to_string(Note) + ":" + R.Pick(kNoteTexts));
    }
  }

  // The play in the columns of the opening leader, the declarer's left-hand
  // opponent, one trick to a line.  An unfinished play stops after some
  // tricks, perhaps inside one, and ends with "*".
  if (!a.bPassedOut) {
    const int Opener = Next(a.Declarer);
    Tag(Out, "Play", std::string(1, kSideLetter[Opener]));
    LineWriter W{Out, Eol, {}};
    std::vector<int> Notes;
    int NextNote = 1;
    int NrTricks = bUnfinished ? R.Range(0, 12) : 13;
    for (int t = 0; t < NrTricks; t++) {
      for (int k = 0; k < 4; k++) {
        W.Item(CardText(p.Tricks[t][(Opener + k) & 3]));
        Annotate(W, true, Notes, NextNote);
      }
      W.Flush();
      if (R.Chance(1)) Out += std::string("% ") + R.Pick(kWords) + Eol;
    }
    if (bUnfinished) {
      // Part of the next trick: the first Played cards from its leader; the
      // columns before them that have not played yet are written "-".
      int Played = R.Range(0, 3);
      if (Played > 0) {
        int Last = -1;
        for (int k = 0; k < 4; k++) {
          int Side = (Opener + k) & 3;
          if (((Side - p.Leader[NrTricks]) & 3) < Played) Last = k;
        }
        for (int k = 0; k <= Last; k++) {
          int Side = (Opener + k) & 3;
          W.Item(((Side - p.Leader[NrTricks]) & 3) < Played ? CardText(p.Tricks[NrTricks][Side]) : "-");
        }
      }
      W.Item("*");
      W.Flush();
    }
    for (int Note : Notes) Tag(Out, "Note", std::to_string(Note) + ":" + R.Pick(kNoteTexts));
  }
  OptionalTags(Out, Pool, R.Range(0, 2));
  if (Index == 0) {
    for (long long i = 0; i < Opt.AlternatingComments; i++) {
      Out += Cat({"[Event \"#\"] ", Comment(40), Eol, "[Site \"#\"] ", Comment(40), Eol});
    }
  }
  Out += Eol;  // the empty line that ends the game
}

long long Number(const char *Name, const char *Text) {
  char *End = nullptr;
  errno = 0;
  long long v = std::strtoll(Text, &End, 10);
  if (errno || End == Text || *End || v < 0) {
    std::fprintf(stderr, "cardlint-generate: %s needs a number, not '%s'\n", Name, Text);
    std::exit(2);
  }
  return v;
}

const char kUsage[] =
    "Usage: cardlint-generate [--seed S] [--games N | --bytes B] [--crlf] [-o FILE]\n"
    "                         [--comment-bytes B] [--nags N] [--blank-games N]\n"
    "                         [--alternating-comments N]\n"
    "Writes N games (default 1), or games until B bytes are written, of legal\n"
    "bridge in PBN to standard output or FILE; the same options give the same\n"
    "bytes.  The last three options add a pathological part (see the source).\n";

}  // namespace

int main(int argc, char **argv) {
  Options o;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    auto Value = [&]() -> const char * {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "cardlint-generate: %s needs a value\n%s", a.c_str(), kUsage);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--seed") o.Seed = static_cast<uint64_t>(Number("--seed", Value()));
    else if (a == "--games") o.Games = Number("--games", Value());
    else if (a == "--bytes") o.Bytes = Number("--bytes", Value());
    else if (a == "--crlf") o.bCrlf = true;
    else if (a == "-o") o.Output = Value();
    else if (a == "--comment-bytes") o.CommentBytes = Number("--comment-bytes", Value());
    else if (a == "--nags") o.Nags = Number("--nags", Value());
    else if (a == "--blank-games") o.BlankGames = Number("--blank-games", Value());
    else if (a == "--alternating-comments") o.AlternatingComments = Number("--alternating-comments", Value());
    else if (a == "-h" || a == "--help") { std::fputs(kUsage, stdout); return 0; }
    else { std::fprintf(stderr, "cardlint-generate: unknown option '%s'\n%s", a.c_str(), kUsage); return 2; }
  }
  if (o.Games >= 0 && o.Bytes >= 0) {
    std::fprintf(stderr, "cardlint-generate: give --games or --bytes, not both\n");
    return 2;
  }
  if (o.Games < 0 && o.Bytes < 0) o.Games = 1;

  FILE *f = stdout;
  if (o.Output && !(f = std::fopen(o.Output, "wb"))) {
    std::fprintf(stderr, "cardlint-generate: cannot write '%s': %s\n", o.Output, std::strerror(errno));
    return 2;
  }
  Generator g(o);
  std::string Out;
  long long Total = 0;
  auto Emit = [&]() {
    if (std::fwrite(Out.data(), 1, Out.size(), f) != Out.size()) {
      std::fprintf(stderr, "cardlint-generate: write failed: %s\n", std::strerror(errno));
      std::exit(2);
    }
    Total += static_cast<long long>(Out.size());
    Out.clear();
  };
  Out += std::string("% PBN 1.0") + (o.bCrlf ? "\r\n" : "\n");
  for (long long i = 0; i < o.BlankGames; i++) {
    g.Blank(Out);
    if (Out.size() > (1 << 16)) Emit();
  }
  for (long long i = 0; o.Games >= 0 ? i < o.Games : Total + static_cast<long long>(Out.size()) < o.Bytes; i++) {
    g.Game(i, Out);
    Emit();
  }
  Emit();
  if (f != stdout ? std::fclose(f) != 0 : std::fflush(f) != 0) {
    std::fprintf(stderr, "cardlint-generate: write failed: %s\n", std::strerror(errno));
    return 2;
  }
  return 0;
}
