// Tag names, the tag-value dispatcher and the inheritance of "#" values.
//
// PBN lets a tag value be written as "#": the value of the same tag in an
// earlier game.  The memory for that lives as long as the program: in the
// command-line tool that is one run, in the window it carries over from one
// Verify to the next, and it keeps for every tag the last value written for
// it in any game, not only in the game just before.
#include <cstring>
#include <string>

#include "../extra_tags.h"
#include "../tags.h"
#include "internal.h"

const char acTagValueIdent[] = "#";
const char acTagValueUnknown[] = "?";

// Copies a value of Length characters into a tag-sized slot, cutting it at
// 255 characters.  Values are short (a board number, a name, a deal of 67
// characters) and are copied three times per tag, so the copy is done in
// overlapping moves of fixed size instead of a string instruction, whose
// start-up costs more than such a value.  Only the bytes 0..Length-1 of the
// source are read and only 0..Length of the destination written: the slots
// stay zero behind their text, which GameTagsInit relies on.  Inlined into
// each of its few callers: the call cost about as much as the copy.
// Copies n bytes, sizeof(Word) <= n <= 2 * sizeof(Word), as a head and a
// tail word that overlap in the middle.
template <typename Word>
[[gnu::always_inline]] static inline void CopyHeadTail(char *pcDest, const char *pcSource,
                                                      std::size_t Length) {
  Word Head;
  Word Tail;
  std::memcpy(&Head, pcSource, sizeof Head);
  std::memcpy(&Tail, pcSource + Length - sizeof Tail, sizeof Tail);
  std::memcpy(pcDest, &Head, sizeof Head);
  std::memcpy(pcDest + Length - sizeof Tail, &Tail, sizeof Tail);
}

[[gnu::always_inline]] static inline void ValueCopyN(char *pcDest, const char *pcSource, std::size_t Length) {
  if (Length > PBN_VALUE_SIZE - 1) Length = PBN_VALUE_SIZE - 1;
  if (Length >= 16) {
    for (std::size_t Ix = 0; Ix + 16 < Length; Ix += 16) {
      std::memcpy(pcDest + Ix, pcSource + Ix, 16);
    }
    std::memcpy(pcDest + Length - 16, pcSource + Length - 16, 16);
  } else if (Length >= 8) {
    CopyHeadTail<uint64_t>(pcDest, pcSource, Length);
  } else if (Length >= 4) {
    CopyHeadTail<uint32_t>(pcDest, pcSource, Length);
  } else if (Length >= 2) {
    CopyHeadTail<uint16_t>(pcDest, pcSource, Length);
  } else if (Length == 1) {
    pcDest[0] = pcSource[0];
  }
  pcDest[Length] = '\0';
}

static void ValueCopy(char *pcDest, const char *pcSource) {
  ValueCopyN(pcDest, pcSource, std::strlen(pcSource));
}

// "?" means unknown and is accepted; "" is replaced by the empty-value marker
// so that the stored tag counts as given.  True when either applied, and the
// check has nothing more to look at.
bool TagValueUnknownOrEmpty(char *acBuffer) {
  if (TagValueIsUnknown(acBuffer)) return true;
  if (acBuffer[0] != '\0') return false;
  (void)TagValueCheckEmpty(acBuffer);
  return true;
}

namespace {

// Every tag name is looked up once per tag, so the name goes straight to the
// one table entry it can be: the names are 4..15 characters long, and the
// first character, the last two and the length tell the 56 of them apart
// (a collision would make a name unknown, which the unit test of the lookup
// catches).  The entry is then compared whole, so a name that shares the
// four hash inputs with a tag but differs elsewhere is still refused.
constexpr std::size_t kTagNameMin = 4;
constexpr std::size_t kTagNameMax = 15;

constexpr unsigned TagNameHash(const char *pcName, std::size_t Length) {
  const unsigned First = static_cast<unsigned char>(pcName[0]);
  const unsigned Last2 = static_cast<unsigned char>(pcName[Length - 2]);
  const unsigned Last = static_cast<unsigned char>(pcName[Length - 1]);
  return (First + 11u * (Last2 + Last) + 3u * static_cast<unsigned>(Length)) & 0xFFu;
}

struct TagNameIndex {
  uint8_t aId[256];  // tag id + 1 by hash, 0 for none
  uint8_t aLength[PBN_N_TAG_IDS];
  // The names themselves, kept here so that comparing one costs no load of
  // its pointer first.
  char aacName[PBN_N_TAG_IDS][kTagNameMax + 1];
  constexpr TagNameIndex() : aId(), aLength(), aacName() {
    for (int Id = 0; Id < PBN_N_TAG_IDS; Id++) {
      const std::size_t Length = std::char_traits<char>::length(aPbnTagNames[Id]);
      aLength[Id] = static_cast<uint8_t>(Length);
      if (Length < kTagNameMin || Length > kTagNameMax) continue;  // never found
      for (std::size_t Ix = 0; Ix < Length; Ix++) aacName[Id][Ix] = aPbnTagNames[Id][Ix];
      uint8_t &Slot = aId[TagNameHash(aPbnTagNames[Id], Length)];
      if (Slot == 0) Slot = static_cast<uint8_t>(Id + 1);
    }
  }
};
constexpr TagNameIndex tTagNameIndex;

// Equality of two names of the same Length 4..15, in two overlapping loads
// from each; no byte outside 0..Length-1 is read.
inline bool TagNameEqual(const char *pc1, const char *pc2, std::size_t Length) {
  if (Length >= 8) {
    uint64_t a1, a2, b1, b2;
    std::memcpy(&a1, pc1, 8);
    std::memcpy(&a2, pc2, 8);
    std::memcpy(&b1, pc1 + Length - 8, 8);
    std::memcpy(&b2, pc2 + Length - 8, 8);
    return ((a1 ^ a2) | (b1 ^ b2)) == 0;
  }
  uint32_t a1, a2, b1, b2;
  std::memcpy(&a1, pc1, 4);
  std::memcpy(&a2, pc2, 4);
  std::memcpy(&b1, pc1 + Length - 4, 4);
  std::memcpy(&b2, pc2 + Length - 4, 4);
  return ((a1 ^ a2) | (b1 ^ b2)) == 0;
}

// The id of a known tag name, or PBN_N_TAG_IDS.  Inlined into the name
// check, which every tag goes through: the call cost as much as the lookup.
[[gnu::always_inline]] inline PbnTagIdDef TagIdLookup(const char *acBuffer, std::size_t Length) {
  if (Length >= kTagNameMin && Length <= kTagNameMax) {
    const int Entry = tTagNameIndex.aId[TagNameHash(acBuffer, Length)];
    if (Entry != 0) {
      const int Id = Entry - 1;
      if (tTagNameIndex.aLength[Id] == Length && TagNameEqual(acBuffer, tTagNameIndex.aacName[Id], Length)) {
        return static_cast<PbnTagIdDef>(Id);
      }
    }
  }
  return PBN_N_TAG_IDS;
}

}  // namespace

PbnErrDef TagIdGet(const char *acBuffer, PbnTagIdDef *pTagId) {
  return TagIdGetN(acBuffer, std::strlen(acBuffer), pTagId);
}

PbnErrDef TagIdGetN(const char *acBuffer, std::size_t Length, PbnTagIdDef *pTagId) {
  *pTagId = TagIdLookup(acBuffer, Length);
  return *pTagId != PBN_N_TAG_IDS ? PBN_ERR_OK : PBN_ERR_BAD_TAG_NAME;
}

bool TagIdExist(const PbnGameTagsDef *ptGameTags, PbnTagIdDef TagId) {
  return ptGameTags->atTagValue[TagId].acValue[0] != '\0';
}

PbnErrDef TagNameCheck(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, const char *acBuffer,
                       PbnTagIdDef *pTagId) {
  return TagNameCheckN(ptEngine, ptGameTags, acBuffer, std::strlen(acBuffer), pTagId);
}

PbnErrDef TagNameCheckN(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, const char *acBuffer, std::size_t Length,
                        PbnTagIdDef *pTagId) {
  const PbnTagIdDef TagId = TagIdLookup(acBuffer, Length);
  *pTagId = TagId;
  if (TagId == PBN_N_TAG_IDS) return ExtraTagNameCheck(ptEngine, ptGameTags, acBuffer, Length, pTagId);

  // A note explains a call or a card, so it can only stand in the auction or
  // play section.  Repeated notes are told apart by their number later on.
  if (TagId == PBN_TAG_ID_NOTE) {
    return ptEngine->tAdmin.Section == PBN_SECTION_IDENT ? PBN_ERR_BAD_SECTION : PBN_ERR_OK;
  }

  // Comments that follow belong to this tag, also to a repeated one.
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_TAG, static_cast<int16_t>(TagId));
  return TagIdExist(ptGameTags, TagId) ? PBN_ERR_TAG_EXISTS : PBN_ERR_OK;
}

// Runs the check that belongs to the tag on acValueBuffer.  *pNote receives
// the note number of a Note tag.
static PbnErrDef TagValueDispatch(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData,
                                  const PbnGameTagsDef *ptGameTags,
                                  PbnTagIdDef TagId, int32_t *pNote) {
  char *pcValue = ptEngine->acValueBuffer;
  switch (TagId) {
    case PBN_TAG_ID_ANNOTATOR:
    case PBN_TAG_ID_ANNOTATORNA:
    case PBN_TAG_ID_BIDSYSTEMEW:
    case PBN_TAG_ID_BIDSYSTEMNS:
    case PBN_TAG_ID_DESCRIPTION:
    case PBN_TAG_ID_EAST:
    case PBN_TAG_ID_EASTNA:
    case PBN_TAG_ID_EVENT:
    case PBN_TAG_ID_EVENTSPONSOR:
    case PBN_TAG_ID_GENERATOR:
    case PBN_TAG_ID_HOMETEAM:
    case PBN_TAG_ID_NORTH:
    case PBN_TAG_ID_NORTHNA:
    case PBN_TAG_ID_SECTION:
    case PBN_TAG_ID_SITE:
    case PBN_TAG_ID_SOUTH:
    case PBN_TAG_ID_SOUTHNA:
    case PBN_TAG_ID_STAGE:
    case PBN_TAG_ID_TERMINATION:
    case PBN_TAG_ID_VISITTEAM:
    case PBN_TAG_ID_WEST:
    case PBN_TAG_ID_WESTNA:
      return TagValueCheckEmpty(pcValue);
    case PBN_TAG_ID_EASTTYPE:
    case PBN_TAG_ID_NORTHTYPE:
    case PBN_TAG_ID_SOUTHTYPE:
    case PBN_TAG_ID_WESTTYPE:
      return TagValueCheckSideType(pcValue);
    case PBN_TAG_ID_DATE:
    case PBN_TAG_ID_EVENTDATE:
    case PBN_TAG_ID_UTCDATE:
      return TagValueCheckDate(pcValue);
    case PBN_TAG_ID_TIME:
    case PBN_TAG_ID_UTCTIME:
      return TagValueCheckTime(pcValue);
    case PBN_TAG_ID_TIMECALL:
    case PBN_TAG_ID_TIMECARD:
      return TagValueCheckTimeMove(pcValue);
    case PBN_TAG_ID_AUCTION: return TagValueCheckAuction(ptEngine, ptGameTags, pcValue);
    case PBN_TAG_ID_BOARD: return TagValueCheckBoard(pcValue);
    case PBN_TAG_ID_COMPETITION: return TagValueCheckCompetition(pcValue);
    case PBN_TAG_ID_CONTRACT: return TagValueCheckContract(ptEngine, ptGameData, pcValue);
    case PBN_TAG_ID_DEALER: return TagValueCheckDealer(ptEngine, ptGameData, pcValue);
    case PBN_TAG_ID_DEAL: return TagValueCheckDeal(ptEngine, ptGameData, pcValue);
    case PBN_TAG_ID_DECLARER: return TagValueCheckDeclarer(ptEngine, ptGameData, pcValue);
    case PBN_TAG_ID_FRENCHMP: return TagValueCheckFrenchMP(pcValue);
    case PBN_TAG_ID_HIDDEN: return TagValueCheckHidden(ptEngine, pcValue);
    case PBN_TAG_ID_MODE: return TagValueCheckMode(pcValue);
    case PBN_TAG_ID_NOTE: return TagValueCheckNote(ptEngine, pcValue, pNote);
    case PBN_TAG_ID_PLAY: return TagValueCheckPlay(ptEngine, ptGameTags, pcValue);
    case PBN_TAG_ID_RESULT: return TagValueCheckResult(ptGameData, pcValue);
    case PBN_TAG_ID_ROOM: return TagValueCheckRoom(pcValue);
    case PBN_TAG_ID_ROUND: return TagValueCheckRound(pcValue);
    case PBN_TAG_ID_SCORE: return TagValueCheckScore(pcValue);
    case PBN_TAG_ID_SCOREIMP: return TagValueCheckScoreIMP(pcValue);
    case PBN_TAG_ID_SCOREPERC: return TagValueCheckScorePerc(pcValue);
    case PBN_TAG_ID_SCORERUBBER: return TagValueCheckScoreRubber(pcValue);
    case PBN_TAG_ID_SCORING: return TagValueCheckScoring(ptEngine, pcValue);
    case PBN_TAG_ID_TABLE: return TagValueCheckTable(pcValue);
    case PBN_TAG_ID_TIMECONTROL: return TagValueCheckTimeControl(pcValue);
    case PBN_TAG_ID_VULNERABLE: return TagValueCheckVulnerable(ptEngine, ptGameData, pcValue);
    case PBN_N_TAG_IDS:
    case PBN_NO_TAG_ID:
      break;
  }
  // The reader leaves a tag whose name failed before its value is read, so
  // an unknown id never gets here; refuse it rather than index with it.
  return PBN_ERR_BAD_TAG_NAME;
}

PbnErrDef TagValueCheck(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, PbnGameTagsDef *ptGameTags,
                        PbnTagIdDef TagId, char *acBuffer) {
  return TagValueCheckN(ptEngine, ptGameData, ptGameTags, TagId, acBuffer, std::strlen(acBuffer));
}

PbnErrDef TagValueCheckN(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, PbnGameTagsDef *ptGameTags,
                         PbnTagIdDef TagId, char *acBuffer, std::size_t Length) {
  ptEngine->bUsePrevTag = false;
  ptEngine->bTableNext = false;
  if (TagId == PBN_N_TAG_IDS && ptEngine->tOptions.Extensions && !ptEngine->ExtraTagName.empty()) {
    return ExtraTagValueCheck(ptEngine, ptGameTags, acBuffer, Length);
  }
  if (TagId < 0 || TagId >= PBN_N_TAG_IDS) return PBN_ERR_BAD_TAG_NAME;
  ReportTagPlace(ptEngine, TagId);
  if (TagId == PBN_TAG_ID_NOTE) {
    // Notes belong to one game's moves: they are neither inherited nor
    // remembered, and "#" is ordinary note text.
    ValueCopyN(ptEngine->acValueBuffer, acBuffer, Length);
  } else if (Length == 1 && acBuffer[0] == acTagValueIdent[0]) {
    ptEngine->bUsePrevTag = true;
    ValueCopy(ptEngine->acValueBuffer, ptEngine->ptSession->tPrevGameTags.atTagValue[TagId].acValue);
  } else {
    // Remembered before the check: a later "#" inherits what was written,
    // right or wrong, and is checked again in its own game.
    ValueCopyN(ptEngine->ptSession->tPrevGameTags.atTagValue[TagId].acValue, acBuffer, Length);
    ValueCopyN(ptEngine->acValueBuffer, acBuffer, Length);
  }

  int32_t Note = 0;
  const PbnErrDef Err = TagValueDispatch(ptEngine, ptGameData, ptGameTags, TagId, &Note);
  if (Err != PBN_ERR_OK) return Err;

  if (TagId == PBN_TAG_ID_NOTE) return GameNoteCopy(ptEngine, ptGameTags, Note, acBuffer);

  // The record keeps the value as written ("#" stays "#"), except that an
  // empty value, written or inherited, is kept as the empty-value marker so
  // that the tag counts as given.
  if (ptEngine->acValueBuffer[0] == PBN_EMPTY_MARKER) {
    acBuffer[0] = PBN_EMPTY_MARKER;
    acBuffer[1] = '\0';
    return GameTagCopy(ptGameTags, TagId, acBuffer);
  }
  if (TagIdExist(ptGameTags, TagId)) return PBN_ERR_TAG_EXISTS;
  TagSlotUsed(ptGameTags, TagId);
  ValueCopyN(ptGameTags->atTagValue[TagId].acValue, acBuffer, Length);
  return PBN_ERR_OK;
}

PbnErrDef GameTagCopy(PbnGameTagsDef *ptGameTags, PbnTagIdDef TagId,
                      const char *pcBuffer) {
  if (TagIdExist(ptGameTags, TagId)) return PBN_ERR_TAG_EXISTS;
  TagSlotUsed(ptGameTags, TagId);
  ValueCopy(ptGameTags->atTagValue[TagId].acValue, pcBuffer);
  return PBN_ERR_OK;
}

PbnErrDef GameNoteCopy(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, int32_t Note, const char *pcBuffer) {
  PbnMoveNoteDef *ptNotes;
  switch (ptEngine->tAdmin.Section) {
    case PBN_SECTION_AUCTION: ptNotes = ptGameTags->atCallNote; break;
    case PBN_SECTION_PLAY: ptNotes = ptGameTags->atCardNote; break;
    default: return PBN_ERR_BAD_SECTION;  // the name check keeps notes out of here
  }
  if (Note < 1 || Note > PBN_MAX_NOTES) return PBN_ERR_BAD_NOTE;
  PbnMoveNoteDef *ptNote = &ptNotes[Note - 1];
  if (ptNote->tTagValue.acValue[0] != '\0') return PBN_ERR_TAG_EXISTS;

  // "3:text" explains reference =3=; the slot keeps only the text.
  const char *pcText = std::strchr(pcBuffer, ':');
  NoteSlotUsed(ptGameTags, ptNotes == ptGameTags->atCardNote, Note);
  ValueCopy(ptNote->tTagValue.acValue, pcText != nullptr ? pcText + 1 : "");
  ReportNoteTag(ptEngine, Note);
  return PBN_ERR_OK;
}

void PbnImportTags(PbnEngineDef *ptEngine, const PbnGameTagsDef *ptGameTags) {
  // Only the tag values are inherited; the comment and NAG buffers of the
  // given record stay its own.
  std::memset(&ptEngine->ptSession->tPrevGameTags, 0, sizeof ptEngine->ptSession->tPrevGameTags);
  ptEngine->ptSession->ExtraPrevValues.clear();
  if (ptGameTags != nullptr) {
    std::memcpy(ptEngine->ptSession->tPrevGameTags.atTagValue, ptGameTags->atTagValue,
                sizeof ptEngine->ptSession->tPrevGameTags.atTagValue);
    if (ptGameTags->ptExtraTags) {
      for (const PbnExtraTagDef &t : ptGameTags->ptExtraTags->Tags) {
        if (t.Value != acTagValueIdent) ptEngine->ptSession->ExtraPrevValues[t.Name] = t.Value;
      }
    }
  }
}

const char *PbnInheritedValue(PbnEngineDef *ptEngine, PbnTagIdDef TagId) {
  if (TagId < 0 || TagId >= PBN_N_TAG_IDS) return "";
  return ptEngine->ptSession->tPrevGameTags.atTagValue[TagId].acValue;
}
