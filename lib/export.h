// The export writer: writes faultless games again in PBN export format.
#ifndef CARDLINT_EXPORT_H
#define CARDLINT_EXPORT_H

#include <cstdint>
#include <cstdio>

#include "defs.h"

struct PbnEngineDef;

struct PbnExportCfgDef {
  PbnBoolDef bNoCR;  // PBN_TRUE: lines end in LF alone, else CR LF
};

enum PbnExportCfgCmdDef : int32_t {
  PBN_EXPORT_CFG_NOCR = 0,   // bNoCR = CfgValue
  PBN_EXPORT_CFG_CLEAR = 1,  // back to CR LF
};


void PbnExportConfigure(PbnEngineDef *ptEngine, PbnExportCfgCmdDef CfgCmd, int32_t CfgValue);
// The open export stream (binary mode) for all later lines.
void PbnExportFile(PbnEngineDef *ptEngine, FILE *pFile);
// Writes a text of the program's own as one line; "%%" stands for one "%".
void PbnExportLine(PbnEngineDef *ptEngine, const char *pcLine);
// Writes one game, read without any finding, in export format.
void PbnExportGame(PbnEngineDef *ptEngine, const PbnGameDataDef *ptGameData,
                                      const PbnGameTagsDef *ptGameTags);

#endif
