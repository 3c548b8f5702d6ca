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

namespace {

// Marks the line feeds among the BlockFill bytes of the block.
void LineFeedsMark(PbnEngineDef *ptEngine) {
  const int32_t NrWords = (ptEngine->BlockFill + 63) / 64;
  for (int32_t Word = 0; Word < NrWords; Word++) {
    const unsigned char *const pc = ptEngine->acBlock + Word * 64;
    const int32_t NrBytes = ptEngine->BlockFill - Word * 64 < 64 ? ptEngine->BlockFill - Word * 64 : 64;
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
    ptEngine->aLineFeeds[Word] = Bits;
  }
}

// The index of the first line feed in acBlock[From, To), or To.  Most lines
// are shorter than 64 bytes: the 64 bits from From on are put together from
// two words without a branch, and only a longer line looks further.
int32_t LineFeedFind(PbnEngineDef *ptEngine, int32_t From, int32_t To) {
  int32_t Word = From / 64;
  const int Shift = From % 64;
  uint64_t Bits = (ptEngine->aLineFeeds[Word] >> Shift) | ((ptEngine->aLineFeeds[Word + 1] << 1) << (63 - Shift));
  int32_t Found = From + (Bits != 0 ? __builtin_ctzll(Bits) : 64);
  if (Bits == 0) {
    // The rest of the next word, then the words after it.
    Bits = ptEngine->aLineFeeds[++Word] & (~uint64_t{0} << Shift);
    while (Bits == 0) {
      if ((Word + 1) * 64 >= To) return To;
      Bits = ptEngine->aLineFeeds[++Word];
    }
    Found = Word * 64 + __builtin_ctzll(Bits);
  }
  return Found < To ? Found : To;
}

void ErrorBufferClear(PbnEngineDef *ptEngine) {
  std::memset(ptEngine->ErrorBuffer, ' ', PBN_LINE_MAX);
  ptEngine->ErrorBuffer[PBN_LINE_MAX] = '\0';
}

}  // namespace

bool InputSeek(PbnEngineDef *ptEngine, FILE *pFile, int64_t FilePos) {
  // A game normally begins in the block that holds the end of the game
  // before it: then only the window moves.  The stream must still stand
  // where the block ends, or someone else has moved it.
  if (pFile != ptEngine->pBlockFile || FilePos < ptEngine->BlockPos || FilePos > ptEngine->BlockPos + ptEngine->BlockFill ||
      ftello(pFile) != ptEngine->BlockPos + ptEngine->BlockFill) {
    if (fseeko(pFile, FilePos, SEEK_SET) != 0) {
      ptEngine->pBlockFile = nullptr;
      return false;
    }
    ptEngine->pBlockFile = pFile;
    ptEngine->BlockPos = FilePos;
    ptEngine->BlockFill = 0;
  }
  ptEngine->ChunkBegin = static_cast<int32_t>(FilePos - ptEngine->BlockPos);
  ptEngine->pcFileChunk = ptEngine->acBlock + ptEngine->ChunkBegin;
  ptEngine->FileCharNumber = 0;
  ptEngine->FileCharIndex = 0;
  ptEngine->FilePosGet = FilePos;
  ptEngine->bReadError = false;
  return true;
}

bool InputReadError(PbnEngineDef *ptEngine) { return ptEngine->bReadError; }

int64_t InputChunkPos(PbnEngineDef *ptEngine) { return ptEngine->FilePosGet; }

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

std::string InputChunkEcho(PbnEngineDef *ptEngine) {
  std::string Text;
  EchoAppend(ptEngine->pcFileChunk, static_cast<std::size_t>(ptEngine->FileCharNumber), &Text);
  return Text;
}

PbnErrDef InputNextChunk(PbnEngineDef *ptEngine, FILE *pFile) {
  if (ptEngine->bReadError) return PBN_ERR_FILE;
  // The position is counted, not asked of the stream: nothing else reads
  // the file while a game is read.
  ptEngine->FilePosGet += ptEngine->FileCharNumber;
  ptEngine->ChunkBegin += ptEngine->FileCharNumber;
  ptEngine->FileCharIndex = 0;
  ptEngine->FileCharNumber = 0;
  int32_t Avail = ptEngine->BlockFill - ptEngine->ChunkBegin;
  if (Avail < PBN_LINE_MAX) {
    // Too little left for a whole chunk: move the rest to the front and
    // fill the block up again.
    std::memmove(ptEngine->acBlock, ptEngine->acBlock + ptEngine->ChunkBegin, static_cast<size_t>(Avail));
    ptEngine->BlockPos += ptEngine->ChunkBegin;
    ptEngine->ChunkBegin = 0;
    ptEngine->BlockFill = Avail;
    ptEngine->BlockFill += static_cast<int32_t>(
        std::fread(ptEngine->acBlock + Avail, 1, static_cast<size_t>(kBlockSize - Avail), pFile));
    Avail = ptEngine->BlockFill;
    LineFeedsMark(ptEngine);
    if (ptEngine->tOptions.pfnBlockTaken &&
        ptEngine->tOptions.pfnBlockTaken(ptEngine->tOptions.pBlockTakenUser,
                                         ptEngine->BlockPos + ptEngine->BlockFill)) {
      // Cancelled: the reader stops as at a failed read, and the rest of
      // the game (its last line, the end-of-game checks) is not logged.
      ptEngine->bCancelled = true;
      ptEngine->bReadError = true;
      ptEngine->PbnImportErrno = ECANCELED;
      ptEngine->tReport.pLogSink = nullptr;
      ptEngine->tReport.pSink = nullptr;
      ptEngine->tReport.atWaiting.clear();
      return PBN_ERR_FILE;
    }
  }
  ptEngine->pcFileChunk = ptEngine->acBlock + ptEngine->ChunkBegin;
  if (Avail == 0) {
    // The end of the file and a failed read look alike to fread; only the
    // error flag tells them apart, and a failed read must not pass for the
    // end of a file that verified.
    if (std::ferror(pFile)) {
      ptEngine->bReadError = true;
      ptEngine->PbnImportErrno = errno ? errno : EIO;
    }
    return PBN_ERR_FILE;
  }
  const int32_t Max = Avail < PBN_LINE_MAX ? Avail : PBN_LINE_MAX;
  const int32_t Feed = LineFeedFind(ptEngine, ptEngine->ChunkBegin, ptEngine->ChunkBegin + Max);
  ptEngine->FileCharNumber = Feed < ptEngine->ChunkBegin + Max ? Feed - ptEngine->ChunkBegin + 1 : Max;
  return PBN_ERR_OK;
}

void ImportRecordError(PbnEngineDef *ptEngine, bool bToken) {
  if (ptEngine->LineError == PBN_ERR_OK) {
    ptEngine->LineError = ptEngine->CharError;
    ptEngine->GameError = ptEngine->CharError;
  }
  if (bToken) {
    if (ptEngine->ErrorIndex > 0) ptEngine->ErrorIndex--;
    for (int32_t Ix = ptEngine->ErrorIndex; Ix < ptEngine->InputIndex && Ix < PBN_LINE_MAX; Ix++) {
      ptEngine->ErrorBuffer[Ix] = '^';
    }
  } else if (ptEngine->ErrorIndex >= 0 && ptEngine->ErrorIndex < PBN_LINE_MAX) {
    ptEngine->ErrorBuffer[ptEngine->ErrorIndex] = '^';
  }
}

void ImportLineWrite(PbnEngineDef *ptEngine) {
  if (ptEngine->LineError != PBN_ERR_OK) {
    ptEngine->ErrorBuffer[ptEngine->InputIndex] = '\0';
    ReportLine(ptEngine, ptEngine->LineError);
    ErrorBufferClear(ptEngine);
    ptEngine->LineError = PBN_ERR_OK;
  } else if (ptEngine->tOptions.PbnVerbose > 0) {
    ReportEcho(ptEngine);
  }
  ReportLineEnd(ptEngine);
  ptEngine->NrNonSpace = 0;
  ptEngine->InputIndex = 0;
  ptEngine->ErrorIndex = 0;
}

void ImportLineInit(PbnEngineDef *ptEngine) {
  ptEngine->NrNonSpace = 0;
  ptEngine->InputIndex = 0;
  ptEngine->PrevInputIndex = 0;
  ptEngine->ErrorIndex = 0;
  ptEngine->CheckIndex = 0;
  ptEngine->bCheckOverflow = false;
  ptEngine->CharError = PBN_ERR_OK;
  ptEngine->LineError = PBN_ERR_OK;
  ptEngine->GameError = PBN_ERR_OK;
  ErrorBufferClear(ptEngine);
}
