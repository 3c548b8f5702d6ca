// The game reader: reads one game of a PBN file and verifies it while it
// reads.  Findings go to the logging file named with PbnImportFile and to
// the sink named on the engine with PbnEngineSetSink.
#ifndef CARDLINT_IMPORT_H
#define CARDLINT_IMPORT_H

#include <cstdint>
#include <cstdio>

#include "defs.h"

struct PbnEngineDef;

// The text of every PbnErrDef code, indexed by the code.  The letter before
// the colon is the severity (Information, Warning, Error, Fatal).
extern const char *const PbnErrors[];


// Names the logging file (nullptr: no logging).
void PbnImportFile(PbnEngineDef *ptEngine, FILE *pFile);

// A run over one file: lines and games are counted from 1 again.  The
// verification run reports the end of each game (not for PBN_ERR_NO_TAG)
// with its code and whether it was exported, and the end of the run, to the
// logging file and to the sink named on the engine (PbnEngineSetSink).
void PbnImportRunBegin(PbnEngineDef *ptEngine);
void PbnImportGameEnd(PbnEngineDef *ptEngine, PbnErrDef Err, bool bExported);
void PbnImportRunEnd(PbnEngineDef *ptEngine);

// Reads and verifies one game that begins at FilePosIn.  *pFilePosBegin
// receives the position of the chunk holding the game's first non-space
// character (-1: none), *pFilePosOut where the next game begins (-1: end of
// file).  Returns PBN_ERR_OK, PBN_ERR_NO_TAG (nothing but blank lines,
// comments and escape lines was left), PBN_ERR_FILE, or the code of a finding.
[[nodiscard]] PbnErrDef PbnImportGame(PbnEngineDef *ptEngine, FILE *pFile, int64_t FilePosIn,
                                      PbnGameDataDef *ptGameData,
                                      PbnGameTagsDef *ptGameTags,
                                      int64_t *pFilePosBegin,
                                      int64_t *pFilePosOut);

// Replaces the inheritance memory of "#" values with the tag values of a
// game-tags record, or clears it when given nullptr.
void PbnImportTags(PbnEngineDef *ptEngine, const PbnGameTagsDef *ptGameTags);

// What "#" written for the tag stands for at this moment: the last value
// written for it in any game read before ("" when none).  Right after a game
// read without any finding it is also what that game's own "#" stood for: a
// faultless game gives each tag once, and "#" leaves the memory alone.
[[nodiscard]] const char *PbnInheritedValue(PbnEngineDef *ptEngine, PbnTagIdDef TagId);

// PBN_TRUE for the evaluation NAGs 1..12 that the suffixes stand for.
bool PbnNagIsSuffix(PbnNagDef Nag);

#endif
