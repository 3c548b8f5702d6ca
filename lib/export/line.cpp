// PLACEHOLDER until the export writer lands: header lines only.
#include <cstring>

#include "../export.h"

PbnExportCfgDef tExportCfg;
static FILE *pExportFile;

void PbnExportConfigure(PbnExportCfgCmdDef CfgCmd, int32_t CfgValue) {
  if (CfgCmd == PBN_EXPORT_CFG_NOCR) tExportCfg.bNoCR = CfgValue ? PBN_TRUE : PBN_FALSE;
  else if (CfgCmd == PBN_EXPORT_CFG_CLEAR) tExportCfg = PbnExportCfgDef{};
}

void PbnExportFile(FILE *pFile) { pExportFile = pFile; }

PbnErrDef PbnExportLine(const char *pcLine) {
  if (!pExportFile) return PBN_ERR_OK;
  for (const char *pc = pcLine; *pc; pc++) {
    if (pc[0] == '%' && pc[1] == '%') pc++;
    std::fputc(*pc, pExportFile);
  }
  if (!tExportCfg.bNoCR) std::fputc('\r', pExportFile);
  std::fputc('\n', pExportFile);
  return PBN_ERR_OK;
}
