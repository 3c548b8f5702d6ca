// The character checkers for ranks, sides, suits and strains, and the tags
// that set up the board: Dealer, Vulnerable and Deal.
#include <cstring>

#include "../pbn.h"
#include "internal.h"

PbnErrDef CharSideCheck(char cSide, uint8_t *pSide) {
  switch (cSide) {
    case 'S': case 's': *pSide = 0; return PBN_ERR_OK;
    case 'W': case 'w': *pSide = 1; return PBN_ERR_OK;
    case 'N': case 'n': *pSide = 2; return PBN_ERR_OK;
    case 'E': case 'e': *pSide = 3; return PBN_ERR_OK;
    default: return PBN_ERR_BAD_SIDE;
  }
}

// The cursor passes every character it reads but never the terminating
// zero, so "4N" or "4" leave it at the end of the text.
PbnErrDef CharTrumpCheck(const char **pacTrump, uint8_t *pTrump) {
  const char *pc = *pacTrump;
  const char c = *pc;
  if (c != '\0') pc++;
  PbnErrDef Err = PBN_ERR_OK;
  if (c == 'N' || c == 'n') {
    *pTrump = PBN_TRUMP_NT;
    const char c2 = *pc;
    if (c2 != '\0') pc++;
    if (c2 != 'T' && c2 != 't') Err = PBN_ERR_BAD_TRUMP;
  } else if (CharSuitCheck(c, pTrump) != PBN_ERR_OK) {
    Err = PBN_ERR_BAD_TRUMP;
  }
  *pacTrump = pc;
  return Err;
}

PbnErrDef TagValueCheckSide(const char *acBuffer, uint8_t *pSide) {
  const PbnErrDef Err = CharSideCheck(acBuffer[0], pSide);
  if (Err != PBN_ERR_OK) return Err;
  return acBuffer[1] == '\0' ? PBN_ERR_OK : PBN_ERR_BAD_TAG_VALUE;
}

PbnErrDef TagValueCheckDealer(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, char *acBuffer) {
  if (ptEngine->bUsePrevTag) return PBN_ERR_BAD_INHERITANCE;
  if (TagValueIsUnknown(acBuffer)) {
    ptGameData->tSituation.Dealer = PBN_SIDE_UNKNOWN;
    return PBN_ERR_OK;
  }
  if (acBuffer[0] == '\0') {
    ptGameData->tSituation.Dealer = PBN_SIDE_EMPTY;
    return PBN_ERR_OK;
  }
  return TagValueCheckSide(acBuffer, &ptGameData->tSituation.Dealer);
}

namespace {
struct TagVulnerDef {
  uint8_t Vulner;
  const char *acVulner;
};
}  // namespace

// Every spelling of the vulnerability seen in PBN files; the codes are those
// of the game record (4 an empty value, 5 unknown).
static const TagVulnerDef atTagVulners[] = {
    {0, "None"}, {0, "Love"}, {0, "-"},  {1, "NS"}, {2, "EW"},
    {3, "All"},  {3, "Both"}, {4, ""},   {5, "?"},
};

PbnErrDef TagValueCheckVulnerable(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, char *acBuffer) {
  if (ptEngine->bUsePrevTag) return PBN_ERR_BAD_INHERITANCE;
  // Only the spelling that begins with the same letter can match: the
  // others are passed over without a whole comparison.
  auto Lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  const int First = Lower(acBuffer[0]);
  for (const TagVulnerDef &tRow : atTagVulners) {
    if (Lower(tRow.acVulner[0]) != First) continue;
    if (PbnStrcmp(acBuffer, tRow.acVulner) == 0) {
      ptGameData->tSituation.Vulner = tRow.Vulner;
      return PBN_ERR_OK;
    }
  }
  return PBN_ERR_BAD_TAG_VALUE;
}

PbnErrDef DealCheck(PbnEngineDef *ptEngine, const PbnDealDef *ptDeal, const PbnNrDealDef *ptNrDeal) {
  // The cards of no known hand, the four suits as one word of 16-bit lanes.
  uint64_t Pool = 0;
  for (int Suit = 0; Suit < 4; Suit++) Pool |= uint64_t{PBN_RANKS_ALL} << (16 * Suit);
  int aCount[4];
  int Total = 0;
  int NrSides = 0;
  for (int Side = 0; Side < 4; Side++) {
    const PbnNrHandDef &tNrHand = ptNrDeal->tHands[Side];
    aCount[Side] = tNrHand.Ranks[0] + tNrHand.Ranks[1] + tNrHand.Ranks[2] + tNrHand.Ranks[3];
    if (ptEngine->tAdmin.abUnknownSide[Side]) continue;
    uint64_t Hand = 0;
    for (int Suit = 0; Suit < 4; Suit++) Hand |= uint64_t{ptDeal->tHands[Side].Ranks[Suit]} << (16 * Suit);
    Pool &= ~Hand;
    Total += aCount[Side];
    NrSides++;
  }
  for (int Suit = 0; Suit < 4; Suit++) {
    ptEngine->tAdmin.tUnknownHand.Ranks[Suit] = static_cast<uint16_t>(Pool >> (16 * Suit));
  }
  if (NrSides == 0) return PBN_ERR_BAD_DEAL;

  // No known hand holds more than 13 cards, and they agree in size; a deal
  // of 12 cards each (a problem set up after the first trick) is as good
  // as a full one.
  const int Average = Total / NrSides;
  PbnErrDef Err = PBN_ERR_OK;
  for (int Side = 0; Side < 4; Side++) {
    if (ptEngine->tAdmin.abUnknownSide[Side]) continue;
    if (aCount[Side] > 13 || aCount[Side] != Average) Err = PBN_ERR_BAD_DEAL;
  }
  return Err;
}

namespace {

// What each byte means inside the hands of a Deal value: the rank bit of two
// to ace, kDealDot for the dot that ends a suit, 0 for anything else ("x"
// and "?" stand for no card of a deal).  The dot's entry, shifted down by
// 16, is the 16 bits by which the next suit stands lower in a hand's word.
constexpr uint32_t kDealDot = 16u << 16;
struct DealCharTable {
  uint32_t a[256];
  constexpr DealCharTable() : a() {
    for (int c = 0; c < 256; c++) a[c] = tPbnCardChars.aRank[c] & PBN_RANKS_ALL;
    a[static_cast<unsigned char>('.')] = kDealDot;
  }
};
constexpr DealCharTable tDealChars;

}  // namespace

// The hands of a deal with nothing wrong in it, read without a test per
// card: every card is put in its place, and whether one came twice or a
// hand's suits did not come out even is asked once per hand.  False, with
// *ptDeal to be thrown away, for anything else, an unknown hand "-"
// included: DealReadExact then reads it again and finds what is wrong
// where it is.
static bool DealReadPlain(const char *pc, uint8_t Side, PbnDealDef *ptDeal) {
  uint64_t Hand = 0;
  uint64_t Union = 0;
  uint64_t Twice = 0;
  int NrHands = 1;
  // As in DealReadExact; a fifth suit takes Shift below 0, which spoils
  // the places of the cards after it but is found at the end of the hand.
  int Shift = 48;
  for (;; pc++) {
    const uint32_t Meaning = tDealChars.a[static_cast<unsigned char>(*pc)];
    if (Meaning != 0) {
      const uint64_t Card = static_cast<uint64_t>(Meaning & 0xFFFF) << (Shift & 63);
      Twice |= Hand & Card;
      Hand |= Card;
      Shift -= static_cast<int>(Meaning >> 16);
      continue;
    }
    const char c = *pc;
    if (c != ' ' && c != '\0') return false;
    if (Shift != 0 || ((Twice | (Hand & Union)) != 0)) return false;
    if (c == '\0' ? NrHands != 4 : NrHands >= 4) return false;
    for (int Ix = 0; Ix < 4; Ix++) ptDeal->tHands[Side].Ranks[Ix] = static_cast<uint16_t>(Hand >> (Ix * 16));
    if (c == '\0') return true;
    Union |= Hand;
    Side = static_cast<uint8_t>((Side + 1) & 3);
    NrHands++;
    Shift = 48;
    Hand = 0;
  }
}

// The hands of any deal, from the first character after the colon; the
// finding of the first thing wrong, in the order of the characters.
static PbnErrDef DealReadExact(PbnEngineDef *ptEngine, const char *pc, uint8_t Side, PbnDealDef *ptDeal) {
  PbnDealDef &tDeal = *ptDeal;
  // Hands run clockwise from the named side, suits from spades down to
  // clubs.  The cards are kept as one word of 64 bits for the hand being
  // read and one for the hands before it, 16 bits per suit (clubs lowest),
  // so that a card given twice, in one hand or in two, is found with one
  // test, and a suit ends with no more than a change of the suit's place.
  // Cards and the dots between suits, nearly all of a Deal value, take one
  // path without a branch between them (one table entry tells both apart):
  // where a suit ends differs from deal to deal and could not be predicted.
  uint64_t Hand = 0;
  uint64_t Union = 0;
  bool abUnknown[4] = {false, false, false, false};
  int NrHands = 1;
  // Where the suit being read stands in the hand's word: 48 for spades,
  // down to 0 for clubs.
  int Shift = 48;
  for (;; pc++) {
    const char c = *pc;
    const uint32_t Meaning = tDealChars.a[static_cast<unsigned char>(c)];
    if (Meaning != 0) {
      const int NewShift = Shift - static_cast<int>(Meaning >> 16);
      if (NewShift < 0) return PBN_ERR_BAD_TAG_VALUE;  // a dot after the clubs: a fifth suit
      // A dot has no rank bits: it adds no card.
      const uint64_t Card = static_cast<uint64_t>(Meaning & 0xFFFF) << Shift;
      if (((Hand | Union) & Card) != 0) return PBN_ERR_BAD_TAG_VALUE;  // the same card twice
      Hand |= Card;
      Shift = NewShift;
    } else if (c == '\0' || c == ' ') {
      if (Shift != 0) return PBN_ERR_BAD_TAG_VALUE;  // the hand lacks suits
      if (c == '\0' ? NrHands != 4 : NrHands >= 4) return PBN_ERR_BAD_TAG_VALUE;
      // An unknown hand keeps no cards of its own, even when ranks were
      // written before its "-": the play draws its cards from the pool.
      if (!abUnknown[Side]) {
        for (int Ix = 0; Ix < 4; Ix++) {
          tDeal.tHands[Side].Ranks[Ix] = static_cast<uint16_t>(Hand >> (Ix * 16));
        }
      }
      Union |= Hand;
      if (c == '\0') break;
      Side = static_cast<uint8_t>((Side + 1) & 3);
      NrHands++;
      Shift = 48;
      Hand = 0;
    } else if (c == '-') {
      ptEngine->tAdmin.abUnknownSide[Side] = PBN_TRUE;
      abUnknown[Side] = true;
      std::memset(&tDeal.tHands[Side], 0, sizeof tDeal.tHands[Side]);
      // The suits of this hand finished before the "-" stay in the way of
      // later hands; the cards of the suit being read carry on as clubs,
      // where any cards after the "-" go too.
      const uint64_t Current = (Hand >> Shift) & 0xFFFF;
      Union |= Hand & ~(uint64_t{0xFFFF} << Shift);
      Hand = Current;
      Shift = 0;
    } else {
      return PBN_ERR_BAD_RANK;  // no rank character, or "x" or "?"
    }
  }

  return PBN_ERR_OK;
}

PbnErrDef TagValueCheckDeal(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, char *acBuffer) {
  if (ptEngine->bUsePrevTag) return PBN_ERR_BAD_INHERITANCE;
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;

  const char *pc = acBuffer;
  uint8_t Side;
  PbnErrDef Err = CharSideCheck(*pc, &Side);
  if (Err != PBN_ERR_OK) return Err;
  pc++;
  CharSkipSpace(&pc);
  if (*pc != ':') return PBN_ERR_BAD_TAG_VALUE;
  pc++;

  PbnDealDef tDeal{};
  if (!DealReadPlain(pc, Side, &tDeal)) {
    tDeal = PbnDealDef{};
    Err = DealReadExact(ptEngine, pc, Side, &tDeal);
    if (Err != PBN_ERR_OK) return Err;
  }

  ptGameData->tDeal = tDeal;
  ptEngine->tAdmin.tDeal = tDeal;
  PbnDealGetNumber(&ptEngine->tAdmin.tDeal, &ptEngine->tAdmin.tNrDeal);
  return DealCheck(ptEngine, &ptEngine->tAdmin.tDeal, &ptEngine->tAdmin.tNrDeal);
}
