// The conversions to UTF-8 of PBN text (ISO 8859-1) and of file names.
#include "utf8.h"

#include <gtest/gtest.h>

namespace cardlint {
namespace {

// In and Out are std::string so that an embedded zero byte keeps its length.
struct Case {
  const char *pcName;
  std::string In;
  std::string Out;
};

// Each byte of 0x80 and above becomes two bytes, 0xC0|b>>6 then 0x80|b&0x3F, so 0xE9 gives C3 A9;
// input that is already UTF-8 is encoded again, two bytes becoming four.
TEST(Utf8, Latin1BytesBecomeTheirCodePoints) {
  const Case aCases[] = {
      {"ascii stays", "[Board \"1\"]", "[Board \"1\"]"},
      {"accents", "Jos\xE9 Garc\xED" "a", "Jos\xC3\xA9 Garc\xC3\xAD" "a"},
      {"both ends of the upper half", std::string("\xA0\xFF"), "\xC2\xA0\xC3\xBF"},
      {"C1 bytes are code points too", std::string("\x80\x9F"), "\xC2\x80\xC2\x9F"},
      {"a zero byte is kept", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"bytes that look like UTF-8 are still ISO 8859-1", "\xC3\xA9", "\xC3\x83\xC2\xA9"},
  };
  for (const Case &c : aCases) EXPECT_EQ(Latin1ToUtf8(c.In), c.Out) << c.pcName;
}

// Bytes of a rejected sequence are converted one at a time as ISO 8859-1 and the scan resumes at
// the next byte: C0 AF gives C3 80 C2 AF, and after FF the valid C3 A9 is kept.
TEST(Utf8, NamesKeepValidUtf8AndReadOtherBytesAsLatin1) {
  const Case aCases[] = {
      {"ascii", "club/night 1.pbn", "club/night 1.pbn"},
      {"two-byte UTF-8", "r\xC3\xA9sultats.pbn", "r\xC3\xA9sultats.pbn"},
      {"three- and four-byte UTF-8", "\xE2\x82\xAC\xF0\x9F\x82\xA1", "\xE2\x82\xAC\xF0\x9F\x82\xA1"},
      {"a lone ISO 8859-1 byte", "r\xE9sultats.pbn", "r\xC3\xA9sultats.pbn"},
      {"overlong form of '/'", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"overlong three-byte form", "\xE0\x80\xAF", "\xC3\xA0\xC2\x80\xC2\xAF"},
      {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
      {"truncated at the end", "a\xE2\x82", "a\xC3\xA2\xC2\x82"},
      {"stray continuation byte", "\x80x", "\xC2\x80x"},
      {"valid after invalid", "\xFF\xC3\xA9", "\xC3\xBF\xC3\xA9"},
  };
  for (const Case &c : aCases) EXPECT_EQ(NameToUtf8(c.In), c.Out) << c.pcName;
}

}  // namespace
}  // namespace cardlint
