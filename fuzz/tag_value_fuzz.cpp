// Fuzz target: the tag name and value checks alone, fed the way the reader
// feeds them.  The input is a list of tags: one byte that picks the tag id
// (modulo the number of known tags), then the value up to the next zero byte
// or the end of the input.  Values longer than the reader's token buffer are
// cut as the reader would hold them.
//
// Every input starts a fresh game: reset game record, empty game-tags record,
// fresh working state and empty "#" memory, so that later tags of the same
// input see what earlier ones recorded (a Deal before a Declarer, an Auction
// before its Note tags), as in a real game.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "import/internal.h"
#include "tags.h"
#include "verify.h"
#include "context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static PbnGameDataDef tGameData;
  static PbnGameTagsDef tGameTags;

  PbnImportFile(ptEngine, nullptr);
  PbnImportTags(ptEngine, nullptr);
  GameDataInit(&tGameData);
  if (GameTagsInit(ptEngine, &tGameTags) != PBN_ERR_OK) return 0;
  AdminInit(ptEngine);

  size_t Ix = 0;
  while (Ix < Size) {
    const auto TagId = static_cast<PbnTagIdDef>(Data[Ix++] % PBN_N_TAG_IDS);
    // The reader's token buffer: 255 characters and the terminating zero.
    char acBuffer[PBN_VALUE_SIZE];
    size_t Len = 0;
    while (Ix < Size && Data[Ix] != 0) {
      if (Len < PBN_VALUE_SIZE - 1) acBuffer[Len++] = static_cast<char>(Data[Ix]);
      Ix++;
    }
    if (Ix < Size) Ix++;  // the zero that ends the value
    acBuffer[Len] = '\0';

    // The name check comes first, as in the reader: it refuses a tag given
    // twice and a Note tag outside a section, and a refused tag never
    // reaches its value check.
    PbnTagIdDef CheckedId = PBN_N_TAG_IDS;
    if (TagNameCheck(ptEngine, &tGameTags, aPbnTagNames[TagId], &CheckedId) != PBN_ERR_OK) continue;
    if (CheckedId != TagId) __builtin_trap();  // the name table lost an entry
    const PbnErrDef Err = TagValueCheck(ptEngine, &tGameData, &tGameTags, TagId, acBuffer);
    // The "]" after an accepted Auction or Play value opens the section.
    if (Err == PBN_ERR_OK && TagId == PBN_TAG_ID_AUCTION) ptEngine->tAdmin.Section = PBN_SECTION_AUCTION;
    if (Err == PBN_ERR_OK && TagId == PBN_TAG_ID_PLAY) ptEngine->tAdmin.Section = PBN_SECTION_PLAY;
  }
  GameTagsTerm(ptEngine, &tGameTags);
  return 0;
}
