// The tags of later PBN versions as the reader meets them (option
// Extensions): the name of a tag the verifier does not know, and its value,
// which is free text like an Event or a Site and inherits "#" the same way,
// by the tag's name.  A table tag's value is its column list.
#include <new>

#include "../extra_tags.h"
#include "../tags.h"
#include "internal.h"

PbnErrDef ExtraTagNameCheck(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, const char *acBuffer,
                            std::size_t Length, PbnTagIdDef *pTagId) {
  ptEngine->ExtraTagName.clear();
  if (!ExtraTagNameAccepted(acBuffer, Length)) return PBN_ERR_BAD_TAG_NAME;
  if (!ptEngine->tOptions.Extensions) {
    // Refused as PBN 1.0 wants it; counted, so that the user can be told
    // that the option would have taken it.
    ptEngine->NrExtensionFindings++;
    return PBN_ERR_BAD_TAG_NAME;
  }
  *pTagId = PBN_N_TAG_IDS;
  PbnExtraTagsDef *ptExtra = ptGameTags->ptExtraTags;
  const std::size_t NrTags = ptExtra ? ptExtra->Tags.size() : 0;
  const PbnExtraTagDef *ptFound = ExtraTagFind(ptExtra, acBuffer, Length);
  const std::size_t Index = ptFound ? static_cast<std::size_t>(ptFound - ptExtra->Tags.data()) : NrTags;
  try {
    ptEngine->ExtraTagName.assign(acBuffer, Length);
  } catch (const std::bad_alloc &) {
    return PBN_ERR_RESOURCES;
  }
  // Comments that follow belong to this tag: the id behind the known ones
  // stands for the unknown tag named last, told by its place in the game.
  ptEngine->ExtraCommentIndex = Index;
  PbnCommentSetType(ptEngine, PBN_COMMENT_TYPE_TAG, static_cast<int16_t>(PBN_N_TAG_IDS));
  return ptFound ? PBN_ERR_TAG_EXISTS : PBN_ERR_OK;
}

PbnErrDef ExtraTagValueCheck(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, const char *acBuffer,
                             std::size_t Length) {
  const std::string &Name = ptEngine->ExtraTagName;
  const bool bTable = ExtraTagIsTable(Name);
  ptEngine->bTableNext = bTable;
  ptEngine->ExtraTableIndex = -1;
  try {
    std::map<std::string, std::string> &Memory = ptEngine->ptSession->ExtraPrevValues;
    std::string Meant;
    if (Length == 1 && acBuffer[0] == acTagValueIdent[0]) {
      ptEngine->bUsePrevTag = true;
      const auto Found = Memory.find(Name);
      if (Found != Memory.end()) Meant = Found->second;
    } else {
      // Remembered before the check, as for the known tags.
      Meant.assign(acBuffer, Length);
      Memory[Name] = Meant;
    }
    const int32_t NrColumns = bTable ? ExtraTableColumns(Meant) : -1;
    if (bTable && NrColumns < 0) return PBN_ERR_BAD_TAG_VALUE;
    if (ExtraTagFind(ptGameTags->ptExtraTags, Name.data(), Name.size())) return PBN_ERR_TAG_EXISTS;
    if (!ptGameTags->ptExtraTags) ptGameTags->ptExtraTags = new PbnExtraTagsDef;
    std::vector<PbnExtraTagDef> &Tags = ptGameTags->ptExtraTags->Tags;
    PbnExtraTagDef tTag;
    tTag.Name = Name;
    tTag.Value.assign(acBuffer, Length);
    tTag.bTable = bTable;
    tTag.NrColumns = NrColumns;
    Tags.push_back(std::move(tTag));
    if (bTable) ptEngine->ExtraTableIndex = static_cast<int32_t>(Tags.size() - 1);
  } catch (const std::bad_alloc &) {
    return PBN_ERR_RESOURCES;
  }
  return PBN_ERR_OK;
}
