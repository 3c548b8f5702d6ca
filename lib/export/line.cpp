// The export line writer: the export stream and its line ends, lines built
// from items under one 80-column rule, tag-pair lines with their escapes, and
// the stored comments of a game written back piece by piece.
//
// The stream is opened in binary mode by the caller, so the chosen line end
// (CR LF, or LF alone with "only LF") reaches the file byte for byte.
#include <bit>
#include <cerrno>
#include <cstring>
#include <string>

#include "internal.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif


// Only the export writes to its stream while a run lasts, so the stream's
// lock is left alone.
// A write that fails is kept as the run's sticky export error (the first
// errno); the writers go on, as a stream that failed once writes nothing more.
static void WriteThrough(ExportStateDef *ptExport, const char *pcBytes, size_t Size) {
  if (Size > 0 && fwrite_unlocked(pcBytes, 1, Size, ptExport->pExportFile) != Size &&
      ptExport->ExportErrno == 0) {
    ptExport->ExportErrno = errno != 0 ? errno : EIO;
  }
}

void ExportBytesFlush(ExportStateDef *ptExport) {
  if (ptExport->pExportFile) WriteThrough(ptExport, ptExport->tExBytes.ac, ptExport->tExBytes.Fill);
  ptExport->tExBytes.Fill = 0;
}

static void WriteBytes(ExportStateDef *ptExport, const char *pcBytes, size_t Size) {
  if (!ptExport->pExportFile || Size == 0) return;
  if (!ptExport->tExBytes.bGame) {
    WriteThrough(ptExport, pcBytes, Size);
    return;
  }
  if (ptExport->tExBytes.Fill + Size > sizeof ptExport->tExBytes.ac) {
    ExportBytesFlush(ptExport);
    if (Size > sizeof ptExport->tExBytes.ac) {
      WriteThrough(ptExport, pcBytes, Size);
      return;
    }
  }
  std::memcpy(ptExport->tExBytes.ac + ptExport->tExBytes.Fill, pcBytes, Size);
  ptExport->tExBytes.Fill += Size;
}

void ExportGameBegin(ExportStateDef *ptExport) {
  ptExport->tExBytes.Fill = 0;
  ptExport->tExBytes.bGame = true;
}

void ExportGameEnd(ExportStateDef *ptExport) {
  ExportBytesFlush(ptExport);
  ptExport->tExBytes.bGame = false;
}

static void WriteLineEnd(ExportStateDef *ptExport) {
  if (ptExport->ptOptions->tExportCfg.bNoCR) WriteBytes(ptExport, "\n", 1);
  else WriteBytes(ptExport, "\r\n", 2);
}

// Appends the line end at pcLine[Length] (the buffer has room for it) and
// writes the line with it in one go.
static void WriteLine(ExportStateDef *ptExport, char *pcLine, size_t Length) {
  if (!ptExport->ptOptions->tExportCfg.bNoCR) pcLine[Length++] = '\r';
  pcLine[Length++] = '\n';
  WriteBytes(ptExport, pcLine, Length);
}

void PbnExportConfigure(PbnEngineDef *ptEngine, PbnExportCfgCmdDef CfgCmd, int32_t CfgValue) {
  if (CfgCmd == PBN_EXPORT_CFG_NOCR) {
    ptEngine->tOptions.tExportCfg.bNoCR = CfgValue ? PBN_TRUE : PBN_FALSE;
  } else if (CfgCmd == PBN_EXPORT_CFG_CLEAR) {
    ptEngine->tOptions.tExportCfg = PbnExportCfgDef{};
  }
}

void PbnExportFile(PbnEngineDef *ptEngine, FILE *pFile) {
  ExportStateDef *const ptExport = &ptEngine->tExport;
  // Nothing of a game may stay behind for the next stream.
  if (ptExport->tExBytes.bGame) ExportGameEnd(ptExport);
  ptExport->pExportFile = pFile;
  ptExport->NrExportNotices = 0;
  ptExport->ExportErrno = 0;
  // A reader of the new file has seen no value yet that "#" could stand for.
  std::memset(ptExport->tExAdmin.atPrevTagValue, 0, sizeof ptExport->tExAdmin.atPrevTagValue);
  ptExport->ExportPrevExtra.clear();
  ptExport->bExportExtensions = false;
}

void PbnExportLine(PbnEngineDef *ptEngine, const char *pcLine) {
  ExportStateDef *const ptExport = &ptEngine->tExport;
  // A text of the program's own, a format without arguments: "%%" is one "%".
  for (const char *pc = pcLine; *pc; pc++) {
    if (pc[0] == '%' && pc[1] == '%') pc++;
    WriteBytes(ptExport, pc, 1);
  }
  WriteLineEnd(ptExport);
}

void ExportLine(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex) {
  // Characters from tag values and comments ("%" included) go out unchanged.
  const size_t Length = static_cast<size_t>(*pIndex > 0 ? *pIndex : 0);
  *pIndex = 0;
  // A line of a game is copied into the pending output with its line end
  // behind it, without the general write.
  char *const pc = ptExport->pExportFile && ptExport->tExBytes.bGame ? ExportReserve(ptExport, Length + 2) : nullptr;
  if (pc) {
    std::memcpy(pc, pcLine, Length);
    size_t Size = Length;
    if (!ptExport->ptOptions->tExportCfg.bNoCR) pc[Size++] = '\r';
    pc[Size++] = '\n';
    ExportCommit(ptExport, Size);
  } else {
    WriteLine(ptExport, pcLine, Length);
  }
  pcLine[0] = '\0';
}

void ExportFlush(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex) {
  if (*pIndex == 0) return;
  pcLine[*pIndex] = '\0';
  ExportLine(ptExport, pcLine, pIndex);
}

void ExportText(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex, const char *pcText) {
  ExportTextN(ptExport, pcLine, pIndex, pcText, std::strlen(pcText));
}

void ExportTextN(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex, const char *pcText, size_t Length) {
  int Index = *pIndex;
  const int Separator = Index > 0 ? 1 : 0;
  if (Index > 0 && static_cast<size_t>(Index + Separator) + Length >= EXPORT_LINE_WIDTH) {
    ExportLine(ptExport, pcLine, pIndex);
    Index = 0;
  } else if (Separator) {
    pcLine[Index++] = ' ';
  }
  const bool bEndsLine = Length > 0 && pcText[Length - 1] == '\n';
  if (static_cast<size_t>(Index) + Length + 3 > static_cast<size_t>(EXPORT_LINE_SIZE)) {
    // Only an item far longer than any input line gets here, and then on an
    // empty line (a long item always starts a fresh line).  It stands alone
    // on its line whatever follows, so it is written at once, whole.
    WriteBytes(ptExport, pcLine, static_cast<size_t>(Index));
    WriteBytes(ptExport, pcText, bEndsLine ? Length - 1 : Length);
    WriteLineEnd(ptExport);
    *pIndex = 0;
    pcLine[0] = '\0';
    return;
  }
  std::memcpy(pcLine + Index, pcText, Length);
  Index += static_cast<int>(Length);
  pcLine[Index] = '\0';
  *pIndex = static_cast<int16_t>(Index);
  if (bEndsLine) {
    // A comment piece that ended its input line ends this line too; its line
    // feed becomes the line end.
    *pIndex = static_cast<int16_t>(Index - 1);
    pcLine[Index - 1] = '\0';
    ExportLine(ptExport, pcLine, pIndex);
  }
}

void ExportTag(ExportStateDef *ptExport, PbnTagIdDef TagId, const char *pcTagValue) {
  ExportTagN(ptExport, TagId, pcTagValue, std::strlen(pcTagValue));
}

// True when a value holds a byte that must be escaped or looked at: a quote,
// a backslash or a line feed.  Nearly every value holds none, so the value is
// tested eight bytes at a time: a byte equal to the one sought becomes a
// zero byte after the exclusive or, and (x - 0x01..) & ~x & 0x80.. is not 0
// when x holds a zero byte (a stray hit only costs the careful path).  Only
// bytes of the value are read, as whole words where they fit, the last word
// overlapping the one before; a short value is gathered into one word from
// overlapping pieces.  The value itself is read, not a fresh copy of it: a
// word read back across smaller stores just made stalls the processor.
static bool ValueNeedsEscapes(const char *pcValue, size_t Length) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHighs = 0x8080808080808080u;
  const auto Hits = [](uint64_t Word) {
    const auto HasZeroByte = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    return HasZeroByte(Word ^ (kOnes * '"')) | HasZeroByte(Word ^ (kOnes * '\\')) |
           HasZeroByte(Word ^ (kOnes * '\n'));
  };
  const auto Load = [pcValue](size_t Ix, auto Word) {
    std::memcpy(&Word, pcValue + Ix, sizeof Word);
    return static_cast<uint64_t>(Word);
  };
  if (Length >= 8) {
    uint64_t Found = Hits(Load(Length - 8, uint64_t{}));
    for (size_t Ix = 0; Ix + 8 <= Length; Ix += 8) Found |= Hits(Load(Ix, uint64_t{}));
    return Found != 0;
  }
  // The bytes that are not filled stay zero, which matches none of the three.
  uint64_t Word = 0;
  if (Length >= 4) {
    Word = Load(0, uint32_t{}) | Load(Length - 4, uint32_t{}) << 32;
  } else if (Length > 0) {
    Word = Load(0, uint8_t{}) | Load(Length / 2, uint8_t{}) << 8 | Load(Length - 1, uint8_t{}) << 16;
  }
  return Hits(Word) != 0;
}

// The tag names, each in a block of this size that is copied whole, with
// their lengths; a name that would not fit a block is copied by its length.
constexpr size_t EXPORT_NAME_BLOCK = 32;
struct TagNamesDef {
  char aacBlock[PBN_N_TAG_IDS][EXPORT_NAME_BLOCK];
  uint8_t aLength[PBN_N_TAG_IDS];
};

static constexpr TagNamesDef MakeTagNames() {
  TagNamesDef t{};
  for (int Id = 0; Id < PBN_N_TAG_IDS; Id++) {
    const size_t Length = std::char_traits<char>::length(aPbnTagNames[Id]);
    t.aLength[Id] = static_cast<uint8_t>(Length);
    if (Length < EXPORT_NAME_BLOCK) {
      for (size_t Ix = 0; Ix < Length; Ix++) t.aacBlock[Id][Ix] = aPbnTagNames[Id][Ix];
    }
  }
  return t;
}
// Built by the compiler (the names are constants), so a tag line does not
// ask first whether the table is ready.
static constexpr TagNamesDef tTagNames = MakeTagNames();

// The room a tag line needs in the worst case for a value of up to MaxValue
// characters: with every quote and backslash escaped, a tag line can be twice
// as long as its value, and it is never cut (a value of a Note tag carries
// its number in front).  Behind the line is room for the whole name block.
static inline size_t TagNameLength(PbnTagIdDef TagId) {
  const bool bKnownId = TagId >= 0 && TagId < PBN_N_TAG_IDS;
  return bKnownId ? tTagNames.aLength[TagId] : std::strlen(aPbnTagNames[TagId]);
}

static size_t TagLineRoom(PbnTagIdDef TagId, size_t MaxValue) {
  return TagNameLength(TagId) + 2 * MaxValue + 8 + EXPORT_NAME_BLOCK;
}

// Writes the head of a tag line at pc: "[", the name, a space and the opening
// quote.  Returns where the value goes; *ppcSpace receives the place of the
// space.
[[gnu::always_inline]] static inline char *TagLineHead(char *pc, PbnTagIdDef TagId, char **ppcSpace) {
  const bool bKnownId = TagId >= 0 && TagId < PBN_N_TAG_IDS;
  const size_t NameLength = TagNameLength(TagId);
  *pc++ = '[';
  if (bKnownId && NameLength < EXPORT_NAME_BLOCK) {
    std::memcpy(pc, tTagNames.aacBlock[TagId], EXPORT_NAME_BLOCK);
  } else {
    std::memcpy(pc, aPbnTagNames[TagId], NameLength);
  }
  pc += NameLength;
  *ppcSpace = pc;
  *pc++ = ' ';
  *pc++ = '"';
  return pc;
}

// Ends a tag line that starts at pcStart and whose value ends at pc: the
// closing quote and bracket, the rule of 255 characters and the line end;
// pcNewLine is the first line feed of the value or nullptr.  Returns the
// length of the line.
[[gnu::always_inline]] static inline size_t TagLineTail(ExportStateDef *ptExport, char *pcStart, char *pcSpace, char *pc,
                                                      const char *pcNewLine) {
  *pc++ = '"';
  *pc++ = ']';
  // A reader takes at most 254 characters on a line: a line that would reach
  // 255 loses the space between the name and the value.  Only the first
  // physical line of a continued value counts.
  const size_t FirstLength = static_cast<size_t>((pcNewLine ? pcNewLine : pc) - pcStart);
  if (FirstLength >= 255) {
    std::memmove(pcSpace, pcSpace + 1, static_cast<size_t>(pc - (pcSpace + 1)));
    pc--;
  }
  // Still too long: a value that no line of a file read faultlessly could
  // hold, inherited with "#" from a game whose line was too long.  The
  // export cannot say it as the import meant it, so the run fails as by a
  // failed write, and an export never replaces the import with it.
  if (FirstLength > 255 && ptExport->ExportErrno == 0) ptExport->ExportErrno = EOVERFLOW;
  if (!ptExport->ptOptions->tExportCfg.bNoCR) *pc++ = '\r';
  *pc++ = '\n';
  return static_cast<size_t>(pc - pcStart);
}

// Writes the value escaped at pc and returns the position behind it;
// *ppcNewLine receives the place of its first line feed, if any.
static char *EscapeValue(char *pc, const char *pcTagValue, size_t ValueLength,
                         const char **ppcNewLine) {
  const char *pcNewLine = nullptr;
  const char *const pcValueEnd = pcTagValue + ValueLength;
  for (const char *pcFrom = pcTagValue; pcFrom < pcValueEnd; pcFrom++) {
    const char c = *pcFrom;
    const char cNext = pcFrom + 1 < pcValueEnd ? pcFrom[1] : '\0';
    if (c == '\\' && cNext == '\n') {
      // A value continued over lines was read as a backslash followed by
      // a bare line feed; written back the same way it reads back the same.
      *pc++ = '\\';
      if (!pcNewLine) pcNewLine = pc;
      *pc++ = '\n';
      pcFrom++;
    } else if (c == '\\' && cNext != '\0' && static_cast<unsigned char>(cNext) < 32) {
      // Likewise a backslash before a tab, carriage return or other
      // control character: the reader keeps both, and only there may such
      // a character stand in a value.  A doubled backslash would leave the
      // control character bare, which the reader refuses, so the export of
      // a faultless game would no longer verify.
      *pc++ = '\\';
      *pc++ = cNext;
      pcFrom++;
    } else {
      if (c == '"' || c == '\\') *pc++ = '\\';
      if (c == '\n' && !pcNewLine) pcNewLine = pc;
      *pc++ = c;
    }
  }
  *ppcNewLine = pcNewLine;
  return pc;
}

// Builds a whole tag line at pcStart (with TagLineRoom of space) and returns
// its length; bPlain: the value is known to hold no quote, backslash or line
// feed (a value rebuilt by the program itself), so it is not looked at.
[[gnu::always_inline]] static inline size_t BuildTagLine(ExportStateDef *ptExport, char *pcStart, PbnTagIdDef TagId,
                                                         const char *pcTagValue, size_t ValueLength, bool bPlain) {
  char *pcSpace = nullptr;
  char *pc = TagLineHead(pcStart, TagId, &pcSpace);
  const char *pcNewLine = nullptr;  // the first line feed of the line
  if (bPlain && ValueLength <= 4) {
    // Most values of the program's own are a letter or a short word (a side,
    // "?", a contract, a result): copied byte by byte, without a call.
    for (size_t Ix = 0; Ix < ValueLength; Ix++) pc[Ix] = pcTagValue[Ix];
    pc += ValueLength;
  } else if (bPlain || !ValueNeedsEscapes(pcTagValue, ValueLength)) {
    std::memcpy(pc, pcTagValue, ValueLength);
    pc += ValueLength;
  } else {
    pc = EscapeValue(pc, pcTagValue, ValueLength, &pcNewLine);
  }
  return TagLineTail(ptExport, pcStart, pcSpace, pc, pcNewLine);
}

// A value longer than the pending output can hold (never one that is
// stored) is built in a buffer of its own and written from there.
[[gnu::noinline, gnu::cold]] static void ExportLongTagLine(ExportStateDef *ptExport,
                                                           PbnTagIdDef TagId,
                                                           const char *pcTagValue,
                                                           size_t ValueLength, bool bPlain) {
  std::string Spill(TagLineRoom(TagId, ValueLength), '\0');
  WriteBytes(ptExport, Spill.data(), BuildTagLine(ptExport, Spill.data(), TagId, pcTagValue, ValueLength, bPlain));
}

// Writes a tag line, built where it is written: straight into the pending
// output, or, for a value longer than any that is stored, in a buffer of its
// own.
[[gnu::always_inline]] static inline void ExportTagLine(ExportStateDef *ptExport, PbnTagIdDef TagId,
                                                       const char *pcTagValue, size_t ValueLength, bool bPlain) {
  if (!ptExport->pExportFile) return;
  char *const pcStart = ExportReserve(ptExport, TagLineRoom(TagId, ValueLength));
  if (!pcStart) {
    ExportLongTagLine(ptExport, TagId, pcTagValue, ValueLength, bPlain);
    return;
  }
  ExportCommit(ptExport, BuildTagLine(ptExport, pcStart, TagId, pcTagValue, ValueLength, bPlain));
}

void ExportTagN(ExportStateDef *ptExport, PbnTagIdDef TagId, const char *pcTagValue, size_t ValueLength) {
  ExportTagLine(ptExport, TagId, pcTagValue, ValueLength, false);
}

void ExportTagPlain(ExportStateDef *ptExport, PbnTagIdDef TagId, const char *pcTagValue, size_t ValueLength) {
  ExportTagLine(ptExport, TagId, pcTagValue, ValueLength, true);
}

// Copies a value from its slot to pc and returns its length, or -1 when it
// needs escapes (a quote, backslash or line feed) or fills the slot without
// its zero.  One pass finds where the value ends and whether it needs
// escapes while it is copied; the copy may go on behind the value, to the end
// of the slot at most, so behind pc must be room for the whole slot.  With
// bKeep the same bytes go to the slot pcKeep too, which then holds the value
// and its zero whenever the length is returned.
template <bool bKeep>
static int CopySlot(char *pc, const char *pcSlot, char *pcKeep) {
#if defined(__SSE2__)
  // With SSE2 the same is done 16 bytes at a time: a byte compare each for
  // the zero, the quote, the backslash and the line feed, and the first
  // flagged byte decides.
  static_assert(PBN_VALUE_SIZE % 16 == 0);
  const __m128i Zero = _mm_setzero_si128();
  const __m128i Quote = _mm_set1_epi8('"');
  const __m128i Backslash = _mm_set1_epi8('\\');
  const __m128i LineFeed = _mm_set1_epi8('\n');
  for (size_t Ix = 0; Ix < PBN_VALUE_SIZE; Ix += 16) {
    const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pcSlot + Ix));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(pc + Ix), Bytes);
    if constexpr (bKeep) _mm_storeu_si128(reinterpret_cast<__m128i *>(pcKeep + Ix), Bytes);
    const __m128i Hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(Bytes, Zero), _mm_cmpeq_epi8(Bytes, Quote)),
        _mm_or_si128(_mm_cmpeq_epi8(Bytes, Backslash), _mm_cmpeq_epi8(Bytes, LineFeed)));
    const unsigned Found = static_cast<unsigned>(_mm_movemask_epi8(Hits));
    if (Found == 0) continue;
    const size_t Pos = Ix + static_cast<size_t>(std::countr_zero(Found));
    return pcSlot[Pos] == '\0' ? static_cast<int>(Pos) : -1;
  }
  return -1;
#else
  for (size_t Ix = 0; Ix < PBN_VALUE_SIZE; Ix++) {
    const char c = pcSlot[Ix];
    if constexpr (bKeep) pcKeep[Ix] = c;
    if (c == '\0') return static_cast<int>(Ix);
    if (c == '"' || c == '\\' || c == '\n') return -1;
    pc[Ix] = c;
  }
  return -1;
#endif
}

// Keeps the value of a slot (taken to 255 characters, as everywhere) in the
// slot pcKeep, when the line's copy could not.
static void KeepSlot(char *pcKeep, const char *pcSlot) {
  const size_t Length = strnlen(pcSlot, PBN_VALUE_SIZE - 1);
  std::memmove(pcKeep, pcSlot, Length);
  pcKeep[Length] = '\0';
}

// Writes a tag line whose value is the Prefix (at most 4 bytes, all of which
// are copied) and the text of the slot; with bKeep the text is also kept in
// the slot pcKeep.
template <bool bKeep>
static inline void TagSlotLine(ExportStateDef *ptExport, PbnTagIdDef TagId, const char (&acPrefix)[4],
                               size_t PrefixLength, const char *pcSlot, char *pcKeep) {
  if (!ptExport->pExportFile) {
    if constexpr (bKeep) KeepSlot(pcKeep, pcSlot);
    return;
  }
  // Room for the prefix and the whole slot, every byte escaped.
  char *const pcStart = ExportReserve(ptExport, TagLineRoom(TagId, sizeof acPrefix + PBN_VALUE_SIZE));
  if (!pcStart) {
    // Only an output buffer far too small for one line gets here.
    char acValue[sizeof acPrefix + PBN_VALUE_SIZE];
    const size_t TextLength = strnlen(pcSlot, PBN_VALUE_SIZE - 1);
    std::memcpy(acValue, acPrefix, PrefixLength);
    std::memcpy(acValue + PrefixLength, pcSlot, TextLength);
    ExportTagN(ptExport, TagId, acValue, PrefixLength + TextLength);
    if constexpr (bKeep) KeepSlot(pcKeep, pcSlot);
    return;
  }
  char *pcSpace = nullptr;
  char *pcValue = TagLineHead(pcStart, TagId, &pcSpace);
  std::memcpy(pcValue, acPrefix, sizeof acPrefix);
  pcValue += PrefixLength;
  const int Length = CopySlot<bKeep>(pcValue, pcSlot, pcKeep);
  if (Length >= 0) {
    ExportCommit(ptExport, TagLineTail(ptExport, pcStart, pcSpace, pcValue + Length, nullptr));
    return;
  }
  // A value to escape, or one that fills the slot without its zero (taken
  // to 255 characters, as everywhere): written again by the careful path.
  if constexpr (bKeep) KeepSlot(pcKeep, pcSlot);
  const char *pcNewLine = nullptr;
  char *const pc = EscapeValue(pcValue, pcSlot, strnlen(pcSlot, PBN_VALUE_SIZE - 1), &pcNewLine);
  ExportCommit(ptExport, TagLineTail(ptExport, pcStart, pcSpace, pc, pcNewLine));
}

static constexpr char acNoPrefix[4] = {};

void ExportTagSlot(ExportStateDef *ptExport, PbnTagIdDef TagId, const char *pcSlot) {
  TagSlotLine<false>(ptExport, TagId, acNoPrefix, 0, pcSlot, nullptr);
}

void ExportTagSlotKept(ExportStateDef *ptExport, PbnTagIdDef TagId, const char *pcSlot, char *pcKeep) {
  TagSlotLine<true>(ptExport, TagId, acNoPrefix, 0, pcSlot, pcKeep);
}

void ExportNumberedTagSlot(ExportStateDef *ptExport, PbnTagIdDef TagId, int Number, const char *pcSlot) {
  // A note number 1..99 as "%d" writes it, and its colon.
  static_assert(PBN_MAX_NOTES < 100);
  char acNumber[4] = {};
  size_t NumberLength = 0;
  if (Number > 0) {
    if (Number >= 10) acNumber[NumberLength++] = static_cast<char>('0' + Number / 10 % 10);
    acNumber[NumberLength++] = static_cast<char>('0' + Number % 10);
    acNumber[NumberLength++] = ':';
  }
  TagSlotLine<false>(ptExport, TagId, acNumber, NumberLength, pcSlot, nullptr);
}

void ExportRange(ExportStateDef *ptExport, const PbnGameTagsDef *ptGameTags, char *pcLine, int16_t *pIndex,
                 const PbnRangeDef *ptRange) {
  const char *pcComments = ptGameTags->pcComments;
  if (!pcComments) return;
  int32_t Pos = ptRange->Begin < 0 ? 0 : ptRange->Begin;
  int32_t End = ptRange->End;
  if (End > ptGameTags->IxComments) End = ptGameTags->IxComments;
  while (Pos < End) {
    // Every piece is zero-terminated inside the filled part of the buffer;
    // a piece without its zero would be a broken store and ends the walk.
    const void *pZero = std::memchr(pcComments + Pos, '\0',
                                    static_cast<size_t>(ptGameTags->IxComments - Pos));
    if (!pZero) break;
    const int32_t Length = static_cast<int32_t>(static_cast<const char *>(pZero) - (pcComments + Pos));
    if (Length > 0) {
      ExportTextN(ptExport, pcLine, pIndex, pcComments + Pos, static_cast<size_t>(Length));
    }
    Pos += Length + 1;
  }
}

void ExportCommentLines(ExportStateDef *ptExport, const PbnGameTagsDef *ptGameTags, const PbnRangeDef *ptRange) {
  char acLine[EXPORT_LINE_SIZE];
  int16_t Index = 0;
  acLine[0] = '\0';
  ExportRange(ptExport, ptGameTags, acLine, &Index, ptRange);
  ExportFlush(ptExport, acLine, &Index);
}

void ExportNamedTag(ExportStateDef *ptExport, const std::string &Name, const std::string &Value) {
  if (!ptExport->pExportFile) return;
  std::string Line(Name.size() + 2 * Value.size() + 8, '\0');
  char *const pcStart = Line.data();
  char *pc = pcStart;
  *pc++ = '[';
  std::memcpy(pc, Name.data(), Name.size());
  pc += Name.size();
  char *const pcSpace = pc;
  *pc++ = ' ';
  *pc++ = '"';
  const char *pcNewLine = nullptr;
  pc = EscapeValue(pc, Value.data(), Value.size(), &pcNewLine);
  WriteBytes(ptExport, pcStart, TagLineTail(ptExport, pcStart, pcSpace, pc, pcNewLine));
}

void ExportWholeLine(ExportStateDef *ptExport, const std::string &Text) {
  WriteBytes(ptExport, Text.data(), Text.size());
  WriteLineEnd(ptExport);
}

void ExportEmptyLine(ExportStateDef *ptExport) { WriteLineEnd(ptExport); }
