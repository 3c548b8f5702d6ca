#include "encoding.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace cardlint {

namespace {

bool StartsWith(const unsigned char *pcBytes, size_t Nr, const char *pcPrefix, size_t NrPrefix) {
  return Nr >= NrPrefix && std::memcmp(pcBytes, pcPrefix, NrPrefix) == 0;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence that begins at pcBytes[Ix], 0 when it is
// not valid there.  A sequence that runs past the end is valid when the
// sample was cut short and every byte present fits.
size_t Utf8SequenceLength(const unsigned char *pcBytes, size_t Nr, size_t Ix, bool bTruncated) {
  const unsigned char Lead = pcBytes[Ix];
  size_t Length;
  // The second byte's range excludes overlong forms (E0 80..9F, F0 80..8F),
  // surrogates (ED A0..BF) and code points beyond U+10FFFF (F4 90..).
  unsigned char SecondLow = 0x80, SecondHigh = 0xBF;
  if (Lead >= 0xC2 && Lead <= 0xDF) {
    Length = 2;
  } else if (Lead >= 0xE0 && Lead <= 0xEF) {
    Length = 3;
    if (Lead == 0xE0) SecondLow = 0xA0;
    if (Lead == 0xED) SecondHigh = 0x9F;
  } else if (Lead >= 0xF0 && Lead <= 0xF4) {
    Length = 4;
    if (Lead == 0xF0) SecondLow = 0x90;
    if (Lead == 0xF4) SecondHigh = 0x8F;
  } else {
    return 0;  // a continuation byte alone, C0, C1 or F5..FF
  }
  for (size_t k = 1; k < Length; ++k) {
    if (Ix + k >= Nr) return bTruncated ? Nr - Ix : 0;
    const unsigned char c = pcBytes[Ix + k];
    if (!IsContinuation(c)) return 0;
    if (k == 1 && (c < SecondLow || c > SecondHigh)) return 0;
  }
  return Length;
}

}  // namespace

FileEncoding SniffEncoding(const unsigned char *pcBytes, size_t Nr, bool bTruncated) {
  // The longer marks first: FF FE 00 00 begins with the UTF-16 mark FF FE.
  if (StartsWith(pcBytes, Nr, "\xFF\xFE\0\0", 4) || StartsWith(pcBytes, Nr, "\0\0\xFE\xFF", 4)) {
    return FileEncoding::Utf32Bom;
  }
  if (StartsWith(pcBytes, Nr, "\xEF\xBB\xBF", 3)) return FileEncoding::Utf8Bom;
  if (StartsWith(pcBytes, Nr, "\xFF\xFE", 2) || StartsWith(pcBytes, Nr, "\xFE\xFF", 2)) {
    return FileEncoding::Utf16Bom;
  }
  bool bSequence = false;
  for (size_t Ix = 0; Ix < Nr;) {
    if (pcBytes[Ix] < 0x80) {
      ++Ix;
      continue;
    }
    const size_t Length = Utf8SequenceLength(pcBytes, Nr, Ix, bTruncated);
    if (Length == 0) return FileEncoding::Latin1;
    bSequence = true;
    Ix += Length;
  }
  return bSequence ? FileEncoding::Utf8 : FileEncoding::Latin1;
}

FileEncoding SniffFileEncoding(FILE *pFile) {
  std::vector<unsigned char> aBuffer(kEncodingSampleSize + 1);
  size_t Nr = 0;
  // One byte more than the sample tells whether the file goes on after it.
  while (Nr < aBuffer.size()) {
    const ssize_t Got = pread(fileno(pFile), aBuffer.data() + Nr, aBuffer.size() - Nr,
                              static_cast<off_t>(Nr));
    if (Got < 0 && errno == EINTR) continue;
    if (Got < 0) return FileEncoding::Latin1;
    if (Got == 0) break;
    Nr += static_cast<size_t>(Got);
  }
  const bool bTruncated = Nr > kEncodingSampleSize;
  return SniffEncoding(aBuffer.data(), bTruncated ? kEncodingSampleSize : Nr, bTruncated);
}

std::string EncodingHint(FileEncoding Encoding, const std::string &Name) {
  const char *pcWhat = nullptr;
  const char *pcCommand = nullptr;
  switch (Encoding) {
    case FileEncoding::Latin1: return "";
    case FileEncoding::Utf8:
      pcWhat = "looks like UTF-8 text";
      pcCommand = "iconv -f UTF-8 -t ISO-8859-1 <OLD >NEW";
      break;
    case FileEncoding::Utf8Bom:
      // iconv keeps the mark, and U+FEFF has no Latin-1 form: drop it first.
      pcWhat = "is UTF-8 text with a byte-order mark";
      pcCommand = "tail -c +4 OLD | iconv -f UTF-8 -t ISO-8859-1 >NEW";
      break;
    case FileEncoding::Utf16Bom:
      pcWhat = "is UTF-16 text";
      pcCommand = "iconv -f UTF-16 -t ISO-8859-1 <OLD >NEW";
      break;
    case FileEncoding::Utf32Bom:
      pcWhat = "is UTF-32 text";
      pcCommand = "iconv -f UTF-32 -t ISO-8859-1 <OLD >NEW";
      break;
  }
  return "note: '" + Name + "' " + pcWhat +
         ", but PBN files are ISO 8859-1 (Latin-1); convert it with: " + pcCommand;
}

}  // namespace cardlint
