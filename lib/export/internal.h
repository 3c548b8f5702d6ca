// Operations and state shared between the source files of the export module.
// Each group names the file that holds it:
//   line.cpp    the export stream, line ends, the wrapping line writer,
//               tag lines and comment ranges
//   game.cpp    one game: tags, auction, play, annotations, notes
//   replay.cpp  the replay of the play that finds the ^L and ^R letters
#ifndef CARDLINT_EXPORT_INTERNAL_H
#define CARDLINT_EXPORT_INTERNAL_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "../context.h"
#include "../defs.h"
#include "../export.h"

// ---- the line writer (line.cpp) -------------------------------------------
// Items are added to a line only while it stays below this width; a single
// item longer than that stands alone on its line.
constexpr int EXPORT_LINE_WIDTH = 80;
// Size of a caller's line buffer.  The longest line ever assembled in one is
// 79 characters or one item on its own: a stored comment piece is at most one
// input line (254 characters and its line feed).  The margin leaves room for
// the line end and the terminating zero; an item that would still not fit is
// written straight to the stream as a line of its own, never cut.
constexpr int EXPORT_LINE_SIZE = 512;


// The lines written between the two go to the stream together at the end.
void ExportGameBegin(ExportStateDef *ptExport);
void ExportGameEnd(ExportStateDef *ptExport);


// Writes the pending bytes to the stream and empties the buffer.
void ExportBytesFlush(ExportStateDef *ptExport);

// Room for Size bytes at the end of the pending output, for a line that is
// built in place; nullptr when Size is more than the buffer holds.  Asked
// for nearly every line, so the common case is answered here, in line.
[[nodiscard]] inline char *ExportReserve(ExportStateDef *ptExport, size_t Size) {
  if (ptExport->tExBytes.Fill + Size > sizeof ptExport->tExBytes.ac) {
    ExportBytesFlush(ptExport);
    if (Size > sizeof ptExport->tExBytes.ac) return nullptr;
  }
  return ptExport->tExBytes.ac + ptExport->tExBytes.Fill;
}
// Takes the Size bytes built at ExportReserve into the output.  Outside a
// game they go to the stream at once, as every other write does there.
inline void ExportCommit(ExportStateDef *ptExport, size_t Size) {
  ptExport->tExBytes.Fill += Size;
  if (!ptExport->tExBytes.bGame) ExportBytesFlush(ptExport);
}
// Ends the line: appends CR LF (or LF with "only LF") and writes it whole.
void ExportLine(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex);
// Ends the line unless it is empty (a flush never makes an empty line).
void ExportFlush(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex);
// Adds one item under the 80-column rule; an item ending in a line feed (a
// comment piece that ended its input line) ends the line at once.
void ExportText(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex, const char *pcText);
// The same for a text of Length characters (a zero behind them is not needed).
void ExportTextN(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex, const char *pcText,
                 size_t Length);
// Writes a whole tag-pair line with the value escaped; never wrapped.
void ExportTag(ExportStateDef *ptExport, PbnTagIdDef TagId, const char *pcTagValue);
// The same for a value of ValueLength characters (no zero needed behind it).
void ExportTagN(ExportStateDef *ptExport, PbnTagIdDef TagId, const char *pcTagValue,
                size_t ValueLength);
// The same for a value of the program's own that holds no quote, backslash
// or line feed: it is copied without being looked at.
void ExportTagPlain(ExportStateDef *ptExport, PbnTagIdDef TagId, const char *pcTagValue,
                    size_t ValueLength);
// The same for a value as it is stored: zero-terminated in a slot of
// PBN_VALUE_SIZE bytes, all of which may be read.
void ExportTagSlot(ExportStateDef *ptExport, PbnTagIdDef TagId, const char *pcSlot);
// The same, keeping the value written in the slot pcKeep (of PBN_VALUE_SIZE
// bytes, not the value's own): the memory of what "#" will stand for.
void ExportTagSlotKept(ExportStateDef *ptExport, PbnTagIdDef TagId, const char *pcSlot, char *pcKeep);
// The same with "Number:" in front of the value (a Note tag); a Number of 0
// writes none.
void ExportNumberedTagSlot(ExportStateDef *ptExport, PbnTagIdDef TagId, int Number, const char *pcSlot);
// A tag line of a tag of a later PBN version (extra_tags.h), escaped like
// any other.
void ExportNamedTag(ExportStateDef *ptExport, const std::string &Name, const std::string &Value);
// An empty line (the end of a game).
void ExportEmptyLine(ExportStateDef *ptExport);
// A text of the game's own as one line, never wrapped (a row of a table).
void ExportWholeLine(ExportStateDef *ptExport, const std::string &Text);
// Adds every stored comment piece that begins inside the span, as items.
void ExportRange(ExportStateDef *ptExport, const PbnGameTagsDef *ptGameTags, char *pcLine,
                 int16_t *pIndex, const PbnRangeDef *ptRange);
// Writes the comments of a span that holds any on lines of their own.
void ExportCommentLines(ExportStateDef *ptExport, const PbnGameTagsDef *ptGameTags,
                        const PbnRangeDef *ptRange);
// Writes the comments of the span on lines of their own.  Most spans are
// empty (a tag, a section or a game without a comment): they are passed over
// here, without a call.
inline void ExportCommentTag(ExportStateDef *ptExport, const PbnGameTagsDef *ptGameTags,
                             const PbnRangeDef *ptRange) {
  if (ptRange->End > ptRange->Begin) ExportCommentLines(ptExport, ptGameTags, ptRange);
}

// ---- the cards of the play ----------------------------------------------
// The item of every card by suit code and rank bit, packed in a word: the
// suit letter and the rank letter in the low two bytes, EXPORT_CARD_KNOWN for
// a real card, and the length in the top byte.  A real suit (0..3) with one
// of the thirteen ranks writes its two letters, with a bit above the ace "?"
// as the rank; no card (index 16, the rank 0), a card "x" (bit 0), the
// unknown card (bit 15) and a suit code that is not a suit write "-".  The
// replay and the writing of a trick take what they need from the same word.
constexpr uint32_t EXPORT_CARD_KNOWN = 1u << 16;
struct ExportCardTextsDef {
  uint32_t aaText[8][32];
};

constexpr ExportCardTextsDef MakeExportCardTexts() {
  ExportCardTextsDef t{};
  for (unsigned Suit = 0; Suit < 8; Suit++) {
    for (unsigned Bit = 0; Bit < 32; Bit++) {
      if (Suit < 4 && Bit >= 1 && Bit <= 14) {
        const char cRank = Bit <= 13 ? "23456789TJQKA"[Bit - 1] : '?';
        t.aaText[Suit][Bit] = static_cast<unsigned char>("CDHS"[Suit]) |
                              static_cast<uint32_t>(static_cast<unsigned char>(cRank)) << 8 |
                              (Bit <= 13 ? EXPORT_CARD_KNOWN : 0u) | 2u << 24;
      } else {
        t.aaText[Suit][Bit] = static_cast<uint32_t>('-') | 1u << 24;
      }
    }
  }
  return t;
}
inline constexpr ExportCardTextsDef tExportCardTexts = MakeExportCardTexts();

// The word of a card.  A rank of more than one bit is "?" in a real suit, as
// bit 14 is, and no real card; only the exact codes 0, 1 (the "x") and the
// unknown card write "-".
inline uint32_t ExportCardText(const PbnCardDef *ptCard) {
  const unsigned Rank = ptCard->Rank;
  const unsigned Suit = ptCard->Suit < 8 ? ptCard->Suit : 4u;
  const unsigned Bit =
      (Rank & (Rank - 1u)) == 0 ? static_cast<unsigned>(__builtin_ctz(Rank | 0x10000u)) : 14u;
  return tExportCardTexts.aaText[Suit][Bit];
}

// ---- the replay of the play (replay.cpp) ----------------------------------

// Resets the replay state from the game's deal; the memory of written
// values stays.
void ExportInit(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData);
// The number of tricks to write: those up to the first without any card.
uint8_t ExportNrTricks(const PbnGameDataDef *ptGameData);
// Starts the replay of the play from the deal and the contract.
void ExportReplayBegin(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData);
// Plays a trick, whose card words (ExportCardText) are given by side,
// through; acIllegals receives its irregularity letters by side.
void ExportReplayTrick(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData, int Trick, const uint32_t aText[4],
                       char acIllegals[4]);
// Takes the card words of a trick of the play (into aText, by side) and
// plays the trick through, as the export and the notices both do.
inline void ExportReplayPlayedTrick(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData,
                                    int Trick, uint32_t aText[4], char acIllegals[4]) {
  const PbnTrickDef *ptTrick = &ptGameData->tPlay.atTricks[Trick];
  for (int Side = 0; Side < 4; Side++) aText[Side] = ExportCardText(&ptTrick->atCards[Side]);
  ExportReplayTrick(ptExport, ptGameData, Trick, aText, acIllegals);
}
// Replays the play as the export of the game does, for its notices alone
// (a card not in its hand), which it tells as the export would.
void ExportReplayNotices(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData);
// Takes a card from the side's working hand, or else from the unknown pool.
void PrepareExportCard(ExportStateDef *ptExport, uint8_t Side, const PbnCardDef *ptCard);

// ---- one game (game.cpp) --------------------------------------------------
// Takes what the export of the game just read needs of the reader's state.
void ExportInputTake(PbnEngineDef *ptEngine, const PbnGameTagsDef *ptGameTags, ExportGameInputDef *ptInput);
// Writes one game read without a finding; ptInput was taken after it was read.
void ExportGameWrite(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData, const PbnGameTagsDef *ptGameTags,
                     const ExportGameInputDef *ptInput);
void ExportGameTag(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData,
                   const PbnGameTagsDef *ptGameTags,
                   bool bMandatory, PbnTagIdDef TagId);
bool OptionalTag(PbnTagIdDef TagId);
// pcTagValue receives the rebuilt Deal value: "N:", four hands of at most
// 52 ranks and 3 dots each, 3 spaces and the zero fit in a tag value.
constexpr int EXPORT_DEAL_SIZE = PBN_VALUE_SIZE;
static_assert(2 + 4 * (52 + 3) + 3 + 1 <= EXPORT_DEAL_SIZE);
// Returns the length of the value.
size_t ExportDeal(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData, char *pcTagValue);
void ExportAuction(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData,
                   const PbnGameTagsDef *ptGameTags);
void ExportCall(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex, const PbnCallDef *ptCall);
void ExportPlay(ExportStateDef *ptExport, const PbnGameDataDef *ptGameData,
                const PbnGameTagsDef *ptGameTags);
void ExportCard(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex, const PbnCardDef *ptCard,
                char cIllegal);
void ExportAnno(ExportStateDef *ptExport, const PbnGameTagsDef *ptGameTags, char *pcLine,
                int16_t *pIndex, const PbnMoveAnnoDef *ptCallAnno);
void ExportNote(ExportStateDef *ptExport, char *pcLine, int16_t *pIndex, uint8_t Note);
// The Note tags of a section, each with its comments.
void ExportNotes(ExportStateDef *ptExport, const PbnGameTagsDef *ptGameTags,
                 const PbnMoveNoteDef *ptMoveNote,
                 const PbnRangeDef *ptRanges);

#endif
