// The tags that open the auction and play sections, Hidden, and Note.
#include <cstring>

#include "../tags.h"
#include "internal.h"

// The value names the side that makes the first call.  "?" and "" name
// none; the auction is then followed from the reset side.
PbnErrDef TagValueCheckAuction(PbnEngineDef *ptEngine, const PbnGameTagsDef *ptGameTags, char *acBuffer) {
  if (ptEngine->bUsePrevTag) return PBN_ERR_BAD_INHERITANCE;
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  PbnErrDef Err = TagValueCheckSide(acBuffer, &ptEngine->tAdmin.AuctionSide);
  ptEngine->tAdmin.TagAuctionSide = ptEngine->tAdmin.AuctionSide;
  // The auction starts with the dealer, so the dealer must be known first.
  if (Err == PBN_ERR_OK && !TagIdExist(ptGameTags, PBN_TAG_ID_DEALER)) {
    Err = PBN_ERR_NO_DEALER;
  }
  return Err;
}

// The value names the side that leads to the first trick.  Following the
// play needs the contract, the deal and the declarer before it.
PbnErrDef TagValueCheckPlay(PbnEngineDef *ptEngine, const PbnGameTagsDef *ptGameTags, char *acBuffer) {
  if (ptEngine->bUsePrevTag) return PBN_ERR_BAD_INHERITANCE;
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  PbnErrDef Err = TagValueCheckSide(acBuffer, &ptEngine->tAdmin.TagPlaySide);
  if (Err != PBN_ERR_OK) return Err;
  if (!TagIdExist(ptGameTags, PBN_TAG_ID_CONTRACT)) Err = PBN_ERR_NO_CONTRACT;
  if (!TagIdExist(ptGameTags, PBN_TAG_ID_DEAL)) Err = PBN_ERR_NO_DEAL;
  if (!TagIdExist(ptGameTags, PBN_TAG_ID_DECLARER)) Err = PBN_ERR_NO_DECLARER;
  return Err;
}

// The sides whose hands are not shown, as a run of side letters ("NS").
PbnErrDef TagValueCheckHidden(PbnEngineDef *ptEngine, char *acBuffer) {
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  PbnBoolDef abHidden[4] = {PBN_FALSE, PBN_FALSE, PBN_FALSE, PBN_FALSE};
  PbnErrDef Err = PBN_ERR_OK;
  for (const char *pc = acBuffer; *pc != '\0'; pc++) {
    uint8_t Side;
    Err = CharSideCheck(*pc, &Side);
    if (Err != PBN_ERR_OK) break;
    abHidden[Side] = PBN_TRUE;
  }
  std::memcpy(ptEngine->tAdmin.abHiddenSide, abHidden, sizeof abHidden);
  return Err;
}

// "n:text" explains the note reference =n= of the current section.
PbnErrDef TagValueCheckNote(PbnEngineDef *ptEngine, char *acBuffer, int32_t *pNote) {
  const char *pc = acBuffer;
  PbnErrDef Err = TagValueGetNumberPos(&pc, pNote);
  if (Err != PBN_ERR_OK) return Err;
  CharSkipSpace(&pc);
  if (*pc != ':') return PBN_ERR_BAD_TAG_VALUE;
  if (*pNote < 1 || *pNote > PBN_MAX_NOTES) return PBN_ERR_BAD_NOTE;
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_NOTE_TAG, static_cast<int16_t>(*pNote - 1));
  return PBN_ERR_OK;
}
