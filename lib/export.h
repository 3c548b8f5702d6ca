// The export writer: writes faultless games again in PBN export format.
#ifndef CARDLINT_EXPORT_H
#define CARDLINT_EXPORT_H

#include <cstdint>
#include <cstdio>

#include "defs.h"

struct PbnExportCfgDef {
  PbnBoolDef bNoCR;  // PBN_TRUE: lines end in LF alone, else CR LF
};

enum PbnExportCfgCmdDef : int32_t {
  PBN_EXPORT_CFG_NOCR = 0,   // bNoCR = CfgValue
  PBN_EXPORT_CFG_CLEAR = 1,  // back to CR LF
};

// Lives for the whole program; the front end sets it before every run.
extern PbnExportCfgDef tExportCfg;

void PbnExportConfigure(PbnExportCfgCmdDef CfgCmd, int32_t CfgValue);
// The open export stream (binary mode) for all later lines.
void PbnExportFile(FILE *pFile);
// Writes a text of the program's own as one line; "%%" stands for one "%".
[[nodiscard]] PbnErrDef PbnExportLine(const char *pcLine);
// Writes one game, read without any finding, in export format.
[[nodiscard]] PbnErrDef PbnExportGame(const PbnGameDataDef *ptGameData,
                                      const PbnGameTagsDef *ptGameTags);

#endif
