// What the games of a PBN file say, tag by tag, as a reader understands
// them: "#" replaced by the value it stands for, a mandatory tag that is
// missing as "?" (as the export writes it).  Used to hold an export to the
// meaning of its import.
#ifndef CARDLINT_TESTS_TAG_MEANING_H
#define CARDLINT_TESTS_TAG_MEANING_H

#include <array>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "defs.h"

// One game read without any finding.
struct GameMeaningDef {
  // Per tag: the value as resolved, "" for one given empty, none for an
  // optional tag not given.  Auction, Play and Note are left out (they
  // belong to their sections), and so are the five tags whose values the
  // export rebuilds from what the checks decoded: those are held below.
  std::array<std::optional<std::string>, PBN_N_TAG_IDS> aValue;
  PbnSituationDef tSituation;
  PbnDealDef tDeal;
  PbnContractDef tContract;
  uint8_t Result;  // the decoded Result; PBN_RESULT_NONE: its text is in aValue
};

struct FileMeaningDef {
  std::vector<GameMeaningDef> Games;  // the faultless games, in file order
  int NrFaulty = 0;                   // games with a finding
  bool bFileError = false;            // the file could not be read to its end
};

// Reads the file from where it stands, with the "#" memory as it is now.
FileMeaningDef ReadMeaning(FILE *pFile);

// Writes one line per value that differs between the k-th game of each
// list (and one when the numbers of games differ) to Report, each line
// beginning with Label; returns the number of differing values.
int CompareMeaning(const std::vector<GameMeaningDef> &Import,
                   const std::vector<GameMeaningDef> &Export, const std::string &Label,
                   std::ostream &Report);

#endif
