// Character classes of the PBN syntax.  The one-character tests are inline
// in internal.h; the scan over white space lives here.
#include "internal.h"

// Tag values are scanned as signed bytes here, so Latin-1 letters (128..255)
// are skipped like white space; the checks rely on that.
void CharSkipSpace(const char **ppcText) {
  const char *pc = *ppcText;
  while (*pc != '\0' && static_cast<signed char>(*pc) <= 32) pc++;
  *ppcText = pc;
}
