// The verification run over a whole import file.
#ifndef CARDLINT_VERIFY_H
#define CARDLINT_VERIFY_H

#include <cstdio>

#include "defs.h"
#include "engine.h"

// Verifies the import file from its current position to its end, game after
// game: findings go to the logging file, faultless games to the export file
// (either may be nullptr).  Returns PBN_ERR_OK when no game had a finding,
// otherwise the code of the first faulty game; PBN_ERR_FILE when the import
// file could not be read (PbnVerifyRun also gives its errno),
// PBN_ERR_RESOURCES when memory ran out.  Runs on the default engine and
// session (engine.h).
[[nodiscard]] PbnErrDef PbnVerify(FILE *pPbnFile, FILE *pExportFile,
                                  FILE *pLoggingFile);

// The same run on the default engine, and every finding also goes to pSink
// (nullptr: none) with its line and columns, besides the end of every game
// and the run's totals; the sink is named for this run only.  The logging
// file gets exactly what PbnVerify writes.
[[nodiscard]] PbnErrDef PbnVerifySink(FILE *pPbnFile, FILE *pExportFile,
                                      FILE *pLoggingFile, cardlint::FindingsSink *pSink);

// The game records of a run, kept in the engine.
[[nodiscard]] PbnErrDef GameDataAlloc(PbnEngineDef *ptEngine);
void GameDataFree(PbnEngineDef *ptEngine);
// Resets a game record: all zero but the "not yet read" codes.
void GameDataInit(PbnGameDataDef *ptGameData);

#endif
