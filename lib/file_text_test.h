// Test helper: everything a temporary file holds, read back from its start.
#ifndef CARDLINT_FILE_TEXT_TEST_H
#define CARDLINT_FILE_TEXT_TEST_H

#include <cstdio>
#include <string>

inline std::string ReadBack(FILE *pFile) {
  std::string Text;
  std::rewind(pFile);
  char ac[4096];
  size_t Nr;
  while ((Nr = std::fread(ac, 1, sizeof ac, pFile)) > 0) Text.append(ac, Nr);
  return Text;
}

#endif
