// The tags of the event, the players and the timing: free text, player
// types, Board, Table, Round, Room, FrenchMP, Competition, Mode, Scoring,
// the dates and times, and the time controls.  They judge the syntax only;
// Scoring alone records what it names.
#include <cstring>

#include "internal.h"

// Whole value against a word list, letter case ignored.  Index of the
// match, or -1.
static int WordIndex(const char *acBuffer, const char *const *apcWords, int NrWords) {
  for (int Ix = 0; Ix < NrWords; Ix++) {
    if (PbnStrcmp(acBuffer, apcWords[Ix]) == 0) return Ix;
  }
  return -1;
}

PbnErrDef TagValueCheckSideType(char *acBuffer) {
  static const char *const apcTypes[] = {"human", "program"};
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  return WordIndex(acBuffer, apcTypes, 2) >= 0 ? PBN_ERR_OK : PBN_ERR_BAD_TAG_VALUE;
}

// A count of 0 or more with nothing around it.
static PbnErrDef WholeNumber(char *acBuffer) {
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  const char *pc = acBuffer;
  int32_t Number;
  const PbnErrDef Err = TagValueGetNumberPos(&pc, &Number);
  if (Err != PBN_ERR_OK) return Err;
  return *pc == '\0' ? PBN_ERR_OK : PBN_ERR_BAD_TAG_VALUE;
}

PbnErrDef TagValueCheckBoard(char *acBuffer) { return WholeNumber(acBuffer); }

PbnErrDef TagValueCheckTable(char *acBuffer) { return WholeNumber(acBuffer); }

PbnErrDef TagValueCheckTimeMove(char *acBuffer) { return WholeNumber(acBuffer); }

PbnErrDef TagValueCheckRound(char *acBuffer) {
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  for (const char *pc = acBuffer; *pc != '\0'; pc++) {
    if (!CharIsLetter(static_cast<unsigned char>(*pc)) &&
        !CharIsDigit(static_cast<unsigned char>(*pc)) && *pc != '_' && *pc != '.') {
      return PBN_ERR_BAD_TAG_VALUE;
    }
  }
  return PBN_ERR_OK;
}

PbnErrDef TagValueCheckRoom(char *acBuffer) {
  static const char *const apcRooms[] = {"Open", "Closed"};
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  return WordIndex(acBuffer, apcRooms, 2) >= 0 ? PBN_ERR_OK : PBN_ERR_BAD_TAG_VALUE;
}

PbnErrDef TagValueCheckFrenchMP(char *acBuffer) {
  static const char *const apcAnswers[] = {"Yes", "No"};
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  return WordIndex(acBuffer, apcAnswers, 2) >= 0 ? PBN_ERR_OK : PBN_ERR_BAD_TAG_VALUE;
}

PbnErrDef TagValueCheckCompetition(char *acBuffer) {
  static const char *const apcForms[] = {"Chicago", "Individuals", "Pairs", "Rubber",
                                         "Teams"};
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  return WordIndex(acBuffer, apcForms, 5) >= 0 ? PBN_ERR_OK : PBN_ERR_UNKNOWN_TAG_VALUE;
}

PbnErrDef TagValueCheckMode(char *acBuffer) {
  static const char *const apcModes[] = {"EMB", "IBS", "OKB", "TABLE", "TC"};
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  return WordIndex(acBuffer, apcModes, 5) >= 0 ? PBN_ERR_OK : PBN_ERR_UNKNOWN_TAG_VALUE;
}

namespace {
struct ScoringNameDef {
  const char *pcName;
  PbnScoringDef Scoring;
};
}  // namespace

PbnErrDef TagValueCheckScoring(PbnEngineDef *ptEngine, char *acBuffer) {
  // The scoring families that decide how a board is scored; the IMP family
  // has several historic tables.
  static const ScoringNameDef atScorings[] = {
      {"Chicago", PBN_SCORING_CHICAGO}, {"Rubber", PBN_SCORING_RUBBER},
      {"EMP", PBN_SCORING_IMP},         {"IMP_1948", PBN_SCORING_IMP},
      {"IMP_1961", PBN_SCORING_IMP},    {"IMP", PBN_SCORING_IMP},
      {"BAM", PBN_SCORING_IMP},         {"OldMP", PBN_SCORING_MP},
  };
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  for (const ScoringNameDef &tRow : atScorings) {
    if (PbnStrcmp(acBuffer, tRow.pcName) == 0) {
      ptEngine->tAdmin.Scoring = tRow.Scoring;
      return PBN_ERR_OK;
    }
  }
  return PBN_ERR_UNKNOWN_TAG_VALUE;
}

// The number formed by the leading digits of a date field of Length
// characters (a "?" ends it early).
static int DateField(const char *pc, int Length) {
  int Number = 0;
  for (int Ix = 0; Ix < Length && CharIsDigit(static_cast<unsigned char>(pc[Ix])); Ix++) {
    Number = Number * 10 + (pc[Ix] - '0');
  }
  return Number;
}

// "yyyy.mm.dd"; each field may be partly or wholly unknown ("19??" is
// not: a year must be at least 1900 as far as its digits go).
PbnErrDef TagValueCheckDate(char *acBuffer) {
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  if (std::strlen(acBuffer) != 10) return PBN_ERR_BAD_TAG_VALUE;
  for (int Ix = 0; Ix < 10; Ix++) {
    const bool bOk = (Ix == 4 || Ix == 7)
                         ? acBuffer[Ix] == '.'
                         : CharIsDateChar(static_cast<unsigned char>(acBuffer[Ix]));
    if (!bOk) return PBN_ERR_BAD_TAG_VALUE;
  }
  PbnErrDef Err = PBN_ERR_OK;
  if (acBuffer[0] != '?' && DateField(acBuffer, 4) < 1900) Err = PBN_ERR_BAD_TAG_VALUE;
  if (acBuffer[5] != '?' && DateField(acBuffer + 5, 2) > 12) Err = PBN_ERR_BAD_TAG_VALUE;
  if (acBuffer[8] != '?' && DateField(acBuffer + 8, 2) > 31) Err = PBN_ERR_BAD_TAG_VALUE;
  return Err;
}

// "hh:mm:ss" on a 24-hour clock.
PbnErrDef TagValueCheckTime(char *acBuffer) {
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  if (std::strlen(acBuffer) != 8) return PBN_ERR_BAD_TAG_VALUE;
  int aField[3];
  for (int Field = 0; Field < 3; Field++) {
    const char *pc = acBuffer + 3 * Field;
    if (!CharIsDigit(static_cast<unsigned char>(pc[0])) ||
        !CharIsDigit(static_cast<unsigned char>(pc[1]))) {
      return PBN_ERR_BAD_TAG_VALUE;
    }
    if (Field < 2 && pc[2] != ':') return PBN_ERR_BAD_TAG_VALUE;
    aField[Field] = (pc[0] - '0') * 10 + (pc[1] - '0');
  }
  if (aField[0] > 23 || aField[1] > 59 || aField[2] > 59) return PBN_ERR_BAD_TAG_VALUE;
  return PBN_ERR_OK;
}

// "-" (no time control) or games "/" minutes.
PbnErrDef TagValueCheckTimeControl(char *acBuffer) {
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  if (std::strcmp(acBuffer, "-") == 0) return PBN_ERR_OK;
  const char *pc = acBuffer;
  int32_t Number;
  PbnErrDef Err = TagValueGetNumberPos(&pc, &Number);
  if (Err != PBN_ERR_OK) return Err;
  if (*pc != '/') return PBN_ERR_BAD_TAG_VALUE;
  pc++;
  Err = TagValueGetNumberPos(&pc, &Number);
  if (Err != PBN_ERR_OK) return Err;
  return *pc == '\0' ? PBN_ERR_OK : PBN_ERR_BAD_TAG_VALUE;
}
