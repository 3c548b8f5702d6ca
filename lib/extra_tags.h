// The tags of later PBN versions (2.0, 2.1) that a PBN 1.0 reader does not
// know, kept with their game when the engine's option Extensions is on:
// tags such as BCFlags, ParScore or DoubleDummyTricks, and tables, the tags
// whose name ends in "Table" (ScoreTable, OptimumResultTable, ...), each
// followed by one row per line.  Nothing of their meaning is checked: an
// unknown tag is free text, a table's rows must fit its column list.
#ifndef CARDLINT_EXTRA_TAGS_H
#define CARDLINT_EXTRA_TAGS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "defs.h"

// One row of a table: its entries as the export writes them, separated by
// one space (a quoted entry with its quotes and escapes), and the comments
// that followed it.
struct PbnExtraRowDef {
  std::string Text;
  int32_t NrEntries = 0;
  PbnRangeDef tComment{};
};

// One unknown tag of a game.
struct PbnExtraTagDef {
  std::string Name;
  std::string Value;        // as written: "#" stays "#"
  bool bTable = false;      // the name ends in "Table"
  int32_t NrColumns = -1;   // columns of a table; -1 when its list is bad
  PbnRangeDef tComment{};   // comments after the tag, before its first row
  std::vector<PbnExtraRowDef> Rows;
};

// The unknown tags of a game, in the order they were read.
struct PbnExtraTagsDef {
  std::vector<PbnExtraTagDef> Tags;
};

// Releases a game's unknown tags (GameTagsTerm).
void ExtraTagsTerm(PbnGameTagsDef *ptGameTags);

// True for a name that the option accepts as an unknown tag: a well-formed
// name that is no known tag, also not one written in other letter case
// ([PLAY "W"] is a misspelt Play tag, not a tag of a later version).
bool ExtraTagNameAccepted(const char *pcName, std::size_t Length);

// True when the name opens a table: it ends in "Table" and is not "Table".
bool ExtraTagIsTable(const std::string &Name);

// The number of columns of a table's column list, or -1 when the list does
// not have the form  [+-]name[\width[L|R]]  separated by ";".
int32_t ExtraTableColumns(const std::string &Value);

// The tag of the game with this name, or nullptr.
PbnExtraTagDef *ExtraTagFind(PbnExtraTagsDef *ptExtra, const char *pcName, std::size_t Length);

// The version a file declares on its first line, "% PBN 2.1" giving 21;
// 0 when the text does not begin with such a line.
int PbnDeclaredVersion(const char *pcText, std::size_t Length);

#endif
