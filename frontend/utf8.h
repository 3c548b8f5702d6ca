// Text conversions for output that must be UTF-8 (the json and sarif
// formats, and the gcc lines that editors read), from the two kinds of text
// that a verification meets: the bytes of a PBN file, which the verifier
// reads as ISO 8859-1, and file names, which are whatever bytes the system
// gives.
#ifndef CARDLINT_FRONTEND_UTF8_H
#define CARDLINT_FRONTEND_UTF8_H

#include <string>
#include <string_view>

namespace cardlint {

// Every byte of ISO 8859-1 text is the code point of the same number, so
// each byte becomes one UTF-8 character and the character count (and so the
// column of every character) stays what it was in the file.
std::string Latin1ToUtf8(std::string_view Text);

// A file name for UTF-8 output: a name that is valid UTF-8 is kept as it is;
// every byte that is not part of a valid UTF-8 sequence (an overlong form, a
// surrogate, a truncated or stray byte) is taken as an ISO 8859-1 character,
// the likely encoding of an old name on a system of the kind that wrote PBN
// files.  The result is always valid UTF-8.
std::string NameToUtf8(std::string_view Name);

}  // namespace cardlint

#endif
