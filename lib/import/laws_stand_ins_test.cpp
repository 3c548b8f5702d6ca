// TEMPORARY stand-ins for the character checkers and the number reader,
// which are being written in deal_tags.cpp and numbers.cpp.  Only the tests
// link against them; delete this file once those sources are on main.
#include "internal.h"

// Each accepted rank becomes one bit: table index Ix maps to bit Ix+1, so '2' gives 0x0002 and 'A'
// (index 12) gives 0x2000; 'x' takes bit 0 and '?' bit 15.
PbnErrDef CharRankCheck(char cRank, uint16_t *pRank) {
  static const char acRanks[] = "23456789TJQKA";
  char c = cRank;
  // Lower-case letters are raised to capitals except 'x', which must reach its own test below
  // unchanged; a capital 'X' is refused.
  if (c >= 'a' && c <= 'z' && c != 'x') c = static_cast<char>(c - 'a' + 'A');
  for (int Ix = 0; Ix < 13; Ix++) {
    if (c == acRanks[Ix] && c != '\0') {
      *pRank = static_cast<uint16_t>(1u << (Ix + 1));
      return PBN_ERR_OK;
    }
  }
  if (cRank == 'x') { *pRank = 0x0001; return PBN_ERR_OK; }
  if (cRank == '?') { *pRank = 0x8000; return PBN_ERR_OK; }
  *pRank = 0;
  return PBN_ERR_BAD_RANK;
}

PbnErrDef CharSuitCheck(char cSuit, uint8_t *pSuit) {
  switch (cSuit) {
    case 'C': case 'c': *pSuit = 0; return PBN_ERR_OK;
    case 'D': case 'd': *pSuit = 1; return PBN_ERR_OK;
    case 'H': case 'h': *pSuit = 2; return PBN_ERR_OK;
    case 'S': case 's': *pSuit = 3; return PBN_ERR_OK;
    default: return PBN_ERR_BAD_SUIT;
  }
}

PbnErrDef CharTrumpCheck(const char **pacTrump, uint8_t *pTrump) {
  // The cursor moves past each character read, also a refused one; 'N' reads one more, so only
  // "NT" gives strain 4.
  const char c = *(*pacTrump)++;
  switch (c) {
    case 'C': case 'c': *pTrump = 0; return PBN_ERR_OK;
    case 'D': case 'd': *pTrump = 1; return PBN_ERR_OK;
    case 'H': case 'h': *pTrump = 2; return PBN_ERR_OK;
    case 'S': case 's': *pTrump = 3; return PBN_ERR_OK;
    case 'N': case 'n': {
      *pTrump = 4;
      const char c2 = *(*pacTrump)++;
      return (c2 == 'T' || c2 == 't') ? PBN_ERR_OK : PBN_ERR_BAD_TRUMP;
    }
    default: return PBN_ERR_BAD_TRUMP;
  }
}

PbnErrDef TagValueGetNumberPos(const char **pacBuffer, int32_t *pNumber) {
  const char *pc = *pacBuffer;
  int64_t Number = 0;
  bool bDigit = false;
  while (*pc >= '0' && *pc <= '9') {
    Number = Number * 10 + (*pc - '0');
    // On overflow the cursor stops on the digit that left the range and *pNumber keeps its old
    // value, e.g. "2147483648" stops at offset 9.
    if (Number > INT32_MAX) { *pacBuffer = pc; return PBN_ERR_BAD_NUMBER; }
    bDigit = true;
    pc++;
  }
  *pacBuffer = pc;
  *pNumber = static_cast<int32_t>(Number);
  // No digit at all, as in "" or "+5", gives 0 with PBN_ERR_BAD_NUMBER.
  return bDigit ? PBN_ERR_OK : PBN_ERR_BAD_NUMBER;
}

int PbnStrcmp(const char *pc1, const char *pc2) {
  auto Up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
  // The walk ends at the end of pc1 or at the first mismatch, and the difference of the folded
  // characters there orders the two strings.
  while (*pc1 != '\0' && Up(*pc1) == Up(*pc2)) { pc1++; pc2++; }
  return Up(*pc1) - Up(*pc2);
}
