// The four score tags.  Each value is one score (for North-South) or a score
// per side, "NS 620 EW -620"; the checks judge the syntax, and the
// percentage its range, but compare nothing.
#include <cstring>

#include "internal.h"

// The next two characters are the side letters (exact case).  The first
// test keeps the second from reading past the end of the text.
static bool SideAt(const char *pc, const char *acSide) {
  return pc[0] == acSide[0] && pc[1] == acSide[1];
}

PbnErrDef TagValueGetPScores(const char **pacBuffer, const char *acSide,
                             int32_t *pScore1, int32_t *pScore2) {
  const char *pc = *pacBuffer + 2;
  CharSkipSpace(&pc);
  PbnErrDef Err = TagValueGetNumber(&pc, pScore1);
  if (Err == PBN_ERR_OK) {
    CharSkipSpace(&pc);
    if (SideAt(pc, acSide)) {
      pc += 2;
      CharSkipSpace(&pc);
      Err = TagValueGetNumber(&pc, pScore2);
    }
  }
  *pacBuffer = pc;
  return Err;
}

// A decimal such as "12.5", ".5" or "7.".  The sign is kept in High; when
// High is 0 ("-0.5") it goes to Low instead, so that a score just below
// zero does not read as positive.
PbnErrDef TagValueGetFScore(const char **pacBuffer, PbnDecScoreDef *ptFScore) {
  const char *pc = *pacBuffer;
  const bool bNegative = *pc == '-';
  PbnErrDef Err = PBN_ERR_OK;
  if (*pc == '.') {
    ptFScore->High = 0;
  } else {
    Err = TagValueGetNumber(&pc, &ptFScore->High);
  }
  if (Err == PBN_ERR_OK && *pc == '.') {
    pc++;
    if (CharIsDigit(static_cast<unsigned char>(*pc))) {
      Err = TagValueGetNumber(&pc, &ptFScore->Low);
      if (Err == PBN_ERR_OK && bNegative && ptFScore->High == 0) {
        ptFScore->Low = -ptFScore->Low;
      }
    } else {
      ptFScore->Low = 0;
      CharSkipSpace(&pc);
    }
  }
  *pacBuffer = pc;
  return Err;
}

PbnErrDef TagValueGetFScores(const char **pacBuffer, const char *acSide,
                             PbnDecScoreDef *ptFScore1, PbnDecScoreDef *ptFScore2) {
  const char *pc = *pacBuffer + 2;
  CharSkipSpace(&pc);
  PbnErrDef Err = TagValueGetFScore(&pc, ptFScore1);
  if (Err == PBN_ERR_OK) {
    CharSkipSpace(&pc);
    if (SideAt(pc, acSide)) {
      pc += 2;
      CharSkipSpace(&pc);
      Err = TagValueGetFScore(&pc, ptFScore2);
    }
  }
  *pacBuffer = pc;
  return Err;
}

// "above / below" of a rubber score.
PbnErrDef TagValueGetDScore(const char **pacBuffer, PbnDupScoreDef *ptDScore) {
  const char *pc = *pacBuffer;
  PbnErrDef Err = TagValueGetNumber(&pc, &ptDScore->Above);
  if (Err == PBN_ERR_OK) {
    CharSkipSpace(&pc);
    if (*pc != '/') {
      Err = PBN_ERR_BAD_TAG_VALUE;
    } else {
      pc++;
      CharSkipSpace(&pc);
      Err = TagValueGetNumber(&pc, &ptDScore->Below);
    }
  }
  *pacBuffer = pc;
  return Err;
}

PbnErrDef TagValueGetDScores(const char **pacBuffer, const char *acSide,
                             PbnDupScoreDef *ptDScore1, PbnDupScoreDef *ptDScore2) {
  const char *pc = *pacBuffer + 2;
  CharSkipSpace(&pc);
  PbnErrDef Err = TagValueGetDScore(&pc, ptDScore1);
  if (Err == PBN_ERR_OK) {
    CharSkipSpace(&pc);
    if (SideAt(pc, acSide)) {
      pc += 2;
      CharSkipSpace(&pc);
      Err = TagValueGetDScore(&pc, ptDScore2);
    }
  }
  *pacBuffer = pc;
  return Err;
}

PbnErrDef TagValueRangeScorePerc(const PbnDecScoreDef *ptFScore) {
  if (ptFScore->Low < 0 || ptFScore->High < 0 || ptFScore->High > 100) {
    return PBN_ERR_BAD_TAG_VALUE;
  }
  if (ptFScore->High == 100 && ptFScore->Low != 0) return PBN_ERR_BAD_TAG_VALUE;
  return PBN_ERR_OK;
}

// Nothing but white space may follow the scores; this also refuses a side
// named twice ("NS 1 NS 2").
static PbnErrDef ScoreEnd(PbnErrDef Err, const char *pc) {
  if (Err != PBN_ERR_OK) return Err;
  CharSkipSpace(&pc);
  return *pc == '\0' ? PBN_ERR_OK : PBN_ERR_BAD_TAG_VALUE;
}

PbnErrDef TagValueCheckScore(char *acBuffer) {
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  const char *pc = acBuffer;
  int32_t ScoreNS = 0;
  int32_t ScoreEW = 0;
  PbnErrDef Err;
  CharSkipSpace(&pc);
  if (SideAt(pc, "EW")) {
    Err = TagValueGetPScores(&pc, "NS", &ScoreEW, &ScoreNS);
  } else if (SideAt(pc, "NS")) {
    Err = TagValueGetPScores(&pc, "EW", &ScoreNS, &ScoreEW);
  } else {
    Err = TagValueGetNumber(&pc, &ScoreNS);
  }
  return ScoreEnd(Err, pc);
}

// Reads the decimal scores of ScoreIMP and ScorePercentage.
static PbnErrDef DecimalScores(const char *acBuffer, PbnDecScoreDef *ptScoreNS,
                               PbnDecScoreDef *ptScoreEW) {
  const char *pc = acBuffer;
  PbnErrDef Err;
  CharSkipSpace(&pc);
  if (SideAt(pc, "EW")) {
    Err = TagValueGetFScores(&pc, "NS", ptScoreEW, ptScoreNS);
  } else if (SideAt(pc, "NS")) {
    Err = TagValueGetFScores(&pc, "EW", ptScoreNS, ptScoreEW);
  } else {
    Err = TagValueGetFScore(&pc, ptScoreNS);
  }
  return ScoreEnd(Err, pc);
}

PbnErrDef TagValueCheckScoreIMP(char *acBuffer) {
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  PbnDecScoreDef tScoreNS{0, 0};
  PbnDecScoreDef tScoreEW{0, 0};
  return DecimalScores(acBuffer, &tScoreNS, &tScoreEW);
}

PbnErrDef TagValueCheckScorePerc(char *acBuffer) {
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  PbnDecScoreDef tScoreNS{0, 0};
  PbnDecScoreDef tScoreEW{0, 0};
  PbnErrDef Err = DecimalScores(acBuffer, &tScoreNS, &tScoreEW);
  if (Err == PBN_ERR_OK) Err = TagValueRangeScorePerc(&tScoreEW);
  if (Err == PBN_ERR_OK) Err = TagValueRangeScorePerc(&tScoreNS);
  return Err;
}

PbnErrDef TagValueCheckScoreRubber(char *acBuffer) {
  if (TagValueUnknownOrEmpty(acBuffer)) return PBN_ERR_OK;
  const char *pc = acBuffer;
  PbnDupScoreDef tScoreNS{0, 0};
  PbnDupScoreDef tScoreEW{0, 0};
  PbnErrDef Err;
  CharSkipSpace(&pc);
  if (SideAt(pc, "EW")) {
    Err = TagValueGetDScores(&pc, "NS", &tScoreEW, &tScoreNS);
  } else if (SideAt(pc, "NS")) {
    Err = TagValueGetDScores(&pc, "EW", &tScoreNS, &tScoreEW);
  } else {
    Err = TagValueGetDScore(&pc, &tScoreNS);
  }
  return ScoreEnd(Err, pc);
}
