// Annotations of the calls and cards: note references "=n=", NAGs "$n" and
// the suffixes "!", "?", "!!", "??", "!?", "?!".  Each one belongs to the
// move it follows; at the end of the game the note references are matched
// with the Note tags of their section.
#include <bit>
#include <cstring>

#include "../tags.h"
#include "internal.h"

bool PbnNagIsSuffix(PbnNagDef Nag) {
  return Nag >= PBN_NAG_AUCTION_GOOD && Nag <= PBN_NAG_PLAY_QUESTIONABLE;
}

// The annotations of the call or card read last, or nullptr when the
// section has no move yet (or the reader is outside the sections).
static PbnMoveAnnoDef *MoveAnnoCurrent(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags) {
  switch (ptEngine->tAdmin.Section) {
    case PBN_SECTION_AUCTION:
      if (ptEngine->tAdmin.NrCalls < 0 || ptEngine->tAdmin.NrCalls >= PBN_MAX_CALLS) return nullptr;
      AnnoCallUsed(ptGameTags, ptEngine->tAdmin.NrCalls);
      return &ptGameTags->atCallAnno[ptEngine->tAdmin.NrCalls];
    case PBN_SECTION_PLAY:
      if (ptEngine->tAdmin.NrTricks < 0 || ptEngine->tAdmin.NrTricks >= PBN_MAX_TRICKS) return nullptr;
      AnnoTrickUsed(ptGameTags, ptEngine->tAdmin.NrTricks);
      return &ptGameTags->aatCardAnno[ptEngine->tAdmin.NrTricks][ptEngine->tAdmin.PlaySide & 3];
    default:
      return nullptr;
  }
}

PbnErrDef NoteCheck(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, const char *acBuffer) {
  const char *pcNumber = acBuffer;
  int32_t Note = 0;
  // "==" holds no digits: that is note 0, which does not exist.
  if (TagValueGetNumberPos(&pcNumber, &Note) != PBN_ERR_OK) Note = 0;
  if (*pcNumber != '\0') return PBN_ERR_BAD_NOTE;
  if (Note < 1 || Note > PBN_MAX_NOTES) return PBN_ERR_BAD_NOTE;
  return NoteStore(ptEngine, ptGameTags, static_cast<uint8_t>(Note));
}

PbnErrDef NoteStore(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, uint8_t Note) {
  if (Note < 1 || Note > PBN_MAX_NOTES) return PBN_ERR_BAD_NOTE;
  PbnMoveAnnoDef *ptMoveAnno = MoveAnnoCurrent(ptEngine, ptGameTags);
  if (ptMoveAnno == nullptr) return PBN_ERR_BAD_NOTE;
  // Note numbers belong to their section: =1= after a card is the Note tag
  // 1 given after the Play tag.
  const bool bPlay = ptEngine->tAdmin.Section != PBN_SECTION_AUCTION;
  PbnMoveNoteDef *atNotes = bPlay ? ptGameTags->atCardNote : ptGameTags->atCallNote;
  // Referred to even when refused below, so it is never reported unused.
  NoteSlotUsed(ptGameTags, bPlay, Note);
  if (!atNotes[Note - 1].bReference) ReportNoteRef(ptEngine, Note);
  atNotes[Note - 1].bReference = PBN_TRUE;
  if (ptMoveAnno->Note != 0) return PBN_ERR_DOUBLE_NOTE;
  ptMoveAnno->Note = Note;
  return PBN_ERR_OK;
}

PbnErrDef NagCheck(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, const char *acBuffer,
                   bool *pbSuffix) {
  *pbSuffix = false;
  const char *pcNumber = acBuffer;
  int32_t Number = 0;
  const PbnErrDef Err = TagValueGetNumberPos(&pcNumber, &Number);
  if (Err != PBN_ERR_OK) return Err;
  if (*pcNumber != '\0') return PBN_ERR_BAD_NAG;
  if (Number > 255) return PBN_ERR_BAD_NAG;
  const PbnNagDef Nag = static_cast<PbnNagDef>(Number);
  // The evaluation NAGs 1..6 judge calls, 7..12 judge cards.
  if (ptEngine->tAdmin.Section == PBN_SECTION_AUCTION && Nag >= PBN_NAG_PLAY_GOOD &&
      Nag <= PBN_NAG_PLAY_QUESTIONABLE) {
    return PBN_ERR_BAD_NAG;
  }
  if (ptEngine->tAdmin.Section == PBN_SECTION_PLAY && Nag >= PBN_NAG_AUCTION_GOOD &&
      Nag <= PBN_NAG_AUCTION_QUESTIONABLE) {
    return PBN_ERR_BAD_NAG;
  }
  // An evaluation NAG stands for a suffix: the reader files a comment after
  // it as a suffix comment.
  *pbSuffix = PbnNagIsSuffix(Nag);
  return NagStore(ptEngine, ptGameTags, Nag);
}

PbnErrDef NagStore(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, PbnNagDef Nag) {
  PbnMoveAnnoDef *ptMoveAnno = MoveAnnoCurrent(ptEngine, ptGameTags);
  if (ptMoveAnno == nullptr) return PBN_ERR_BAD_NAG;
  // A move has one evaluation at most, and any other NAG once.
  const bool bSuffix = PbnNagIsSuffix(Nag);
  for (int32_t Ix = ptMoveAnno->tNag.Begin; Ix < ptMoveAnno->tNag.End; Ix++) {
    const PbnNagDef Stored = ptGameTags->pNags[Ix];
    if (bSuffix ? PbnNagIsSuffix(Stored) : Stored == Nag) {
      return PBN_ERR_DOUBLE_NAG;
    }
  }
  int32_t IxNag = 0;
  const PbnErrDef Err = PbnNagPut(ptGameTags, Nag, &IxNag);
  if (Err != PBN_ERR_OK) return Err;
  // The NAGs of a move are read before the next move, so they stand
  // together in the list.
  if (ptMoveAnno->tNag.Begin == ptMoveAnno->tNag.End) ptMoveAnno->tNag.Begin = IxNag;
  ptMoveAnno->tNag.End = IxNag + 1;
  return PBN_ERR_OK;
}

PbnErrDef SuffixCheck(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, const char *acBuffer) {
  auto IsSuffixChar = [](char c) { return c == '!' || c == '?'; };
  if (!IsSuffixChar(acBuffer[0])) return PBN_ERR_BAD_SUFFIX;
  if (acBuffer[1] != '\0' && (!IsSuffixChar(acBuffer[1]) || acBuffer[2] != '\0')) {
    return PBN_ERR_BAD_SUFFIX;
  }
  // The six forms of one or two characters, in the order of
  // apcPbnSuffixNames: "!", "?", "!!", "??", "!?", "?!".
  const bool bGood = acBuffer[0] == '!';
  PbnSuffixDef Suffix;
  if (acBuffer[1] == '\0') {
    Suffix = bGood ? PBN_SUFFIX_GOOD : PBN_SUFFIX_POOR;
  } else if (acBuffer[1] == acBuffer[0]) {
    Suffix = bGood ? PBN_SUFFIX_VERY_GOOD : PBN_SUFFIX_VERY_POOR;
  } else {
    Suffix = bGood ? PBN_SUFFIX_SPECULATIVE : PBN_SUFFIX_QUESTIONABLE;
  }
  return SuffixStore(ptEngine, ptGameTags, Suffix);
}

PbnErrDef SuffixStore(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, PbnSuffixDef Suffix) {
  PbnMoveAnnoDef *ptMoveAnno = MoveAnnoCurrent(ptEngine, ptGameTags);
  if (ptMoveAnno == nullptr) return PBN_ERR_BAD_SUFFIX;
  if (ptMoveAnno->Suffix != PBN_SUFFIX_NONE) return PBN_ERR_DOUBLE_SUFFIX;
  ptMoveAnno->Suffix = Suffix;
  // The suffix is kept as its NAG too: 1..6 for a call, 7..12 for a card.
  const int Offset = ptEngine->tAdmin.Section == PBN_SECTION_PLAY ? PBN_NAG_PLAY_GOOD - 1 : 0;
  return NagStore(ptEngine, ptGameTags, static_cast<PbnNagDef>(Suffix + Offset));
}

// Reports, for one section, every note referred to without a Note tag and
// every Note tag nobody referred to.  Only the notes the game touched
// (Used, bit note - 1) can be either, and they are visited in the order of
// their numbers.
static PbnErrDef NotesMatch(PbnEngineDef *ptEngine, const PbnMoveNoteDef *atNotes, uint32_t Used, bool bPlay,
                            PbnErrDef Err) {
  for (; Used != 0; Used &= Used - 1) {
    const int Note = std::countr_zero(Used) + 1;
    const PbnMoveNoteDef *ptNote = &atNotes[Note - 1];
    const bool bText = ptNote->tTagValue.acValue[0] != '\0';
    if (ptNote->bReference && !bText) {
      ReportEndOfGame(ptEngine, PBN_ERR_NO_NOTE, Note, bPlay);
      Err = PBN_ERR_NO_NOTE;
    } else if (!ptNote->bReference && bText) {
      ReportEndOfGame(ptEngine, PBN_ERR_UNUSED_NOTE, Note, bPlay);
      Err = PBN_ERR_UNUSED_NOTE;
    }
  }
  return Err;
}

PbnErrDef CheckNotes(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags) {
  const PbnErrDef Err = NotesMatch(ptEngine, ptGameTags->atCallNote, ptGameTags->CallNotesUsed, false, PBN_ERR_OK);
  return NotesMatch(ptEngine, ptGameTags->atCardNote, ptGameTags->CardNotesUsed, true, Err);
}
