// Character classes of the PBN syntax.  Every test works on the byte value
// as an int 0..255 and compares explicitly: bytes 128..255 are never handed
// to <cctype>, whose result for them depends on the locale.
#include "internal.h"

static PbnBoolDef Bool(bool b) { return b ? PBN_TRUE : PBN_FALSE; }

PbnBoolDef CharIsDigit(int c) { return Bool(c >= '0' && c <= '9'); }

PbnBoolDef CharIsDateChar(int c) { return Bool(CharIsDigit(c) || c == '?'); }

PbnBoolDef CharIsLetter(int c) {
  return Bool((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

PbnBoolDef CharInMove(int c) {
  return Bool(CharIsLetter(c) || CharIsDigit(c) || c == '-');
}

PbnBoolDef CharInTagName(int c) {
  return Bool(CharIsLetter(c) || CharIsDigit(c) || c == '_');
}

PbnBoolDef CharIsSpace(int c) { return Bool(c <= 32); }

// The PBN character set is ISO 8859-1 without DEL and the C1 controls.
PbnBoolDef IsPbnChar(int c) {
  return Bool((c >= 0 && c <= 126) || (c >= 160 && c <= 255));
}

// Tag values are scanned as signed bytes here, so Latin-1 letters (128..255)
// are skipped like white space; the checks rely on that.
void CharSkipSpace(const char **ppcText) {
  const char *pc = *ppcText;
  while (*pc != '\0' && static_cast<signed char>(*pc) <= 32) pc++;
  *ppcText = pc;
}
