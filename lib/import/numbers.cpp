// Number reading and case-blind comparison, shared by the tag checks, the
// note references and the NAGs.
#include <cstdint>

#include "internal.h"

// Reads an optional sign (first character only) and the digits that follow.
// The value is accumulated in 64 bits and checked against the signed 32-bit
// range after every digit: a number that does not fit is never wrapped (a
// note reference "=4294967297=" must not come out as note 1).  Past the
// range the remaining digits are still passed, so the caller's cursor ends
// behind the whole number, and the result is PBN_ERR_BAD_NUMBER with the
// value held at the nearest end of the range.
PbnErrDef TagValueGetNumber(const char **pacBuffer, int32_t *pNumber) {
  const char *pc = *pacBuffer;
  // Nearly every number read (NAGs, note numbers, boards, tricks) is a few
  // digits without a sign: up to nine digits cannot leave the range, so
  // they need none of the tests below.  Anything else, a sign, a tenth
  // digit, or a sign right behind the digits, takes the general way.
  if (pc[0] >= '0' && pc[0] <= '9') {
    int32_t Number = pc[0] - '0';
    int Ix = 1;
    for (; Ix < 9 && pc[Ix] >= '0' && pc[Ix] <= '9'; Ix++) Number = Number * 10 + (pc[Ix] - '0');
    const char cNext = pc[Ix];
    if (!(cNext >= '0' && cNext <= '9') && cNext != '-' && cNext != '+') {
      *pNumber = Number;
      *pacBuffer = pc + Ix;
      return PBN_ERR_OK;
    }
  }
  const char *pcStart = pc;
  bool bNegative = false;
  bool bDigit = false;
  bool bOverflow = false;
  int64_t Number = 0;
  const int64_t Limit = static_cast<int64_t>(INT32_MAX) + 1;  // magnitude of INT32_MIN

  PbnErrDef Err = PBN_ERR_OK;
  for (;; pc++) {
    const char c = *pc;
    if (c == '-' || c == '+') {
      if (pc != pcStart) {
        Err = PBN_ERR_BAD_NUMBER;  // a sign inside the number
        break;
      }
      bNegative = c == '-';
    } else if (c >= '0' && c <= '9') {
      bDigit = true;
      if (!bOverflow) {
        Number = Number * 10 + (c - '0');
        if (Number > (bNegative ? Limit : Limit - 1)) bOverflow = true;
      }
    } else {
      break;
    }
  }
  if (bOverflow) {
    Number = bNegative ? Limit : Limit - 1;
    Err = PBN_ERR_BAD_NUMBER;
  }
  if (!bDigit) Err = PBN_ERR_BAD_NUMBER;
  if (bNegative && bDigit) Number = -Number;
  *pNumber = static_cast<int32_t>(Number);
  *pacBuffer = pc;
  return Err;
}

PbnErrDef TagValueGetNumberPos(const char **pacBuffer, int32_t *pNumber) {
  PbnErrDef Err = TagValueGetNumber(pacBuffer, pNumber);
  if (Err == PBN_ERR_OK && *pNumber < 0) Err = PBN_ERR_BAD_NUMBER;
  return Err;
}

// Only the ASCII capitals are folded: Latin-1 letters (bytes 192..222) are
// compared as they are, whatever the locale says about them.
static int LowerCase(char c) {
  const int Code = static_cast<unsigned char>(c);
  return (Code >= 'A' && Code <= 'Z') ? Code - 'A' + 'a' : Code;
}

int PbnStrcmp(const char *pc1, const char *pc2) {
  for (;; pc1++, pc2++) {
    const int c1 = LowerCase(*pc1);
    const int c2 = LowerCase(*pc2);
    if (c1 != c2) return c1 - c2;
    if (c1 == 0) return 0;
  }
}
