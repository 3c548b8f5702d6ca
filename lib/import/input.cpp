// Character input and diagnostics.
//
// The reader takes the import file one byte per cycle.  Bytes come from a
// chunk buffer that holds one line of the file (or the next 255 bytes of a
// longer one).  Beside it live three line-sized buffers: the echo of the
// current line as it will be logged, the token being collected, and the
// marker line with a "^" under every character found wrong.
//
// The logging file holds, for every line with a finding, three lines: the
// echo (tabs shown as spaces, CR and LF left out, characters outside the PBN
// set shown as "?"), the marker line, exactly as long as the echo, and the
// message of the line's first finding.  With "verbose" every line is echoed.
// The end-of-game checks add their messages after the game's lines.  What
// goes to the log goes there through report.cpp, as findings.
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "internal.h"

int PbnVerbose;
int PbnImportErrno;

// One text per PbnErrDef code, in code order.
const char *const PbnErrors[] = {
    "I: No error",           "E: General error",   "E: Bad call",
    "E: Bad card",           "E: Bad character",   "E: Bad deal",
    "E: Bad declarer",       "E: Bad illegal",     "E: Bad inheritance",
    "E: Bad lead",           "E: Bad nag",         "E: Bad note",
    "E: Bad number",         "E: Bad rank",        "E: Bad result",
    "E: Bad revoke",         "E: Bad risk",        "E: Bad section",
    "E: Bad side",           "E: Bad suffix",      "E: Bad suit",
    "W: Bad tag name",       "E: Bad tag value",   "E: Bad trump",
    "E: Double illegal",     "W: Double nag",      "E: Double note",
    "E: Double suffix",      "F: File error",      "E: Line too long",
    "E: No contract",        "E: No deal",         "E: No dealer",
    "E: No declarer",        "W: No note for =%d=", "E: No scoring",
    "I: No tag",             "E: No tag value",    "F: No resources",
    "E: Revoke",             "E: Sufficient",      "W: Tag exists already",
    "E: Unknown lead",       "W: Unknown tag value", "W: Unused note [%d]",
};
static_assert(std::size(PbnErrors) == PBN_N_ERRS,
              "one message per error code, in code order");

char InputBuffer[PBN_LINE_SIZE];
int32_t InputIndex;
int32_t PrevInputIndex;
char CheckBuffer[PBN_LINE_SIZE];
int32_t CheckIndex;
bool bCheckOverflow;
char ErrorBuffer[PBN_LINE_SIZE];
int32_t ErrorIndex;
PbnErrDef CharError;
PbnErrDef LineError;
PbnErrDef GameError;
int32_t NrNonSpace;
const unsigned char *pcFileChunk;
int32_t FileCharNumber;
int32_t FileCharIndex;

namespace {

// The import file is read in blocks; the reader takes it chunk by chunk
// (one line with its line feed, or the next 255 bytes of a longer line), and
// a chunk is a window into the block, so no byte is copied on its way to the
// reader.  FileCharNumber counts the bytes really read, so a zero byte is
// handed out like any other instead of ending the chunk.
constexpr int32_t kBlockSize = 1 << 16;
// Sixteen bytes more than a block holds, so that the reader may look at the
// bytes of a chunk sixteen at a time without reading past the array.
constexpr int32_t kBlockSlack = 16;
unsigned char acBlock[kBlockSize + kBlockSlack];
// One bit per byte of the block, set for a line feed: a chunk's end is
// found from these words instead of by a search through every line.
// One word more, always zero, so that the word after any other can be read.
constexpr int32_t kNrFeedWords = kBlockSize / 64 + 1;
uint64_t aLineFeeds[kNrFeedWords];
FILE *pBlockFile;     // the file the block holds bytes of; nullptr: none
int64_t BlockPos;     // file position of acBlock[0]
int32_t BlockFill;    // bytes in acBlock
int32_t ChunkBegin;   // index in acBlock of the chunk being handed out
int64_t FilePosGet;   // file position of that chunk
bool bReadError;

// Marks the line feeds among the BlockFill bytes of the block.
void LineFeedsMark() {
  const int32_t NrWords = (BlockFill + 63) / 64;
  for (int32_t Word = 0; Word < NrWords; Word++) {
    const unsigned char *const pc = acBlock + Word * 64;
    const int32_t NrBytes = BlockFill - Word * 64 < 64 ? BlockFill - Word * 64 : 64;
    uint64_t Bits = 0;
    if (NrBytes == 64) {
#if defined(__SSE2__)
      const __m128i Feed = _mm_set1_epi8('\n');
      for (int Part = 0; Part < 4; Part++) {
        const __m128i Bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(pc + 16 * Part));
        const auto Mask = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(Bytes, Feed)));
        Bits |= static_cast<uint64_t>(Mask) << (16 * Part);
      }
#else
      for (int Ix = 0; Ix < 64; Ix++) Bits |= static_cast<uint64_t>(pc[Ix] == '\n') << Ix;
#endif
    } else {
      for (int Ix = 0; Ix < NrBytes; Ix++) Bits |= static_cast<uint64_t>(pc[Ix] == '\n') << Ix;
    }
    aLineFeeds[Word] = Bits;
  }
}

// The index of the first line feed in acBlock[From, To), or To.  Most lines
// are shorter than 64 bytes: the 64 bits from From on are put together from
// two words without a branch, and only a longer line looks further.
int32_t LineFeedFind(int32_t From, int32_t To) {
  int32_t Word = From / 64;
  const int Shift = From % 64;
  uint64_t Bits = (aLineFeeds[Word] >> Shift) | ((aLineFeeds[Word + 1] << 1) << (63 - Shift));
  int32_t Found = From + (Bits != 0 ? __builtin_ctzll(Bits) : 64);
  if (Bits == 0) {
    // The rest of the next word, then the words after it.
    Bits = aLineFeeds[++Word] & (~uint64_t{0} << Shift);
    while (Bits == 0) {
      if ((Word + 1) * 64 >= To) return To;
      Bits = aLineFeeds[++Word];
    }
    Found = Word * 64 + __builtin_ctzll(Bits);
  }
  return Found < To ? Found : To;
}

void ErrorBufferClear() {
  std::memset(ErrorBuffer, ' ', PBN_LINE_MAX);
  ErrorBuffer[PBN_LINE_MAX] = '\0';
}

}  // namespace

bool InputSeek(FILE *pFile, int64_t FilePos) {
  // A game normally begins in the block that holds the end of the game
  // before it: then only the window moves.  The stream must still stand
  // where the block ends, or someone else has moved it.
  if (pFile != pBlockFile || FilePos < BlockPos || FilePos > BlockPos + BlockFill ||
      ftello(pFile) != BlockPos + BlockFill) {
    if (fseeko(pFile, FilePos, SEEK_SET) != 0) {
      pBlockFile = nullptr;
      return false;
    }
    pBlockFile = pFile;
    BlockPos = FilePos;
    BlockFill = 0;
  }
  ChunkBegin = static_cast<int32_t>(FilePos - BlockPos);
  pcFileChunk = acBlock + ChunkBegin;
  FileCharNumber = 0;
  FileCharIndex = 0;
  FilePosGet = FilePos;
  bReadError = false;
  return true;
}

bool InputReadError() { return bReadError; }

int64_t InputChunkPos() { return FilePosGet; }

namespace {

// Appends the echo of the bytes to *pText, as the reader shows them, up to
// the line feed or the 255 characters of a piece; true when it got there.
bool EchoAppend(const unsigned char *pcBytes, std::size_t Length, std::string *pText) {
  for (std::size_t Ix = 0; Ix < Length; Ix++) {
    if (pText->size() >= PBN_LINE_MAX) return true;
    const int c = pcBytes[Ix];
    if (c == '\n') return true;
    if (c == '\r') continue;
    if (c == 0 || !IsPbnChar(c)) {
      pText->push_back('?');
    } else if (c == '\t' || c == '\v') {
      pText->push_back(' ');
    } else {
      pText->push_back(static_cast<char>(c));
    }
  }
  return false;
}

}  // namespace

std::string InputChunkEcho() {
  std::string Text;
  EchoAppend(pcFileChunk, static_cast<std::size_t>(FileCharNumber), &Text);
  return Text;
}

PbnErrDef InputNextChunk(FILE *pFile) {
  if (bReadError) return PBN_ERR_FILE;
  // The position is counted, not asked of the stream: nothing else reads
  // the file while a game is read.
  FilePosGet += FileCharNumber;
  ChunkBegin += FileCharNumber;
  FileCharIndex = 0;
  FileCharNumber = 0;
  int32_t Avail = BlockFill - ChunkBegin;
  if (Avail < PBN_LINE_MAX) {
    // Too little left for a whole chunk: move the rest to the front and
    // fill the block up again.
    std::memmove(acBlock, acBlock + ChunkBegin, static_cast<size_t>(Avail));
    BlockPos += ChunkBegin;
    ChunkBegin = 0;
    BlockFill = Avail;
    BlockFill += static_cast<int32_t>(
        std::fread(acBlock + Avail, 1, static_cast<size_t>(kBlockSize - Avail), pFile));
    Avail = BlockFill;
    LineFeedsMark();
  }
  pcFileChunk = acBlock + ChunkBegin;
  if (Avail == 0) {
    // The end of the file and a failed read look alike to fread; only the
    // error flag tells them apart, and a failed read must not pass for the
    // end of a file that verified.
    if (std::ferror(pFile)) {
      bReadError = true;
      PbnImportErrno = errno ? errno : EIO;
    }
    return PBN_ERR_FILE;
  }
  const int32_t Max = Avail < PBN_LINE_MAX ? Avail : PBN_LINE_MAX;
  const int32_t Feed = LineFeedFind(ChunkBegin, ChunkBegin + Max);
  FileCharNumber = Feed < ChunkBegin + Max ? Feed - ChunkBegin + 1 : Max;
  return PBN_ERR_OK;
}

void ImportRecordError(bool bToken) {
  if (LineError == PBN_ERR_OK) {
    LineError = CharError;
    GameError = CharError;
  }
  if (bToken) {
    if (ErrorIndex > 0) ErrorIndex--;
    for (int32_t Ix = ErrorIndex; Ix < InputIndex && Ix < PBN_LINE_MAX; Ix++) {
      ErrorBuffer[Ix] = '^';
    }
  } else if (ErrorIndex >= 0 && ErrorIndex < PBN_LINE_MAX) {
    ErrorBuffer[ErrorIndex] = '^';
  }
}

void ImportLineWrite() {
  if (LineError != PBN_ERR_OK) {
    ErrorBuffer[InputIndex] = '\0';
    ReportLine(LineError);
    ErrorBufferClear();
    LineError = PBN_ERR_OK;
  } else if (PbnVerbose > 0) {
    ReportEcho();
  }
  ReportLineEnd();
  NrNonSpace = 0;
  InputIndex = 0;
  ErrorIndex = 0;
}

void ImportLineInit() {
  NrNonSpace = 0;
  InputIndex = 0;
  PrevInputIndex = 0;
  ErrorIndex = 0;
  CheckIndex = 0;
  bCheckOverflow = false;
  CharError = PBN_ERR_OK;
  LineError = PBN_ERR_OK;
  GameError = PBN_ERR_OK;
  ErrorBufferClear();
}
