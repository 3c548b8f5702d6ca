// The comment and NAG store: the comments and NAGs of the game being read,
// kept in two growable buffers owned by the game-tags record, with spans
// (PbnRangeDef) recorded wherever each comment or NAG belongs.
#ifndef CARDLINT_TAGS_H
#define CARDLINT_TAGS_H

#include <cstdint>

#include "defs.h"

// Clears the record and gives it empty comment and NAG buffers.
[[nodiscard]] PbnErrDef GameTagsInit(PbnGameTagsDef *ptGameTags);
// Releases both buffers; harmless when called twice.
void GameTagsTerm(PbnGameTagsDef *ptGameTags);

[[nodiscard]] PbnErrDef PbnCommentInit(PbnGameTagsDef *ptGameTags);
void PbnCommentTerm(PbnGameTagsDef *ptGameTags);
// Where the next comment belongs: with PBN_COMMENT_TYPE_TAG Index is the tag
// id, with PBN_COMMENT_TYPE_NOTE_TAG the note number minus one, else 0.
void PbnCommentSetType(PbnCommentTypeDef CommentType, int16_t Index);
// A comment starts at position InputIndex ("{" or ";") of the current line.
void PbnCommentBegin(uint32_t InputIndex);
// Line end inside a brace comment: stores the line's piece with a line feed.
[[nodiscard]] PbnErrDef PbnCommentNext(char *pcInputBuffer, uint32_t InputIndex);
// "}" read: stores the last piece (up to InputIndex) and files the comment.
[[nodiscard]] PbnErrDef PbnCommentEnd(char *pcInputBuffer, uint32_t InputIndex);
// Line end of a ";" comment: stores the piece with a line feed, files it.
[[nodiscard]] PbnErrDef PbnCommentEol(char *pcInputBuffer, uint32_t InputIndex);

[[nodiscard]] PbnErrDef PbnNagInit(PbnGameTagsDef *ptGameTags);
// Appends a NAG; *pIxNag receives its position in the list.
[[nodiscard]] PbnErrDef PbnNagPut(PbnGameTagsDef *ptGameTags, PbnNagDef Nag,
                                  int32_t *pIxNag);
void PbnNagTerm(PbnGameTagsDef *ptGameTags);

#endif
