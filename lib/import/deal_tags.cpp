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

PbnErrDef TagValueCheckDealer(PbnGameDataDef *ptGameData, char *acBuffer) {
  if (bUsePrevTag) return PBN_ERR_BAD_INHERITANCE;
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

PbnErrDef TagValueCheckVulnerable(PbnGameDataDef *ptGameData, char *acBuffer) {
  if (bUsePrevTag) return PBN_ERR_BAD_INHERITANCE;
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

PbnErrDef DealCheck(const PbnDealDef *ptDeal, const PbnNrDealDef *ptNrDeal) {
  for (uint16_t &Ranks : tAdmin.tUnknownHand.Ranks) Ranks = PBN_RANKS_ALL;

  PbnErrDef Err = PBN_ERR_OK;
  int Total = 0;
  int NrSides = 0;
  for (int Side = 0; Side < 4; Side++) {
    if (tAdmin.abUnknownSide[Side]) continue;
    int Count = 0;
    for (int Suit = 0; Suit < 4; Suit++) {
      Count += ptNrDeal->tHands[Side].Ranks[Suit];
      tAdmin.tUnknownHand.Ranks[Suit] &=
          static_cast<uint16_t>(~ptDeal->tHands[Side].Ranks[Suit]);
    }
    if (Count > 13) Err = PBN_ERR_BAD_DEAL;
    Total += Count;
    NrSides++;
  }
  if (NrSides == 0) return PBN_ERR_BAD_DEAL;

  // Known hands must agree in size; a deal of 12 cards each (a problem set
  // up after the first trick) is as good as a full one.
  const int Average = Total / NrSides;
  for (int Side = 0; Side < 4; Side++) {
    if (tAdmin.abUnknownSide[Side]) continue;
    int Count = 0;
    for (int Suit = 0; Suit < 4; Suit++) Count += ptNrDeal->tHands[Side].Ranks[Suit];
    if (Count != Average) Err = PBN_ERR_BAD_DEAL;
  }
  return Err;
}

PbnErrDef TagValueCheckDeal(PbnGameDataDef *ptGameData, char *acBuffer) {
  if (bUsePrevTag) return PBN_ERR_BAD_INHERITANCE;
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;

  const char *pc = acBuffer;
  uint8_t Side;
  PbnErrDef Err = CharSideCheck(*pc, &Side);
  if (Err != PBN_ERR_OK) return Err;
  pc++;
  CharSkipSpace(&pc);
  if (*pc != ':') return PBN_ERR_BAD_TAG_VALUE;
  pc++;

  // Hands run clockwise from the named side, suits from spades down to
  // clubs.  The cards are kept as one word of 64 bits for the hand being
  // read and one for the hands before it, 16 bits per suit (clubs lowest),
  // so that a card given twice, in one hand or in two, is found with one
  // test, and a suit ends with no more than a change of the suit counter.
  // Cards and the dots between suits, nearly all of a Deal value, take one
  // path without a branch between them: where a suit ends differs from deal
  // to deal and could not be predicted.
  PbnDealDef tDeal{};
  uint64_t Hand = 0;
  uint64_t Union = 0;
  bool abUnknown[4] = {false, false, false, false};
  int NrHands = 1;
  int Suit = 3;
  for (;; pc++) {
    const char c = *pc;
    // Only the ranks two to ace: "x" and "?" stand for no card of a deal,
    // and the separators have no rank at all.
    const uint16_t Rank = tPbnCardChars.aRank[static_cast<unsigned char>(c)] & PBN_RANKS_ALL;
    const int bDot = c == '.';
    if ((Rank | bDot) != 0) {
      const int NewSuit = Suit - bDot;
      if (NewSuit < 0) return PBN_ERR_BAD_TAG_VALUE;  // a dot after the clubs: a fifth suit
      const uint64_t Card = static_cast<uint64_t>(Rank) << (Suit * 16);
      if (((Hand | Union) & Card) != 0) return PBN_ERR_BAD_TAG_VALUE;  // the same card twice
      Hand |= Card;
      Suit = NewSuit;
    } else if (c == '\0' || c == ' ') {
      if (Suit != 0) return PBN_ERR_BAD_TAG_VALUE;  // the hand lacks suits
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
      Suit = 3;
      Hand = 0;
    } else if (c == '-') {
      tAdmin.abUnknownSide[Side] = PBN_TRUE;
      abUnknown[Side] = true;
      std::memset(&tDeal.tHands[Side], 0, sizeof tDeal.tHands[Side]);
      // The suits of this hand finished before the "-" stay in the way of
      // later hands; the cards of the suit being read carry on as clubs,
      // where any cards after the "-" go too.
      const unsigned Shift = static_cast<unsigned>(Suit) * 16;
      const uint64_t Current = (Hand >> Shift) & 0xFFFF;
      Union |= Hand & ~(uint64_t{0xFFFF} << Shift);
      Hand = Current;
      Suit = 0;
    } else {
      return PBN_ERR_BAD_RANK;  // no rank character, or "x" or "?"
    }
  }

  ptGameData->tDeal = tDeal;
  tAdmin.tDeal = tDeal;
  PbnDealGetNumber(&tAdmin.tDeal, &tAdmin.tNrDeal);
  return DealCheck(&tAdmin.tDeal, &tAdmin.tNrDeal);
}
