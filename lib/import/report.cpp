// Findings to the run's sinks.
//
// The log has always shown a finding as the echo of its line, a marker line
// and a message, or, for the end-of-game checks, as the message alone.  Here
// each of them becomes a cardlint::Finding that also says where it is: the
// physical line of the file (counted over the whole run), and every marked
// character as a byte column of that line.  The logging file is one sink
// (ClassicLogSink writes exactly the old lines); a caller may name another.
//
// The echo is not the line byte for byte: a line of more than 255
// characters is echoed in pieces, and carriage returns stay out of it.  So
// the reader tells, as it goes, where a piece begins in its line and where
// it left a carriage return out, and a finding's echo positions are turned
// into columns from that.  Most lines have no finding: for them the line
// end counts the line and nothing else.
#include <cstdio>
#include <cstring>
#include <utility>

#include "internal.h"

namespace {

using cardlint::Finding;
using cardlint::MarkerSpan;
using cardlint::Severity;

bool ReportWanted(const PbnReportDef &tReport) { return tReport.pLogSink != nullptr || tReport.pSink != nullptr; }

Severity SeverityOf(PbnErrDef Code) {
  switch (PbnErrors[Code][0]) {
    case 'I': return Severity::Information;
    case 'W': return Severity::Warning;
    case 'F': return Severity::Fatal;
    default: return Severity::Error;
  }
}

// The game's Board value as far as it has been read: "#" stands for the
// value it inherits, the empty-value marker for an empty value.
std::string BoardOf(const PbnEngineDef *ptEngine, const PbnGameTagsDef *ptGameTags) {
  if (ptGameTags == nullptr) return {};
  const char *pcValue = ptGameTags->atTagValue[PBN_TAG_ID_BOARD].acValue;
  if (pcValue[0] == acTagValueIdent[0] && pcValue[1] == '\0') {
    pcValue = ptEngine->ptSession->tPrevGameTags.atTagValue[PBN_TAG_ID_BOARD].acValue;
  }
  if (pcValue[0] == PBN_EMPTY_MARKER) return {};
  return pcValue;
}

bool BoardKnown(const PbnReportDef &tReport) {
  return tReport.ptGameTags != nullptr &&
         tReport.ptGameTags->atTagValue[PBN_TAG_ID_BOARD].acValue[0] != '\0';
}

void DeliverNow(PbnReportDef &tReport, const ReportWaitingDef &tItem) {
  if (tItem.bEcho) {
    const std::string_view Text = tItem.tFinding.Text;
    if (tReport.pLogSink) tReport.pLogSink->OnEcho(Text);
    if (tReport.pSink) tReport.pSink->OnEcho(Text);
  } else {
    if (tReport.pLogSink) tReport.pLogSink->OnFinding(tItem.tFinding);
    if (tReport.pSink) tReport.pSink->OnFinding(tItem.tFinding);
  }
}

void Flush(PbnEngineDef *ptEngine) {
  PbnReportDef &tReport = ptEngine->tReport;
  const std::string Board = BoardOf(ptEngine, tReport.ptGameTags);
  for (ReportWaitingDef &tItem : tReport.atWaiting) {
    if (!tItem.bEcho) tItem.tFinding.Board = Board;
    DeliverNow(tReport, tItem);
  }
  tReport.atWaiting.clear();
  tReport.bBoardWait = false;
}

// Sends a finding or an echo on, or lets it wait for the Board value.
void Emit(PbnEngineDef *ptEngine, ReportWaitingDef &&tItem) {
  PbnReportDef &tReport = ptEngine->tReport;
  if (tReport.bBoardWait) {
    if (!BoardKnown(tReport) && tReport.atWaiting.size() < REPORT_MAX_WAITING) {
      tReport.atWaiting.push_back(std::move(tItem));
      tReport.bLineExtra = true;  // the line end looks whether it is known now
      return;
    }
    Flush(ptEngine);
  }
  if (!tItem.bEcho) tItem.tFinding.Board = BoardOf(ptEngine, tReport.ptGameTags);
  DeliverNow(tReport, tItem);
}

void Deliver(PbnEngineDef *ptEngine, Finding &&tFinding) {
  PbnReportDef &tReport = ptEngine->tReport;
  tFinding.Game = tReport.Game;
  tReport.tTotals.BySeverity[static_cast<int>(tFinding.Sev)]++;
  Emit(ptEngine, ReportWaitingDef{false, std::move(tFinding)});
}

// The 1-based column of the line at which the byte of echo position EchoIx
// stands.
int32_t ColumnOf(const PbnReportDef &tReport, int32_t EchoIx) {
  int32_t NrCrs = 0;
  if (tReport.NrCrs != 0) {
    for (int32_t Ix = 0; Ix <= EchoIx; Ix++) NrCrs += tReport.aNrCrAt[Ix];
  }
  return tReport.PieceColumn + EchoIx + NrCrs + 1;
}


}  // namespace

void PbnImportFile(PbnEngineDef *ptEngine, FILE *pFile) {
  PbnReportDef &tReport = ptEngine->tReport;
  tReport.tLog.SetFile(pFile);
  tReport.pLogSink = pFile != nullptr ? &tReport.tLog : nullptr;
}

void PbnEngineSetSink(PbnEngineDef *ptEngine, cardlint::FindingsSink *pSink) {
  ptEngine->tReport.pSink = pSink;
}

void PbnImportRunBegin(PbnEngineDef *ptEngine) {
  PbnReportDef &tReport = ptEngine->tReport;
  tReport.PieceNr = 0;
  tReport.NrCutPieces = 0;
  tReport.PieceColumn = 0;
  tReport.bPieceGoesOn = false;
  tReport.bLineExtra = false;
  tReport.NrCrs = 0;
  std::memset(tReport.aNrCrAt, 0, sizeof tReport.aNrCrAt);
  tReport.NrCardSpans = 0;
  tReport.Game = 0;
  tReport.ptGameTags = nullptr;
  tReport.bBoardWait = false;
  tReport.atWaiting.clear();
  tReport.tTotals = cardlint::RunTotals{};
}

void PbnImportGameEnd(PbnEngineDef *ptEngine, PbnErrDef Err, bool bExported) {
  PbnReportDef &tReport = ptEngine->tReport;
  cardlint::GameEnd tEnd;
  tEnd.Game = tReport.Game;
  tEnd.FirstLine = tReport.tFirstTag.Line != 0 ? tReport.tFirstTag.Line : tReport.tStart.Line;
  tEnd.bFaulty = Err != PBN_ERR_OK;
  tEnd.bExported = bExported;
  tReport.tTotals.Games++;
  if (tEnd.bFaulty) tReport.tTotals.FaultyGames++;
  if (bExported) tReport.tTotals.ExportedGames++;
  if (!ReportWanted(tReport)) return;
  tEnd.Board = BoardOf(ptEngine, tReport.ptGameTags);
  if (tReport.pLogSink) tReport.pLogSink->OnGameEnd(tEnd);
  if (tReport.pSink) tReport.pSink->OnGameEnd(tEnd);
}

void PbnImportRunEnd(PbnEngineDef *ptEngine) {
  PbnReportDef &tReport = ptEngine->tReport;
  if (tReport.pLogSink) tReport.pLogSink->OnRunEnd(tReport.tTotals);
  if (tReport.pSink) tReport.pSink->OnRunEnd(tReport.tTotals);
  tReport.ptGameTags = nullptr;  // the record goes with the run
}

void ReportGameBegin(PbnEngineDef *ptEngine, const PbnGameTagsDef *ptGameTags) {
  PbnReportDef &tReport = ptEngine->tReport;
  tReport.Game++;
  tReport.ptGameTags = ptGameTags;
  ReportPlaceSet(ptEngine, &tReport.tStart);
  tReport.tFirstTag.Line = 0;
  tReport.tDeclarer.Line = 0;
  tReport.tContract.Line = 0;
  tReport.tResult.Line = 0;
  tReport.bBoardWait = true;
}

void ReportGameFlush(PbnEngineDef *ptEngine) {
  PbnReportDef &tReport = ptEngine->tReport;
  if (!tReport.atWaiting.empty()) Flush(ptEngine);
  tReport.bBoardWait = false;
}

void ReportPlaceSet(PbnEngineDef *ptEngine, ReportPlaceDef *ptPlace) {
  PbnReportDef &tReport = ptEngine->tReport;
  ptPlace->Line = ReportLineNr(ptEngine);
  // The logging file never shows the line of an end-of-game finding, so
  // only a caller's sink pays for its copy.
  if (tReport.pSink != nullptr) {
    ptPlace->Text = InputChunkEcho(ptEngine);
  } else {
    ptPlace->Text.clear();
  }
}

void ReportTagPlaceOf(PbnEngineDef *ptEngine, PbnTagIdDef TagId) {
  PbnReportDef &tReport = ptEngine->tReport;
  ReportPlaceDef *ptPlace = TagId == PBN_TAG_ID_DECLARER   ? &tReport.tDeclarer
                            : TagId == PBN_TAG_ID_CONTRACT ? &tReport.tContract
                                                           : &tReport.tResult;
  // A repeated tag is refused: the first one holds the game's value.
  if (ptPlace->Line == 0) ReportPlaceSet(ptEngine, ptPlace);
}

void ReportNoteTag(PbnEngineDef *ptEngine, int32_t Note) {
  PbnReportDef &tReport = ptEngine->tReport;
  if (Note < 1 || Note > PBN_MAX_NOTES) return;
  ReportPlaceSet(ptEngine, &tReport.aatNoteTag[ptEngine->tAdmin.Section == PBN_SECTION_PLAY][Note - 1]);
}

void ReportNoteRef(PbnEngineDef *ptEngine, int32_t Note) {
  PbnReportDef &tReport = ptEngine->tReport;
  if (Note < 1 || Note > PBN_MAX_NOTES) return;
  ReportPlaceSet(ptEngine, &tReport.aatNoteRef[ptEngine->tAdmin.Section == PBN_SECTION_PLAY][Note - 1]);
}

void ReportTrickFault(PbnEngineDef *ptEngine, int32_t EchoEnd) {
  PbnReportDef &tReport = ptEngine->tReport;
  // The trick's cards are read in the columns' order, from the side of the
  // Play tag on; the card that closed the trick is the last token on the
  // echo.  The blamed card is found by counting card tokens back from it,
  // past comments and the numbers of notes, NAGs and irregularity marks.
  int32_t NrBack = 3 - ((tReport.TrickFaultSide - ptEngine->tAdmin.TagPlaySide) & 3);
  int32_t Ix = EchoEnd < PBN_LINE_MAX ? EchoEnd : PBN_LINE_MAX;
  while (Ix > 0) {
    const unsigned char c = static_cast<unsigned char>(ptEngine->InputBuffer[Ix - 1]);
    if (c == '}') {
      while (Ix > 0 && ptEngine->InputBuffer[Ix - 1] != '{') Ix--;
      if (Ix == 0) return;  // the comment began on an earlier line
      Ix--;
    } else if (c == '"' || c == ']') {
      return;  // a tag: the card stood on an earlier line
    } else if (CharInMove(c)) {
      const int32_t End = Ix;
      while (Ix > 0 && CharInMove(static_cast<unsigned char>(ptEngine->InputBuffer[Ix - 1]))) Ix--;
      const char cBefore = Ix > 0 ? ptEngine->InputBuffer[Ix - 1] : ' ';
      if (cBefore == '$' || cBefore == '=' || cBefore == '^') continue;
      if (NrBack-- > 0) continue;
      if (tReport.NrCardSpans < REPORT_MAX_CARD_SPANS) {
        tReport.atCardSpans[tReport.NrCardSpans++] =
            ReportSpanDef{static_cast<int16_t>(Ix), static_cast<int16_t>(End - 1)};
        tReport.bLineExtra = true;
      }
      return;
    } else {
      Ix--;
    }
  }
}

void ReportLine(PbnEngineDef *ptEngine, PbnErrDef LineError) {
  PbnReportDef &tReport = ptEngine->tReport;
  if (!ReportWanted(tReport)) return;
  Finding tFinding;
  tFinding.Sev = SeverityOf(LineError);
  tFinding.Code = LineError;
  tFinding.Message = PbnErrors[LineError];
  tFinding.Line = ReportLineNr(ptEngine);
  tFinding.Text.assign(ptEngine->InputBuffer, static_cast<std::size_t>(ptEngine->InputIndex));
  tFinding.MarkerLine.assign(ptEngine->ErrorBuffer, static_cast<std::size_t>(ptEngine->InputIndex));
  tFinding.bEchoed = true;
  // The carets, and the cards that trick findings point at, as runs of
  // marked positions within the echo.
  bool abMarked[PBN_LINE_SIZE] = {};
  for (int32_t Ix = 0; Ix < ptEngine->InputIndex; Ix++) abMarked[Ix] = ptEngine->ErrorBuffer[Ix] == '^';
  for (int32_t Ix = 0; Ix < tReport.NrCardSpans; Ix++) {
    const ReportSpanDef &tSpan = tReport.atCardSpans[Ix];
    for (int32_t Pos = tSpan.First; Pos <= tSpan.Last && Pos < ptEngine->InputIndex; Pos++) {
      abMarked[Pos] = true;
    }
  }
  for (int32_t Ix = 0; Ix < ptEngine->InputIndex;) {
    if (!abMarked[Ix]) {
      Ix++;
      continue;
    }
    int32_t End = Ix;
    while (End + 1 < ptEngine->InputIndex && abMarked[End + 1]) End++;
    tFinding.Markers.push_back(MarkerSpan{ColumnOf(tReport, Ix), ColumnOf(tReport, End)});
    Ix = End + 1;
  }
  Deliver(ptEngine, std::move(tFinding));
}

void ReportEcho(PbnEngineDef *ptEngine) {
  PbnReportDef &tReport = ptEngine->tReport;
  if (!ReportWanted(tReport)) return;
  ReportWaitingDef tItem{true, {}};
  if (tReport.bBoardWait && !BoardKnown(tReport)) {
    tItem.tFinding.Text.assign(ptEngine->InputBuffer, static_cast<std::size_t>(ptEngine->InputIndex));
    Emit(ptEngine, std::move(tItem));
    return;
  }
  // Nothing waits: the echo goes out from the line buffer, uncopied.
  if (tReport.bBoardWait) Flush(ptEngine);
  const std::string_view Text(ptEngine->InputBuffer, static_cast<std::size_t>(ptEngine->InputIndex));
  if (tReport.pLogSink) tReport.pLogSink->OnEcho(Text);
  if (tReport.pSink) tReport.pSink->OnEcho(Text);
}

void ReportLineEndExtra(PbnEngineDef *ptEngine) {
  PbnReportDef &tReport = ptEngine->tReport;
  const int32_t NrCrs = tReport.NrCrs;
  if (NrCrs != 0) {
    std::memset(tReport.aNrCrAt, 0, sizeof tReport.aNrCrAt[0] * static_cast<std::size_t>(ptEngine->InputIndex + 1));
    tReport.NrCrs = 0;
  }
  tReport.NrCardSpans = 0;
  // The caller counts the piece.
  if (tReport.bPieceGoesOn) {
    tReport.bPieceGoesOn = false;
    tReport.PieceColumn += ptEngine->InputIndex + NrCrs;
    tReport.NrCutPieces++;
  } else {
    tReport.PieceColumn = 0;
  }
  if (!tReport.atWaiting.empty() && BoardKnown(tReport)) Flush(ptEngine);
  // The last piece of a long line starts past column 1: its line end must
  // come here too, to count the next line from column 1 again.
  tReport.bLineExtra = !tReport.atWaiting.empty() || tReport.PieceColumn != 0;
}

void ReportEndOfGame(PbnEngineDef *ptEngine, PbnErrDef Code, int Note, bool bPlay) {
  PbnReportDef &tReport = ptEngine->tReport;
  if (!ReportWanted(tReport)) return;
  // The tag or the reference the finding is about; else the game's first tag.
  const ReportPlaceDef *ptPlace = nullptr;
  switch (Code) {
    case PBN_ERR_NO_NOTE:
      ptPlace = &tReport.aatNoteRef[bPlay][Note - 1];
      break;
    case PBN_ERR_UNUSED_NOTE:
      ptPlace = &tReport.aatNoteTag[bPlay][Note - 1];
      break;
    case PBN_ERR_BAD_RESULT:
      ptPlace = &tReport.tResult;
      break;
    case PBN_ERR_BAD_DECLARER:
    case PBN_ERR_UNKNOWN_LEAD:  // the declarer names the side on lead
      ptPlace = tReport.tDeclarer.Line != 0 ? &tReport.tDeclarer : &tReport.tContract;
      break;
    case PBN_ERR_BAD_TRUMP:
    case PBN_ERR_BAD_RISK:
      ptPlace = tReport.tContract.Line != 0 ? &tReport.tContract : &tReport.tDeclarer;
      break;
    default:
      break;
  }
  if (ptPlace == nullptr || ptPlace->Line == 0) ptPlace = tReport.tFirstTag.Line != 0 ? &tReport.tFirstTag : &tReport.tStart;
  Finding tFinding;
  tFinding.Sev = SeverityOf(Code);
  tFinding.Code = Code;
  if (Code == PBN_ERR_NO_NOTE || Code == PBN_ERR_UNUSED_NOTE) {
    // The two messages that carry the note's number (80 characters at most).
    char acBuffer[81];
    std::snprintf(acBuffer, sizeof acBuffer, PbnErrors[Code], Note);
    tFinding.Message = acBuffer;
  } else {
    tFinding.Message = PbnErrors[Code];
  }
  tFinding.Line = ptPlace->Line;
  tFinding.Text = ptPlace->Text;
  Deliver(ptEngine, std::move(tFinding));
}
