// The comment and NAG store.
//
// Comment text is kept as the reader echoes it (tabs already shown as
// spaces), delimiters included, as zero-terminated pieces appended to one
// buffer per game: a brace comment gives one piece per input line, every
// piece but the last ending in a line feed; a ";" comment gives one piece
// ending in a line feed.  Whoever owns a comment (the game, a tag, a note tag,
// a call or card and each of its annotations) holds a span of positions in
// that buffer.  NAGs go to a second buffer the same way.  Spans are positions,
// not pointers, so they stay valid when a buffer grows.
#include "tags.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "context.h"
#include "extra_tags.h"

namespace {

constexpr int32_t kCommentsFirst = 1024;
constexpr int32_t kNagsFirst = 16;


// New capacity, doubled until it holds Needed; 0 past the signed 32-bit range.
int32_t GrownSize(int32_t Size, int64_t Needed) {
  int64_t NewSize = Size > 0 ? Size : 1;
  while (NewSize < Needed) NewSize *= 2;
  return NewSize > INT32_MAX ? 0 : static_cast<int32_t>(NewSize);
}

// Makes room for Needed bytes in the comment buffer.
PbnErrDef PbnCommentRealloc(PbnEngineDef *ptEngine, int64_t Needed) {
  PbnGameTagsDef *pt = ptEngine->tCommentAdmin.ptGameTags;
  if (Needed <= pt->NrComments) return PBN_ERR_OK;
  const int32_t NewSize = GrownSize(pt->NrComments, Needed);
  if (NewSize == 0) return PBN_ERR_RESOURCES;
  char *pcNew = static_cast<char *>(std::realloc(pt->pcComments, NewSize));
  if (!pcNew) return PBN_ERR_RESOURCES;
  pt->pcComments = pcNew;
  pt->NrComments = NewSize;
  return PBN_ERR_OK;
}

PbnErrDef PbnNagRealloc(PbnGameTagsDef *ptGameTags) {
  const int32_t NewSize = GrownSize(ptGameTags->NrNags, int64_t{ptGameTags->NrNags} + 1);
  if (NewSize == 0 || NewSize > INT32_MAX / static_cast<int32_t>(sizeof(PbnNagDef))) {
    return PBN_ERR_RESOURCES;
  }
  auto *pNew = static_cast<PbnNagDef *>(
      std::realloc(ptGameTags->pNags, sizeof(PbnNagDef) * static_cast<size_t>(NewSize)));
  if (!pNew) return PBN_ERR_RESOURCES;
  ptGameTags->pNags = pNew;
  ptGameTags->NrNags = NewSize;
  return PBN_ERR_OK;
}

// Stores the line's text from the cursor up to EndIndex as one piece.
PbnErrDef PbnCommentPut(PbnEngineDef *ptEngine, const char *pcInputBuffer, int32_t EndIndex) {
  PbnGameTagsDef *pt = ptEngine->tCommentAdmin.ptGameTags;
  if (!pt || !pt->pcComments) return PBN_ERR_RESOURCES;
  int32_t Size = EndIndex - ptEngine->tCommentAdmin.InputIndex;
  if (Size < 0) Size = 0;
  // Room for the piece, its terminating zero and one byte to spare.
  if (PbnCommentRealloc(ptEngine, int64_t{ptEngine->tCommentAdmin.tRange.End} + Size + 2) != PBN_ERR_OK) {
    return PBN_ERR_RESOURCES;
  }
  char *pcTo = pt->pcComments + ptEngine->tCommentAdmin.tRange.End;
  std::memcpy(pcTo, pcInputBuffer + ptEngine->tCommentAdmin.InputIndex, static_cast<size_t>(Size));
  pcTo[Size] = '\0';
  ptEngine->tCommentAdmin.tRange.End += Size + 1;
  pt->IxComments = ptEngine->tCommentAdmin.tRange.End;
  return PBN_ERR_OK;
}


// nullptr for an owner outside the record (a tag of a later PBN version or
// a row of its table), which keeps no room.
ReserveDef *Reserve(PbnEngineDef *ptEngine, const PbnRangeDef *ptTarget) {
  const PbnGameTagsDef *pt = ptEngine->tCommentAdmin.ptGameTags;
  const auto Target = reinterpret_cast<uintptr_t>(ptTarget);
  const auto Record = reinterpret_cast<uintptr_t>(pt);
  if (Target < Record || Target >= Record + sizeof *pt) return nullptr;
  return &ptEngine->atReserves[(Target - Record) / alignof(PbnRangeDef)];
}

// Files the comment just stored with its owner.  A second comment of the same
// owner normally follows its first directly.  When some other owner's comment
// was stored in between, the owner's text is moved to the end of the buffer
// followed by the new comment, so that its span never takes in a comment that
// belongs to someone else (which would then be written twice).  Behind the
// moved text as much room again is kept free, and further comments of that
// owner go there while they fit: an owner whose comments keep alternating
// with others' is thus moved a few times, not once per comment, and time and
// memory stay in proportion to the comment text.  Without the memory for
// the move the new comment cannot be kept: PBN_ERR_RESOURCES, so that the
// game is not exported without it.
[[nodiscard]] PbnErrDef PbnCommentAdd(PbnEngineDef *ptEngine, PbnRangeDef *ptTarget) {
  const PbnRangeDef tNew = ptEngine->tCommentAdmin.tRange;
  if (ptTarget->End == 0) {
    *ptTarget = tNew;
    return PBN_ERR_OK;
  }
  if (ptTarget->End == tNew.Begin) {
    ptTarget->End = tNew.End;
    return PBN_ERR_OK;
  }
  PbnGameTagsDef *pt = ptEngine->tCommentAdmin.ptGameTags;
  char *pc = pt->pcComments;
  const int32_t OldSize = ptTarget->End - ptTarget->Begin;
  const int32_t NewSize = tNew.End - tNew.Begin;
  ReserveDef *ptReserve = Reserve(ptEngine, ptTarget);
  if (ptReserve && ptReserve->Game == ptEngine->ReserveGame && ptReserve->End - ptTarget->End >= NewSize) {
    // The new comment fits into the room behind the owner's text; it leaves
    // the end of the buffer, which it had just been written to.
    std::memmove(pc + ptTarget->End, pc + tNew.Begin, static_cast<size_t>(NewSize));
    ptTarget->End += NewSize;
    pt->IxComments = tNew.Begin;
    ptEngine->tCommentAdmin.tRange.End = pt->IxComments;
    return PBN_ERR_OK;
  }
  // Move the owner's text to where the new comment starts, the new comment
  // behind it, and keep as much room again behind both.
  const int64_t Size = int64_t{OldSize} + NewSize;
  if (PbnCommentRealloc(ptEngine, int64_t{tNew.Begin} + 2 * Size + 1) != PBN_ERR_OK) {
    return PBN_ERR_RESOURCES;
  }
  pc = pt->pcComments;
  const int32_t Begin = tNew.Begin;
  std::memmove(pc + Begin + OldSize, pc + tNew.Begin, static_cast<size_t>(NewSize));
  std::memmove(pc + Begin, pc + ptTarget->Begin, static_cast<size_t>(OldSize));
  const int32_t End = static_cast<int32_t>(Begin + Size);
  std::memset(pc + End, 0, static_cast<size_t>(Size));  // the room, never read as text
  pt->IxComments = static_cast<int32_t>(End + Size);
  ptEngine->tCommentAdmin.tRange.End = pt->IxComments;
  ptTarget->Begin = Begin;
  ptTarget->End = End;
  if (ptReserve) {
    ptReserve->Game = ptEngine->ReserveGame;
    ptReserve->End = pt->IxComments;
  }
  return PBN_ERR_OK;
}

// The owner of a comment that has just ended, or nullptr when it has none.
PbnRangeDef *CommentTarget(PbnEngineDef *ptEngine, const PbnCommentOwnerDef &tOwner) {
  PbnGameTagsDef *pt = ptEngine->tCommentAdmin.ptGameTags;
  const PbnCommentTypeDef Type = ptEngine->tCommentAdmin.Type;
  const int Index = ptEngine->tCommentAdmin.Index;
  if (Type == PBN_COMMENT_TYPE_TAG) {
    if (Index >= 0 && Index < PBN_N_TAG_IDS) return &pt->atTagComment[Index];
    // A tag of a later version: its own comments, or those of its table's
    // last row once a row has begun.
    if (!pt->ptExtraTags || Index != PBN_N_TAG_IDS) return nullptr;
    const size_t Extra = ptEngine->ExtraCommentIndex;
    if (Extra >= pt->ptExtraTags->Tags.size()) return nullptr;
    PbnExtraTagDef &tTag = pt->ptExtraTags->Tags[Extra];
    return tTag.Rows.empty() ? &tTag.tComment : &tTag.Rows.back().tComment;
  }
  switch (tOwner.Section) {
    case PBN_SECTION_IDENT:
      return Type == PBN_COMMENT_TYPE_IDENT ? &pt->tGameComment : nullptr;
    case PBN_SECTION_AUCTION:
      if (Type == PBN_COMMENT_TYPE_NOTE_TAG) {
        return (Index >= 0 && Index < PBN_MAX_NOTES) ? &pt->atCallNoteComment[Index] : nullptr;
      }
      if (Type > PBN_COMMENT_TYPE_NAG) return nullptr;
      // Only "-" placeholders read so far: there is no call to attach to.
      if (tOwner.NrCalls < 0 || tOwner.NrCalls >= PBN_MAX_CALLS) return nullptr;
      AnnoCallUsed(pt, tOwner.NrCalls);
      return &pt->atCallAnno[tOwner.NrCalls].tComment.atTypes[Type];
    case PBN_SECTION_PLAY:
      if (Type == PBN_COMMENT_TYPE_NOTE_TAG) {
        return (Index >= 0 && Index < PBN_MAX_NOTES) ? &pt->atCardNoteComment[Index] : nullptr;
      }
      if (Type > PBN_COMMENT_TYPE_NAG) return nullptr;
      // Before the first card of the play there is no card to attach to.
      if (tOwner.NrTricks < 0 || tOwner.NrTricks >= PBN_MAX_TRICKS || tOwner.PlaySide > 3) {
        return nullptr;
      }
      AnnoTrickUsed(pt, tOwner.NrTricks);
      return &pt->aatCardAnno[tOwner.NrTricks][tOwner.PlaySide].tComment.atTypes[Type];
  }
  return nullptr;
}

}  // namespace

PbnErrDef PbnCommentInit(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags) {
  std::memset(&ptEngine->tCommentAdmin, 0, sizeof ptEngine->tCommentAdmin);
  if (++ptEngine->ReserveGame == 0) {  // the stamps wrapped: start the table afresh
    std::memset(ptEngine->atReserves, 0, sizeof ptEngine->atReserves);
    ptEngine->ReserveGame = 1;
  }
  ptEngine->tCommentAdmin.ptGameTags = ptGameTags;
  ptEngine->tCommentAdmin.Type = PBN_COMMENT_TYPE_IDENT;
  ptGameTags->pcComments = static_cast<char *>(std::malloc(kCommentsFirst));
  if (!ptGameTags->pcComments) return PBN_ERR_RESOURCES;
  ptGameTags->NrComments = kCommentsFirst;
  ptGameTags->IxComments = 0;
  return PBN_ERR_OK;
}

void PbnCommentTerm(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags) {
  std::free(ptGameTags->pcComments);
  ptGameTags->pcComments = nullptr;
  ptGameTags->NrComments = 0;
  ptGameTags->IxComments = 0;
  if (ptEngine->tCommentAdmin.ptGameTags == ptGameTags) ptEngine->tCommentAdmin.ptGameTags = nullptr;
}

PbnErrDef PbnNagInit(PbnGameTagsDef *ptGameTags) {
  ptGameTags->pNags = static_cast<PbnNagDef *>(std::malloc(sizeof(PbnNagDef) * kNagsFirst));
  if (!ptGameTags->pNags) return PBN_ERR_RESOURCES;
  ptGameTags->NrNags = kNagsFirst;
  ptGameTags->IxNags = 0;
  return PBN_ERR_OK;
}

void PbnNagTerm(PbnGameTagsDef *ptGameTags) {
  std::free(ptGameTags->pNags);
  ptGameTags->pNags = nullptr;
  ptGameTags->NrNags = 0;
  ptGameTags->IxNags = 0;
}

namespace {

// Empties a zero-terminated slot that was all zero before its text was
// written: only the bytes of the text can have changed, so the slot is
// cleared in pieces of 32 bytes up to the piece whose last byte is zero,
// which is the first piece for nearly every value.
template <size_t N>
void SlotClear(char (&acValue)[N]) {
  constexpr size_t kPiece = 32;
  static_assert(N % kPiece == 0, "cleared in pieces of 32 bytes");
  for (size_t Off = 0; Off < N; Off += kPiece) {
    const bool bLast = acValue[Off + kPiece - 1] == '\0';
    std::memset(acValue + Off, 0, kPiece);
    if (bLast) break;
  }
}


}  // namespace

// The record is all zero afterwards, but for bClearedOnce.  Clearing it
// whole costs more than reading a short game, and most of it is the 56 tag
// slots and 64 note slots of 256 bytes each, nearly all of them empty: in a
// record set up before, only the slots its game marked as written are
// cleared, and in them only the text; the spans as a whole, and the move
// annotations where marked.
PbnErrDef GameTagsInit(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags) {
  if (!ptGameTags->bClearedOnce) {
    std::memset(ptGameTags, 0, sizeof *ptGameTags);
    ptGameTags->bClearedOnce = true;
  } else {
    ExtraTagsTerm(ptGameTags);
    ptGameTags->NrTags = 0;
    ptGameTags->IxTags = 0;
    // Only the slots the game wrote hold text, and the writers marked them.
    for (uint64_t Mask = ptGameTags->TagSlotsUsed; Mask != 0; Mask &= Mask - 1) {
      SlotClear(ptGameTags->atTagValue[std::countr_zero(Mask)].acValue);
    }
    ptGameTags->TagSlotsUsed = 0;
    ptGameTags->NrComments = 0;
    ptGameTags->IxComments = 0;
    ptGameTags->pcComments = nullptr;
    ptGameTags->NrNags = 0;
    ptGameTags->IxNags = 0;
    ptGameTags->pNags = nullptr;
    for (bool bPlay : {false, true}) {
      PbnMoveNoteDef *ptNotes = bPlay ? ptGameTags->atCardNote : ptGameTags->atCallNote;
      uint32_t &Used = bPlay ? ptGameTags->CardNotesUsed : ptGameTags->CallNotesUsed;
      for (uint32_t Mask = Used; Mask != 0; Mask &= Mask - 1) {
        PbnMoveNoteDef &tNote = ptNotes[std::countr_zero(Mask)];
        tNote.bReference = PBN_FALSE;
        SlotClear(tNote.tTagValue.acValue);
      }
      Used = 0;
    }
    // The comment spans of the game, its tags and its notes: a small fixed
    // part, cleared whole.
    char *pcFrom = reinterpret_cast<char *>(&ptGameTags->tGameComment);
    char *pcTo = reinterpret_cast<char *>(ptGameTags->atCallAnno);
    std::memset(pcFrom, 0, static_cast<size_t>(pcTo - pcFrom));
    // The annotations of the moves: most of the record, but a game files
    // them on few of its calls and cards, if any.
    for (uint64_t Mask = ptGameTags->CallAnnosUsed; Mask != 0; Mask &= Mask - 1) {
      ptGameTags->atCallAnno[std::countr_zero(Mask)] = PbnMoveAnnoDef{};
    }
    for (uint32_t Mask = ptGameTags->TrickAnnosUsed; Mask != 0; Mask &= Mask - 1) {
      std::memset(ptGameTags->aatCardAnno[std::countr_zero(Mask)], 0, sizeof ptGameTags->aatCardAnno[0]);
    }
    ptGameTags->CallAnnosUsed = 0;
    ptGameTags->TrickAnnosUsed = 0;
    ptGameTags->ptExtraTags = nullptr;  // released by ExtraTagsTerm above
  }
  PbnErrDef Err = PbnNagInit(ptGameTags);
  if (Err == PBN_ERR_OK) Err = PbnCommentInit(ptEngine, ptGameTags);
  return Err;
}

void GameTagsTerm(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags) {
  PbnCommentTerm(ptEngine, ptGameTags);
  PbnNagTerm(ptGameTags);
  ExtraTagsTerm(ptGameTags);
}

void PbnCommentBegin(PbnEngineDef *ptEngine, uint32_t InputIndex) {
  ptEngine->tCommentAdmin.tRange.Begin = ptEngine->tCommentAdmin.tRange.End;
  ptEngine->tCommentAdmin.InputIndex = static_cast<int32_t>(InputIndex);
}

PbnErrDef PbnCommentNext(PbnEngineDef *ptEngine, char *pcInputBuffer, uint32_t InputIndex) {
  pcInputBuffer[InputIndex] = '\n';
  const PbnErrDef Err = PbnCommentPut(ptEngine, pcInputBuffer, static_cast<int32_t>(InputIndex) + 1);
  pcInputBuffer[InputIndex] = '\0';
  ptEngine->tCommentAdmin.InputIndex = 0;
  return Err;
}

PbnErrDef PbnCommentEnd(PbnEngineDef *ptEngine, char *pcInputBuffer, uint32_t InputIndex,
                        const PbnCommentOwnerDef &tOwner) {
  PbnErrDef Err = PbnCommentPut(ptEngine, pcInputBuffer, static_cast<int32_t>(InputIndex));
  if (Err == PBN_ERR_OK && ptEngine->tCommentAdmin.ptGameTags) {
    if (PbnRangeDef *ptTarget = CommentTarget(ptEngine, tOwner)) Err = PbnCommentAdd(ptEngine, ptTarget);
  }
  return Err;
}

PbnErrDef PbnCommentEol(PbnEngineDef *ptEngine, char *pcInputBuffer, uint32_t InputIndex,
                        const PbnCommentOwnerDef &tOwner) {
  pcInputBuffer[InputIndex] = '\n';
  const PbnErrDef Err = PbnCommentEnd(ptEngine, pcInputBuffer, InputIndex + 1, tOwner);
  pcInputBuffer[InputIndex] = '\0';
  return Err;
}

PbnErrDef PbnNagPut(PbnGameTagsDef *ptGameTags, PbnNagDef Nag, int32_t *pIxNag) {
  if (!ptGameTags->pNags) return PBN_ERR_RESOURCES;
  if (ptGameTags->IxNags == ptGameTags->NrNags && PbnNagRealloc(ptGameTags) != PBN_ERR_OK) {
    return PBN_ERR_RESOURCES;
  }
  *pIxNag = ptGameTags->IxNags;
  ptGameTags->pNags[ptGameTags->IxNags++] = Nag;
  return PBN_ERR_OK;
}
