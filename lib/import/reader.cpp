// The reader state machine: reads one game of a PBN file and hands every
// complete token to the check that owns it.
//
// The reader keeps its states on a small stack.  Level 0 is always IDLE; a
// tag or a section sits at level 1; a token, comment or backslash one level
// above what opened it; an escape line above whatever was current when its
// line began.  The states:
//
//   IDLE          Outside any tag or section: the identification part of the
//                 game.  "[" opens a tag, "{" and ";" open comments, white
//                 space is skipped, anything else is a bad character.
//   TAG_BEGIN     After "[": white space, then the first character of the
//                 name (a letter, digit or "_").
//   TAG_NAME      Inside the name.  White space or the opening quote ends it,
//                 and the name is checked at once; "]" means the value is
//                 missing.
//   TAG_EQUAL     After the name and white space, waiting for the quote.
//   TAG_VALUE     Inside the quoted value: any character from 32 upward;
//                 the closing quote hands the value to its check.
//   BACKSLASH     After a backslash in a value: a quote or backslash stands
//                 for itself, any other character keeps the backslash.
//   TAG_END       After the closing quote, waiting for "]".  The "]" of an
//                 Auction or Play tag turns this level into its section.
//   AUCTION_IDLE  Between the calls of the auction section.
//   AUCTION_CALL  Inside a call (letters, digits and "-").
//   AUCTION_ILL   After "^" in the auction: the next character is the mark.
//   PLAY_IDLE     Between the cards of the play section.
//   PLAY_CARD     Inside a card.
//   PLAY_ILL      After "^" in the play: the next character is the mark.
//   NOTE          Inside a note reference "=n=", after the first "=".
//   NAG           Inside a NAG "$n", after the "$".
//   SUFFIX        Inside a suffix of one or two characters "!" and "?".
//   ESCAPE        A line whose first character is "%": skipped to its end.
//   COMMENT       Inside "{" ... "}", over as many lines as it takes.
//   COMMENT_EOL   From ";" to the end of the line.
//
// A section ends with "*" (marked incomplete) or with the "[" of the next
// tag.  A game ends at the first line without a non-space character after
// its first "[" (unless that line lies inside a brace comment), or at the
// end of the file.  A finding leaves the construct it occurred in (one pop),
// except between calls or cards, where the section stays open.
//
// PbnImportGame is a loop over the steps of GameReader: a run of plain
// characters; else a whole tag, call, card or line end in one step (the
// shortcuts, switched by the option ReaderShortcuts); else one character
// through the state machine.  The shortcuts and the state machine share
// every transition (TagOpen, TagNameEnd, TagValueEnd, TagClose, MoveEnd,
// LineEnd, RecordGameBegin): the shortcuts only look further ahead.
#include <cerrno>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "../tags.h"
#include "internal.h"

namespace {


// What the reader needs to know of a state on every byte, looked up rather
// than switched on: whether it collects a token, and which characters it
// only echoes (see the plain runs below).
constexpr uint8_t kTokenState = 8;
constexpr int kNrStates = PBN_STATE_TABLE_QUOTED + 1;

uint8_t StateTraits(PbnStateDef State);

bool IsTokenState(PbnStateDef State) { return (StateTraits(State) & kTokenState) != 0; }

// Characters that a state only echoes, and a token state also collects:
// in a tag value, a comment or an escape line any PBN character from the
// space upward, except those that end the state or start something in it
// (tabs, line ends and other control characters are left to the full
// cycle); in a tag name, call, card, note number or NAG the characters that
// continue it.
constexpr uint8_t kPlainValue = 1;    // TAG_VALUE: not a quote or backslash
constexpr uint8_t kPlainComment = 2;  // COMMENT: not "}"
constexpr uint8_t kPlainLine = 4;     // COMMENT_EOL and ESCAPE: up to the line end
constexpr uint8_t kPlainName = 16;    // TAG_NAME: letters, digits and "_"
constexpr uint8_t kPlainMove = 32;    // AUCTION_CALL, PLAY_CARD: letters, digits and "-"
constexpr uint8_t kPlainDigit = 64;   // NOTE, NAG: digits
constexpr uint8_t kPlainSpace = 128;  // between tags, tokens and the parts of a tag: the space
constexpr uint8_t kPlainAny = kPlainValue | kPlainComment | kPlainLine | kPlainName |
                              kPlainMove | kPlainDigit | kPlainSpace;

struct PlainTable {
  uint8_t ab[256];
  constexpr PlainTable() : ab() {
    for (int c = 32; c < 256; c++) {
      if (c > 126 && c < 160) continue;
      ab[c] = kPlainLine;
      if (c != '}') ab[c] |= kPlainComment;
      if (c != '"' && c != '\\') ab[c] |= kPlainValue;
      if (CharInTagName(c)) ab[c] |= kPlainName;
      if (CharInMove(c)) ab[c] |= kPlainMove;
      if (CharIsDigit(c)) ab[c] |= kPlainDigit;
    }
    ab[static_cast<unsigned char>(' ')] |= kPlainSpace;
  }
};
constexpr PlainTable kPlain;

struct StateTable {
  uint8_t ab[kNrStates];
  constexpr StateTable() : ab() {
    const PbnStateDef aTokens[] = {PBN_STATE_TAG_NAME, PBN_STATE_TAG_VALUE,
                                   PBN_STATE_AUCTION_CALL, PBN_STATE_NOTE, PBN_STATE_NAG,
                                   PBN_STATE_SUFFIX, PBN_STATE_PLAY_CARD,
                                   PBN_STATE_TABLE_ENTRY, PBN_STATE_TABLE_QUOTED};
    for (PbnStateDef State : aTokens) ab[State] |= kTokenState;
    ab[PBN_STATE_TAG_VALUE] |= kPlainValue;
    ab[PBN_STATE_COMMENT] |= kPlainComment;
    ab[PBN_STATE_COMMENT_EOL] |= kPlainLine;
    ab[PBN_STATE_ESCAPE] |= kPlainLine;
    ab[PBN_STATE_TAG_NAME] |= kPlainName;
    ab[PBN_STATE_AUCTION_CALL] |= kPlainMove;
    ab[PBN_STATE_PLAY_CARD] |= kPlainMove;
    ab[PBN_STATE_NOTE] |= kPlainDigit;
    ab[PBN_STATE_NAG] |= kPlainDigit;
    const PbnStateDef aBetween[] = {PBN_STATE_IDLE, PBN_STATE_TAG_BEGIN, PBN_STATE_TAG_EQUAL,
                                    PBN_STATE_TAG_END, PBN_STATE_AUCTION_IDLE,
                                    PBN_STATE_PLAY_IDLE};
    for (PbnStateDef State : aBetween) ab[State] |= kPlainSpace;
  }
};
constexpr StateTable kStates;

uint8_t StateTraits(PbnStateDef State) {
  return static_cast<unsigned>(State) < kNrStates ? kStates.ab[State] : 0;
}

uint8_t PlainMask(PbnStateDef State) {
  return StateTraits(State) & kPlainAny;
}

// The text of a tag value, a comment or an escape line runs on for dozens
// of characters: a Deal value alone has 67.  TextRun takes such a run
// sixteen bytes at a time: the length of the run at pcFrom (at most Max) of
// characters that the text states only echo (any PBN character from the
// space upward, except Stop1 and Stop2), copied to pcEcho unless bEcho is
// false (the caller copies the run itself), with its spaces added to
// *pNrSpaces.  It may stop early (EchoRoom, the bytes the echo has
// from pcEcho on, leaves no room for a whole block); the caller takes the
// rest byte by byte.  A block is loaded whole even where the chunk ends
// within it (the block of the file has sixteen bytes of slack behind it),
// and stored whole onto the echo: what lies behind the echo's end is never
// read before it is written again.
// The number of bits set in sixteen, by a table: the x86-64 baseline has no
// instruction for it, and the library call costs more than the block.
struct BitCountTable {
  uint8_t ab[256];
  constexpr BitCountTable() : ab() {
    for (int Ix = 1; Ix < 256; Ix++) ab[Ix] = static_cast<uint8_t>((Ix & 1) + ab[Ix >> 1]);
  }
};
constexpr BitCountTable kBitCount;
inline int BitCount16(unsigned Bits) { return kBitCount.ab[Bits & 255] + kBitCount.ab[(Bits >> 8) & 255]; }

template <unsigned char Stop1, unsigned char Stop2, bool bEcho = true>
[[gnu::always_inline]] inline int32_t TextRun(const unsigned char *pcFrom, int32_t Max, int32_t EchoRoom,
                                              char *pcEcho, int32_t *pNrSpaces) {
  int32_t Length = 0;
#if defined(__SSE2__)
  // Unsigned compares through the sign bit: below the space, and the
  // control characters 127..159 of Latin-1.
  const __m128i Sign = _mm_set1_epi8(static_cast<char>(0x80));
  const __m128i BelowSpace = _mm_set1_epi8(static_cast<char>(' ' ^ 0x80));
  const __m128i Del = _mm_set1_epi8(127);
  const __m128i NrControls = _mm_set1_epi8(static_cast<char>((160 - 127) ^ 0x80));
  while (Length < Max && Length + 16 <= EchoRoom) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pcFrom + Length));
    __m128i Bad = _mm_cmplt_epi8(_mm_xor_si128(v, Sign), BelowSpace);
    Bad = _mm_or_si128(Bad, _mm_cmplt_epi8(_mm_xor_si128(_mm_sub_epi8(v, Del), Sign), NrControls));
    Bad = _mm_or_si128(Bad, _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(Stop1))));
    if constexpr (Stop2 != Stop1) {
      Bad = _mm_or_si128(Bad, _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(Stop2))));
    }
    if constexpr (bEcho) _mm_storeu_si128(reinterpret_cast<__m128i *>(pcEcho + Length), v);
    unsigned BadBits = static_cast<unsigned>(_mm_movemask_epi8(Bad));
    // The end of the chunk (or of the line's room) stops the run like a
    // character that does not belong to it.
    if (Max - Length < 16) BadBits |= ~0u << (Max - Length);
    const unsigned SpaceBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
    if (BadBits != 0) {
      const int Good = __builtin_ctz(BadBits);
      *pNrSpaces += BitCount16(SpaceBits & ((1u << Good) - 1));
      return Length + Good;
    }
    *pNrSpaces += BitCount16(SpaceBits);
    Length += 16;
  }
#else
  (void)pcFrom;
  (void)Max;
  (void)EchoRoom;
  (void)pcEcho;
  (void)pNrSpaces;
#endif
  return Length;
}


// The length of the run at pcFrom (at most Max) of the characters a text
// state only echoes (Plain, one of the kPlain classes), found without a
// store: TextRun for the bulk, then byte by byte; its spaces are added to
// *pNrSpaces.  The room TextRun is given is the chunk's, since nothing is
// written.
template <unsigned char Stop1, unsigned char Stop2>
[[gnu::always_inline]] inline int32_t TextScan(const unsigned char *pcFrom, int32_t Max, uint8_t Plain,
                                               int32_t *pNrSpaces) {
  int32_t Length = TextRun<Stop1, Stop2, false>(pcFrom, Max, Max + 16, nullptr, pNrSpaces);
  while (Length < Max && (kPlain.ab[pcFrom[Length]] & Plain)) {
    *pNrSpaces += pcFrom[Length] == ' ';
    Length++;
  }
  return Length;
}

// Copies the Length bytes of a short token from the chunk onto the echo or
// the token, where Room bytes are free from pcTo on.  Eight at once where
// the room allows: the bytes written behind the end are written again
// before anything reads them, and the block has slack behind its last
// chunk.
inline void ShortCopy(char *pcTo, const unsigned char *pcFrom, int32_t Length, int32_t Room) {
  if (Length <= 8 && Room >= 8) {
    std::memcpy(pcTo, pcFrom, 8);
  } else {
    std::memcpy(pcTo, pcFrom, static_cast<std::size_t>(Length));
  }
}

// Copies Length bytes of the chunk onto the echo or the token, where Room
// bytes are free from pcTo on: sixteen at a time where the room allows,
// since what lies behind the end of either is written again before anything
// reads it, and the block has slack behind its last chunk.  A library call
// costs more than the whole copy of a tag's name or value.
inline void ChunkCopy(char *pcTo, const unsigned char *pcFrom, int32_t Length, int32_t Room) {
#if defined(__SSE2__)
  if (((Length + 15) & ~15) <= Room) {
    for (int32_t Off = 0; Off < Length; Off += 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i *>(pcTo + Off),
                       _mm_loadu_si128(reinterpret_cast<const __m128i *>(pcFrom + Off)));
    }
    return;
  }
#endif
  (void)Room;
  std::memcpy(pcTo, pcFrom, static_cast<std::size_t>(Length));
}

// The reader's hot counters and the chunk window, kept in locals for the
// whole game: every character stored into the line buffers could otherwise
// alias the engine's fields, and the compiler would reload them after each
// store.  Fill() takes them from the engine, Spill() writes them back; both
// happen around the few calls that use the engine's fields (chunk intake,
// error record, line end) and at the end of the game.
struct ReaderCursor {
  PbnEngineDef *ptEngine;
  int32_t InputIndex;
  int32_t PrevInputIndex;
  int32_t CheckIndex;
  int32_t ErrorIndex;
  int32_t NrNonSpace;
  int32_t FileCharIndex;
  int32_t FileCharNumber;
  const unsigned char *pcFileChunk;
  PbnErrDef CharError;
  bool bCheckOverflow;

  void Fill() {
    InputIndex = ptEngine->InputIndex;
    PrevInputIndex = ptEngine->PrevInputIndex;
    CheckIndex = ptEngine->CheckIndex;
    ErrorIndex = ptEngine->ErrorIndex;
    NrNonSpace = ptEngine->NrNonSpace;
    FileCharIndex = ptEngine->FileCharIndex;
    FileCharNumber = ptEngine->FileCharNumber;
    pcFileChunk = ptEngine->pcFileChunk;
    CharError = ptEngine->CharError;
    bCheckOverflow = ptEngine->bCheckOverflow;
  }
  void Spill() const {
    ptEngine->InputIndex = InputIndex;
    ptEngine->PrevInputIndex = PrevInputIndex;
    ptEngine->CheckIndex = CheckIndex;
    ptEngine->ErrorIndex = ErrorIndex;
    ptEngine->NrNonSpace = NrNonSpace;
    ptEngine->FileCharIndex = FileCharIndex;
    ptEngine->FileCharNumber = FileCharNumber;
    ptEngine->pcFileChunk = pcFileChunk;
    ptEngine->CharError = CharError;
    ptEngine->bCheckOverflow = bCheckOverflow;
  }

  // Takes the next chunk of the file once this one is used up; false at the
  // end of the file or on a read error.
  bool NextChunk(FILE *pFile) {
    ptEngine->FileCharIndex = FileCharIndex;
    ptEngine->FileCharNumber = FileCharNumber;
    const PbnErrDef Err = InputNextChunkNear(ptEngine) ? PBN_ERR_OK : InputNextChunk(ptEngine, pFile);
    FileCharIndex = ptEngine->FileCharIndex;
    FileCharNumber = ptEngine->FileCharNumber;
    pcFileChunk = ptEngine->pcFileChunk;
    return Err == PBN_ERR_OK;
  }

  // The next byte (0..255) of the file; PBN_ERR_FILE at its end or on a
  // read error.
  PbnErrDef GetChar(FILE *pFile, int *pChar) {
    if (FileCharIndex == FileCharNumber && !NextChunk(pFile)) return PBN_ERR_FILE;
    *pChar = pcFileChunk[FileCharIndex++];
    return PBN_ERR_OK;
  }

  // Un-reads the character of this cycle, which becomes 1.  bSynthesised:
  // the character was a line end made by the reader, not read from the file.
  void Backspace(int *pChar, bool bSynthesised) {
    if (!bSynthesised && FileCharIndex > 0) FileCharIndex--;
    if (*pChar == '\r') ReportCrUnread(ptEngine, PrevInputIndex);
    InputIndex = PrevInputIndex;
    *pChar = 1;
  }

  void CharErrorSet(PbnErrDef Err) {
    if (Err != PBN_ERR_OK) CharError = Err;
  }

  // Records CharError against the line (see ImportRecordError), which
  // reads and writes the counters in the engine.
  void RecordError(bool bToken) {
    Spill();
    ImportRecordError(ptEngine, bToken);
    Fill();
  }

  // Token collection.  CheckBuffer holds at most 255 characters; a longer
  // token (only a tag value continued over lines can be one) keeps its
  // first 255 and is refused when it closes.
  void TokenOpen() {
    CheckIndex = 0;
    bCheckOverflow = false;
    ErrorIndex = InputIndex;
  }
  void TokenAppend(int c) {
    if (CheckIndex < PBN_LINE_MAX) {
      ptEngine->CheckBuffer[CheckIndex++] = static_cast<char>(c);
    } else {
      bCheckOverflow = true;
    }
  }
  void TokenClose() { ptEngine->CheckBuffer[CheckIndex] = '\0'; }
};

}  // namespace

void PbnStateInit(PbnEngineDef *ptEngine) {
  ptEngine->StateIndex = 0;
  ptEngine->States[0] = PBN_STATE_IDLE;
  ptEngine->tAdmin.Section = PBN_SECTION_IDENT;
}

namespace {

// Comments that follow a call, card, note reference, NAG or suffix belong
// to it: its opening sets their type.
void CommentTypeOnPush(PbnEngineDef *ptEngine, PbnStateDef NewState) {
  switch (NewState) {
    case PBN_STATE_AUCTION_CALL:
    case PBN_STATE_PLAY_CARD:
      PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_MOVE, 0);
      break;
    case PBN_STATE_NOTE:
      PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_NOTE_REF, 0);
      break;
    case PBN_STATE_NAG:
      PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_NAG, 0);
      break;
    case PBN_STATE_SUFFIX:
      PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_SUFFIX, 0);
      break;
    default:
      break;
  }
}

// The state stack of the game being read, kept in locals like the counters
// (see ReaderCursor): the state is asked for on every byte.  No check
// touches the stack; it is written back at the end of the game.
struct ReaderStack {
  PbnEngineDef *ptEngine;
  PbnStateDef aStates[kStackSize];
  int Index;

  void Fill() {
    Index = ptEngine->StateIndex;
    for (int Ix = 0; Ix <= Index; Ix++) aStates[Ix] = ptEngine->States[Ix];
  }
  void Spill() const {
    ptEngine->StateIndex = Index;
    for (int Ix = 0; Ix <= Index; Ix++) ptEngine->States[Ix] = aStates[Ix];
  }
  PbnStateDef Top() const { return aStates[Index]; }
  // The same rules as PbnStateInc, PbnStateDec and PbnStateChange.
  void Inc(PbnStateDef NewState) {
    if (Index + 1 >= kStackSize) return;
    aStates[++Index] = NewState;
    CommentTypeOnPush(ptEngine, NewState);
  }
  void Dec() {
    if (Index > 0) Index--;
  }
  void Change(PbnStateDef NewState) { aStates[Index] = NewState; }
};

// The state after the "]" of a tag: the auction or play section after
// their tags, the rows of a table after a table tag, otherwise idle.
PbnStateDef NextStateOfTag(const PbnEngineDef *ptEngine, PbnTagIdDef TagId) {
  if (TagId == PBN_TAG_ID_AUCTION) return PBN_STATE_AUCTION_IDLE;
  if (TagId == PBN_TAG_ID_PLAY) return PBN_STATE_PLAY_IDLE;
  return ptEngine->bTableNext ? PBN_STATE_TABLE : PBN_STATE_IDLE;
}

// The character that ends a call or card, read once and un-read by the
// state machine: one that the intake passes without a finding.
bool MoveEndsCleanly(unsigned char c) {
  return kPlain.ab[c] != 0 || c == '\n' || c == '\r';
}

// One game being read: the per-game values of PbnImportGame and the steps
// of its loop.  The record lives on the stack of PbnImportGame, and its
// steps are inlined into the loop, so that its values stay in registers as
// the loop's own locals would.
struct GameReader {
  PbnEngineDef *ptEngine;
  FILE *pFile;
  PbnGameDataDef *ptGameData;
  PbnGameTagsDef *ptGameTags;
  int64_t *pFilePosBegin;
  int64_t *pFilePosOut;
  ReaderCursor R{};
  ReaderStack S{};
  PbnStateDef CurrPbnState = PBN_STATE_IDLE;  // the state at the start of this cycle
  PbnStateDef PrevPbnState = PBN_STATE_IDLE;  // and at the start of the one before
  PbnStateDef NextPbnState = PBN_STATE_IDLE;  // what the "]" of the tag being read opens
  PbnTagIdDef TagId = PBN_NO_TAG_ID;          // the tag being read, as its name check found it
  bool bBeginKnown = false;                   // *pFilePosBegin has been written
  bool bTagFound = false;                     // a "[" has been seen in this game
  bool bNameFound = false;                    // the name of the tag being read is complete
  bool bEndOfFile = false;
  bool bReady = false;      // the game is complete
  bool bShortcuts = false;  // the option ReaderShortcuts, read once per game

  // ---- set-up
  // A fresh game: the working state, the stack, the line and the values
  // that the tags of later PBN versions keep per game.
  void Begin() {
    AdminInit(ptEngine);
    PbnStateInit(ptEngine);
    ReportGameBegin(ptEngine, ptGameTags);
    S.ptEngine = ptEngine;
    S.Fill();
    ptGameData->tAuction.NrCalls = 0;
    ptEngine->ExtraTagName.clear();
    ptEngine->bTableNext = false;
    ptEngine->ExtraTableIndex = -1;
    ptEngine->bRowOpen = false;
    *pFilePosBegin = -1;
    ImportLineInit(ptEngine);
    R.ptEngine = ptEngine;
    R.Fill();
    bShortcuts = ptEngine->tOptions.ReaderShortcuts;
  }

  // ---- the transitions
  // Every step that ends a tag name, a value, a tag, a move or a line, or
  // that opens a tag or comment, is written once here: the cycles take it
  // character by character, and the shortcuts take the very same steps once
  // they have found the whole tag or move well formed in the chunk.

  // The game begins in the chunk that holds its first non-space character.
  void RecordGameBegin() {
    if (!bBeginKnown && R.NrNonSpace != 0) {
      *pFilePosBegin = InputChunkPos(ptEngine);
      bBeginKnown = true;
    }
  }

  // "{" or ";" (just put on the echo) opens a comment.
  void CommentOpen(PbnStateDef Comment) {
    S.Inc(Comment);
    PbnCommentBegin(ptEngine, static_cast<uint32_t>(R.InputIndex - 1));
  }

  // "[" outside any tag or section opens a tag; the first of the game is
  // the place that findings on the game as a whole point to.
  void TagOpen() {
    S.Inc(PBN_STATE_TAG_BEGIN);
    if (!bTagFound) ReportFirstTag(ptEngine);
    bTagFound = true;
  }

  // White space or the opening quote (bQuote) after a tag name ends it;
  // the name is checked at once and tells which tag this is.  After the
  // quote the value's findings are marked from the value on.
  void TagNameEnd(bool bQuote) {
    if (bQuote) {
      S.Change(PBN_STATE_TAG_VALUE);
      R.ErrorIndex = R.InputIndex;
    } else {
      S.Change(PBN_STATE_TAG_EQUAL);
    }
    bNameFound = true;
    R.TokenClose();
    // The name holds only name characters: its length is CheckIndex.
    R.CharErrorSet(TagNameCheckN(ptEngine, ptGameTags, ptEngine->CheckBuffer,
                                 static_cast<std::size_t>(R.CheckIndex), &TagId));
    R.CheckIndex = 0;
    R.bCheckOverflow = false;
  }

  // The closing quote ends a tag value: the value is checked, and what the
  // tag's "]" opens is known.
  void TagValueEnd() {
    R.TokenClose();
    // A value continued over lines may outgrow the 255 characters a tag
    // holds; it is refused whole rather than stored cut.
    ptEngine->bTableNext = false;
    if (R.bCheckOverflow) {
      R.CharErrorSet(PBN_ERR_BAD_TAG_VALUE);
    } else {
      // Only characters from the space upward reach a value that gets here
      // (a zero after a backslash is a finding that leaves the tag): its
      // length is CheckIndex.
      R.CharErrorSet(TagValueCheckN(ptEngine, ptGameData, ptGameTags, TagId, ptEngine->CheckBuffer,
                                    static_cast<std::size_t>(R.CheckIndex)));
    }
    NextPbnState = NextStateOfTag(ptEngine, TagId);
    S.Change(PBN_STATE_TAG_END);
  }

  // The "]" of a tag: the tag is over, or the auction or play section, or
  // the rows of a table, begin in its place.
  void TagClose() {
    if (NextPbnState == PBN_STATE_AUCTION_IDLE) {
      ptEngine->tAdmin.Section = PBN_SECTION_AUCTION;
      S.Change(PBN_STATE_AUCTION_IDLE);
    } else if (NextPbnState == PBN_STATE_PLAY_IDLE) {
      ptEngine->tAdmin.Section = PBN_SECTION_PLAY;
      S.Change(PBN_STATE_PLAY_IDLE);
    } else if (NextPbnState == PBN_STATE_TABLE) {
      S.Change(PBN_STATE_TABLE);
    } else {
      S.Dec();
    }
  }

  // A call (bAuction) or card is complete in the token, the character that
  // ends it not taken: it is checked, and a card that completes a trick has
  // the trick checked too.
  void MoveEnd(bool bAuction) {
    R.TokenClose();
    if (bAuction) {
      R.CharErrorSet(AuctionCallCheck(ptEngine, ptGameData, ptEngine->CheckBuffer));
      return;
    }
    const PbnErrDef CardError = CardCheck(ptEngine, ptGameData, ptEngine->CheckBuffer);
    R.CharErrorSet(CardError);
    if (CardError == PBN_ERR_OK) {
      // A finding of the trick as a whole gets no caret.
      R.ErrorIndex = R.InputIndex + 1;
      const PbnErrDef TrickError = TrickCheck(ptEngine, ptGameData);
      if (TrickError != PBN_ERR_OK) ReportTrickFault(ptEngine, R.InputIndex);
      R.CharErrorSet(TrickError);
    }
  }

  // The end of a table row at its line end: a row with fewer entries than
  // its table has columns gets carets under all its entries.
  void TableRowFinish() {
    const PbnErrDef Err = TableRowEnd(ptEngine, ptGameTags);
    if (Err == PBN_ERR_OK) return;
    for (int32_t Ix = ptEngine->RowBegin; Ix < ptEngine->RowEnd && Ix < PBN_LINE_MAX; Ix++) {
      ptEngine->ErrorBuffer[Ix] = '^';
    }
    R.CharError = Err;
    R.ErrorIndex = ptEngine->RowBegin;
    R.RecordError(false);
    R.CharError = PBN_ERR_OK;
  }

  // A line feed ends the line.  A table row on it is complete; a brace
  // comment goes on over it; otherwise a line without a non-space character
  // after the game's first "[" ends the game, and the next game begins
  // behind this chunk's end.  Then the echo is closed and the line's
  // diagnostics are written.
  void LineEnd() {
    if (ptEngine->bRowOpen && S.Top() == PBN_STATE_TABLE) TableRowFinish();
    ptEngine->InputBuffer[R.InputIndex] = '\0';
    if (S.Top() == PBN_STATE_COMMENT) {
      const PbnErrDef Err = PbnCommentNext(ptEngine, ptEngine->InputBuffer, static_cast<uint32_t>(R.InputIndex));
      if (Err != PBN_ERR_OK && ptEngine->LineError == PBN_ERR_OK) {
        ptEngine->LineError = Err;
        ptEngine->GameError = Err;
      }
    } else if (bTagFound && R.NrNonSpace == 0) {
      bReady = true;
      *pFilePosOut = InputChunkPos(ptEngine) + R.FileCharNumber;
    }
    // Most lines have nothing to write: they are counted, and the counters
    // start the next line, without the round trip through the engine.
    if (ImportLineQuiet(ptEngine)) {
      ReportLineEnd(ptEngine);
      R.NrNonSpace = 0;
      R.InputIndex = 0;
      R.ErrorIndex = 0;
      return;
    }
    R.Spill();
    ImportLineWrite(ptEngine);
    R.Fill();
  }

  // ---- a run of plain characters
  // Most characters only go to the echo, and in a token state also to the
  // token: the text of tag values, comments and escape lines, the rest of a
  // name, call, card or number, the spaces between things.  Such a run,
  // within the chunk and the line's 255 characters, is taken in one go,
  // with the very effects that one cycle per character would have.  Not at
  // the start of a line, where "%" opens an escape line.
  void PlainRun() {
    if (R.InputIndex == 0 || R.FileCharIndex >= R.FileCharNumber) return;
    const PbnStateDef Top = S.Top();
    const uint8_t Plain = PlainMask(Top);
    // Most cycles meet no run at all: the next byte tells.
    if ((kPlain.ab[R.pcFileChunk[R.FileCharIndex]] & Plain) == 0) return;
    int32_t Limit = R.FileCharIndex + (PBN_LINE_MAX - R.InputIndex);
    if (Limit > R.FileCharNumber) Limit = R.FileCharNumber;
    const unsigned char *const pcFrom = R.pcFileChunk + R.FileCharIndex;
    // Runs are short (a card, a word): copied while scanned, byte by byte,
    // rather than by a library call each.
    char *const pcEcho = ptEngine->InputBuffer + R.InputIndex;
    const int32_t Max = Limit - R.FileCharIndex;
    int32_t Length = 0;
    int32_t NrSpaces = 0;
    if (Plain == kPlainValue) {
      Length = TextRun<'"', '\\'>(pcFrom, Max, PBN_LINE_SIZE - R.InputIndex, pcEcho, &NrSpaces);
    } else if (Plain == kPlainComment) {
      Length = TextRun<'}', '}'>(pcFrom, Max, PBN_LINE_SIZE - R.InputIndex, pcEcho, &NrSpaces);
    } else if (Plain == kPlainLine) {
      Length = TextRun<0, 0>(pcFrom, Max, PBN_LINE_SIZE - R.InputIndex, pcEcho, &NrSpaces);
    }
    while (Length < Max) {
      const unsigned char b = pcFrom[Length];
      if (!(kPlain.ab[b] & Plain)) break;
      pcEcho[Length] = static_cast<char>(b);
      NrSpaces += b == ' ';
      Length++;
    }
    if (Length == 0) return;
    if (IsTokenState(Top)) {
      // A token state: the marker start stays unless the state began with
      // this cycle.
      if (CurrPbnState != Top) R.ErrorIndex = R.InputIndex;
      int32_t Room = PBN_LINE_MAX - R.CheckIndex;
      if (Length > Room) {
        R.bCheckOverflow = true;
      } else {
        Room = Length;
      }
      char *const pcToken = ptEngine->CheckBuffer + R.CheckIndex;
      for (int32_t Ix = 0; Ix < Room; Ix++) pcToken[Ix] = static_cast<char>(pcFrom[Ix]);
      R.CheckIndex += Room;
    }
    R.InputIndex += Length;
    R.NrNonSpace += Length - NrSpaces;
    R.FileCharIndex += Length;
    CurrPbnState = Top;
    RecordGameBegin();
  }

  // ---- shortcuts for whole tokens
  // A tag on one line, "[Name "value"]", and a call or card followed by the
  // character that ends it are by far the most frequent things in a PBN
  // file.  When one lies complete in the chunk, well formed and within the
  // line's 255 characters, it is taken in one step with exactly the effects
  // that the cycles of the state machine would have had on the echo, the
  // token, the counters, the state stack and the findings (a check that
  // finds a fault records it just as its cycle would, carets and all).
  // Anything else (a backslash, a tab, a character outside the PBN set, a
  // line that ends too soon) is left to the cycles.
  //
  // Tags and the first card of a trick begin lines, so the next chunk is
  // taken here already when the line before has just ended.  At the end of
  // the file (or on a read error) it is asked for again by the intake,
  // which gets the same answer.
  bool Shortcut() {
    if (!bShortcuts || R.InputIndex >= PBN_LINE_MAX ||
        (R.FileCharIndex >= R.FileCharNumber && !R.NextChunk(pFile))) {
      return false;
    }
    const PbnStateDef Top = S.Top();
    bool bTaken = false;
    const bool bInSection = Top == PBN_STATE_PLAY_IDLE || Top == PBN_STATE_AUCTION_IDLE;
    if (Top == PBN_STATE_AUCTION_IDLE) bTaken = MoveShortcut<true>();
    if (Top == PBN_STATE_PLAY_IDLE) bTaken = MoveShortcut<false>();
    if (!bTaken && (bInSection || Top == PBN_STATE_IDLE)) {
      const unsigned char c = R.pcFileChunk[R.FileCharIndex];
      if (c == '{') {
        bTaken = CommentShortcut();
      } else if (bInSection && (c == '=' || c == '$' || c == '!' || c == '?')) {
        bTaken = AnnotationShortcut();
      }
    }
    if (!bTaken && (bInSection || Top == PBN_STATE_IDLE)) bTaken = TagShortcut(bInSection);
    if (bTaken) {
      RecordGameBegin();
      // A tag, or the last call or card of a line, is mostly followed by
      // the line end: taken in the same step, as the next one would.
      if (R.FileCharIndex < R.FileCharNumber && R.InputIndex < PBN_LINE_MAX) {
        const PbnStateDef After = S.Top();
        if (After == PBN_STATE_PLAY_IDLE || After == PBN_STATE_AUCTION_IDLE || After == PBN_STATE_IDLE) {
          LineEndShortcut(After);
        }
      }
      return true;
    }
    return (bInSection || Top == PBN_STATE_IDLE) && LineEndShortcut(Top);
  }

  // The end of a line between tags or moves ("\r\n" or "\n"): the line
  // feed only ends the line, which may end the game.
  bool LineEndShortcut(PbnStateDef Top) {
    int32_t Ix = R.FileCharIndex;
    if (R.pcFileChunk[Ix] == '\r' && Ix + 1 < R.FileCharNumber) Ix++;
    if (R.pcFileChunk[Ix] != '\n') return false;
    R.FileCharIndex = Ix + 1;
    CurrPbnState = Top;
    R.PrevInputIndex = R.InputIndex;
    R.ErrorIndex = R.InputIndex;
    R.CharError = PBN_ERR_OK;
    LineEnd();
    return true;
  }

  // The calls (bAuction) or cards at the cursor, in the auction or play
  // section: one after the other while they qualify, so a round of calls or
  // a trick on one line is taken in one go.  One for each section, so that
  // the section's token state and checks are known when it is compiled.
  template <bool bAuction>
  bool MoveShortcut() {
    if (S.Index + 1 >= kStackSize) return false;
    constexpr PbnStateDef TokenState = bAuction ? PBN_STATE_AUCTION_CALL : PBN_STATE_PLAY_CARD;
    bool bTaken = false;
    for (;;) {
      const unsigned char *const pcFrom = R.pcFileChunk + R.FileCharIndex;
      // Every character up to and including the one that ends the token is
      // read with room on the line, so none of them makes the line too long.
      const int32_t Max = ShortcutRoom();
      // Found and copied in one pass: what lies behind the echo's end and
      // the token's is never read, so a move that does not qualify leaves
      // nothing.
      const int32_t Start = R.InputIndex;
      char *const pcEcho = ptEngine->InputBuffer + Start;
      int32_t Length = 0;
      // Cards and most bids are two characters: those two are taken at once.
      if (Max > 2 && (kPlain.ab[pcFrom[0]] & kPlain.ab[pcFrom[1]] & kPlainMove)) {
        pcEcho[0] = static_cast<char>(pcFrom[0]);
        pcEcho[1] = static_cast<char>(pcFrom[1]);
        ptEngine->CheckBuffer[0] = static_cast<char>(pcFrom[0]);
        ptEngine->CheckBuffer[1] = static_cast<char>(pcFrom[1]);
        Length = 2;
      }
      while (Length < Max && (kPlain.ab[pcFrom[Length]] & kPlainMove)) {
        pcEcho[Length] = static_cast<char>(pcFrom[Length]);
        ptEngine->CheckBuffer[Length] = static_cast<char>(pcFrom[Length]);
        Length++;
      }
      if (Length == 0 || Length >= Max || !MoveEndsCleanly(pcFrom[Length])) return bTaken;
      bTaken = true;
      R.CheckIndex = Length;
      R.bCheckOverflow = false;
      R.InputIndex = Start + Length;
      R.PrevInputIndex = R.InputIndex;
      R.FileCharIndex += Length;
      // The ending character was counted when it was read the first time.
      const unsigned char cEnd = pcFrom[Length];
      R.NrNonSpace += Length + (cEnd != ' ' && cEnd != '\n' && cEnd != '\r' ? 1 : 0);
      R.CharError = PBN_ERR_OK;
      // Opening the token and leaving it again: the stack is as it was, but
      // the comments that follow now belong to the move.
      CommentTypeOnPush(ptEngine, TokenState);
      CurrPbnState = TokenState;
      // A finding of the token is marked from its first character.
      R.ErrorIndex = Start + 1;
      MoveEnd(bAuction);
      if (R.CharError != PBN_ERR_OK) {
        R.RecordError(true);
        CurrPbnState = S.Top();
        return true;
      }
      // The spaces before the next move, as a plain run between moves takes
      // them: onto the echo, nothing else.
      int32_t NrSpaces = 0;
      while (Length + NrSpaces < Max && pcFrom[Length + NrSpaces] == ' ') {
        pcEcho[Length + NrSpaces] = ' ';
        NrSpaces++;
      }
      if (NrSpaces == 0) return true;
      R.InputIndex += NrSpaces;
      R.FileCharIndex += NrSpaces;
      CurrPbnState = S.Top();
    }
  }

  // A note reference "=n=", a NAG "$n" (at least one digit each) or a
  // suffix of one or two "!" and "?" at the cursor, between the calls or
  // cards of a section: taken in one step, as its cycles would take it.  A
  // NAG, and a suffix of one character, end at the next character, which is
  // read and then read again in the section: it must be one that the
  // intake passes without a finding.
  [[gnu::noinline]] bool AnnotationShortcut() {
    const unsigned char *const pcFrom = R.pcFileChunk + R.FileCharIndex;
    const int32_t Max = ShortcutRoom();
    if (Max < 2 || S.Index + 1 >= kStackSize) return false;
    const unsigned char cOpen = pcFrom[0];
    PbnStateDef TokenState;
    int32_t TokenBegin = 1;  // where the token begins behind the opening character
    int32_t End = 1;         // the character behind the token
    bool bEndTaken = false;  // that character closes it and is taken with it
    if (cOpen == '=' || cOpen == '$') {
      TokenState = cOpen == '=' ? PBN_STATE_NOTE : PBN_STATE_NAG;
      while (End < Max && CharIsDigit(pcFrom[End])) End++;
      if (End == 1) return false;
      bEndTaken = cOpen == '=';
    } else if (cOpen == '!' || cOpen == '?') {
      TokenState = PBN_STATE_SUFFIX;
      TokenBegin = 0;
      bEndTaken = pcFrom[1] == '!' || pcFrom[1] == '?';
    } else {
      return false;
    }
    // Every character up to the one that ends it is read with room on the
    // line.
    if (End >= Max) return false;
    const unsigned char cEnd = pcFrom[End];
    if (TokenState == PBN_STATE_NOTE ? cEnd != '=' : !bEndTaken && !MoveEndsCleanly(cEnd)) return false;
    const int32_t Start = R.InputIndex;
    // Shown as they are, the closing character too when it is taken.
    const int32_t Length = bEndTaken ? End + 1 : End;
    const int32_t TokenLength = TokenState == PBN_STATE_SUFFIX ? Length : End - 1;
    ShortCopy(ptEngine->InputBuffer + Start, pcFrom, Length, PBN_LINE_SIZE - Start);
    ShortCopy(ptEngine->CheckBuffer, pcFrom + TokenBegin, TokenLength, PBN_LINE_SIZE);
    R.CheckIndex = TokenLength;
    R.bCheckOverflow = false;
    R.FileCharIndex += Length;
    R.InputIndex = Start + Length;
    // The last cycle began in front of the closing character, or in front
    // of the character that ended the token, which was counted when it was
    // read.
    R.PrevInputIndex = bEndTaken ? R.InputIndex - 1 : R.InputIndex;
    R.NrNonSpace += Length + (!bEndTaken && cEnd != ' ' && cEnd != '\n' && cEnd != '\r' ? 1 : 0);
    R.CharError = PBN_ERR_OK;
    CommentTypeOnPush(ptEngine, TokenState);
    CurrPbnState = TokenState;
    // A finding is marked from the opening character.
    R.ErrorIndex = Start + 1;
    R.TokenClose();
    if (TokenState == PBN_STATE_NOTE) {
      R.CharErrorSet(NoteCheck(ptEngine, ptGameTags, ptEngine->CheckBuffer));
    } else if (TokenState == PBN_STATE_NAG) {
      bool bSuffix = false;
      R.CharErrorSet(NagCheck(ptEngine, ptGameTags, ptEngine->CheckBuffer, &bSuffix));
      // A comment after an evaluation NAG belongs to it as to a suffix.
      if (bSuffix) PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_SUFFIX, 0);
    } else {
      R.CharErrorSet(SuffixCheck(ptEngine, ptGameTags, ptEngine->CheckBuffer));
    }
    if (R.CharError != PBN_ERR_OK) {
      R.RecordError(true);
      CurrPbnState = S.Top();
    }
    return true;
  }

  // A brace comment that ends on its line, "{text}", at the cursor outside
  // any tag or between the calls or cards of a section, its text of the
  // characters a plain run takes: opened, filled and closed in one step.
  [[gnu::noinline]] bool CommentShortcut() {
    const unsigned char *const pcFrom = R.pcFileChunk + R.FileCharIndex;
    const int32_t Max = ShortcutRoom();
    if (Max < 2 || pcFrom[0] != '{' || S.Index + 1 >= kStackSize) return false;
    int32_t NrSpaces = 0;
    const int32_t Close = 1 + TextScan<'}', '}'>(pcFrom + 1, Max - 1, kPlainComment, &NrSpaces);
    // The "}" too is read with room on the line.
    if (Close >= Max || pcFrom[Close] != '}') return false;
    // Every character of such a comment is shown as it is.
    const int32_t Start = R.InputIndex;
    std::memcpy(ptEngine->InputBuffer + Start, pcFrom, static_cast<std::size_t>(Close + 1));
    R.InputIndex = Start + 1;
    CommentOpen(PBN_STATE_COMMENT);
    R.InputIndex = Start + Close + 1;
    R.FileCharIndex += Close + 1;
    R.NrNonSpace += Close + 1 - NrSpaces;
    // The last cycle, that of the "}", is not in a token: its finding is
    // marked under the "}".
    R.PrevInputIndex = R.InputIndex - 1;
    R.ErrorIndex = R.InputIndex - 1;
    R.CharError = PBN_ERR_OK;
    CurrPbnState = PBN_STATE_COMMENT;
    R.CharErrorSet(PbnCommentEnd(ptEngine, ptEngine->InputBuffer, static_cast<uint32_t>(R.InputIndex),
                                 CommentOwner(ptEngine->tAdmin)));
    S.Dec();
    if (R.CharError != PBN_ERR_OK) {
      // A finding leaves the construct the comment stood in, as in its cycle.
      R.RecordError(false);
      S.Dec();
      CurrPbnState = S.Top();
    }
    return true;
  }

  // The characters from the cursor a shortcut may read: the rest of the
  // chunk, but no more than the line has room for, so that none of them
  // makes the line too long.
  int32_t ShortcutRoom() const {
    const int32_t Max = R.FileCharNumber - R.FileCharIndex;
    return Max < PBN_LINE_MAX - R.InputIndex ? Max : PBN_LINE_MAX - R.InputIndex;
  }

  // Moves the cursor over Length characters that are already on the echo,
  // of which NrNonSpace are not spaces.
  void EchoAdvance(int32_t Length, int32_t NrNonSpace) {
    R.InputIndex += Length;
    R.NrNonSpace += NrNonSpace;
    R.FileCharIndex += Length;
  }

  // A tag "[Name "value"]" at the cursor, with only spaces between the
  // name, the value and the "]": outside any tag or section, or
  // (bEndsSection) in the auction or play section, which the "[" ends.
  // Inlined by force, like Step below: the loop keeps the reader's values
  // in registers only while its steps are inlined into it, and the text
  // scanner makes this one look too big to the compiler.
  [[gnu::always_inline]] bool TagShortcut(bool bEndsSection) {
    const unsigned char *const pcFrom = R.pcFileChunk + R.FileCharIndex;
    const int32_t Max = ShortcutRoom();
    if (Max < 5 || pcFrom[0] != '[' || !(kPlain.ab[pcFrom[1]] & kPlainName)) return false;
    // One pass finds the parts without a store, so a tag that turns out not
    // to qualify leaves nothing behind.
    int32_t Ix = 2;
    while (Ix < Max && (kPlain.ab[pcFrom[Ix]] & kPlainName)) Ix++;
    const int32_t NameEnd = Ix;
    while (Ix < Max && pcFrom[Ix] == ' ') Ix++;
    if (Ix >= Max || pcFrom[Ix] != '"') return false;
    const int32_t ValueBegin = Ix + 1;
    int32_t NrValueSpaces = 0;
    Ix = ValueBegin + TextScan<'"', '\\'>(pcFrom + ValueBegin, Max - ValueBegin, kPlainValue, &NrValueSpaces);
    if (Ix >= Max || pcFrom[Ix] != '"') return false;
    const int32_t ValueEnd = Ix;
    Ix++;
    while (Ix < Max && pcFrom[Ix] == ' ') Ix++;
    if (Ix >= Max || pcFrom[Ix] != ']') return false;
    const int32_t Close = Ix;
    if (!bEndsSection && S.Index + 1 >= kStackSize) return false;
    // Every character of such a tag is shown as it is.
    ChunkCopy(ptEngine->InputBuffer + R.InputIndex, pcFrom, Close + 1, PBN_LINE_SIZE - R.InputIndex);

    // "[" and the name: the tag opens (in the place of the section it
    // ends), the name is the token.
    const int32_t Start = R.InputIndex;
    if (bEndsSection) {
      S.Change(PBN_STATE_TAG_BEGIN);
    } else {
      TagOpen();
    }
    S.Change(PBN_STATE_TAG_NAME);
    const int32_t NameLength = NameEnd - 1;
    ChunkCopy(ptEngine->CheckBuffer, pcFrom + 1, NameLength, PBN_LINE_SIZE);
    R.CheckIndex = NameLength;
    // The character after the name ends it: a space (the marker start stays
    // at the name) or the opening quote (the marker start moves behind it).
    const bool bSpaceAfterName = NameEnd < ValueBegin - 1;
    EchoAdvance(NameEnd + 1, bSpaceAfterName ? NameEnd : NameEnd + 1);
    R.PrevInputIndex = R.InputIndex - 1;
    R.ErrorIndex = Start + 2;  // where the name's token opened
    CurrPbnState = PBN_STATE_TAG_NAME;
    R.CharError = PBN_ERR_OK;
    TagNameEnd(!bSpaceAfterName);
    if (R.CharError != PBN_ERR_OK) {
      // A finding leaves the tag: the rest of the line goes to the cycles.
      R.RecordError(true);
      S.Dec();
      CurrPbnState = S.Top();
      return true;
    }

    // The spaces and the opening quote, if the name did not end with it.
    if (bSpaceAfterName) {
      EchoAdvance(ValueBegin - (NameEnd + 1), 1);
      R.PrevInputIndex = R.InputIndex - 1;
      S.Change(PBN_STATE_TAG_VALUE);
      CurrPbnState = PBN_STATE_TAG_EQUAL;
    }
    // The value is the token, up to the closing quote.
    const int32_t ValueLength = ValueEnd - ValueBegin;
    ChunkCopy(ptEngine->CheckBuffer, pcFrom + ValueBegin, ValueLength, PBN_LINE_SIZE);
    R.CheckIndex = ValueLength;
    R.ErrorIndex = R.InputIndex;
    EchoAdvance(ValueEnd + 1 - ValueBegin, ValueLength - NrValueSpaces + 1);
    R.PrevInputIndex = R.InputIndex - 1;
    CurrPbnState = PBN_STATE_TAG_VALUE;
    TagValueEnd();
    if (R.CharError != PBN_ERR_OK) {
      R.RecordError(true);
      // A table whose column list was refused still has its rows read as
      // rows, so that the one finding stands on the tag.
      if (!ptEngine->bTableNext) {
        S.Dec();
        CurrPbnState = S.Top();
        return true;
      }
    }

    // The spaces and the "]": the tag closes, or its section opens.
    EchoAdvance(Close + 1 - (ValueEnd + 1), 1);
    R.PrevInputIndex = R.InputIndex - 1;
    R.ErrorIndex = R.PrevInputIndex;
    CurrPbnState = PBN_STATE_TAG_END;
    TagClose();
    return true;
  }

  // ---- one cycle: one character through the state machine
  void Cycle() {
    PrevPbnState = CurrPbnState;
    CurrPbnState = S.Top();
    R.CharError = PBN_ERR_OK;
    R.PrevInputIndex = R.InputIndex;
    if (!(IsTokenState(CurrPbnState) && CurrPbnState == PrevPbnState)) {
      R.ErrorIndex = R.InputIndex;
    }
    bool bSynthesised = true;
    int c = Intake(&bSynthesised);
    RecordGameBegin();
    bool bErrorDec = true;  // a finding of this cycle leaves its construct
    if (c == '%' && R.PrevInputIndex == 0 && R.InputIndex == 1) {
      // An escape line: "%" as the first character of a line, in any state.
      S.Inc(PBN_STATE_ESCAPE);
    } else {
      bErrorDec = Step(&c, bSynthesised);
    }
    RecordFindings(c, bErrorDec);
    if (c == '\n') LineEnd();
  }

  // The next character onto the echo; a line end made by the reader
  // (*pbSynthesised stays true) when the line is too long or the file ends.
  int Intake(bool *pbSynthesised) {
    int c = '\n';
    if (R.InputIndex >= PBN_LINE_MAX) {
      // The line is too long: end it here; the rest is read as a line of
      // its own.
      R.CharError = PBN_ERR_LINE_TOO_LONG;
      ReportPieceGoesOn(ptEngine);
    } else if (R.GetChar(pFile, &c) != PBN_ERR_OK) {
      bEndOfFile = true;
      bReady = true;
      c = '\n';
    } else {
      *pbSynthesised = false;
      // Byte 0 is no PBN character either: showing it as "?" keeps the rest
      // of the line visible and makes the game faulty, so the export never
      // drops what followed it.
      if (c == 0 || !IsPbnChar(c)) {
        R.CharError = PBN_ERR_BAD_CHAR;
        ptEngine->InputBuffer[R.InputIndex++] = '?';
      } else if (c == '\t' || c == '\v' || c == ' ') {
        ptEngine->InputBuffer[R.InputIndex++] = ' ';
      } else if (c == '\r') {
        ReportCrRead(ptEngine, R.InputIndex);  // left out of the echo, not of the columns
      } else if (c != '\n') {
        ptEngine->InputBuffer[R.InputIndex++] = static_cast<char>(c);
        R.NrNonSpace++;
      }
    }
    return c;
  }

  // The state machine: the character *pChar in the state on top of the
  // stack.  A state that un-reads its ending character turns *pChar into 1.
  // True when a finding of this cycle leaves the construct (one pop); the
  // checks of a token pop by themselves, and a stray character between
  // calls or cards leaves the section open.
  [[gnu::always_inline]] bool Step(int *pChar, bool bSynthesised) {
    const int c = *pChar;
    switch (S.Top()) {
      case PBN_STATE_IDLE: return StepIdle(c);
      case PBN_STATE_TAG_BEGIN: return StepTagBegin(c);
      case PBN_STATE_TAG_NAME: return StepTagName(c);
      case PBN_STATE_TAG_EQUAL: return StepTagEqual(c);
      case PBN_STATE_TAG_VALUE: return StepTagValue(c);
      case PBN_STATE_BACKSLASH: return StepBackslash(c);
      case PBN_STATE_TAG_END: return StepTagEnd(c);
      case PBN_STATE_AUCTION_IDLE: return StepSection(c, true);
      case PBN_STATE_PLAY_IDLE: return StepSection(c, false);
      case PBN_STATE_AUCTION_CALL: return StepMove(pChar, bSynthesised, true);
      case PBN_STATE_PLAY_CARD: return StepMove(pChar, bSynthesised, false);
      case PBN_STATE_AUCTION_ILL: return StepIrregular(c, true);
      case PBN_STATE_PLAY_ILL: return StepIrregular(c, false);
      case PBN_STATE_NOTE: return StepNote(c);
      case PBN_STATE_NAG: return StepNag(pChar, bSynthesised);
      case PBN_STATE_SUFFIX: return StepSuffix(pChar, bSynthesised);
      case PBN_STATE_TABLE: return StepTable(c);
      case PBN_STATE_TABLE_ENTRY: return StepTableEntry(pChar, bSynthesised);
      case PBN_STATE_TABLE_QUOTED: return StepTableQuoted(c);
      case PBN_STATE_ESCAPE: return StepEscape(c);
      case PBN_STATE_COMMENT: return StepComment(c);
      case PBN_STATE_COMMENT_EOL: return StepCommentEol(c);
    }
    return true;
  }

  // ---- the identification part and tags
  bool StepIdle(int c) {
    if (c == ';') {
      CommentOpen(PBN_STATE_COMMENT_EOL);
    } else if (c == '[') {
      TagOpen();
    } else if (c == '{') {
      CommentOpen(PBN_STATE_COMMENT);
    } else if (!CharIsSpace(c)) {
      R.CharErrorSet(PBN_ERR_BAD_CHAR);
    }
    return true;
  }

  bool StepTagBegin(int c) {
    if (CharInTagName(c)) {
      S.Change(PBN_STATE_TAG_NAME);
      R.TokenOpen();
      R.TokenAppend(c);
      bNameFound = false;
    } else if (!CharIsSpace(c)) {
      R.CharErrorSet(PBN_ERR_BAD_CHAR);
    }
    return true;
  }

  bool StepTagName(int c) {
    if (c == '"') {
      TagNameEnd(true);
    } else if (c == ']') {
      R.CharErrorSet(PBN_ERR_NO_TAG_VALUE);
    } else if (CharInTagName(c)) {
      R.TokenAppend(c);
    } else if (CharIsSpace(c)) {
      TagNameEnd(false);
    } else {
      R.CharErrorSet(PBN_ERR_BAD_CHAR);
    }
    return true;
  }

  bool StepTagEqual(int c) {
    if (c == '"') {
      S.Change(PBN_STATE_TAG_VALUE);
      R.CheckIndex = 0;
      R.bCheckOverflow = false;
      R.ErrorIndex = R.InputIndex;
    } else if (c == ']') {
      R.CharErrorSet(PBN_ERR_NO_TAG_VALUE);
    } else if (!CharIsSpace(c)) {
      R.CharErrorSet(PBN_ERR_BAD_CHAR);
    }
    return true;
  }

  bool StepTagValue(int c) {
    if (c == '"') {
      TagValueEnd();
      // A table whose column list was refused still has its rows read as
      // rows, so that the one finding stands on the tag.
      if (ptEngine->bTableNext) return false;
    } else if (c == '\\') {
      S.Inc(PBN_STATE_BACKSLASH);
    } else if (c < 32) {
      R.CharErrorSet(PBN_ERR_BAD_CHAR);
    } else {
      R.TokenAppend(c);
    }
    return true;
  }

  // A quote or backslash after a backslash stands for itself; any other
  // character keeps the backslash.
  bool StepBackslash(int c) {
    if (c == '"' || c == '\\') {
      S.Dec();
      R.TokenAppend(c);
    } else {
      R.TokenAppend('\\');
      S.Dec();
      R.TokenAppend(c);
    }
    return true;
  }

  bool StepTagEnd(int c) {
    if (c == ']') {
      TagClose();
    } else if (!CharIsSpace(c)) {
      R.CharErrorSet(PBN_ERR_BAD_CHAR);
    }
    return true;
  }

  // ---- the auction (bAuction) and play sections
  bool StepSection(int c, bool bAuction) {
    if (c == '*') {
      S.Dec();
      if (bAuction) {
        ptEngine->tAdmin.bIncompleteAuction = PBN_TRUE;
      } else {
        ptEngine->tAdmin.bIncompletePlay = PBN_TRUE;
      }
    } else if (c == '[') {
      S.Change(PBN_STATE_TAG_BEGIN);
    } else if (c == '{') {
      CommentOpen(PBN_STATE_COMMENT);
    } else if (c == ';') {
      CommentOpen(PBN_STATE_COMMENT_EOL);
    } else if (c == '=') {
      S.Inc(PBN_STATE_NOTE);
      R.TokenOpen();
    } else if (c == '$') {
      S.Inc(PBN_STATE_NAG);
      R.TokenOpen();
    } else if (c == '!' || c == '?') {
      S.Inc(PBN_STATE_SUFFIX);
      R.TokenOpen();
      R.TokenAppend(c);
    } else if (c == '^') {
      S.Inc(bAuction ? PBN_STATE_AUCTION_ILL : PBN_STATE_PLAY_ILL);
      R.TokenOpen();
    } else if (CharInMove(c)) {
      S.Inc(bAuction ? PBN_STATE_AUCTION_CALL : PBN_STATE_PLAY_CARD);
      R.TokenOpen();
      R.TokenAppend(c);
    } else if (!CharIsSpace(c)) {
      R.CharErrorSet(PBN_ERR_BAD_CHAR);
      return false;  // a stray character does not end the section
    }
    return true;
  }

  // A call (bAuction) or card goes on to the first character that cannot
  // be part of it, which is read again in the section.
  bool StepMove(int *pChar, bool bSynthesised, bool bAuction) {
    if (CharInMove(*pChar)) {
      R.TokenAppend(*pChar);
      return true;
    }
    R.Backspace(pChar, bSynthesised);
    MoveEnd(bAuction);
    S.Dec();
    return false;
  }

  // "^" takes the next character, whatever it is, as the mark of an
  // irregular call (bAuction) or card.
  bool StepIrregular(int c, bool bAuction) {
    R.TokenAppend(c);
    R.TokenClose();
    R.CharErrorSet(bAuction ? CheckCallIllegal(ptEngine, ptGameData, ptEngine->CheckBuffer)
                            : CheckCardIllegal(ptEngine, ptEngine->CheckBuffer));
    S.Dec();
    return false;
  }

  bool StepNote(int c) {
    if (c == '=') {
      R.TokenClose();
      R.CharErrorSet(NoteCheck(ptEngine, ptGameTags, ptEngine->CheckBuffer));
      S.Dec();
      return false;
    }
    if (CharIsDigit(c)) {
      R.TokenAppend(c);
    } else {
      R.CharErrorSet(PBN_ERR_BAD_NOTE);
    }
    return true;
  }

  bool StepNag(int *pChar, bool bSynthesised) {
    if (CharIsDigit(*pChar)) {
      R.TokenAppend(*pChar);
      return true;
    }
    R.Backspace(pChar, bSynthesised);
    R.TokenClose();
    bool bSuffix = false;
    R.CharErrorSet(NagCheck(ptEngine, ptGameTags, ptEngine->CheckBuffer, &bSuffix));
    // A comment after an evaluation NAG belongs to it as to a suffix.
    if (bSuffix) PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_SUFFIX, 0);
    S.Dec();
    return false;
  }

  // A suffix has one or two characters: a third "!" or "?" begins the next.
  bool StepSuffix(int *pChar, bool bSynthesised) {
    if (*pChar == '!' || *pChar == '?') {
      R.TokenAppend(*pChar);
    } else {
      R.Backspace(pChar, bSynthesised);
    }
    R.TokenClose();
    R.CharErrorSet(SuffixCheck(ptEngine, ptGameTags, ptEngine->CheckBuffer));
    S.Dec();
    return false;
  }

  // ---- the rows of a table of later PBN versions
  bool StepTable(int c) {
    if (c == '[') {
      if (ptEngine->bRowOpen) TableRowFinish();
      S.Change(PBN_STATE_TAG_BEGIN);
    } else if (c == '{') {
      CommentOpen(PBN_STATE_COMMENT);
    } else if (c == ';') {
      CommentOpen(PBN_STATE_COMMENT_EOL);
    } else if (c == '"') {
      S.Inc(PBN_STATE_TABLE_QUOTED);
      R.TokenOpen();
    } else if (!CharIsSpace(c)) {
      S.Inc(PBN_STATE_TABLE_ENTRY);
      R.TokenOpen();
      R.TokenAppend(c);
    }
    // The line end that ends a row is taken at the line end.
    return false;
  }

  bool StepTableEntry(int *pChar, bool bSynthesised) {
    const int c = *pChar;
    if (!CharIsSpace(c) && c != '"' && c != ';' && c != '{') {
      R.TokenAppend(c);
      return true;
    }
    R.Backspace(pChar, bSynthesised);
    R.TokenClose();
    R.CharErrorSet(TableRowEntry(ptEngine, ptGameTags, ptEngine->CheckBuffer, static_cast<std::size_t>(R.CheckIndex),
                                 false, R.ErrorIndex - 1, R.InputIndex));
    S.Dec();
    return false;
  }

  bool StepTableQuoted(int c) {
    if (c == '"') {
      R.TokenClose();
      R.CharErrorSet(R.bCheckOverflow ? PBN_ERR_BAD_CHAR
                                      : TableRowEntry(ptEngine, ptGameTags, ptEngine->CheckBuffer,
                                                      static_cast<std::size_t>(R.CheckIndex), true,
                                                      R.ErrorIndex - 1, R.InputIndex));
      S.Dec();
      return false;
    }
    if (c == '\\') {
      S.Inc(PBN_STATE_BACKSLASH);
    } else if (c < 32) {
      // The quote is not closed on its line.
      R.CharErrorSet(PBN_ERR_BAD_CHAR);
      ptEngine->bRowFaulty = true;
    } else {
      R.TokenAppend(c);
    }
    return true;
  }

  // ---- escape lines and comments
  bool StepEscape(int c) {
    if (c == '\n' || c == '\r') S.Dec();
    return true;
  }

  bool StepComment(int c) {
    if (c == '}') {
      R.CharErrorSet(PbnCommentEnd(ptEngine, ptEngine->InputBuffer, static_cast<uint32_t>(R.InputIndex),
                                   CommentOwner(ptEngine->tAdmin)));
      S.Dec();
    }
    return true;
  }

  bool StepCommentEol(int c) {
    if (c == '\n' || c == '\r') {
      R.CharErrorSet(PbnCommentEol(ptEngine, ptEngine->InputBuffer, static_cast<uint32_t>(R.InputIndex),
                                   CommentOwner(ptEngine->tAdmin)));
      S.Dec();
    }
    return true;
  }

  // ---- findings of the cycle, and recovery
  void RecordFindings(int c, bool bErrorDec) {
    // A brace comment still open at the end of the file never got its "}":
    // its text belongs to no one, and an export would lose it without a
    // word.  It is a finding on the last line, so the game is not exported
    // and a file exported onto itself is left as it is.
    if (bEndOfFile && S.Top() == PBN_STATE_COMMENT) {
      R.CharErrorSet(PBN_ERR_BAD_CHAR);
      bErrorDec = true;
    }
    // So is a tag that the end of its game (the empty line) or of the file
    // finds between its "[" and its value: the tag would vanish without a
    // word and the game be exported without it.  A value still open is a
    // bad character at the line end already, except when the file ends
    // right after a backslash, which takes the line end into the value.
    // The finding stands behind the line's last character, as for the
    // comment.
    bool bTagLeftOpen = false;
    if (c == '\n' && (bEndOfFile || R.NrNonSpace == 0) && R.CharError == PBN_ERR_OK) {
      const PbnStateDef Top = S.Top();
      bTagLeftOpen = Top == PBN_STATE_TAG_BEGIN || Top == PBN_STATE_TAG_NAME ||
                     Top == PBN_STATE_TAG_EQUAL || (bEndOfFile && Top == PBN_STATE_TAG_VALUE);
      if (bTagLeftOpen) {
        R.CharErrorSet(PBN_ERR_BAD_CHAR);
        R.ErrorIndex = R.InputIndex;
        bErrorDec = true;
      }
    }
    if (R.CharError != PBN_ERR_OK) {
      R.RecordError(IsTokenState(CurrPbnState) && !bTagLeftOpen);
      if (bErrorDec) S.Dec();
      CurrPbnState = S.Top();
    }
  }

  // ---- end of the game
  PbnErrDef Finish() {
    if (ptEngine->bRowOpen) TableRowFinish();
    // A line end that ended a token at the end of the file was un-read; the
    // last line is still written.
    if (R.InputIndex != 0 || ptEngine->LineError != PBN_ERR_OK) {
      ptEngine->InputBuffer[R.InputIndex] = '\0';
      R.Spill();
      ImportLineWrite(ptEngine);
      R.Fill();
    }
    R.Spill();
    S.Spill();

    PbnErrDef CheckError = CheckNotes(ptEngine, ptGameTags);
    if (ptEngine->GameError == PBN_ERR_OK) ptEngine->GameError = CheckError;
    EndOfGameCheck(CheckDeclarer(ptGameData));
    EndOfGameCheck(CheckPlayLeader(ptEngine, ptGameData));
    EndOfGameCheck(CheckPlayTrump(ptEngine, ptGameData));
    EndOfGameCheck(CheckResult(ptEngine, ptGameData));
    if (bEndOfFile) {
      *pFilePosOut = -1;
      if (ptEngine->GameError == PBN_ERR_OK && !bTagFound) ptEngine->GameError = PBN_ERR_NO_TAG;
    }
    // A failed read is not the end of the file: the game and the run fail.
    if (InputReadError(ptEngine)) ptEngine->GameError = PBN_ERR_FILE;
    ReportGameFlush(ptEngine);
    return ptEngine->GameError;
  }

  // A check of the game as a whole: its message stands alone, and it is
  // the game's error when no line had one.
  void EndOfGameCheck(PbnErrDef CheckError) {
    if (CheckError == PBN_ERR_OK) return;
    ReportEndOfGame(ptEngine, CheckError);
    if (ptEngine->GameError == PBN_ERR_OK) ptEngine->GameError = CheckError;
  }
};

}  // namespace

void PbnStateInc(PbnEngineDef *ptEngine, PbnStateDef NewState) {
  // The syntax never nests deeper than four levels; a push beyond the stack
  // is dropped rather than written past it.
  if (ptEngine->StateIndex + 1 >= kStackSize) return;
  ptEngine->States[++ptEngine->StateIndex] = NewState;
  CommentTypeOnPush(ptEngine, NewState);
}

void PbnStateDec(PbnEngineDef *ptEngine) {
  if (ptEngine->StateIndex > 0) ptEngine->StateIndex--;
}

void PbnStateChange(PbnEngineDef *ptEngine, PbnStateDef NewState) { ptEngine->States[ptEngine->StateIndex] = NewState; }

// Reads one game: its set-up, then, until the game is complete, a run of
// plain characters, else a whole tag, move or line end in one step, else
// one character through the state machine; then the checks of the game as
// a whole.
PbnErrDef PbnImportGame(PbnEngineDef *ptEngine, FILE *pFile, int64_t FilePosIn, PbnGameDataDef *ptGameData,
                        PbnGameTagsDef *ptGameTags, int64_t *pFilePosBegin,
                        int64_t *pFilePosOut) {
  if (FilePosIn < 0 || !InputSeek(ptEngine, pFile, FilePosIn)) {
    ptEngine->PbnImportErrno = FilePosIn < 0 ? EINVAL : errno;
    return PBN_ERR_FILE;
  }
  GameReader G{ptEngine, pFile, ptGameData, ptGameTags, pFilePosBegin, pFilePosOut};
  G.Begin();
  while (!G.bReady) {
    G.PlainRun();
    if (G.Shortcut()) continue;
    G.Cycle();
  }
  return G.Finish();
}
