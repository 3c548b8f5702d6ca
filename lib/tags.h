// The comment and NAG store: the comments and NAGs of the game being read,
// kept in two growable buffers owned by the game-tags record, with spans
// (PbnRangeDef) recorded wherever each comment or NAG belongs.
#ifndef CARDLINT_TAGS_H
#define CARDLINT_TAGS_H

#include <cstdint>

#include "context.h"
#include "defs.h"

// Clears the record and gives it empty comment and NAG buffers.
[[nodiscard]] PbnErrDef GameTagsInit(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags);
// Releases both buffers; harmless when called twice.
void GameTagsTerm(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags);

// The annotations of call Call, or of a card of trick Trick, are about to be
// written: GameTagsInit must clear them before the next game.
inline void AnnoCallUsed(PbnGameTagsDef *ptGameTags, int Call) {
  static_assert(PBN_MAX_CALLS <= 64, "one bit per call");
  ptGameTags->CallAnnosUsed |= uint64_t{1} << Call;
}
inline void AnnoTrickUsed(PbnGameTagsDef *ptGameTags, int Trick) {
  static_assert(PBN_MAX_TRICKS <= 16, "one bit per trick");
  ptGameTags->TrickAnnosUsed = static_cast<uint16_t>(ptGameTags->TrickAnnosUsed | (1u << Trick));
}

// The value of tag TagId, or the text or reference of note Note (1..32) of
// the auction (bPlay false) or the play, is about to be written: GameTagsInit
// must clear it before the next game, and CheckNotes must look at the note.
inline void TagSlotUsed(PbnGameTagsDef *ptGameTags, int TagId) {
  static_assert(PBN_N_TAG_IDS <= 64, "one bit per tag");
  ptGameTags->TagSlotsUsed |= uint64_t{1} << TagId;
}
inline void NoteSlotUsed(PbnGameTagsDef *ptGameTags, bool bPlay, int Note) {
  static_assert(PBN_MAX_NOTES <= 32, "one bit per note");
  (bPlay ? ptGameTags->CardNotesUsed : ptGameTags->CallNotesUsed) |= uint32_t{1} << (Note - 1);
}

[[nodiscard]] PbnErrDef PbnCommentInit(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags);
void PbnCommentTerm(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags);
// Where the next comment belongs: with PBN_COMMENT_TYPE_TAG Index is the tag
// id, with PBN_COMMENT_TYPE_NOTE_TAG the note number minus one, else 0.
// Inline: the reader says it for every call and card.
inline void PbnCommentSetType(PbnEngineDef *ptEngine, PbnCommentTypeDef CommentType, int16_t Index) {
  ptEngine->tCommentAdmin.Type = CommentType;
  ptEngine->tCommentAdmin.Index = Index;
}
// A comment starts at position InputIndex ("{" or ";") of the current line.
void PbnCommentBegin(PbnEngineDef *ptEngine, uint32_t InputIndex);
// Line end inside a brace comment: stores the line's piece with a line feed.
[[nodiscard]] PbnErrDef PbnCommentNext(PbnEngineDef *ptEngine, char *pcInputBuffer, uint32_t InputIndex);
// Where the reader stands when a comment ends, which with the comment's type
// tells whose comment it is: the section, and in the auction the current
// call, in the play the current trick and the side of its current card.
struct PbnCommentOwnerDef {
  PbnSectionDef Section;
  int16_t NrCalls;   // index of the current call, -1 before the first
  int8_t NrTricks;   // trick being read, -1 before the first card
  uint8_t PlaySide;  // side of the card last read
};
// "}" read: stores the last piece (up to InputIndex) and files the comment
// with its owner.
[[nodiscard]] PbnErrDef PbnCommentEnd(PbnEngineDef *ptEngine, char *pcInputBuffer,
                                      uint32_t InputIndex, const PbnCommentOwnerDef &tOwner);
// Line end of a ";" comment: stores the piece with a line feed, files it.
[[nodiscard]] PbnErrDef PbnCommentEol(PbnEngineDef *ptEngine, char *pcInputBuffer,
                                      uint32_t InputIndex, const PbnCommentOwnerDef &tOwner);

[[nodiscard]] PbnErrDef PbnNagInit(PbnGameTagsDef *ptGameTags);
// Appends a NAG; *pIxNag receives its position in the list.
[[nodiscard]] PbnErrDef PbnNagPut(PbnGameTagsDef *ptGameTags, PbnNagDef Nag,
                                  int32_t *pIxNag);
void PbnNagTerm(PbnGameTagsDef *ptGameTags);

#endif
