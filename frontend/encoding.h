// Recognises import files written in an encoding other than the ISO 8859-1
// (Latin-1) of PBN, so that the user can be told how to convert them: a
// UTF-16 or UTF-8 file otherwise shows up only as lines of "?" and "Bad
// character" findings.
#ifndef CARDLINT_FRONTEND_ENCODING_H
#define CARDLINT_FRONTEND_ENCODING_H

#include <cstddef>
#include <cstdio>
#include <string>

namespace cardlint {

enum class FileEncoding {
  Latin1,      // nothing else recognised: plain ASCII or ISO 8859-1
  Utf8,        // bytes above 127 that all form UTF-8 sequences
  Utf8Bom,     // begins with the UTF-8 byte-order mark EF BB BF
  Utf16Bom,    // begins with FF FE or FE FF
  Utf32Bom,    // begins with FF FE 00 00 or 00 00 FE FF
};

// How much of the start of a file is looked at.
inline constexpr size_t kEncodingSampleSize = 64 * 1024;

// Judges the start of a file.  Utf8 needs at least one multi-byte sequence
// and every byte above 127 inside a valid one (no overlong forms, no
// surrogates, nothing beyond U+10FFFF); a sequence cut off by the end of
// the sample counts as valid when it is cut off by bTruncated (the sample
// is not the whole file).
FileEncoding SniffEncoding(const unsigned char *pcBytes, size_t Nr, bool bTruncated);

// Reads up to kEncodingSampleSize bytes from the start of an open file
// without moving its position, and judges them.  Latin1 when it cannot read.
FileEncoding SniffFileEncoding(FILE *pFile);

// The one-line hint for a file in another encoding, without the program
// name, naming the encoding and a command that converts it; empty for
// Latin1.  Name is the file as the user knows it.
std::string EncodingHint(FileEncoding Encoding, const std::string &Name);

}  // namespace cardlint

#endif
