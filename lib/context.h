// The records behind PbnEngineDef and PbnSessionDef (see engine.h): every
// piece of state the engine changes, in the record of the run or session
// that owns it, handed to each function that needs it as ptEngine.  The
// fields keep the names under which the modules have always known them.
#ifndef CARDLINT_CONTEXT_H
#define CARDLINT_CONTEXT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include <string>
#include <vector>

#include "classic_log.h"
#include "defs.h"
#include "engine.h"
#include "findings.h"

// ---- character input (import/input.cpp) ----------------------------------
// Sizes of the line buffers: a chunk of the file, the echo of a line and its
// marker line hold at most 255 characters; one more byte for the zero and one
// for the line feed that the comment store puts behind the echo.
constexpr int PBN_LINE_MAX = 255;
constexpr int PBN_LINE_SIZE = PBN_LINE_MAX + 2;

// The import file is read in blocks; the reader takes it chunk by chunk
// (one line with its line feed, or the next 255 bytes of a longer line), and
// a chunk is a window into the block, so no byte is copied on its way to the
// reader.
constexpr int32_t kBlockSize = 1 << 16;
// Sixteen bytes more than a block holds, so that the reader may look at the
// bytes of a chunk sixteen at a time without reading past the array.
constexpr int32_t kBlockSlack = 16;
// One bit per byte of the block, set for a line feed, and one word more,
// always zero, so that the word after any other can be read.
constexpr int32_t kNrFeedWords = kBlockSize / 64 + 1;

// ---- reader states and their stack (import/reader.cpp) --------------------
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
  PBN_STATE_TABLE = 19,         // the rows of a table, between entries
  PBN_STATE_TABLE_ENTRY = 20,   // inside an entry of a row
  PBN_STATE_TABLE_QUOTED = 21,  // inside a quoted entry of a row
};

// The syntax never nests deeper than four levels.
constexpr int kStackSize = 8;

// ---- comment store (tags.cpp) ----------------------------------------------
// Where the next comment goes and how far the current one has got.
struct PbnCommentAdminDef {
  PbnGameTagsDef *ptGameTags;
  PbnCommentTypeDef Type;
  int16_t Index;
  int32_t Length;
  char *pcData;
  int32_t InputIndex;  // where the text still to be stored begins in the line
  PbnRangeDef tRange;  // Begin: start of the comment; End: next free byte
};

// Room kept free behind an owner's text, so that its later comments can join
// it there.  Indexed by the position of the owner's span in the game-tags
// record; an entry counts only when it was made in the current game.
struct ReserveDef {
  uint32_t Game;  // the game the entry was made in
  int32_t End;    // the owner's text may grow up to here
};
constexpr size_t kNrReserves = sizeof(PbnGameTagsDef) / alignof(PbnRangeDef) + 1;

// ---- export (export/line.cpp, export/replay.cpp) ---------------------------
struct ExportThreadDef;
// While a game is written its lines gather here and go to the stream in one
// write at the end of the game (or whenever the buffer fills), instead of a
// library call per line.  Outside a game every write goes straight through.
struct ExportBytesDef {
  char ac[1 << 15];
  size_t Fill;  // bytes pending
  bool bGame;   // a game is being written: the bytes wait for its end
};

struct ExportAdminDef {
  PbnDealDef tDeal;          // working copy of the deal, cards removed as played
  bool abUnknownSide[4];     // the deal holds no card for this side
  PbnHandDef tUnknownHand;   // cards in no known hand, not yet played
  uint8_t Leader;            // side on lead to the next trick, or PBN_SIDE_NONE
  // What a reader of the export file will take "#" to mean, per tag: the
  // last value other than "#" written for it in the file so far.  Unlike
  // the rest it lives from game to game, and is cleared when a new export
  // file begins (PbnExportFile).
  PbnTagValueDef atPrevTagValue[PBN_N_TAG_IDS];
};

// What the export of a game reads of the reader's state, taken when the game
// has been read (ExportInputTake), so that the game can be written while
// the reader goes on with the next one.
struct ExportGameInputDef {
  uint8_t TagPlaySide = PBN_SIDE_NONE;  // the side the Play tag named (tAdmin)
  // Per tag stored as "#", the value the import's reader took it for: the
  // "#" memory as it stood when the game had been read.
  PbnTagValueDef atInherited[PBN_N_TAG_IDS]{};
  // The same for the tags of later versions given as "#", by name.
  std::map<std::string, std::string> ExtraInherited;
};

// Everything the export writes with or changes: the stream, its pending
// bytes, the replay, the memory of values written, and the run's sticky
// write error.  The writers cannot fail one by one (a stream that failed
// once writes nothing more), so the first errno is kept here and read once,
// at the end of the run.
struct ExportStateDef {
  // The engine's options the export follows (line ends, the notice); set
  // with the engine, and to a copy of them while a second thread writes.
  const PbnEngineOptionsDef *ptOptions = nullptr;
  // The reader's state of the game being written (between ExportGameWrite's
  // start and end).
  const ExportGameInputDef *ptInput = nullptr;
  FILE *pExportFile = nullptr;
  uint32_t NrExportNotices = 0;  // notices of the run (sticky, see pfnExportNotice)
  int ExportErrno = 0;           // errno of the first failed write of the run (sticky)
  ExportBytesDef tExBytes{};
  ExportAdminDef tExAdmin{};
  // The tags of later versions in the export: whether any was written, and
  // per name the last value written, which a reader of the export takes "#"
  // for.
  bool bExportExtensions = false;
  std::map<std::string, std::string> ExportPrevExtra;
};

// ---- findings and their places (import/report.cpp) -----------------------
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

// What outlives a run: the tag values of the last game, which a "#" value
// of the next game inherits (import/tag_dispatch.cpp).
struct PbnSessionDef {
  PbnGameTagsDef tPrevGameTags;
  // The same for the tags of later PBN versions (option Extensions), by name.
  std::map<std::string, std::string> ExtraPrevValues;
};

struct PbnEngineDef {
  PbnEngineOptionsDef tOptions;
  PbnSessionDef *ptSession = nullptr;

  // ---- the run and its game records (verify.cpp)
  FILE *pPbnFile = nullptr;
  bool bExportGame = false;
  int64_t FilePosIn = 0;           // where the next game begins
  PbnErrDef FileError = PBN_ERR_OK;  // what the run returns so far
  bool bRunReady = true;            // no game left to read
  PbnGameDataDef *ptGameData = nullptr;
  PbnGameTagsDef *ptGameTags = nullptr;
  bool bCancelled = false;          // pfnBlockTaken stopped the run

  // ---- character input, echo and diagnostics (import/input.cpp)
  char InputBuffer[PBN_LINE_SIZE]{};  // echo of the current line
  int32_t InputIndex = 0;             // characters in InputBuffer
  int32_t PrevInputIndex = 0;         // InputIndex at the start of the cycle
  char CheckBuffer[PBN_LINE_SIZE]{};  // the token being collected
  int32_t CheckIndex = 0;
  bool bCheckOverflow = false;        // the token outgrew CheckBuffer
  char ErrorBuffer[PBN_LINE_SIZE]{};  // marker line: "^" under each fault
  int32_t ErrorIndex = 0;             // where the next marker begins
  PbnErrDef CharError = PBN_ERR_OK;   // error of the current cycle
  PbnErrDef LineError = PBN_ERR_OK;   // first error of the current line
  PbnErrDef GameError = PBN_ERR_OK;   // code the reader returns
  int32_t NrNonSpace = 0;             // non-space characters of the line
  // The chunk being handed out (a window into acBlock), its length and the
  // index of the next byte.  FileCharNumber counts the bytes really read, so
  // a zero byte is handed out like any other instead of ending the chunk.
  const unsigned char *pcFileChunk = nullptr;
  int32_t FileCharNumber = 0;
  int32_t FileCharIndex = 0;
  unsigned char acBlock[kBlockSize + kBlockSlack]{};
  uint64_t aLineFeeds[kNrFeedWords]{};
  FILE *pBlockFile = nullptr;  // the file the block holds bytes of; nullptr: none
  int64_t BlockPos = 0;        // file position of acBlock[0]
  int32_t BlockFill = 0;       // bytes in acBlock
  int32_t ChunkBegin = 0;      // index in acBlock of the chunk being handed out
  int64_t FilePosGet = 0;      // file position of that chunk
  bool bReadError = false;
  // errno of the last failed read or positioning of the import file (0: none).
  int PbnImportErrno = 0;

  // ---- findings: the classic log and the caller's sink (import/report.cpp)
  PbnReportDef tReport{};

  // ---- reader state stack (import/reader.cpp)
  PbnStateDef States[kStackSize]{};
  int StateIndex = 0;

  // ---- working state of the game being read (import/auction.cpp)
  PbnTagAdminDef tAdmin{};

  // ---- tag values (import/tag_dispatch.cpp)
  bool bUsePrevTag = false;  // the value checked was inherited
  char acValueBuffer[PBN_VALUE_SIZE]{};

  // ---- tags of later PBN versions (import/extra_tag_values.cpp,
  //      import/table_rows.cpp)
  std::string ExtraTagName;      // name of the unknown tag being read
  bool bTableNext = false;       // the tag being read opens a table
  int32_t ExtraTableIndex = -1;  // the table whose rows are read, -1: none kept
  size_t ExtraCommentIndex = 0;  // the unknown tag that owns the comments that follow
  bool bRowOpen = false;         // a row has begun on this line
  bool bRowFaulty = false;       // ... and has a finding already
  int32_t RowEntries = 0;
  int32_t RowBegin = 0;          // echo positions of its first entry's start
  int32_t RowEnd = 0;            // and of its last entry's end
  int DeclaredVersion = 0;       // of the import file, see PbnRunResultDef
  uint32_t NrExtensionFindings = 0;

  // ---- comment store (tags.cpp)
  PbnCommentAdminDef tCommentAdmin{};
  ReserveDef atReserves[kNrReserves]{};
  uint32_t ReserveGame = 1;  // changes with every game set up

  // ---- export (export/*.cpp)
  ExportStateDef tExport;
  ExportGameInputDef tExportInput;  // of the game PbnExportGame writes
  // The second thread that writes the games while the next is read, and
  // the second set of game records (export/thread.h); nullptr: none.
  ExportThreadDef *ptExportThread = nullptr;
  // Where the export's header line with the PBN version is, to be made the
  // import's own at the end of a run that wrote tags of a later version.
  int64_t ExportHeaderPos = -1;
};

#endif
