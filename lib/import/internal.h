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
#include "../import.h"

// ---- reader states (reader.cpp) -------------------------------------------
enum PbnStateDef : int32_t {
  PBN_STATE_IDLE = 0,          // outside any tag or section
  PBN_STATE_TAG_BEGIN = 1,     // after "[", before the name
  PBN_STATE_TAG_NAME = 2,      // inside the tag name
  PBN_STATE_TAG_EQUAL = 3,     // after name and white space, before the quote
  PBN_STATE_TAG_VALUE = 4,     // inside the quoted value
  PBN_STATE_TAG_END = 5,       // after the closing quote, before "]"
  PBN_STATE_AUCTION_IDLE = 6,  // auction section, between calls
  PBN_STATE_AUCTION_CALL = 7,  // inside a call
  PBN_STATE_AUCTION_ILL = 8,   // after "^" in the auction
  PBN_STATE_NOTE = 9,          // inside "=n="
  PBN_STATE_NAG = 10,          // inside "$n"
  PBN_STATE_SUFFIX = 11,       // inside a suffix of "!" and "?"
  PBN_STATE_PLAY_IDLE = 12,    // play section, between cards
  PBN_STATE_PLAY_CARD = 13,    // inside a card
  PBN_STATE_PLAY_ILL = 14,     // after "^" in the play
  PBN_STATE_ESCAPE = 15,       // escape line ("%" in the first column)
  PBN_STATE_COMMENT = 16,      // inside "{" ... "}"
  PBN_STATE_COMMENT_EOL = 17,  // from ";" to the end of the line
  PBN_STATE_BACKSLASH = 18,    // after a backslash inside a tag value
};

void PbnStateInit();
void PbnStateInc(PbnStateDef NewState);
void PbnStateDec();
void PbnStateChange(PbnStateDef NewState);
// Whether the reader takes a whole well-formed tag, call or card in one step
// (on by default).  Off, it goes byte by byte through the state machine; the
// results must be the same either way, and a test holds them to that.
extern bool ReaderShortcuts;

// ---- character input and diagnostics (input.cpp) --------------------------
// Sizes of the line buffers: a chunk of the file, the echo of a line and its
// marker line hold at most 255 characters; one more byte for the zero and one
// for the line feed that the comment store puts behind the echo.
constexpr int PBN_LINE_MAX = 255;
constexpr int PBN_LINE_SIZE = PBN_LINE_MAX + 2;

extern char InputBuffer[PBN_LINE_SIZE];  // echo of the current line
extern int32_t InputIndex;               // characters in InputBuffer
extern int32_t PrevInputIndex;           // InputIndex at the start of the cycle
extern char CheckBuffer[PBN_LINE_SIZE];  // the token being collected
extern int32_t CheckIndex;
extern bool bCheckOverflow;              // the token outgrew CheckBuffer
extern char ErrorBuffer[PBN_LINE_SIZE];  // marker line: "^" under each fault
extern int32_t ErrorIndex;               // where the next marker begins
extern PbnErrDef CharError;              // error of the current cycle
extern PbnErrDef LineError;              // first error of the current line
extern PbnErrDef GameError;              // code the reader returns
extern int32_t NrNonSpace;               // non-space characters of the line

// Positions the input at FilePos of the import file; the next character is
// read there.  False when the file cannot be positioned (errno tells why).
[[nodiscard]] bool InputSeek(FILE *pFile, int64_t FilePos);
// The chunk being handed out (a window into the input's block), its length
// and the index of the next byte.
extern const unsigned char *pcFileChunk;
extern int32_t FileCharNumber;
extern int32_t FileCharIndex;
// Moves on to the next chunk; PBN_ERR_FILE at the end of the file or on a
// read error (then InputReadError() is true).
[[nodiscard]] PbnErrDef InputNextChunk(FILE *pFile);
bool InputReadError();
// File position of the chunk being handed out (the reader adds the
// chunk's length for the position just behind it).
int64_t InputChunkPos();
// Records CharError against the line: the line's first error, and carets
// from the token's opening character (bToken) or under the current one.
void ImportRecordError(bool bToken);
// The line end: closes the echo and writes the line's diagnostics.
void ImportLineWrite();
// Resets the line and marker buffers for a new game.
void ImportLineInit();

// ---- character classes (chars.cpp) ----------------------------------------
// Every test works on the byte value as an int 0..255 and compares
// explicitly: bytes 128..255 are never handed to <cctype>, whose result for
// them depends on the locale.  Inline, because the reader asks them of every
// byte.
constexpr PbnBoolDef CharIsDigit(int c) { return c >= '0' && c <= '9' ? PBN_TRUE : PBN_FALSE; }
// A digit or "?".
constexpr PbnBoolDef CharIsDateChar(int c) { return CharIsDigit(c) || c == '?' ? PBN_TRUE : PBN_FALSE; }
// "a".."z", "A".."Z".
constexpr PbnBoolDef CharIsLetter(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? PBN_TRUE : PBN_FALSE;
}
// A letter, digit or "-": the characters of a call or card.
constexpr PbnBoolDef CharInMove(int c) {
  return CharIsLetter(c) || CharIsDigit(c) || c == '-' ? PBN_TRUE : PBN_FALSE;
}
// A letter, digit or "_".
constexpr PbnBoolDef CharInTagName(int c) {
  return CharIsLetter(c) || CharIsDigit(c) || c == '_' ? PBN_TRUE : PBN_FALSE;
}
// Every value up to 32: the space and all control characters.
constexpr PbnBoolDef CharIsSpace(int c) { return c <= 32 ? PBN_TRUE : PBN_FALSE; }
// The PBN character set is ISO 8859-1 without DEL and the C1 controls:
// 0..126 and 160..255.
constexpr PbnBoolDef IsPbnChar(int c) {
  return (c >= 0 && c <= 126) || (c >= 160 && c <= 255) ? PBN_TRUE : PBN_FALSE;
}
// Advances the cursor over white space; a byte is taken as signed, so bytes
// 128..255 count as white space too.  Stops at the terminating zero.
void CharSkipSpace(const char **ppcText);

// ---- the working state of the game being read (auction.cpp) ---------------
extern PbnTagAdminDef tAdmin;
// No irregularity mark pending any more.  Inline: every call and card clears
// it.
inline void MoveClear() { tAdmin.IllegalMove = 0; }
void AdminInit();

// ---- tag names, values, inheritance (tag_dispatch.cpp) --------------------
extern PbnGameTagsDef tPrevGameTags;  // inheritance memory of "#"
extern PbnBoolDef bUsePrevTag;        // the value checked was inherited
extern char acValueBuffer[PBN_VALUE_SIZE];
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
PbnBoolDef TagIdExist(const PbnGameTagsDef *ptGameTags, PbnTagIdDef TagId);
[[nodiscard]] PbnErrDef TagNameCheck(PbnGameTagsDef *ptGameTags,
                                     const char *acBuffer, PbnTagIdDef *pTagId);
[[nodiscard]] PbnErrDef TagNameCheckN(PbnGameTagsDef *ptGameTags, const char *acBuffer,
                                      std::size_t Length, PbnTagIdDef *pTagId);
// acBuffer is the reader's token buffer holding the value as written.
[[nodiscard]] PbnErrDef TagValueCheck(PbnGameDataDef *ptGameData,
                                      PbnGameTagsDef *ptGameTags,
                                      PbnTagIdDef TagId, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckN(PbnGameDataDef *ptGameData,
                                       PbnGameTagsDef *ptGameTags, PbnTagIdDef TagId,
                                       char *acBuffer, std::size_t Length);
[[nodiscard]] PbnErrDef GameTagCopy(PbnGameTagsDef *ptGameTags,
                                    PbnTagIdDef TagId, const char *pcBuffer);
// "?" accepted, "" turned into the empty-value marker: true when either
// applied and the tag's check has nothing more to look at.
bool TagValueUnknownOrEmpty(char *acBuffer);
[[nodiscard]] PbnErrDef GameNoteCopy(PbnGameTagsDef *ptGameTags, int32_t Note,
                                     const char *pcBuffer);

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
[[nodiscard]] PbnErrDef DealCheck(const PbnDealDef *ptDeal,
                                  const PbnNrDealDef *ptNrDeal);
[[nodiscard]] PbnErrDef TagValueCheckSide(const char *acBuffer, uint8_t *pSide);
[[nodiscard]] PbnErrDef TagValueCheckDealer(PbnGameDataDef *ptGameData, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckVulnerable(PbnGameDataDef *ptGameData, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckDeal(PbnGameDataDef *ptGameData, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckDeclarer(PbnGameDataDef *ptGameData, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckContract(PbnGameDataDef *ptGameData, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckResult(PbnGameDataDef *ptGameData, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueGetResults(const char **pacBuffer, const char *acSide,
                                           int32_t *pResult1, int32_t *pResult2);
[[nodiscard]] PbnErrDef TagValueCheckAuction(const PbnGameTagsDef *ptGameTags, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckPlay(const PbnGameTagsDef *ptGameTags, char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckHidden(char *acBuffer);
[[nodiscard]] PbnErrDef TagValueCheckNote(char *acBuffer, int32_t *pNote);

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
[[nodiscard]] PbnErrDef TagValueCheckScoring(char *acBuffer);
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
[[nodiscard]] PbnErrDef AdminCallInc();
[[nodiscard]] PbnErrDef AuctionCallCheck(PbnGameDataDef *ptGameData, const char *acBuffer);
[[nodiscard]] PbnErrDef CheckCallIllegal(PbnGameDataDef *ptGameData, const char *acBuffer);
[[nodiscard]] PbnErrDef AuctionCallStore(PbnGameDataDef *ptGameData, const PbnCallDef *ptCall);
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
void AdminCardInc();
PbnBoolDef AdminIllegalLead(uint8_t *pIllegalSide);
[[nodiscard]] PbnErrDef CardCheck(PbnGameDataDef *ptGameData, const char *acBuffer);
[[nodiscard]] PbnErrDef TrickCheck(PbnGameDataDef *ptGameData);
[[nodiscard]] PbnErrDef CheckCardIllegal(const char *acBuffer);
[[nodiscard]] PbnErrDef CheckPlayLeader(const PbnGameDataDef *ptGameData);
[[nodiscard]] PbnErrDef CheckPlayTrump(const PbnGameDataDef *ptGameData);
[[nodiscard]] PbnErrDef CheckResult(PbnGameDataDef *ptGameData);

// ---- note references, NAGs, suffixes (annotations.cpp) --------------------
[[nodiscard]] PbnErrDef NoteCheck(PbnGameTagsDef *ptGameTags, const char *acBuffer);
[[nodiscard]] PbnErrDef NoteStore(PbnGameTagsDef *ptGameTags, uint8_t Note);
[[nodiscard]] PbnErrDef NagCheck(PbnGameTagsDef *ptGameTags, const char *acBuffer);
[[nodiscard]] PbnErrDef NagStore(PbnGameTagsDef *ptGameTags, PbnNagDef Nag);
[[nodiscard]] PbnErrDef SuffixCheck(PbnGameTagsDef *ptGameTags, const char *acBuffer);
[[nodiscard]] PbnErrDef SuffixStore(PbnGameTagsDef *ptGameTags, PbnSuffixDef Suffix);
// Reports "W: No note for =%d=" and "W: Unused note [%d]" itself.
[[nodiscard]] PbnErrDef CheckNotes(PbnGameTagsDef *ptGameTags);

// ---- findings to the run's sinks (report.cpp) -----------------------------
// Every message of the log becomes a finding with its place in the file:
// the physical line, and the marked characters as byte columns of that
// line.  The echo leaves carriage returns out and shows a line of more than
// 255 characters in pieces, so the echo's positions are turned into columns
// with what is recorded here while the line is read.  Nothing of it builds
// a string until there is a finding, and a line end without one only counts.
struct ReportSpanDef {  // echo positions of the piece, both ends included
  int16_t First;
  int16_t Last;
};
struct ReportPlaceDef {  // a line an end-of-game finding may point at
  int64_t Line = 0;      // 0: not met in this game
  std::string Text;      // its echo, kept only for a caller's sink
};
struct ReportWaitingDef {  // a finding, or the echo of a line (bEcho, in Text)
  bool bEcho;
  cardlint::Finding tFinding;
};
constexpr int REPORT_MAX_CARD_SPANS = 16;
// Findings that may wait for the game's Board value.
constexpr std::size_t REPORT_MAX_WAITING = 256;

struct PbnReportDef {
  cardlint::ClassicLogSink tLog;     // the logging file (no file: no log)
  cardlint::FindingsSink *pLogSink;  // &tLog while there is a logging file
  cardlint::FindingsSink *pSink;     // the caller's sink, or nullptr

  // The piece of a line being echoed.  Every line end counts a piece; the
  // line number is the pieces less those that a line too long cut off.
  int64_t PieceNr;
  int64_t NrCutPieces;
  int32_t PieceColumn;   // bytes of the line before this piece
  bool bPieceGoesOn;     // the piece ends as too long: its line goes on
  bool bLineExtra;       // something below needs the line end's attention
  int32_t NrCrs;         // carriage returns of the piece
  int32_t aNrCrAt[PBN_LINE_SIZE];  // per echo position, the CRs just before it

  // The side whose card a trick finding blames, and the cards that trick
  // findings of this piece point at (the log has no caret for them).
  uint8_t TrickFaultSide;
  ReportSpanDef atCardSpans[REPORT_MAX_CARD_SPANS];
  int32_t NrCardSpans;

  // The game being read, and the lines its end-of-game findings point at.
  // The note places are only read for a note that this game referred to or
  // gave, so they need no reset.
  int64_t Game;  // 1-based
  const PbnGameTagsDef *ptGameTags;
  ReportPlaceDef tStart;
  ReportPlaceDef tFirstTag;
  ReportPlaceDef tDeclarer;
  ReportPlaceDef tContract;
  ReportPlaceDef tResult;
  ReportPlaceDef aatNoteTag[2][PBN_MAX_NOTES];  // auction, play
  ReportPlaceDef aatNoteRef[2][PBN_MAX_NOTES];

  // Most games give their Board tag after a few others: what the log
  // receives before it waits (in order, echoes of a verbose run included)
  // until the value is read or the game ends, so that every finding of the
  // game carries it.  A game that has more to say than REPORT_MAX_WAITING
  // before its Board tag sends the rest on at once, without the value.
  bool bBoardWait;
  std::vector<ReportWaitingDef> atWaiting;

  cardlint::RunTotals tTotals;
};
extern PbnReportDef tReport;

// The 1-based physical line being read.
inline int64_t ReportLineNr() { return tReport.PieceNr - tReport.NrCutPieces + 1; }
// A carriage return left out of the echo at position EchoIx, and its un-read.
inline void ReportCrRead(int32_t EchoIx) {
  tReport.aNrCrAt[EchoIx]++;
  tReport.NrCrs++;
  tReport.bLineExtra = true;
}
inline void ReportCrUnread(int32_t EchoIx) {
  tReport.aNrCrAt[EchoIx]--;
  tReport.NrCrs--;
}
// A trick finding that blames the card of TrickFaultSide; the card that
// closed the trick ends before echo position EchoEnd.
void ReportTrickFault(int32_t EchoEnd);
// The piece is ended as too long: the rest of its line follows.
inline void ReportPieceGoesOn() {
  tReport.bPieceGoesOn = true;
  tReport.bLineExtra = true;
}
// The place of the line being read.
void ReportPlaceSet(ReportPlaceDef *ptPlace);
// The first "[" of the game.
inline void ReportFirstTag() { ReportPlaceSet(&tReport.tFirstTag); }
// A tag value about to be checked: the tags that end-of-game findings name.
void ReportTagPlaceOf(PbnTagIdDef TagId);
inline void ReportTagPlace(PbnTagIdDef TagId) {
  static_assert(PBN_N_TAG_IDS <= 64, "one bit per tag");
  constexpr uint64_t kNamed = uint64_t{1} << PBN_TAG_ID_DECLARER |
                              uint64_t{1} << PBN_TAG_ID_CONTRACT |
                              uint64_t{1} << PBN_TAG_ID_RESULT;
  if ((kNamed >> TagId) & 1) ReportTagPlaceOf(TagId);
}
// Note tag Note given, and the first reference to note Note, in the section
// being read.
void ReportNoteTag(int32_t Note);
void ReportNoteRef(int32_t Note);
void ReportGameBegin(const PbnGameTagsDef *ptGameTags);
// The game has been read: whatever still waits goes out.
void ReportGameFlush();
// The line in InputBuffer has the finding LineError; ErrorBuffer holds its
// carets up to InputIndex.
void ReportLine(PbnErrDef LineError);
// The line in InputBuffer, without a finding, in a verbose run.
void ReportEcho();
// The line end: the next line, or the next piece of this one.
void ReportLineEndExtra();
inline void ReportLineEnd() {
  if (tReport.bLineExtra) ReportLineEndExtra();
  tReport.PieceNr++;
}
// An end-of-game finding; Note is the note number of the note findings,
// bPlay their section.
void ReportEndOfGame(PbnErrDef Code, int Note = 0, bool bPlay = false);
// The echo of the chunk being read: the line, or the piece of a long one.
std::string InputChunkEcho();

#endif
