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
  for (const TagVulnerDef &tRow : atTagVulners) {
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
  // clubs.  Union holds every card of the suits already finished (16 bits
  // per suit, clubs lowest), so a card given to two hands is found at the
  // second.
  //
  // Cards and the dots between suits are nearly all of a Deal value, and
  // where a suit ends differs from deal to deal: both are handled in one
  // path without a branch on which of the two it is, so that only the
  // separators between hands, the end and the faults leave it.  The current
  // suit is written to the local deal after every character; on success it
  // holds the same as if written at the end of each suit.
  PbnDealDef tDeal{};
  uint64_t Union = 0;
  bool abUnknown[4] = {false, false, false, false};
  uint16_t KnownMask = 0xFFFF;  // 0 while the hand is unknown: it keeps no cards
  int NrHands = 1;
  int Suit = 3;
  uint16_t Ranks = 0;
  for (;; pc++) {
    const char c = *pc;
    // Only the ranks two to ace: "x" and "?" stand for no card of a deal,
    // and the separators have no rank at all.
    const uint16_t Rank = tPbnCardChars.aRank[static_cast<unsigned char>(c)] & PBN_RANKS_ALL;
    const uint16_t bDot = c == '.';
    if ((Rank | bDot) != 0) {
      const int NewSuit = Suit - bDot;
      if (NewSuit < 0) return PBN_ERR_BAD_TAG_VALUE;  // a dot after the clubs: a fifth suit
      const unsigned Shift = static_cast<unsigned>(Suit) * 16;
      // The same card twice: in this suit of this hand, or in an earlier hand.
      if (((Ranks | static_cast<uint16_t>(Union >> Shift)) & Rank) != 0) {
        return PBN_ERR_BAD_TAG_VALUE;
      }
      Ranks |= Rank;
      tDeal.tHands[Side].Ranks[Suit] = Ranks & KnownMask;
      const uint16_t DotMask = static_cast<uint16_t>(-bDot);
      Union |= static_cast<uint64_t>(Ranks & DotMask) << Shift;
      Ranks &= static_cast<uint16_t>(~DotMask);
      Suit = NewSuit;
    } else if (c == '\0' || c == ' ') {
      if (Suit != 0) return PBN_ERR_BAD_TAG_VALUE;  // the hand lacks suits
      if (c == '\0' ? NrHands != 4 : NrHands >= 4) return PBN_ERR_BAD_TAG_VALUE;
      // An unknown hand keeps no cards of its own, even when ranks were
      // written before its "-": the play draws its cards from the pool.
      tDeal.tHands[Side].Ranks[Suit] = Ranks & KnownMask;
      Union |= Ranks;  // clubs, the lowest 16 bits
      if (c == '\0') break;
      Side = static_cast<uint8_t>((Side + 1) & 3);
      KnownMask = abUnknown[Side] ? 0 : 0xFFFF;
      NrHands++;
      Suit = 3;
      Ranks = 0;
    } else if (c == '-') {
      tAdmin.abUnknownSide[Side] = PBN_TRUE;
      abUnknown[Side] = true;
      KnownMask = 0;
      std::memset(&tDeal.tHands[Side], 0, sizeof tDeal.tHands[Side]);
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
