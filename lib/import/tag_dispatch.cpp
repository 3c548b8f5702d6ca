// PLACEHOLDER until the tag checks land: every known tag name and every value
// is accepted and stored without a check.
#include <cstring>

#include "../tags.h"
#include "internal.h"

PbnGameTagsDef tPrevGameTags;
PbnBoolDef bUsePrevTag;
char acValueBuffer[PBN_VALUE_SIZE];
const char acTagValueIdent[] = "#";
const char acTagValueUnknown[] = "?";

PbnErrDef TagIdGet(const char *acBuffer, PbnTagIdDef *pTagId) {
  for (int Id = 0; Id < PBN_N_TAG_IDS; Id++) {
    if (std::strcmp(acBuffer, aPbnTagNames[Id]) == 0) {
      *pTagId = static_cast<PbnTagIdDef>(Id);
      return PBN_ERR_OK;
    }
  }
  *pTagId = PBN_N_TAG_IDS;
  return PBN_ERR_BAD_TAG_NAME;
}

PbnBoolDef TagIdExist(const PbnGameTagsDef *ptGameTags, PbnTagIdDef TagId) {
  return ptGameTags->atTagValue[TagId].acValue[0] != '\0' ? PBN_TRUE : PBN_FALSE;
}

PbnErrDef TagNameCheck(PbnGameTagsDef *, const char *acBuffer, PbnTagIdDef *pTagId) {
  (void)TagIdGet(acBuffer, pTagId);
  if (*pTagId != PBN_TAG_ID_NOTE && *pTagId < PBN_N_TAG_IDS) {
    PbnCommentSetType(PBN_COMMENT_TYPE_TAG, static_cast<int16_t>(*pTagId));
  }
  return PBN_ERR_OK;
}

PbnErrDef TagValueCheck(PbnGameDataDef *, PbnGameTagsDef *ptGameTags, PbnTagIdDef TagId,
                        char *acBuffer) {
  if (TagId < PBN_N_TAG_IDS && TagId != PBN_TAG_ID_NOTE && !TagIdExist(ptGameTags, TagId)) {
    std::strncpy(ptGameTags->atTagValue[TagId].acValue, acBuffer, PBN_VALUE_SIZE - 1);
  }
  return PBN_ERR_OK;
}

void PbnImportTags(const PbnGameTagsDef *ptGameTags) {
  if (ptGameTags) tPrevGameTags = *ptGameTags;
  else std::memset(&tPrevGameTags, 0, sizeof tPrevGameTags);
}
