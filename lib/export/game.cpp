// One game in PBN export format: the game comment, the mandatory tags in
// their fixed order, the optional tags, the auction in rounds of four calls
// from the dealer, the play one trick per line in the columns of the opening
// leader, and the notes of each section after it.  The values that the checks
// decode (Dealer, Vulnerable, Deal, Declarer, Contract, Result) are rebuilt
// from the decoded fields, so the export is the normalised form of the game.
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "../extra_tags.h"
#include "../import.h"
#include "../pbn.h"
#include "internal.h"

// The one-letter name of a side ("S", "W", "N", "E"); anything that is not a
// side is "?", so that a stray code never reads outside the table.
static char SideLetter(uint8_t Side) {
  return Side < 4 ? apcPbnSideNames[Side][0] : apcPbnSideNames[4][0];
}

// Writes Value in decimal, as "%d" would, without a terminating zero; returns
// the position behind it.  Items are written for every call, card and NAG,
// and formatting them through printf cost more than the rest of the export.
static char *Decimal(char *pc, int Value) {
  unsigned Magnitude = static_cast<unsigned>(Value);
  if (Value < 0) {
    *pc++ = '-';
    Magnitude = 0u - Magnitude;
  }
  char acDigits[12];
  int Nr = 0;
  do {
    acDigits[Nr++] = static_cast<char>('0' + Magnitude % 10);
    Magnitude /= 10;
  } while (Magnitude != 0);
  while (Nr > 0) *pc++ = acDigits[--Nr];
  return pc;
}

// The longest item of a move: a call, card, note reference or NAG of at most
// 15 characters ("$" and a NAG number in full).
constexpr int EXPORT_ITEM_SIZE = 16;

// Adds a short item of the program's own (no line feed) to the line, exactly
// as ExportTextN would, but without its calls: there is one per move.  Put
// writes the item where it goes when the line has room, behind the separator,
// and returns its end; the line buffer (EXPORT_LINE_SIZE) always has room
// there.  Building the item in place, rather than in a scratch buffer copied
// afterwards, also spares the processor a copy that reads back as one wide
// word what was just stored byte by byte, which stalls it.
template <typename PutFn>
[[gnu::always_inline]] static inline void ExportItem(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex, PutFn Put) {
  static_assert(EXPORT_LINE_WIDTH + 1 + EXPORT_ITEM_SIZE < EXPORT_LINE_SIZE);
  int Index = *pIndex;
  const int Start = Index > 0 ? Index + 1 : 0;
  const int Length = static_cast<int>(Put(pcLine + Start) - (pcLine + Start));
  if (Index > 0) {
    if (Index + 1 + Length >= EXPORT_LINE_WIDTH) {
      // The item starts the next line: kept aside while this line is written
      // (its line end lands where the item is).
      char acItem[EXPORT_ITEM_SIZE];
      std::memcpy(acItem, pcLine + Start, static_cast<size_t>(Length));
      ExportLine(ptExport, pcLine, pIndex);
      std::memcpy(pcLine, acItem, static_cast<size_t>(Length));
      Index = 0;
    } else {
      pcLine[Index++] = ' ';
    }
  }
  Index += Length;
  pcLine[Index] = '\0';
  *pIndex = static_cast<int16_t>(Index);
}

static constexpr bool IsOptionalTag(PbnTagIdDef TagId) {
  if (TagId == PBN_TAG_ID_AUCTION || TagId == PBN_TAG_ID_NOTE || TagId == PBN_TAG_ID_PLAY) {
    return false;
  }
  for (int Ix = 0; Ix < PBN_N_MTS_TAGS; Ix++) {
    if (aMtsTags[Ix] == TagId) return false;
  }
  return true;
}

// Asked of all 56 tags for every game: the answers are worked out once.
struct OptionalTableDef {
  bool ab[PBN_N_TAG_IDS];
};

static constexpr OptionalTableDef MakeOptionalTable() {
  OptionalTableDef t{};
  for (int Id = 0; Id < PBN_N_TAG_IDS; Id++) t.ab[Id] = IsOptionalTag(static_cast<PbnTagIdDef>(Id));
  return t;
}
// Built by the compiler (the mandatory tags are constants).
static constexpr OptionalTableDef tOptionalTable = MakeOptionalTable();

// The optional tags in the order of their identifiers, the order they are
// written in.
struct OptionalIdsDef {
  PbnTagIdDef aId[PBN_N_TAG_IDS];
  int Nr;
};

static constexpr OptionalIdsDef MakeOptionalIds() {
  OptionalIdsDef t{};
  for (int Id = 0; Id < PBN_N_TAG_IDS; Id++) {
    if (tOptionalTable.ab[Id]) t.aId[t.Nr++] = static_cast<PbnTagIdDef>(Id);
  }
  return t;
}
static constexpr OptionalIdsDef tOptionalIds = MakeOptionalIds();

bool OptionalTag(PbnTagIdDef TagId) {
  return TagId >= 0 && TagId < PBN_N_TAG_IDS ? tOptionalTable.ab[TagId] : IsOptionalTag(TagId);
}

// The rank letters of every set of ranks within one half of a suit, highest
// first, each padded to an 8-byte block: the upper half is the ace down to the
// eight (rank bits 13..7), the lower half the seven down to the two (bits
// 6..1).  A suit is then written as two block copies instead of a step per
// card held.
struct RankRunsDef {
  char aacHigh[128][8];
  uint8_t aHighLength[128];
  char aacLow[64][8];
  uint8_t aLowLength[64];
};

static constexpr RankRunsDef MakeRankRuns() {
  RankRunsDef t{};
  for (int Mask = 0; Mask < 128; Mask++) {
    int Length = 0;
    for (int Bit = 6; Bit >= 0; Bit--) {
      if (Mask & (1 << Bit)) t.aacHigh[Mask][Length++] = "89TJQKA"[Bit];
    }
    t.aHighLength[Mask] = static_cast<uint8_t>(Length);
  }
  for (int Mask = 0; Mask < 64; Mask++) {
    int Length = 0;
    for (int Bit = 5; Bit >= 0; Bit--) {
      if (Mask & (1 << Bit)) t.aacLow[Mask][Length++] = "234567"[Bit];
    }
    t.aLowLength[Mask] = static_cast<uint8_t>(Length);
  }
  return t;
}
static constexpr RankRunsDef tRankRuns = MakeRankRuns();

// The longest Deal value is 226 characters with its zero; a block copy may
// write up to 7 bytes beyond the last letter.
static_assert(2 + 4 * (52 + 3) + 3 + 8 <= EXPORT_DEAL_SIZE);

size_t ExportDeal(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData, char *pcTagValue) {
  const uint8_t Dealer = ptGameData->tSituation.Dealer;
  char *pc = pcTagValue;
  *pc++ = SideLetter(Dealer);
  *pc++ = ':';
  bool bAllUnknown = true;
  for (int Step = 0; Step < 4; Step++) {
    const uint8_t Side = static_cast<uint8_t>((Dealer + Step) & 3);
    if (Step > 0) *pc++ = ' ';
    if (ptExport->tExAdmin.abUnknownSide[Side]) {
      *pc++ = '-';
      continue;
    }
    bAllUnknown = false;
    for (int Suit = 3; Suit >= 0; Suit--) {
      const unsigned Ranks = ptGameData->tDeal.tHands[Side].Ranks[Suit];
      const unsigned High = (Ranks >> 7) & 0x7Fu;
      const unsigned Low = (Ranks >> 1) & 0x3Fu;
      std::memcpy(pc, tRankRuns.aacHigh[High], 8);
      pc += tRankRuns.aHighLength[High];
      std::memcpy(pc, tRankRuns.aacLow[Low], 8);
      pc += tRankRuns.aLowLength[Low];
      if (Suit > 0) *pc++ = '.';
    }
  }
  *pc = '\0';
  if (bAllUnknown) {
    std::strcpy(pcTagValue, "?");
    return 1;
  }
  return static_cast<size_t>(pc - pcTagValue);
}

// The value to write for a tag, as a text and its length: either a stored
// value, written from its slot, or one rebuilt in pcScratch.
struct TagTextDef {
  const char *pcText;
  size_t Length;  // of a rebuilt value; a stored one is measured as it is written
  bool bEmpty;  // written with an empty value
  bool bStored;  // a value as read, which may need escapes
  // Neither empty nor stored and of length 0: the tag has no value.
};

// The stored value of a tag: the empty-value marker stands for an empty
// value that was given; an empty string for a tag that was not given.
static void StoredValue(const PbnGameTagsDef *ptGameTags, PbnTagIdDef TagId,
                        TagTextDef *ptText) {
  const char *pcStored = ptGameTags->atTagValue[TagId].acValue;
  if (pcStored[0] == PBN_EMPTY_MARKER && pcStored[1] == '\0') {
    ptText->bEmpty = true;
    return;
  }
  if (pcStored[0] == '\0') return;  // not given
  // The length is found while the value is written (ExportTagSlot).
  ptText->pcText = pcStored;
  ptText->bStored = true;
}

// Points ptText at a fixed text of the program's own.
static void FixedValue(const char *pcFixed, TagTextDef *ptText) {
  ptText->pcText = pcFixed;
  ptText->Length = std::strlen(pcFixed);
  ptText->bStored = false;
}

// Finds the value to write for a tag.  pcScratch holds PBN_VALUE_SIZE
// characters for a value that is rebuilt from the decoded fields.
static void GameTagValue(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData, const PbnGameTagsDef *ptGameTags,
                         PbnTagIdDef TagId, char *pcScratch, TagTextDef *ptText) {
  const PbnContractDef *ptContract = &ptGameData->tContract;
  const uint8_t Declarer = ptContract->Declarer;
  const bool bPassedOut = ptContract->Trump == PBN_TRUMP_PASSED;
  ptText->pcText = pcScratch;
  ptText->Length = 0;
  ptText->bEmpty = false;
  ptText->bStored = false;
  switch (TagId) {
    case PBN_TAG_ID_DEALER: {
      const uint8_t Dealer = ptGameData->tSituation.Dealer;
      if (PbnSideIsValid(Dealer)) {
        pcScratch[0] = SideLetter(Dealer);
        ptText->Length = 1;
      }
      else if (Dealer == PBN_SIDE_EMPTY) ptText->bEmpty = true;
      else if (Dealer == PBN_SIDE_UNKNOWN) FixedValue("?", ptText);
      break;
    }
    case PBN_TAG_ID_VULNERABLE: {
      const uint8_t Vulner = ptGameData->tSituation.Vulner;
      if (Vulner < 4) FixedValue(apcPbnVulnerNames[Vulner], ptText);
      else if (Vulner == 4) ptText->bEmpty = true;
      else if (Vulner == 5) FixedValue("?", ptText);
      break;
    }
    case PBN_TAG_ID_DEAL:
      if (PbnSideIsValid(ptGameData->tSituation.Dealer)) {
        ptText->Length = ExportDeal(ptExport, ptGameData, pcScratch);
      } else {
        StoredValue(ptGameTags, TagId, ptText);
      }
      break;
    case PBN_TAG_ID_DECLARER:
      if (bPassedOut || Declarer == PBN_SIDE_EMPTY) {
        ptText->bEmpty = true;
      } else if (Declarer == PBN_SIDE_UNKNOWN) {
        FixedValue("?", ptText);
      } else if (PbnSideIsValid(Declarer)) {
        char *pc = pcScratch;
        if (ptContract->bIrregularDeclarer) *pc++ = '^';
        *pc++ = SideLetter(Declarer);
        ptText->Length = static_cast<size_t>(pc - pcScratch);
      }
      break;
    case PBN_TAG_ID_CONTRACT:
      if (bPassedOut) {
        FixedValue("Pass", ptText);
      } else if (PbnTrumpIsValid(ptContract->Trump) && ptContract->NrTricks >= 1 &&
                 ptContract->NrTricks <= 7 && ptContract->Risk <= PBN_RISK_UNKNOWN) {
        // A strain without a level 1..7 or with a stray risk is not a
        // contract that reads back: it is written as unknown.
        char *pc = Decimal(pcScratch, ptContract->NrTricks);
        for (const char *pcName : {apcPbnTrumpNames[ptContract->Trump],
                                   apcPbnRiskNames[ptContract->Risk]}) {
          while (*pcName) *pc++ = *pcName++;
        }
        ptText->Length = static_cast<size_t>(pc - pcScratch);
      }
      break;
    case PBN_TAG_ID_RESULT:
      if (bPassedOut) {
        ptText->bEmpty = true;
      } else if (ptGameData->Result == PBN_RESULT_NONE) {
        StoredValue(ptGameTags, TagId, ptText);
      } else if (Declarer == PBN_NOT_SET) {
        // no value
      } else if (ptGameData->Result == PBN_RESULT_EMPTY) {
        ptText->bEmpty = true;
      } else {
        char *pc = pcScratch;
        if (ptGameData->Result & PBN_RESULT_IRREGULAR) *pc++ = '^';
        pc = Decimal(pc, ptGameData->Result & 0x7F);
        ptText->Length = static_cast<size_t>(pc - pcScratch);
      }
      break;
    default:
      StoredValue(ptGameTags, TagId, ptText);
      break;
  }
}

// Writes a stored value that was given as "#".  The mark stands for the last
// value written for the tag in an earlier game, and a reader of the export
// looks for it in the export, which has left out the games with findings,
// writes "?" for a missing mandatory tag and does not hold the games of an
// earlier file that the import's memory may still come from.  So the mark is
// written only where that reader finds the value the import's reader found;
// elsewhere the value itself is written, and the reader remembers it.
static void ExportInheritedTag(ExportStateDef *ptExport, PbnTagIdDef TagId, const char *pcMark) {
  char *pcPrev = ptExport->tExAdmin.atPrevTagValue[TagId].acValue;
  // What the import's memory held for "#" when the game had been read.
  const char *pcMeant = ptExport->ptInput->atInherited[TagId].acValue;
  if (std::strcmp(pcMeant, pcPrev) == 0) {
    ExportTagSlot(ptExport, TagId, pcMark);
    return;
  }
  const size_t Length = strnlen(pcMeant, PBN_VALUE_SIZE - 1);
  std::memcpy(pcPrev, pcMeant, Length);
  pcPrev[Length] = '\0';
  ExportTagSlot(ptExport, TagId, pcPrev);
}

// Remembers a value of the program's own, written for the tag, as a reader
// of the export will (a stored value is kept as it is written).
static void RememberTagValue(ExportStateDef *ptExport, PbnTagIdDef TagId, const TagTextDef *ptText) {
  char *pcPrev = ptExport->tExAdmin.atPrevTagValue[TagId].acValue;
  const size_t Length = ptText->bEmpty ? 0 : ptText->Length;
  std::memcpy(pcPrev, ptText->pcText, Length);
  pcPrev[Length] = '\0';
}

void ExportGameTag(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData, const PbnGameTagsDef *ptGameTags,
                   bool bMandatory, PbnTagIdDef TagId) {
  char acScratch[PBN_VALUE_SIZE];
  TagTextDef tText;
  GameTagValue(ptExport, ptGameData, ptGameTags, TagId, acScratch, &tText);
  if (!tText.bEmpty && !tText.bStored && tText.Length == 0) {
    if (!bMandatory) return;  // an optional tag that was not given
    FixedValue("?", &tText);
  }
  if (tText.bStored && tText.pcText[0] == '#' && tText.pcText[1] == '\0') {
    ExportInheritedTag(ptExport, TagId, tText.pcText);
  } else {
    if (tText.bStored) {
      // The stored value is remembered as it is copied into the line.
      ExportTagSlotKept(ptExport, TagId, tText.pcText, ptExport->tExAdmin.atPrevTagValue[TagId].acValue);
    } else {
      RememberTagValue(ptExport, TagId, &tText);
      ExportTagPlain(ptExport, TagId, tText.pcText, tText.Length);
    }
  }
  ExportCommentTag(ptExport, ptGameTags, &ptGameTags->atTagComment[TagId]);
}

// The texts of the numbers 0 to 255 behind a prefix and before an optional
// suffix, each in a block of Size bytes copied whole, instead of a division
// loop per digit for every item: the note references "=1=" to "=255=" and
// the NAGs "$0" to "$255" recur on a good share of the moves of an
// annotated game.
template <int Size>
struct NumberTextsDef {
  char aacText[256][Size];
  uint8_t aLength[256];
};

template <int Size>
static constexpr NumberTextsDef<Size> MakeNumberTexts(char cPrefix, char cSuffix) {
  NumberTextsDef<Size> t{};
  for (int Number = 0; Number < 256; Number++) {
    char *pc = t.aacText[Number];
    *pc++ = cPrefix;
    if (Number >= 100) *pc++ = static_cast<char>('0' + Number / 100);
    if (Number >= 10) *pc++ = static_cast<char>('0' + Number / 10 % 10);
    *pc++ = static_cast<char>('0' + Number % 10);
    if (cSuffix != '\0') *pc++ = cSuffix;
    t.aLength[Number] = static_cast<uint8_t>(pc - t.aacText[Number]);
  }
  return t;
}
static constexpr NumberTextsDef<8> tNoteRefTexts = MakeNumberTexts<8>('=', '=');
static constexpr NumberTextsDef<4> tNagTexts = MakeNumberTexts<4>('$', '\0');

void ExportNote(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex, uint8_t Note) {
  if (Note == 0) return;
  // "=%d=", with the 8-byte block of the number written whole.
  static_assert(EXPORT_ITEM_SIZE >= 8);
  ExportItem(ptExport, pcLine, pIndex, [Note](char *pc) {
    std::memcpy(pc, tNoteRefTexts.aacText[Note], 8);
    return pc + tNoteRefTexts.aLength[Note];
  });
}

// Writes the item of a NAG ("$" and its number, as "%d" writes it) at pc and
// returns the position behind it; up to 3 bytes behind it may be overwritten.
static char *PutNag(char *pc, PbnNagDef Nag) {
  if (Nag >= 0 && Nag < 256) {
    std::memcpy(pc, tNagTexts.aacText[Nag], 4);
    return pc + tNagTexts.aLength[Nag];
  }
  *pc++ = '$';
  return Decimal(pc, static_cast<int>(Nag));
}

// The NAGs of a move's span on one side of 12: the evaluation NAGs 1..12 that
// the suffixes stand for (and NAG 0 with them), or those above 12.  Returns
// whether the span holds any NAG of the other side.
static inline bool ExportNagRange(ExportStateDef *ptExport, const PbnGameTagsDef *ptGameTags, char *pcLine, int16_t *pIndex,
                                  const PbnRangeDef *ptRange, bool bSuffixes) {
  if (!ptGameTags->pNags) return false;
  const int32_t Begin = ptRange->Begin < 0 ? 0 : ptRange->Begin;
  const int32_t End = ptRange->End > ptGameTags->IxNags ? ptGameTags->IxNags : ptRange->End;
  bool bOthers = false;
  for (int32_t Ix = Begin; Ix < End; Ix++) {
    const PbnNagDef Nag = ptGameTags->pNags[Ix];
    if ((Nag <= PBN_NAG_PLAY_QUESTIONABLE) != bSuffixes) {
      bOthers = true;
      continue;
    }
    ExportItem(ptExport, pcLine, pIndex, [Nag](char *pc) { return PutNag(pc, Nag); });
  }
  return bOthers;
}

// True when a move carries anything to write behind it: a comment, a note
// reference or NAGs.  Most moves carry nothing; this one test, with no branch
// per kind, lets the writers of the auction and the play pass them over.  It
// is asked for every call and card, so with SSE2 the four comment spans are
// compared at once: their beginnings and ends are gathered into two vectors
// of four, and a span is filled where its end lies beyond its beginning.
static bool AnnoIsFilled(const PbnMoveAnnoDef *ptAnno) {
  const PbnRangeDef *atTypes = ptAnno->tComment.atTypes;
#if defined(__SSE2__)
  static_assert(sizeof(PbnRangeDef) == 8 && sizeof ptAnno->tComment.atTypes == 32);
  const __m128 Low = _mm_loadu_ps(reinterpret_cast<const float *>(&atTypes[0]));
  const __m128 High = _mm_loadu_ps(reinterpret_cast<const float *>(&atTypes[2]));
  const __m128i Begins = _mm_castps_si128(_mm_shuffle_ps(Low, High, _MM_SHUFFLE(2, 0, 2, 0)));
  const __m128i Ends = _mm_castps_si128(_mm_shuffle_ps(Low, High, _MM_SHUFFLE(3, 1, 3, 1)));
  const bool bComment = _mm_movemask_epi8(_mm_cmpgt_epi32(Ends, Begins)) != 0;
  return bComment | (ptAnno->Note != 0) | (ptAnno->tNag.End > ptAnno->tNag.Begin);
#else
  return (ptAnno->Note != 0) | (atTypes[0].End > atTypes[0].Begin) |
         (atTypes[1].End > atTypes[1].Begin) | (atTypes[2].End > atTypes[2].Begin) |
         (atTypes[3].End > atTypes[3].Begin) | (ptAnno->tNag.End > ptAnno->tNag.Begin);
#endif
}

void ExportAnno(ExportStateDef *ptExport, const PbnGameTagsDef *ptGameTags, char *pcLine, int16_t *pIndex,
                const PbnMoveAnnoDef *ptCallAnno) {
  const PbnRangeDef *atTypes = ptCallAnno->tComment.atTypes;
  // Most moves carry nothing: empty spans are passed over here, which is
  // what the range writers would do with them, only sooner.
  const auto Filled = [](const PbnRangeDef &t) { return t.End > t.Begin; };
  if (Filled(atTypes[PBN_COMMENT_TYPE_MOVE])) {
    ExportRange(ptExport, ptGameTags, pcLine, pIndex, &atTypes[PBN_COMMENT_TYPE_MOVE]);
  }
  ExportNote(ptExport, pcLine, pIndex, ptCallAnno->Note);
  if (Filled(atTypes[PBN_COMMENT_TYPE_NOTE_REF])) {
    ExportRange(ptExport, ptGameTags, pcLine, pIndex, &atTypes[PBN_COMMENT_TYPE_NOTE_REF]);
  }
  // The NAGs of 12 or less (the suffixes, and NAG 0), then those above 12;
  // the span is gone through a second time only when it holds any of them.
  const bool bHighNags =
      Filled(ptCallAnno->tNag) && ExportNagRange(ptExport, ptGameTags, pcLine, pIndex, &ptCallAnno->tNag, true);
  if (Filled(atTypes[PBN_COMMENT_TYPE_SUFFIX])) {
    ExportRange(ptExport, ptGameTags, pcLine, pIndex, &atTypes[PBN_COMMENT_TYPE_SUFFIX]);
  }
  if (bHighNags) ExportNagRange(ptExport, ptGameTags, pcLine, pIndex, &ptCallAnno->tNag, false);
  if (!Filled(atTypes[PBN_COMMENT_TYPE_NAG])) return;
  ExportRange(ptExport, ptGameTags, pcLine, pIndex, &atTypes[PBN_COMMENT_TYPE_NAG]);
}

void ExportNotes(ExportStateDef *ptExport, const PbnGameTagsDef *ptGameTags, const PbnMoveNoteDef *ptMoveNote,
                 const PbnRangeDef *ptRanges) {
  // Most of the 32 notes of a section are not given: they are looked at
  // four at a time, by the first characters of their texts.
  static_assert(PBN_MAX_NOTES % 4 == 0);
  for (int First = 0; First < PBN_MAX_NOTES; First += 4) {
    const PbnMoveNoteDef *atFour = &ptMoveNote[First];
    if ((atFour[0].tTagValue.acValue[0] | atFour[1].tTagValue.acValue[0] | atFour[2].tTagValue.acValue[0] |
         atFour[3].tTagValue.acValue[0]) == '\0') {
      continue;
    }
    for (int Ix = First; Ix < First + 4; Ix++) {
      const char *pcText = ptMoveNote[Ix].tTagValue.acValue;
      if (pcText[0] == '\0') continue;
      // The value is "Note:" and the text, written from the text's slot.
      ExportNumberedTagSlot(ptExport, PBN_TAG_ID_NOTE, Ix + 1, pcText);
      ExportCommentTag(ptExport, ptGameTags, &ptRanges[Ix]);
    }
  }
}

// The text of every bid of level 0..9, by level and strain, each in a
// 4-byte block that is copied whole (the strain names are at most "NT").  A
// bid was written through a loop over the name, whose length, varying from
// call to call, cost a mispredicted branch as often as not.
struct BidTextsDef {
  char aaacText[10][5][4];
  uint8_t aaLength[10][5];
};

static constexpr BidTextsDef MakeBidTexts() {
  BidTextsDef t{};
  for (int Level = 0; Level < 10; Level++) {
    for (int Strain = 0; Strain < 5; Strain++) {
      char *pc = t.aaacText[Level][Strain];
      *pc++ = static_cast<char>('0' + Level);
      for (const char *pcName = apcPbnTrumpNames[Strain]; *pcName && pc < t.aaacText[Level][Strain] + 4;) {
        *pc++ = *pcName++;
      }
      t.aaLength[Level][Strain] = static_cast<uint8_t>(pc - t.aaacText[Level][Strain]);
    }
  }
  return t;
}
// Built by the compiler (the strain names are constants), so a bid does not
// ask first whether the table is ready.
static constexpr BidTextsDef tBidTexts = MakeBidTexts();

// Writes a bid: the level as "%d" would write it and the strain, "?" for a
// code that is not a strain.  Up to 3 bytes behind it may be overwritten.
static char *PutBid(char *pc, const PbnCallDef *ptCall) {
  if (ptCall->NrTricks < 10 && ptCall->Trump < 5) {
    const BidTextsDef *ptTexts = &tBidTexts;
    std::memcpy(pc, ptTexts->aaacText[ptCall->NrTricks][ptCall->Trump], 4);
    return pc + ptTexts->aaLength[ptCall->NrTricks][ptCall->Trump];
  }
  pc = Decimal(pc, ptCall->NrTricks);
  // A strain code 0..4 (PbnTrumpIsValid), tested here without the call.
  for (const char *pcName = ptCall->Trump < 5 ? apcPbnTrumpNames[ptCall->Trump] : "?"; *pcName;) {
    *pc++ = *pcName++;
  }
  return pc;
}

// Writes the item of a call (at most 8 characters: "^I 255NT") at pc and
// returns the position behind it; up to 3 bytes behind it may be overwritten.
static char *PutCall(char *pc, const PbnCallDef *ptCall) {
  switch (ptCall->CallType) {
    case PBN_CALL_PASS:
      std::memcpy(pc, acPbnPass, 4);  // "Pass"
      return pc + 4;
    case PBN_CALL_DOUBLE: *pc++ = 'X'; return pc;
    case PBN_CALL_REDOUBLE: *pc++ = 'X'; *pc++ = 'X'; return pc;
    case PBN_CALL_BID: return PutBid(pc, ptCall);
    case PBN_CALL_INSUFFICIENT:
      // The mark and the bid are one item, so a line never parts them.
      *pc++ = '^';
      *pc++ = 'I';
      *pc++ = ' ';
      return PutBid(pc, ptCall);
    case PBN_CALL_ILLEGAL_S: *pc++ = '^'; *pc++ = 'S'; return pc;
    default: *pc++ = '-'; return pc;
  }
}

void ExportCall(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex, const PbnCallDef *ptCall) {
  ExportItem(ptExport, pcLine, pIndex, [ptCall](char *pc) { return PutCall(pc, ptCall); });
}

void ExportAuction(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData, const PbnGameTagsDef *ptGameTags) {
  const PbnAuctionDef *ptAuction = &ptGameData->tAuction;
  if (ptAuction->NrCalls == 0) return;
  const uint8_t Dealer = ptGameData->tSituation.Dealer;
  const char cValue = SideLetter(Dealer);
  ExportTagPlain(ptExport, PBN_TAG_ID_AUCTION, &cValue, 1);
  ExportCommentTag(ptExport, ptGameTags, &ptGameTags->atTagComment[PBN_TAG_ID_AUCTION]);

  char acLine[EXPORT_LINE_SIZE];
  int16_t Index = 0;
  acLine[0] = '\0';
  const int NrCalls = ptAuction->NrCalls > PBN_MAX_CALLS ? PBN_MAX_CALLS : ptAuction->NrCalls;
  uint8_t Caller = static_cast<uint8_t>(Dealer & 3);
  for (int Ix = 0; Ix < NrCalls; Ix++) {
    const PbnMoveAnnoDef *atAnno = &ptGameTags->atCallAnno[Ix];
    if (Index == 0 && Ix % 4 == 0 && Ix + 4 <= NrCalls && !AnnoIsFilled(&atAnno[0]) &&
        !AnnoIsFilled(&atAnno[1]) && !AnnoIsFilled(&atAnno[2]) && !AnnoIsFilled(&atAnno[3])) {
      // A whole round of four bare calls, the common line: at most
      // 4 * 8 + 3 characters, so it never wraps, and it is written straight
      // into the output with its line end.  The caller is back where it was.
      constexpr size_t kBareRoundSize = 4 * 8 + 3 + 2;
      char *const pcStart = ExportReserve(ptExport, kBareRoundSize);
      if (pcStart) {
        char *pc = pcStart;
        for (int Step = 0; Step < 4; Step++) {
          if (Step > 0) *pc++ = ' ';
          pc = PutCall(pc, &ptAuction->atCalls[Ix + Step]);
        }
        if (!ptExport->ptOptions->tExportCfg.bNoCR) *pc++ = '\r';
        *pc++ = '\n';
        ExportCommit(ptExport, static_cast<size_t>(pc - pcStart));
        Ix += 3;
        continue;
      }
    }
    ExportCall(ptExport, acLine, &Index, &ptAuction->atCalls[Ix]);
    if (AnnoIsFilled(&ptGameTags->atCallAnno[Ix])) {
      ExportAnno(ptExport, ptGameTags, acLine, &Index, &ptGameTags->atCallAnno[Ix]);
    }
    Caller = static_cast<uint8_t>((Caller + 1) & 3);
    if (Caller == (Dealer & 3)) ExportFlush(ptExport, acLine, &Index);
  }
  uint8_t NrPasses = 0;
  if (!PbnAuctionEnds(ptAuction, &NrPasses)) ExportText(ptExport, acLine, &Index, acPbnMoveEnd);
  ExportFlush(ptExport, acLine, &Index);
  ExportNotes(ptExport, ptGameTags, ptGameTags->atCallNote, ptGameTags->atCallNoteComment);
}

// Writes the item of a card from its word (ExportCardText) at pc and returns
// the position behind it (at most 5 characters: "^R SA"); the byte behind it
// may be overwritten.
static char *PutCard(char *pc, uint32_t Text, char cIllegal) {
  if (cIllegal && Text >> 24 == 2) {
    // No card, or one that is not given, never carries a mark.
    *pc++ = '^';
    *pc++ = cIllegal;
    *pc++ = ' ';
  }
  pc[0] = static_cast<char>(Text & 0xFFu);
  pc[1] = static_cast<char>(Text >> 8 & 0xFFu);
  return pc + (Text >> 24);
}

// Adds the item of a card whose word (ExportCardText) is known.
[[gnu::always_inline]] static inline void ExportCardItem(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex, uint32_t Text, char cIllegal) {
  ExportItem(ptExport, pcLine, pIndex, [Text, cIllegal](char *pc) { return PutCard(pc, Text, cIllegal); });
}

void ExportCard(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex, const PbnCardDef *ptCard, char cIllegal) {
  ExportCardItem(ptExport, pcLine, pIndex, ExportCardText(ptCard), cIllegal);
}

void ExportPlay(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData, const PbnGameTagsDef *ptGameTags) {
  const uint8_t NrTricks = ExportNrTricks(ptGameData);
  if (NrTricks == 0) return;
  // The columns are those of the opening leader, whoever led each trick.
  // Without a declarer the Play tag is all that says who led: its side, or
  // "?", is written again with the columns where the reader put them, so
  // that the export neither claims a lead the import did not name nor moves
  // a card to another hand.
  const uint8_t Declarer = ptGameData->tContract.Declarer;
  uint8_t Opener = static_cast<uint8_t>((Declarer + 1) & 3);
  char cValue = SideLetter(Opener);
  if (!PbnSideIsValid(Declarer)) {
    const uint8_t TagPlaySide = ptExport->ptInput->TagPlaySide;
    Opener = static_cast<uint8_t>(TagPlaySide & 3);
    cValue = PbnSideIsValid(TagPlaySide) ? SideLetter(Opener) : '?';
  }
  ExportTagPlain(ptExport, PBN_TAG_ID_PLAY, &cValue, 1);
  ExportCommentTag(ptExport, ptGameTags, &ptGameTags->atTagComment[PBN_TAG_ID_PLAY]);

  // Each trick is replayed just before it is written, from the same words of
  // its cards that the writing takes the letters from.
  ExportReplayBegin(ptExport, ptGameData);
  char acLine[EXPORT_LINE_SIZE];
  int16_t Index = 0;
  acLine[0] = '\0';
  for (int Trick = 0; Trick < NrTricks; Trick++) {
    uint32_t aText[4];
    char acIllegals[4] = {};
    ExportReplayPlayedTrick(ptExport, ptGameData, Trick, aText, acIllegals);
    const PbnMoveAnnoDef *atAnno = ptGameTags->aatCardAnno[Trick];
    bool abFilled[4];
    for (int Side = 0; Side < 4; Side++) abFilled[Side] = AnnoIsFilled(&atAnno[Side]);
    if (Index == 0 && !(abFilled[0] | abFilled[1] | abFilled[2] | abFilled[3])) {
      // A trick of four bare cards, the most common line by far: at most
      // 4 * 5 + 3 characters, so it never wraps, and it is written straight
      // into the output with its line end.
      constexpr size_t kBareTrickSize = 4 * 5 + 3 + 2;
      char *const pcStart = ExportReserve(ptExport, kBareTrickSize);
      if (pcStart) {
        char *pc = pcStart;
        for (int Step = 0; Step < 4; Step++) {
          const uint8_t Side = static_cast<uint8_t>((Opener + Step) & 3);
          if (Step > 0) *pc++ = ' ';
          pc = PutCard(pc, aText[Side], acIllegals[Side]);
        }
        if (!ptExport->ptOptions->tExportCfg.bNoCR) *pc++ = '\r';
        *pc++ = '\n';
        ExportCommit(ptExport, static_cast<size_t>(pc - pcStart));
        continue;
      }
    }
    for (int Step = 0; Step < 4; Step++) {
      const uint8_t Side = static_cast<uint8_t>((Opener + Step) & 3);
      ExportCardItem(ptExport, acLine, &Index, aText[Side], acIllegals[Side]);
      if (abFilled[Side]) ExportAnno(ptExport, ptGameTags, acLine, &Index, &atAnno[Side]);
    }
    ExportFlush(ptExport, acLine, &Index);
  }
  if (NrTricks < PBN_MAX_TRICKS) ExportText(ptExport, acLine, &Index, acPbnMoveEnd);
  ExportFlush(ptExport, acLine, &Index);
  ExportNotes(ptExport, ptGameTags, ptGameTags->atCardNote, ptGameTags->atCardNoteComment);
}

// The tags of later PBN versions, after the known optional tags and, like
// them, in the order of their names; a table with its rows, one per line,
// each followed by its comments.  A "#" value is written as "#" only where a
// reader of the export takes it for the value that the import's reader did:
// the last value written for the tag in the export so far.
static void ExportExtraTags(ExportStateDef *ptExport, const PbnGameTagsDef *ptGameTags) {
  const PbnExtraTagsDef *ptExtra = ptGameTags->ptExtraTags;
  if (!ptExtra || ptExtra->Tags.empty()) return;
  ptExport->bExportExtensions = true;
  std::vector<const PbnExtraTagDef *> Order;
  for (const PbnExtraTagDef &t : ptExtra->Tags) Order.push_back(&t);
  std::sort(Order.begin(), Order.end(),
            [](const PbnExtraTagDef *a, const PbnExtraTagDef *b) { return a->Name < b->Name; });
  std::map<std::string, std::string> &Written = ptExport->ExportPrevExtra;
  const std::map<std::string, std::string> &Meant = ptExport->ptInput->ExtraInherited;
  for (const PbnExtraTagDef *ptTag : Order) {
    std::string Value = ptTag->Value;
    if (Value == "#") {
      // The game gives the tag once: what the import's memory held for its
      // "#" when the game had been read.
      const auto Found = Meant.find(ptTag->Name);
      const std::string Inherited = Found != Meant.end() ? Found->second : std::string();
      const auto Known = Written.find(ptTag->Name);
      const std::string Prev = Known != Written.end() ? Known->second : std::string();
      if (Inherited != Prev) Value = Inherited;
    }
    if (Value != "#") Written[ptTag->Name] = Value;
    ExportNamedTag(ptExport, ptTag->Name, Value);
    ExportCommentTag(ptExport, ptGameTags, &ptTag->tComment);
    for (const PbnExtraRowDef &tRow : ptTag->Rows) {
      ExportWholeLine(ptExport, tRow.Text);
      ExportCommentTag(ptExport, ptGameTags, &tRow.tComment);
    }
  }
}

void ExportInputTake(PbnEngineDef *ptEngine, const PbnGameTagsDef *ptGameTags, ExportGameInputDef *ptInput) {
  ptInput->TagPlaySide = ptEngine->tAdmin.TagPlaySide;
  for (int Id = 0; Id < PBN_N_TAG_IDS; Id++) {
    const char *pcStored = ptGameTags->atTagValue[Id].acValue;
    if (pcStored[0] != '#' || pcStored[1] != '\0') continue;
    const char *pcMeant = PbnInheritedValue(ptEngine, static_cast<PbnTagIdDef>(Id));
    char *pcInherited = ptInput->atInherited[Id].acValue;
    const size_t Length = strnlen(pcMeant, PBN_VALUE_SIZE - 1);
    std::memcpy(pcInherited, pcMeant, Length);
    pcInherited[Length] = '\0';
  }
  ptInput->ExtraInherited.clear();
  const PbnExtraTagsDef *ptExtra = ptGameTags->ptExtraTags;
  if (!ptExtra) return;
  const std::map<std::string, std::string> &Meant = ptEngine->ptSession->ExtraPrevValues;
  for (const PbnExtraTagDef &tTag : ptExtra->Tags) {
    if (tTag.Value != "#") continue;
    const auto Found = Meant.find(tTag.Name);
    ptInput->ExtraInherited[tTag.Name] = Found != Meant.end() ? Found->second : std::string();
  }
}

void ExportGameWrite(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData, const PbnGameTagsDef *ptGameTags,
                     const ExportGameInputDef *ptInput) {
  ptExport->ptInput = ptInput;
  ExportInit(ptExport, ptGameData);
  ExportGameBegin(ptExport);
  ExportCommentTag(ptExport, ptGameTags, &ptGameTags->tGameComment);
  for (int Ix = 0; Ix < PBN_N_MTS_TAGS; Ix++) {
    ExportGameTag(ptExport, ptGameData, ptGameTags, true, aMtsTags[Ix]);
  }
  for (int Ix = 0; Ix < tOptionalIds.Nr; Ix++) {
    const PbnTagIdDef TagId = tOptionalIds.aId[Ix];
    // An optional tag is written from its stored value alone: one that was
    // not given (an empty slot) writes nothing, its comments neither.
    if (ptGameTags->atTagValue[TagId].acValue[0] == '\0') continue;
    ExportGameTag(ptExport, ptGameData, ptGameTags, false, TagId);
  }
  ExportExtraTags(ptExport, ptGameTags);
  ExportAuction(ptExport, ptGameData, ptGameTags);
  ExportPlay(ptExport, ptGameData, ptGameTags);
  ExportEmptyLine(ptExport);
  ExportGameEnd(ptExport);
  ptExport->ptInput = nullptr;
}

void PbnExportGame(PbnEngineDef *ptEngine, const PbnGameDataDef *ptGameData, const PbnGameTagsDef *ptGameTags) {
  ExportInputTake(ptEngine, ptGameTags, &ptEngine->tExportInput);
  ExportGameWrite(&ptEngine->tExport, ptGameData, ptGameTags, &ptEngine->tExportInput);
}
