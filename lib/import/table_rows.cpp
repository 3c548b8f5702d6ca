// The rows of a table (option Extensions): each line after a table tag, up
// to the next tag or the end of the game, is one row of entries separated by
// white space.  An entry is a quoted string, with the escapes of tag values,
// or a run of other characters; "-" is an empty entry.  A row must have as
// many entries as its table has columns.
#include <new>

#include "../extra_tags.h"
#include "internal.h"

namespace {

// The table whose rows are being read, or nullptr when none is kept (its
// column list was refused: the rows are then read but not counted).
PbnExtraTagDef *OpenTable(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags) {
  PbnExtraTagsDef *ptExtra = ptGameTags->ptExtraTags;
  const int32_t Index = ptEngine->ExtraTableIndex;
  if (!ptExtra || Index < 0 || static_cast<std::size_t>(Index) >= ptExtra->Tags.size()) return nullptr;
  return &ptExtra->Tags[static_cast<std::size_t>(Index)];
}

}  // namespace

PbnErrDef TableRowEntry(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags, const char *pcEntry,
                        std::size_t Length, bool bQuoted, int32_t EntryBegin, int32_t EntryEnd) {
  PbnExtraTagDef *ptTable = OpenTable(ptEngine, ptGameTags);
  if (!ptEngine->bRowOpen) {
    ptEngine->bRowOpen = true;
    ptEngine->bRowFaulty = false;
    ptEngine->RowEntries = 0;
    ptEngine->RowBegin = EntryBegin;
    if (ptTable) {
      try {
        ptTable->Rows.emplace_back();
      } catch (const std::bad_alloc &) {
        ptEngine->bRowFaulty = true;
        return PBN_ERR_RESOURCES;
      }
    }
  }
  ptEngine->RowEntries++;
  ptEngine->RowEnd = EntryEnd;
  if (ptTable && ptTable->NrColumns >= 0 && ptEngine->RowEntries > ptTable->NrColumns) {
    ptEngine->bRowFaulty = true;
    return PBN_ERR_BAD_CHAR;
  }
  // A line feed reaches a quoted entry only through a backslash at the end
  // of its line: a row is one line, and the export could not write it so.
  for (std::size_t Ix = 0; Ix < Length; Ix++) {
    if (static_cast<unsigned char>(pcEntry[Ix]) < 32) {
      ptEngine->bRowFaulty = true;
      return PBN_ERR_BAD_CHAR;
    }
  }
  if (!ptTable) return PBN_ERR_OK;
  try {
    std::string &Text = ptTable->Rows.back().Text;
    if (!Text.empty()) Text += ' ';
    if (bQuoted) {
      Text += '"';
      for (std::size_t Ix = 0; Ix < Length; Ix++) {
        if (pcEntry[Ix] == '"' || pcEntry[Ix] == '\\') Text += '\\';
        Text += pcEntry[Ix];
      }
      Text += '"';
    } else {
      Text.append(pcEntry, Length);
    }
    ptTable->Rows.back().NrEntries = ptEngine->RowEntries;
  } catch (const std::bad_alloc &) {
    ptEngine->bRowFaulty = true;
    return PBN_ERR_RESOURCES;
  }
  return PBN_ERR_OK;
}

PbnErrDef TableRowEnd(PbnEngineDef *ptEngine, PbnGameTagsDef *ptGameTags) {
  if (!ptEngine->bRowOpen) return PBN_ERR_OK;
  ptEngine->bRowOpen = false;
  const PbnExtraTagDef *ptTable = OpenTable(ptEngine, ptGameTags);
  if (ptEngine->bRowFaulty || !ptTable || ptTable->NrColumns < 0) return PBN_ERR_OK;
  return ptEngine->RowEntries < ptTable->NrColumns ? PBN_ERR_BAD_CHAR : PBN_ERR_OK;
}
