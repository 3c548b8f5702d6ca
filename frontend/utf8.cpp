#include "utf8.h"

namespace cardlint {

namespace {

void AppendLatin1(std::string &Out, unsigned char c) {
  if (c < 0x80) {
    Out += static_cast<char>(c);
  } else {
    Out += static_cast<char>(0xC0 | (c >> 6));
    Out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The length of the well-formed UTF-8 sequence that starts at Text[i]
// (Unicode's table of well-formed byte sequences), or 0 when there is none.
size_t Utf8SequenceLength(std::string_view Text, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(Text[i + k]); };
  const size_t Left = Text.size() - i;
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  size_t n;
  unsigned char Lo = 0x80, Hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) Lo = 0xA0;  // no overlong forms
    if (c == 0xED) Hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) Lo = 0x90;  // no overlong forms
    if (c == 0xF4) Hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (Left < n) return 0;
  if (b(1) < Lo || b(1) > Hi) return 0;
  for (size_t k = 2; k < n; ++k) {
    if (b(k) < 0x80 || b(k) > 0xBF) return 0;
  }
  return n;
}

}  // namespace

std::string Latin1ToUtf8(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size() + Text.size() / 8);
  for (char c : Text) AppendLatin1(Out, static_cast<unsigned char>(c));
  return Out;
}

std::string NameToUtf8(std::string_view Name) {
  std::string Out;
  Out.reserve(Name.size());
  for (size_t i = 0; i < Name.size();) {
    const size_t n = Utf8SequenceLength(Name, i);
    if (n == 0) {
      AppendLatin1(Out, static_cast<unsigned char>(Name[i]));
      ++i;
    } else {
      Out.append(Name.substr(i, n));
      i += n;
    }
  }
  return Out;
}

}  // namespace cardlint
