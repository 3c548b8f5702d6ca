// The encoding of an import file judged from its first bytes.
#include "encoding.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace cardlint {
namespace {

// The description is printed on failure, and Bytes is a std::string so that zero bytes keep their
// place.
struct SniffCase {
  const char *pcWhat;
  std::string Bytes;
  bool bTruncated;
  FileEncoding Want;
};

TEST(Encoding, JudgesTheStartOfAFile) {
  using std::string_literals::operator""s;
  // "\xC9\xC9" fails because C9 needs a continuation byte next. A single bad byte after a good
  // sequence still gives Latin1. "\xE2\x82" at the end is Latin1 for a whole file but Utf8 for a
  // cut sample. An EF BB BF later in the file is not a mark, only a valid three-byte sequence.
  const SniffCase atCases[] = {
      {"empty", "", false, FileEncoding::Latin1},
      {"ASCII only", "[Event \"Club\"]\n", false, FileEncoding::Latin1},
      {"Latin-1 e acute", "[West \"Ren\xE9\"]\n", false, FileEncoding::Latin1},
      {"Latin-1 pair that is no sequence", "[West \"\xC9\xC9\"]\n", false, FileEncoding::Latin1},
      {"UTF-8 e acute", "[West \"Ren\xC3\xA9\"]\n", false, FileEncoding::Utf8},
      {"UTF-8 three and four bytes", "\xE2\x82\xAC \xF0\x9F\x82\xA1", false, FileEncoding::Utf8},
      {"UTF-8 then one Latin-1 byte", "\xC3\xA9 \xE9", false, FileEncoding::Latin1},
      {"overlong two bytes", "\xC0\xAF", false, FileEncoding::Latin1},
      {"overlong three bytes", "\xE0\x80\xAF", false, FileEncoding::Latin1},
      {"surrogate", "\xED\xA0\x80", false, FileEncoding::Latin1},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, FileEncoding::Latin1},
      {"lone continuation byte", "a\x80", false, FileEncoding::Latin1},
      {"sequence cut by the end of the file", "\xC3\xA9 \xE2\x82", false, FileEncoding::Latin1},
      {"sequence cut by the end of the sample", "\xC3\xA9 \xE2\x82", true, FileEncoding::Utf8},
      {"UTF-8 mark", "\xEF\xBB\xBF[Event \"\"]", false, FileEncoding::Utf8Bom},
      {"UTF-16 LE mark", "\xFF\xFE[\0E\0"s, false, FileEncoding::Utf16Bom},
      {"UTF-16 BE mark", "\xFE\xFF\0[\0E"s, false, FileEncoding::Utf16Bom},
      {"UTF-32 LE mark", "\xFF\xFE\0\0[\0\0\0"s, false, FileEncoding::Utf32Bom},
      {"UTF-32 BE mark", "\0\0\xFE\xFF\0\0\0["s, false, FileEncoding::Utf32Bom},
      {"mark later in the file", "[Event]\xEF\xBB\xBF", false, FileEncoding::Utf8},
  };
  for (const SniffCase &c : atCases) {
    // SniffEncoding takes unsigned bytes, so the string's data is reinterpreted.
    EXPECT_EQ(SniffEncoding(reinterpret_cast<const unsigned char *>(c.Bytes.data()),
                            c.Bytes.size(), c.bTruncated),
              c.Want)
        << c.pcWhat;
  }
}

// Only the sample is judged: a Latin-1 byte after it does not count, and
// reading leaves the file where it was.
TEST(Encoding, ReadsOnlyTheSampleOfAnOpenFile) {
  FILE *pFile = std::tmpfile();
  ASSERT_NE(pFile, nullptr);
  // 65535 'a', then C3 A9, then E9. SniffFileEncoding reads 65537 bytes, so the sample of 65536
  // ends with C3 alone and is truncated; the E9 at index 65537 is never read.
  std::string Text(kEncodingSampleSize - 1, 'a');
  Text += "\xC3\xA9";  // a sequence cut by the end of the sample
  Text += "\xE9";      // Latin-1, beyond it
  std::fwrite(Text.data(), 1, Text.size(), pFile);
  // Moving to 5 first lets the ftell below show that the pread-based sniff leaves the position
  // alone.
  std::fseek(pFile, 5, SEEK_SET);
  EXPECT_EQ(SniffFileEncoding(pFile), FileEncoding::Utf8);
  EXPECT_EQ(std::ftell(pFile), 5);
  std::fclose(pFile);
}

TEST(Encoding, HintNamesTheFileAndTheConversion) {
  EXPECT_EQ(EncodingHint(FileEncoding::Latin1, "x.pbn"), "");
  EXPECT_EQ(EncodingHint(FileEncoding::Utf8, "x.pbn"),
            "note: 'x.pbn' looks like UTF-8 text, but PBN files are ISO 8859-1 (Latin-1); "
            "convert it with: iconv -f UTF-8 -t ISO-8859-1 <OLD >NEW");
  EXPECT_NE(EncodingHint(FileEncoding::Utf16Bom, "x").find("iconv -f UTF-16 -t ISO-8859-1"),
            std::string::npos);
  // The byte-order-mark command must drop the mark's three bytes before iconv.
  EXPECT_NE(EncodingHint(FileEncoding::Utf8Bom, "x").find("tail -c +4"), std::string::npos);
}

}  // namespace
}  // namespace cardlint
