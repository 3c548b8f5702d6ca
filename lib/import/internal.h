// Operations and state shared between the source files of the reader module.
// Each group names the file that holds it:
//   input.cpp         character input, echo, marker line, the logging file
//   chars.cpp         character classes
//   reader.cpp        the reader state machine and its state stack
//   tag_dispatch.cpp  tag names, the value dispatcher, inheritance of "#"
//   numbers.cpp       number reading and case-blind comparison
//   deal_tags.cpp     Dealer, Vulnerable, Deal and the character checkers
//   contract_tags.cpp Declarer, Contract, Result
//   section_tags.cpp  Auction, Play, Hidden, Note
//   event_tags.cpp    free text, player types, Board .. TimeControl
//   score_tags.cpp    Score, ScoreIMP, ScorePercentage, ScoreRubber
//   auction.cpp       the working state tAdmin, the auction and its checks
//   play.cpp          cards, tricks, revokes, leads, the result
//   annotations.cpp   note references, NAGs, suffixes, matching of notes
//   report.cpp        findings to the run's sinks, with their places
#ifndef CARDLINT_IMPORT_INTERNAL_H
#define CARDLINT_IMPORT_INTERNAL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../classic_log.h"
#include "../defs.h"
#include "../findings.h"
#include "../context.h"
#include "../import.h"
#include "../tags.h"

void PbnStateInit(PbnEngineDef *ptEngine);
void PbnStateInc(PbnEngineDef *ptEngine, PbnStateDef NewState);
void PbnStateDec(PbnEngineDef *ptEngine);
void PbnStateChange(PbnEngineDef *ptEngine, PbnStateDef NewState);

// ---- character input and diagnostics (input.cpp) --------------------------
// Positions the input at FilePos of the import file; the next character is
// read there.  False when the file cannot be positioned (errno tells why).
[[nodiscard]] bool InputSeek(PbnEngineDef *ptEngine, FILE *pFile, int64_t FilePos);
// Moves on to the next chunk; PBN_ERR_FILE at the end of the file or on a
// read error (then InputReadError() is true).
[[nodiscard]] PbnErrDef InputNextChunk(PbnEngineDef *ptEngine, FILE *pFile);
bool InputReadError(PbnEngineDef *ptEngine);
// File position of the chunk being handed out (the reader adds the
// chunk's length for the position just behind it).
int64_t InputChunkPos(PbnEngineDef *ptEngine);
// Records CharError against the line: the line's first error, and carets
// from the token's opening character (bToken) or under the current one.
void ImportRecordError(PbnEngineDef *ptEngine, bool bToken);
// The line end: closes the echo and writes the line's diagnostics.
void ImportLineWrite(PbnEngineDef *ptEngine);
// Resets the line and marker buffers for a new game.
void ImportLineInit(PbnEngineDef *ptEngine);
// The next chunk, when it lies whole in the block and its line feed within
// the next 64 bytes (most lines): what InputNextChunk does then, inline for
// the reader.  False, with nothing changed, for InputNextChunk to do it.
inline bool InputNextChunkNear(PbnEngineDef *ptEngine) {
  const int32_t Begin = ptEngine->ChunkBegin + ptEngine->FileCharNumber;
  if (ptEngine->bReadError || ptEngine->BlockFill - Begin < PBN_LINE_MAX) return false;
  const int Shift = Begin % 64;
  const uint64_t *const pWords = ptEngine->aLineFeeds + Begin / 64;
  const uint64_t Bits = (pWords[0] >> Shift) | ((pWords[1] << 1) << (63 - Shift));
  if (Bits == 0) return false;
  ptEngine->FilePosGet += ptEngine->FileCharNumber;
  ptEngine->ChunkBegin = Begin;
  ptEngine->pcFileChunk = ptEngine->acBlock + Begin;
  ptEngine->FileCharIndex = 0;
  ptEngine->FileCharNumber = __builtin_ctzll(Bits) + 1;
  return true;
}
// The line end has nothing to write and nothing for the report to settle:
// ImportLineWrite would only count the line and reset the counters.
inline bool ImportLineQuiet(const PbnEngineDef *ptEngine) {
  return ptEngine->LineError == PBN_ERR_OK && ptEngine->tOptions.PbnVerbose <= 0 &&
         !ptEngine->tReport.bLineExtra;
}

// ---- character classes (chars.cpp) ----------------------------------------
// Every test works on the byte value as an int 0..255 and compares
// explicitly: bytes 128..255 are never handed to <cctype>, whose result for
// them depends on the locale.  Inline, because the reader asks them of every
// byte.
constexpr bool CharIsDigit(int c) { return c >= '0' && c <= '9'; }
// A digit or "?".
constexpr bool CharIsDateChar(int c) { return CharIsDigit(c) || c == '?'; }
// "a".."z", "A".."Z".
constexpr bool CharIsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A letter, digit or "-": the characters of a call or card.
constexpr bool CharInMove(int c) { return CharIsLetter(c) || CharIsDigit(c) || c == '-'; }
// A letter, digit or "_".
constexpr bool CharInTagName(int c) { return CharIsLetter(c) || CharIsDigit(c) || c == '_'; }
// Every value up to 32: the space and all control characters.
constexpr bool CharIsSpace(int c) { return c <= 32; }
// The PBN character set is ISO 8859-1 without DEL and the C1 controls:
// 0..126 and 160..255.
constexpr bool IsPbnChar(int c) { return (c >= 0 && c <= 126) || (c >= 160 && c <= 255); }
// Advances the cursor over white space; a byte is taken as signed, so bytes
// 128..255 count as white space too.  Stops at the terminating zero.
void CharSkipSpace(const char **ppcText);

// ---- the working state of the game being read (auction.cpp) ---------------
// No irregularity mark pending any more.  Inline: every call and card clears
// it.
inline void MoveClear(PbnEngineDef *ptEngine) { ptEngine->tAdmin.IllegalMove = 0; }
void AdminInit(PbnEngineDef *ptEngine);
// Where the reader stands, for the comment store to file a comment with.
inline PbnCommentOwnerDef CommentOwner(const PbnTagAdminDef &tAdmin) {
  return {tAdmin.Section, tAdmin.NrCalls, tAdmin.NrTricks, tAdmin.PlaySide};
}

// ---- tag names, values, inheritance (tag_dispatch.cpp) --------------------
extern const char acTagValueIdent[];    // "#"
extern const char acTagValueUnknown[];  // "?"
// The value is "?" (unknown); asked of most values, so no strcmp call.
inline bool TagValueIsUnknown(const char *acBuffer) {
  return acBuffer[0] == '?' && acBuffer[1] == '\0';
}

[[nodiscard]] PbnErrDef TagIdGet(const char *acBuffer, PbnTagIdDef *pTagId);
// The ...N forms take the length of acBuffer (its characters up to the zero)
// from a caller that knows it.
[[nodiscard]] PbnErrDef TagIdGetN(const char *acBuffer, std::size_t Length,
                                  PbnTagIdDef *pTagId);
bool TagIdExist(const PbnGameTagsDef *ptGameTags, PbnTagIdDef TagId);
[[nodiscard]] PbnErrDef TagNameCheck(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags,
                                     const char *acBuffer, PbnTagIdDef *pTagId);
[[nodiscard]] PbnErrDef TagNameCheckN(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, const char *acBuffer,
                                      std::size_t Length, PbnTagIdDef *pTagId);
// acBuffer is the reader's token buffer holding the value as written.
[[nodiscard]] PbnErrDef TagValueCheck(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData,
                                      PbnGameTagsDef *ptGameTags,
                                      PbnTagIdDef TagId, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckN(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData,
                                       PbnGameTagsDef *ptGameTags, PbnTagIdDef TagId,
                                       char *acBuffer, std::size_t Length);
[[nodiscard]] PbnErrDef GameTagCopy(PbnGameTagsDef *ptGameTags,
                                    PbnTagIdDef TagId, const char *pcBuffer);
// "?" accepted, "" turned into the empty-value marker: true when either
// applied and the tag's check has nothing more to look at.
bool TagValueUnknownOrEmpty(char *acBuffer);
[[nodiscard]] PbnErrDef GameNoteCopy(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, int32_t Note,
                                     const char *pcBuffer);

// ---- tags of later PBN versions (extra_tag_values.cpp, table_rows.cpp) ----
// A name TagIdGet does not know: with the option Extensions a well-formed
// one that is no known name in other letter case is accepted (*pTagId
// becomes PBN_N_TAG_IDS); PBN_ERR_TAG_EXISTS when the game has it already.
[[nodiscard]] PbnErrDef ExtraTagNameCheck(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags,
                                          const char *acBuffer, std::size_t Length, PbnTagIdDef *pTagId);
// The value of the unknown tag just named: kept with the game; a table's
// column list is checked and its rows are read next (bTableNext).
[[nodiscard]] PbnErrDef ExtraTagValueCheck(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags,
                                           const char *acBuffer, std::size_t Length);
// One entry of a table row, at echo positions EntryBegin..EntryEnd;
// PBN_ERR_BAD_CHAR for an entry beyond the table's columns.
[[nodiscard]] PbnErrDef TableRowEntry(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, const char *pcEntry,
                                      std::size_t Length, bool bQuoted, int32_t EntryBegin, int32_t EntryEnd);
// The end of a row: PBN_ERR_BAD_CHAR when it has fewer entries than columns.
[[nodiscard]] PbnErrDef TableRowEnd(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags);

// ---- numbers and comparison (numbers.cpp) ---------------------------------
// Reads an integer at the cursor (optional sign first, then digits) and
// leaves the cursor on the first other character.  Numbers outside the
// signed 32-bit range are refused with PBN_ERR_BAD_NUMBER, never wrapped.
[[nodiscard]] PbnErrDef TagValueGetNumber(const char **pacBuffer,
                                          int32_t *pNumber);
// The same, and PBN_ERR_BAD_NUMBER for a negative number.
[[nodiscard]] PbnErrDef TagValueGetNumberPos(const char **pacBuffer,
                                             int32_t *pNumber);
// 0 when equal ignoring the case of "A".."Z".
int PbnStrcmp(const char *pc1, const char *pc2);

// ---- deal, contract and result tags (deal_tags.cpp, contract_tags.cpp,
//      section_tags.cpp) ----------------------------------------------------
// Ranks and suits are read for every card and every card of a deal: looked
// up in tables of all 256 byte values, inline.
struct PbnCardCharTable {
  uint16_t aRank[256];  // 0: no rank
  int8_t aSuit[256];    // -1: no suit
  constexpr PbnCardCharTable() : aRank(), aSuit() {
    for (int c = '2'; c <= '9'; c++) aRank[c] = static_cast<uint16_t>(1u << (c - '1'));
    const char *const pcHigh = "TJQKA";
    for (int Ix = 0; Ix < 5; Ix++) {
      const uint16_t Rank = static_cast<uint16_t>(0x0200u << Ix);
      aRank[static_cast<unsigned char>(pcHigh[Ix])] = Rank;
      aRank[static_cast<unsigned char>(pcHigh[Ix] - 'A' + 'a')] = Rank;
    }
    aRank[static_cast<unsigned char>('x')] = 0x0001;  // a spot card of no stated rank
    aRank[static_cast<unsigned char>('?')] = PBN_RANK_UNKNOWN;
    for (int8_t &Suit : aSuit) Suit = -1;
    const char *const pcSuits = "CDHS";
    for (int Ix = 0; Ix < 4; Ix++) {
      aSuit[static_cast<unsigned char>(pcSuits[Ix])] = static_cast<int8_t>(Ix);
      aSuit[static_cast<unsigned char>(pcSuits[Ix] - 'A' + 'a')] = static_cast<int8_t>(Ix);
    }
  }
};
inline constexpr PbnCardCharTable tPbnCardChars;

// A rank letter or digit, "x" or "?"; *pRank is 0 for any other character.
[[nodiscard]] inline PbnErrDef CharRankCheck(char cRank, uint16_t *pRank) {
  *pRank = tPbnCardChars.aRank[static_cast<unsigned char>(cRank)];
  return *pRank != 0 ? PBN_ERR_OK : PBN_ERR_BAD_RANK;
}
[[nodiscard]] PbnErrDef CharSideCheck(char cSide, uint8_t *pSide);
// "C", "D", "H", "S" in either case; *pSuit is left alone for any other.
[[nodiscard]] inline PbnErrDef CharSuitCheck(char cSuit, uint8_t *pSuit) {
  const int Suit = tPbnCardChars.aSuit[static_cast<unsigned char>(cSuit)];
  if (Suit < 0) return PBN_ERR_BAD_SUIT;
  *pSuit = static_cast<uint8_t>(Suit);
  return PBN_ERR_OK;
}
[[nodiscard]] PbnErrDef CharTrumpCheck(const char **pacTrump, uint8_t *pTrump);
[[nodiscard]] PbnErrDef DealCheck(PbnEngineDef *ptEngine, const PbnDealDef *ptDeal,
                                  const PbnNrDealDef *ptNrDeal);
[[nodiscard]] PbnErrDef TagValueCheckSide(const char *acBuffer, uint8_t *pSide);
[[nodiscard]] PbnErrDef TagValueCheckDealer(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckVulnerable(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckDeal(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckDeclarer(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckContract(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckResult(PbnGameDataDef *ptGameData, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueGetResults(const char **pacBuffer, const char *acSide,
                                           int32_t *pResult1, int32_t *pResult2);
[[nodiscard]] PbnErrDef TagValueCheckAuction(PbnEngineDef *ptEngine, const PbnGameTagsDef *ptGameTags, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckPlay(PbnEngineDef *ptEngine, const PbnGameTagsDef *ptGameTags, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckHidden(PbnEngineDef *ptEngine, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckNote(PbnEngineDef *ptEngine, char *acBuffer, int32_t *pNote);

// ---- event, scoring and timing tags (event_tags.cpp, score_tags.cpp) ------
struct PbnDupScoreDef {  // a rubber score
  int32_t Above;
  int32_t Below;
};
struct PbnDecScoreDef {  // a decimal number: 12.05 is High 12, Low 5
  int32_t High;
  int32_t Low;
};
// Free text (names, events, sites): any value, "" kept as the empty-value
// marker.  Inline: a third of all tags take no other check.
[[nodiscard]] inline PbnErrDef TagValueCheckEmpty(char *acBuffer) {
  if (acBuffer[0] == '\0') {
    acBuffer[0] = PBN_EMPTY_MARKER;
    acBuffer[1] = '\0';
  }
  return PBN_ERR_OK;
}
[[nodiscard]] PbnErrDef TagValueCheckSideType(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckBoard(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckTable(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckTimeMove(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckRound(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckRoom(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckFrenchMP(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckCompetition(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckMode(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckScoring(PbnEngineDef *ptEngine, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckDate(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckTime(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckTimeControl(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckScore(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckScoreIMP(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckScorePerc(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckScoreRubber(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueGetPScores(const char **pacBuffer, const char *acSide,
                                           int32_t *pScore1, int32_t *pScore2);
[[nodiscard]] PbnErrDef TagValueGetFScore(const char **pacBuffer, PbnDecScoreDef *ptFScore);
[[nodiscard]] PbnErrDef TagValueGetFScores(const char **pacBuffer, const char *acSide,
                                           PbnDecScoreDef *ptFScore1,
                                           PbnDecScoreDef *ptFScore2);
[[nodiscard]] PbnErrDef TagValueGetDScore(const char **pacBuffer, PbnDupScoreDef *ptDScore);
[[nodiscard]] PbnErrDef TagValueGetDScores(const char **pacBuffer, const char *acSide,
                                           PbnDupScoreDef *ptDScore1,
                                           PbnDupScoreDef *ptDScore2);
[[nodiscard]] PbnErrDef TagValueRangeScorePerc(const PbnDecScoreDef *ptFScore);

// ---- auction (auction.cpp) ------------------------------------------------
[[nodiscard]] PbnErrDef AdminCallInc(PbnEngineDef *ptEngine);
[[nodiscard]] PbnErrDef AuctionCallCheck(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, const char *acBuffer);
[[nodiscard]] PbnErrDef CheckCallIllegal(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, const char *acBuffer);
[[nodiscard]] PbnErrDef AuctionCallStore(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, const PbnCallDef *ptCall);
[[nodiscard]] PbnErrDef AuctionCallValid(PbnGameDataDef *ptGameData, const PbnCallDef *ptCall);
[[nodiscard]] PbnErrDef CheckDeclarer(PbnGameDataDef *ptGameData);
// The strain of the final bid once the auction is over; 255 while it goes
// on, and for a passed-out auction.
uint8_t AuctionFinalStrain(const PbnAuctionDef *ptAuction);
// The declarer once the auction has reached a contract, as CheckDeclarer
// finds it; 6 while it goes on, for a passed-out auction, and without a
// usable dealer.
uint8_t AuctionDeclarer(const PbnGameDataDef *ptGameData);

// ---- play (play.cpp) ------------------------------------------------------
void AdminCardInc(PbnEngineDef *ptEngine);
bool AdminIllegalLead(PbnEngineDef *ptEngine, uint8_t *pIllegalSide);
[[nodiscard]] PbnErrDef CardCheck(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData, const char *acBuffer);
[[nodiscard]] PbnErrDef TrickCheck(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData);
[[nodiscard]] PbnErrDef CheckCardIllegal(PbnEngineDef *ptEngine, const char *acBuffer);
[[nodiscard]] PbnErrDef CheckPlayLeader(PbnEngineDef *ptEngine, const PbnGameDataDef *ptGameData);
[[nodiscard]] PbnErrDef CheckPlayTrump(PbnEngineDef *ptEngine, const PbnGameDataDef *ptGameData);
[[nodiscard]] PbnErrDef CheckResult(PbnEngineDef *ptEngine, PbnGameDataDef *ptGameData);

// ---- note references, NAGs, suffixes (annotations.cpp) --------------------
[[nodiscard]] PbnErrDef NoteCheck(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, const char *acBuffer);
[[nodiscard]] PbnErrDef NoteStore(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, uint8_t Note);
// *pbSuffix: the NAG is an evaluation NAG standing for a suffix, so a
// comment after it is filed as a suffix comment, as after "!" or "?" (set
// also when storing it fails).
[[nodiscard]] PbnErrDef NagCheck(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags,
                                 const char *acBuffer, bool *pbSuffix);
[[nodiscard]] PbnErrDef NagStore(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, PbnNagDef Nag);
[[nodiscard]] PbnErrDef SuffixCheck(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, const char *acBuffer);
[[nodiscard]] PbnErrDef SuffixStore(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, PbnSuffixDef Suffix);
// Writes its own log lines "W: No note for =%d=" and "W: Unused note [%d]".
[[nodiscard]] PbnErrDef CheckNotes(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags);

// ---- findings to the run's sinks (report.cpp) -----------------------------
// Every message of the log becomes a finding with its place in the file:
// the physical line, and the marked characters as byte columns of that
// line.  The echo leaves carriage returns out and shows a line of more than
// 255 characters in pieces, so the echo's positions are turned into columns
// with what is recorded here while the line is read.  Nothing of it builds
// a string until there is a finding, and a line end without one only counts.
// The state of it (PbnReportDef, the engine's tReport) is in context.h.


// The 1-based physical line being read.
inline int64_t ReportLineNr(const PbnEngineDef *ptEngine) {
  return ptEngine->tReport.PieceNr - ptEngine->tReport.NrCutPieces + 1;
}
// A carriage return left out of the echo at position EchoIx, and its un-read.
inline void ReportCrRead(PbnEngineDef *ptEngine, int32_t EchoIx) {
  PbnReportDef &tReport = ptEngine->tReport;
  tReport.aNrCrAt[EchoIx]++;
  tReport.NrCrs++;
  tReport.bLineExtra = true;
}
inline void ReportCrUnread(PbnEngineDef *ptEngine, int32_t EchoIx) {
  PbnReportDef &tReport = ptEngine->tReport;
  tReport.aNrCrAt[EchoIx]--;
  tReport.NrCrs--;
}
// A trick finding that blames the card of TrickFaultSide; the card that
// closed the trick ends before echo position EchoEnd.
void ReportTrickFault(PbnEngineDef *ptEngine, int32_t EchoEnd);
// The piece is ended as too long: the rest of its line follows.
inline void ReportPieceGoesOn(PbnEngineDef *ptEngine) {
  ptEngine->tReport.bPieceGoesOn = true;
  ptEngine->tReport.bLineExtra = true;
}
// The place of the line being read.
void ReportPlaceSet(PbnEngineDef *ptEngine, ReportPlaceDef *ptPlace);
// The first "[" of the game.
inline void ReportFirstTag(PbnEngineDef *ptEngine) {
  ReportPlaceSet(ptEngine, &ptEngine->tReport.tFirstTag);
}
// A tag value about to be checked: the tags that end-of-game findings name.
void ReportTagPlaceOf(PbnEngineDef *ptEngine, PbnTagIdDef TagId);
inline void ReportTagPlace(PbnEngineDef *ptEngine, PbnTagIdDef TagId) {
  static_assert(PBN_N_TAG_IDS <= 64, "one bit per tag");
  constexpr uint64_t kNamed = uint64_t{1} << PBN_TAG_ID_DECLARER |
                              uint64_t{1} << PBN_TAG_ID_CONTRACT |
                              uint64_t{1} << PBN_TAG_ID_RESULT;
  if ((kNamed >> TagId) & 1) ReportTagPlaceOf(ptEngine, TagId);
}
// Note tag Note given, and the first reference to note Note, in the section
// being read.
void ReportNoteTag(PbnEngineDef *ptEngine, int32_t Note);
void ReportNoteRef(PbnEngineDef *ptEngine, int32_t Note);
void ReportGameBegin(PbnEngineDef *ptEngine, const PbnGameTagsDef *ptGameTags);
// The game has been read: whatever still waits goes out.
void ReportGameFlush(PbnEngineDef *ptEngine);
// The line in InputBuffer has the finding LineError; ErrorBuffer holds its
// carets up to InputIndex.
void ReportLine(PbnEngineDef *ptEngine, PbnErrDef LineError);
// The line in InputBuffer, without a finding, in a verbose run.
void ReportEcho(PbnEngineDef *ptEngine);
// The line end: the next line, or the next piece of this one.
void ReportLineEndExtra(PbnEngineDef *ptEngine);
inline void ReportLineEnd(PbnEngineDef *ptEngine) {
  if (ptEngine->tReport.bLineExtra) ReportLineEndExtra(ptEngine);
  ptEngine->tReport.PieceNr++;
}
// An end-of-game finding; Note is the note number of the note findings,
// bPlay their section.
void ReportEndOfGame(PbnEngineDef *ptEngine, PbnErrDef Code, int Note = 0, bool bPlay = false);
// The echo of the chunk being read: the line, or the piece of a long one.
std::string InputChunkEcho(PbnEngineDef *ptEngine);

#endif
