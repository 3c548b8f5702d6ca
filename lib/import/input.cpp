// TEMPORARY
#include "internal.h"
int PbnVerbose;
int PbnImportErrno;
const char *const PbnErrors[PBN_N_ERRS] = {};
void PbnImportFile(FILE *) {}
void ImportPrintf(const char *) {}
void ImportPrintf2(const char *, int) {}
