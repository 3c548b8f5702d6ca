// Names, column lists and the version line of the tags of later PBN
// versions; see extra_tags.h.
#include "extra_tags.h"

#include <cstring>
#include <string_view>

#include "import/internal.h"

// Refuses an empty name or any byte that CharInTagName rejects. It then compares the name with
// every known name in aPbnTagNames, skipping those of another length. Letters A to Z are compared
// without regard to case, so "PLAY" is refused for Play: both have length 4 and both lower to
// "play".
bool ExtraTagNameAccepted(const char *pcName, std::size_t Length) {
  if (Length == 0) return false;
  for (std::size_t Ix = 0; Ix < Length; Ix++) {
    if (!CharInTagName(static_cast<unsigned char>(pcName[Ix]))) return false;
  }
  for (int Id = 0; Id < PBN_N_TAG_IDS; Id++) {
    const char *pcKnown = aPbnTagNames[Id];
    if (std::strlen(pcKnown) != Length) continue;
    bool bEqual = true;
    for (std::size_t Ix = 0; Ix < Length && bEqual; Ix++) {
      const auto Lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      bEqual = Lower(pcName[Ix]) == Lower(pcKnown[Ix]);
    }
    if (bEqual) return false;
  }
  return true;
}

// The size must be strictly greater than 5, so "Table" alone is refused. ends_with compares
// case-sensitively, so "Scoretable" is refused too.
bool ExtraTagIsTable(const std::string &Name) {
  constexpr std::string_view kTable = "Table";
  return Name.size() > kTable.size() && std::string_view(Name).ends_with(kTable);
}

// Walks the list column by column and returns the count when the index lands exactly on the end.
// Trace of "A\2R;B": A is a name, the backslash is followed by the digit 2 and then R, which gives
// one column; ';' leads to B, the second column, and the end returns 2. An empty value, or a
// trailing ';', finds an empty name and gives -1.
int32_t ExtraTableColumns(const std::string &Value) {
  int32_t NrColumns = 0;
  std::size_t Ix = 0;
  const std::size_t Length = Value.size();
  for (;;) {
    // One column: an optional sort order, a name, an optional width with an
    // optional alignment.
    if (Ix < Length && (Value[Ix] == '+' || Value[Ix] == '-')) Ix++;
    const std::size_t NameBegin = Ix;
    while (Ix < Length && CharInTagName(static_cast<unsigned char>(Value[Ix]))) Ix++;
    if (Ix == NameBegin) return -1;
    // A width needs at least one digit after the backslash; the L or R after it may be left out.
    if (Ix < Length && Value[Ix] == '\\') {
      const std::size_t WidthBegin = ++Ix;
      while (Ix < Length && CharIsDigit(static_cast<unsigned char>(Value[Ix]))) Ix++;
      if (Ix == WidthBegin) return -1;
      if (Ix < Length && (Value[Ix] == 'L' || Value[Ix] == 'R')) Ix++;
    }
    NrColumns++;
    if (Ix == Length) return NrColumns;
    if (Value[Ix] != ';') return -1;
    Ix++;
  }
}

// Matches the bytes exactly, letter case included, and returns the first tag in read order. With
// no tag set it returns nullptr.
PbnExtraTagDef *ExtraTagFind(PbnExtraTagsDef *ptExtra, const char *pcName, std::size_t Length) {
  if (!ptExtra) return nullptr;
  for (PbnExtraTagDef &t : ptExtra->Tags) {
    if (t.Name.size() == Length && std::memcmp(t.Name.data(), pcName, Length) == 0) return &t;
  }
  return nullptr;
}

int PbnDeclaredVersion(const char *pcText, std::size_t Length) {
  static const char kHead[] = "% PBN ";
  const std::size_t HeadLength = sizeof kHead - 1;
  // The length test makes sure the three bytes read at pc exist before they are indexed.
  if (Length < HeadLength + 3 || std::memcmp(pcText, kHead, HeadLength) != 0) return 0;
  const char *pc = pcText + HeadLength;
  const char *const pcEnd = pcText + Length;
  if (!CharIsDigit(static_cast<unsigned char>(pc[0])) || pc[1] != '.' ||
      !CharIsDigit(static_cast<unsigned char>(pc[2]))) {
    return 0;
  }
  // Reads one digit on each side of the dot, so "% PBN 2.1" gives 21. In "% PBN 2.10" the byte
  // after the 1 is '0', which is neither a space nor a line end, so the result is 0.
  const int Version = 10 * (pc[0] - '0') + (pc[2] - '0');
  pc += 3;
  // The line ends there, perhaps after spaces.
  while (pc < pcEnd && *pc == ' ') pc++;
  if (pc < pcEnd && *pc != '\r' && *pc != '\n') return 0;
  return Version;
}

void ExtraTagsTerm(PbnGameTagsDef *ptGameTags) {
  // The pointer is set to null afterwards, so a second call deletes nothing.
  delete ptGameTags->ptExtraTags;
  ptGameTags->ptExtraTags = nullptr;
}
