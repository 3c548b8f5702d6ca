#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "export/capture_test.h"
#include "export/internal.h"
#include "../context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
ExportStateDef *const ptExport = &ptEngine->tExport;
}  // namespace

namespace {

// Adds the items to one line, then flushes it.
std::string Items(const std::vector<std::string> &Items) {
  ExportCapture Capture(true);
  char acLine[EXPORT_LINE_SIZE] = "";
  int16_t Index = 0;
  for (const std::string &Item : Items) {
    ExportText(ptExport, acLine, &Index, Item.c_str());
  }
  ExportFlush(ptExport, acLine, &Index);
  EXPECT_EQ(Index, 0);
  return Capture.Text();
}

TEST(ExportText, WrapsBeforeTheEightiethColumnAndNeverSplitsAnItem) {
  const std::string a74(74, 'a'), a75(75, 'a'), x90(90, 'x');
  struct {
    std::vector<std::string> Items;
    std::string Expected;
  } tests[] = {
      // 74 + 1 + 4 = 79 fits; 75 + 1 + 4 = 80 does not.
      {{a74, "SA"}, a74 + " SA\n"},
      {{a74, "1NTX"}, a74 + " 1NTX\n"},
      {{a75, "1NTX"}, a75 + "\n1NTX\n"},
      // Exactly one space between items, none at the start of a line.
      {{"1S", "Pass", "2H", "Pass"}, "1S Pass 2H Pass\n"},
      // An item longer than the width stands whole on its own line; what
      // comes after it starts a fresh line.
      {{x90}, x90 + "\n"},
      {{"1C", x90, "2C"}, "1C\n" + x90 + "\n2C\n"},
      // A comment piece that ended its input line ends the line at once;
      // the following item starts the next line and the flush adds nothing.
      {{"1C", "{first\n", "last}", "2C"}, "1C {first\nlast} 2C\n"},
      {{"1C", ";note\n"}, "1C ;note\n"},
      // A piece that is a line feed alone: an empty line on an empty line,
      // otherwise the end of the current line after its separating space.
      {{"{a\n", "\n", "b}"}, "{a\n\nb}\n"},
      {{"1C", "\n"}, "1C \n"},
      // "%" in an item is written as it is.
      {{"{100%}"}, "{100%}\n"},
      // Nothing added, nothing written: a flush never makes an empty line.
      {{}, ""},
  };
  for (const auto &t : tests) {
    EXPECT_EQ(Items(t.Items), t.Expected) << t.Expected;
  }
}

TEST(ExportText, AnItemLongerThanTheLineBufferIsWrittenWhole) {
  const std::string Long(EXPORT_LINE_SIZE + 100, 'c');
  EXPECT_EQ(Items({"1C", Long, "2C"}), "1C\n" + Long + "\n2C\n");
  EXPECT_EQ(Items({Long + "\n", "2C"}), Long + "\n2C\n");
}

std::string Tag(PbnTagIdDef TagId, const std::string &Value, bool bOnlyLf = true) {
  ExportCapture Capture(bOnlyLf);
  ExportTag(ptExport, TagId, Value.c_str());
  return Capture.Text();
}

TEST(ExportTag, EscapesQuotesAndBackslashesOnly) {
  struct {
    PbnTagIdDef TagId;
    std::string Value, Expected;
  } tests[] = {
      {PBN_TAG_ID_EVENT, "Spring Cup", "[Event \"Spring Cup\"]\n"},
      {PBN_TAG_ID_SITE, "", "[Site \"\"]\n"},
      {PBN_TAG_ID_ANNOTATOR, "say \"hi\"", "[Annotator \"say \\\"hi\\\"\"]\n"},
      {PBN_TAG_ID_EVENT, "a\\b", "[Event \"a\\\\b\"]\n"},
      {PBN_TAG_ID_EVENT, "100% [x] {y} ;z", "[Event \"100% [x] {y} ;z\"]\n"},
      // A value continued over lines (a backslash before a bare line feed)
      // goes out the way it came in, so it reads back the same.
      {PBN_TAG_ID_DESCRIPTION, "one\\\ntwo", "[Description \"one\\\ntwo\"]\n"},
      // An escaped backslash just before the continuation stays escaped.
      {PBN_TAG_ID_DESCRIPTION, "a\\\\\nb", "[Description \"a\\\\\\\nb\"]\n"},
  };
  for (const auto &t : tests) EXPECT_EQ(Tag(t.TagId, t.Value), t.Expected) << t.Expected;
}

TEST(ExportTag, FindsAQuoteOrBackslashAtEveryPlaceOfTheValue) {
  // The value is searched a word of eight bytes at a time and the rest byte
  // by byte: every place in both parts must be seen, and bytes that merely
  // resemble a quote or a backslash (the same low bits with the top bit
  // set, or a neighbouring code) must not be taken for one.
  for (size_t Length = 1; Length <= 20; Length++) {
    for (size_t Pos = 0; Pos < Length; Pos++) {
      for (const char c : {'"', '\\', '\xa2', '\xdc', '#', '[', ']'}) {
        std::string Value(Length, 'v');
        Value[Pos] = c;
        std::string Escaped = Value;
        if (c == '"' || c == '\\') Escaped.insert(Pos, 1, '\\');
        EXPECT_EQ(Tag(PBN_TAG_ID_EVENT, Value), "[Event \"" + Escaped + "\"]\n")
            << "length " << Length << ", place " << Pos << ", byte " << int(c);
      }
    }
  }
}

TEST(ExportTag, DropsTheSpaceOnceTheLineReaches255Characters) {
  // "[Event \"" is 8 characters and "\"]" 2: a value of 244 makes 254.
  const std::string v244(244, 'v'), v245(245, 'v');
  EXPECT_EQ(Tag(PBN_TAG_ID_EVENT, v244), "[Event \"" + v244 + "\"]\n");
  EXPECT_EQ(Tag(PBN_TAG_ID_EVENT, v245), "[Event\"" + v245 + "\"]\n");
  // Escapes count: 122 quotes are 244 characters on the line.
  const std::string q122(122, '"'), q123(123, '"');
  std::string e122, e123;
  for (int i = 0; i < 122; i++) e122 += "\\\"";
  e123 = e122 + "\\\"";
  EXPECT_EQ(Tag(PBN_TAG_ID_EVENT, q122), "[Event \"" + e122 + "\"]\n");
  EXPECT_EQ(Tag(PBN_TAG_ID_EVENT, q123), "[Event\"" + e123 + "\"]\n");
}

TEST(ExportTag, AFullyEscapedValueIsNeverCut) {
  const std::string Value(255, '\\');
  const std::string Line = Tag(PBN_TAG_ID_DESCRIPTION, Value);
  EXPECT_EQ(Line, "[Description\"" + std::string(510, '\\') + "\"]\n");
}

TEST(ExportTag, OnlyTheFirstPhysicalLineOfAContinuedValueCounts) {
  // First physical line: "[Event \"" + 244 + "\\" = 253, short enough.
  const std::string Value = std::string(244, 'v') + "\\\n" + std::string(250, 'w');
  EXPECT_EQ(Tag(PBN_TAG_ID_EVENT, Value),
            "[Event \"" + std::string(244, 'v') + "\\\n" + std::string(250, 'w') + "\"]\n");
}

// A stored value written from its slot, where the length is found while the
// value is copied a word at a time, must come out as the same value with
// its length given; the slot behind the zero holds leftovers of a longer
// value, which must not count.
TEST(ExportTag, AValueWrittenFromItsSlotComesOutAsWithItsLengthGiven) {
  const auto Both = [](const std::string &Value, char cFill) {
    char acSlot[PBN_VALUE_SIZE];
    std::memset(acSlot, cFill, sizeof acSlot);
    std::memcpy(acSlot, Value.data(), std::min(Value.size(), sizeof acSlot));
    if (Value.size() < sizeof acSlot) acSlot[Value.size()] = '\0';
    std::string Slot, Given;
    {
      ExportCapture Capture(false);
      ExportTagSlot(ptExport, PBN_TAG_ID_EVENT, acSlot);
      Slot = Capture.Text();
    }
    {
      ExportCapture Capture(false);
      const size_t Length = std::min(Value.size(), size_t{PBN_VALUE_SIZE - 1});
      ExportTagN(ptExport, PBN_TAG_ID_EVENT, Value.data(), Length);
      Given = Capture.Text();
    }
    EXPECT_EQ(Slot, Given) << "length " << Value.size() << ", fill " << int(cFill);
    // The same line written while the value is kept as the memory of "#":
    // the keeping slot, full of an older longer value, ends up holding the
    // value and its zero, with and without a stream to write to.
    const std::string Meant = Value.substr(0, PBN_VALUE_SIZE - 1);
    for (const bool bStream : {true, false}) {
      char acKeep[PBN_VALUE_SIZE];
      std::memset(acKeep, 'k', sizeof acKeep);
      ExportCapture Capture(false);
      if (!bStream) PbnExportFile(ptEngine, nullptr);
      ExportTagSlotKept(ptExport, PBN_TAG_ID_EVENT, acSlot, acKeep);
      EXPECT_EQ(Capture.Text(), bStream ? Given : "") << "length " << Value.size();
      EXPECT_EQ(std::string(acKeep, strnlen(acKeep, sizeof acKeep)), Meant)
          << "length " << Value.size() << ", fill " << int(cFill) << ", stream " << bStream;
    }
  };
  for (size_t Length : {0, 1, 7, 8, 9, 15, 16, 17, 63, 64, 200, 244, 245, 254, 255}) {
    for (char cFill : {'\0', 'f', '"', '\\', '\n'}) {
      Both(std::string(Length, 'v'), cFill);
      // Each byte that needs care, at the first, a middle and the last place.
      for (size_t Pos : {size_t{0}, Length / 2, Length - 1}) {
        if (Length == 0) break;
        for (const char c : {'"', '\\', '\n', '\xa2', '\xdc'}) {
          std::string Value(Length, 'v');
          Value[Pos] = c;
          Both(Value, cFill);
        }
      }
    }
  }
  // A value continued over lines, and a slot filled to its end without a
  // zero: taken to 255 characters.
  Both(std::string(20, 'v') + "\\\n" + std::string(20, 'w'), 'f');
  Both(std::string(PBN_VALUE_SIZE, 'v'), 'f');
}

TEST(ExportLineEnds, CrLfByDefaultAndLfAloneWithOnlyLf) {
  {
    ExportCapture Capture(false);
    PbnExportLine(ptEngine, "%% PBN 1.0");
    PbnExportLine(ptEngine, "%%");
    PbnExportLine(ptEngine, "");
    ExportTag(ptExport, PBN_TAG_ID_SITE, "x");
    char acLine[EXPORT_LINE_SIZE] = "";
    int16_t Index = 0;
    ExportText(ptExport, acLine, &Index, "{c\n");
    ExportText(ptExport, acLine, &Index, "d}");
    ExportFlush(ptExport, acLine, &Index);
    EXPECT_EQ(Capture.Text(), "% PBN 1.0\r\n%\r\n\r\n[Site \"x\"]\r\n{c\r\nd}\r\n");
  }
  {
    ExportCapture Capture(true);
    PbnExportLine(ptEngine, "%% PBN 1.0");
    PbnExportLine(ptEngine, "");
    ExportTag(ptExport, PBN_TAG_ID_SITE, "x");
    EXPECT_EQ(Capture.Text(), "% PBN 1.0\n\n[Site \"x\"]\n");
  }
  // A continued tag value keeps its bare line feed inside a CR LF file.
  EXPECT_EQ(Tag(PBN_TAG_ID_EVENT, "a\\\nb", false), "[Event \"a\\\nb\"]\r\n");
}

TEST(ExportConfigure, ClearGoesBackToCrLfAndUnknownCommandsAreIgnored) {
  PbnExportConfigure(ptEngine, PBN_EXPORT_CFG_NOCR, 1);
  EXPECT_EQ(ptEngine->tOptions.tExportCfg.bNoCR, PBN_TRUE);
  PbnExportConfigure(ptEngine, static_cast<PbnExportCfgCmdDef>(7), 0);
  EXPECT_EQ(ptEngine->tOptions.tExportCfg.bNoCR, PBN_TRUE);
  PbnExportConfigure(ptEngine, PBN_EXPORT_CFG_CLEAR, 0);
  EXPECT_EQ(ptEngine->tOptions.tExportCfg.bNoCR, PBN_FALSE);
}

// A game-tags record whose comment buffer holds the given pieces.
struct CommentBuffer {
  explicit CommentBuffer(const std::vector<std::string> &Pieces) {
    for (const std::string &Piece : Pieces) {
      Text += Piece;
      Text += '\0';
    }
    Text += std::string(16, '\0');
    tTags = std::make_unique<PbnGameTagsDef>();
    tTags->pcComments = Text.data();
    tTags->NrComments = static_cast<int32_t>(Text.size());
    tTags->IxComments = static_cast<int32_t>(Text.size() - 16);
  }
  std::string Text;
  std::unique_ptr<PbnGameTagsDef> tTags;
};

TEST(ExportRange, AddsEachPieceThatBeginsInsideTheSpan) {
  // Pieces: "{a}" at 0, "{b\n" at 4, "c}" at 8, ";d\n" at 11.
  CommentBuffer Buffer({"{a}", "{b\n", "c}", ";d\n"});
  struct {
    PbnRangeDef tRange;
    std::string Expected;
  } tests[] = {
      {{0, 4}, "1C {a}\n"},
      {{4, 11}, "1C {b\nc}\n"},
      {{0, 15}, "1C {a} {b\nc} ;d\n"},
      {{4, 4}, "1C\n"},    // empty span
      {{0, 0}, "1C\n"},    // never received a comment
      {{11, 99}, "1C ;d\n"},  // a span past the filled part stops at its end
  };
  for (const auto &t : tests) {
    ExportCapture Capture(true);
    char acLine[EXPORT_LINE_SIZE] = "";
    int16_t Index = 0;
    ExportText(ptExport, acLine, &Index, "1C");
    ExportRange(ptExport, Buffer.tTags.get(), acLine, &Index, &t.tRange);
    ExportFlush(ptExport, acLine, &Index);
    EXPECT_EQ(Capture.Text(), t.Expected) << t.tRange.Begin << ".." << t.tRange.End;
  }
}

TEST(ExportCommentTag, WritesLinesOfItsOwnAndNothingForAnEmptySpan) {
  CommentBuffer Buffer({"{a}", "{b\n", "c}", ";d\n"});
  ExportCapture Capture(false);
  const PbnRangeDef tEmpty{4, 4}, tAll{0, 15};
  ExportCommentTag(ptExport, Buffer.tTags.get(), &tEmpty);
  EXPECT_EQ(Capture.Text(), "");
  ExportCommentTag(ptExport, Buffer.tTags.get(), &tAll);
  EXPECT_EQ(Capture.Text(), "{a} {b\r\nc} ;d\r\n");
}

}  // namespace
