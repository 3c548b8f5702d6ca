// The export line writer: the export stream and its line ends, lines built
// from items under one 80-column rule, tag-pair lines with their escapes, and
// the stored comments of a game written back piece by piece.
//
// The stream is opened in binary mode by the caller, so the chosen line end
// (CR LF, or LF alone with "only LF") reaches the file byte for byte.
#include <cstring>
#include <string>

#include "internal.h"

PbnExportCfgDef tExportCfg;
FILE *pExportFile;

static void WriteBytes(const char *pcBytes, size_t Size) {
  if (pExportFile && Size > 0) std::fwrite(pcBytes, 1, Size, pExportFile);
}

static void WriteLineEnd() {
  if (tExportCfg.bNoCR) WriteBytes("\n", 1);
  else WriteBytes("\r\n", 2);
}

void PbnExportConfigure(PbnExportCfgCmdDef CfgCmd, int32_t CfgValue) {
  if (CfgCmd == PBN_EXPORT_CFG_NOCR) {
    tExportCfg.bNoCR = CfgValue ? PBN_TRUE : PBN_FALSE;
  } else if (CfgCmd == PBN_EXPORT_CFG_CLEAR) {
    tExportCfg = PbnExportCfgDef{};
  }
}

void PbnExportFile(FILE *pFile) { pExportFile = pFile; }

PbnErrDef PbnExportLine(const char *pcLine) {
  // A text of the program's own, a format without arguments: "%%" is one "%".
  for (const char *pc = pcLine; *pc; pc++) {
    if (pc[0] == '%' && pc[1] == '%') pc++;
    WriteBytes(pc, 1);
  }
  WriteLineEnd();
  return PBN_ERR_OK;
}

PbnErrDef ExportLine(char *pcLine, int16_t *pIndex) {
  // Characters from tag values and comments ("%" included) go out unchanged.
  if (*pIndex > 0) WriteBytes(pcLine, static_cast<size_t>(*pIndex));
  WriteLineEnd();
  *pIndex = 0;
  pcLine[0] = '\0';
  return PBN_ERR_OK;
}

PbnErrDef ExportFlush(char *pcLine, int16_t *pIndex) {
  if (*pIndex == 0) return PBN_ERR_OK;
  pcLine[*pIndex] = '\0';
  return ExportLine(pcLine, pIndex);
}

PbnErrDef ExportText(char *pcLine, int16_t *pIndex, const char *pcText) {
  const size_t Length = std::strlen(pcText);
  int Index = *pIndex;
  const int Separator = Index > 0 ? 1 : 0;
  if (Index > 0 && static_cast<size_t>(Index + Separator) + Length >= EXPORT_LINE_WIDTH) {
    (void)ExportLine(pcLine, pIndex);
    Index = 0;
  } else if (Separator) {
    pcLine[Index++] = ' ';
  }
  const bool bEndsLine = Length > 0 && pcText[Length - 1] == '\n';
  if (static_cast<size_t>(Index) + Length + 3 > static_cast<size_t>(EXPORT_LINE_SIZE)) {
    // Only an item far longer than any input line gets here, and then on an
    // empty line (a long item always starts a fresh line).  It stands alone
    // on its line whatever follows, so it is written at once, whole.
    WriteBytes(pcLine, static_cast<size_t>(Index));
    WriteBytes(pcText, bEndsLine ? Length - 1 : Length);
    WriteLineEnd();
    *pIndex = 0;
    pcLine[0] = '\0';
    return PBN_ERR_OK;
  }
  std::memcpy(pcLine + Index, pcText, Length);
  Index += static_cast<int>(Length);
  pcLine[Index] = '\0';
  *pIndex = static_cast<int16_t>(Index);
  if (bEndsLine) {
    // A comment piece that ended its input line ends this line too; its line
    // feed becomes the line end.
    *pIndex = static_cast<int16_t>(Index - 1);
    pcLine[Index - 1] = '\0';
    (void)ExportLine(pcLine, pIndex);
  }
  return PBN_ERR_OK;
}

PbnErrDef ExportTag(PbnTagIdDef TagId, const char *pcTagValue) {
  // Built in a growing string: with every quote and backslash escaped, a tag
  // line can be twice as long as its value, and it is never cut.
  std::string Line = "[";
  Line += aPbnTagNames[TagId];
  const size_t SpaceIndex = Line.size();
  Line += " \"";
  for (const char *pc = pcTagValue; *pc; pc++) {
    if (pc[0] == '\\' && pc[1] == '\n') {
      // A value continued over lines was read as a backslash followed by a
      // bare line feed; written back the same way it reads back the same.
      Line += "\\\n";
      pc++;
    } else {
      if (*pc == '"' || *pc == '\\') Line += '\\';
      Line += *pc;
    }
  }
  Line += "\"]";
  // A reader takes at most 254 characters on a line: a line that would reach
  // 255 loses the space between the name and the value.  Only the first
  // physical line of a continued value counts.
  const size_t FirstLine = Line.find('\n');
  const size_t FirstLength = FirstLine == std::string::npos ? Line.size() : FirstLine;
  if (FirstLength >= 255) Line.erase(SpaceIndex, 1);
  WriteBytes(Line.data(), Line.size());
  WriteLineEnd();
  return PBN_ERR_OK;
}

PbnErrDef ExportRange(const PbnGameTagsDef *ptGameTags, char *pcLine, int16_t *pIndex,
                      const PbnRangeDef *ptRange) {
  const char *pcComments = ptGameTags->pcComments;
  if (!pcComments) return PBN_ERR_OK;
  int32_t Pos = ptRange->Begin < 0 ? 0 : ptRange->Begin;
  int32_t End = ptRange->End;
  if (End > ptGameTags->IxComments) End = ptGameTags->IxComments;
  while (Pos < End) {
    // Every piece is zero-terminated inside the filled part of the buffer;
    // a piece without its zero would be a broken store and ends the walk.
    const void *pZero = std::memchr(pcComments + Pos, '\0',
                                    static_cast<size_t>(ptGameTags->IxComments - Pos));
    if (!pZero) break;
    const int32_t Length = static_cast<int32_t>(static_cast<const char *>(pZero) - (pcComments + Pos));
    if (Length > 0) (void)ExportText(pcLine, pIndex, pcComments + Pos);
    Pos += Length + 1;
  }
  return PBN_ERR_OK;
}

PbnErrDef ExportCommentTag(const PbnGameTagsDef *ptGameTags, const PbnRangeDef *ptRange) {
  if (ptRange->End <= ptRange->Begin) return PBN_ERR_OK;
  char acLine[EXPORT_LINE_SIZE];
  int16_t Index = 0;
  acLine[0] = '\0';
  (void)ExportRange(ptGameTags, acLine, &Index, ptRange);
  return ExportFlush(acLine, &Index);
}
