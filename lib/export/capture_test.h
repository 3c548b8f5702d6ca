// Test helper: routes the export stream into a temporary file for one test
// and gives back what was written, byte for byte.
#ifndef CARDLINT_EXPORT_CAPTURE_TEST_H
#define CARDLINT_EXPORT_CAPTURE_TEST_H

#include <cstdio>
#include <string>

#include "../export.h"
#include "../context.h"

class ExportCapture {
 public:
  explicit ExportCapture(bool bOnlyLf = false) : pFile(std::tmpfile()) {
    PbnExportFile(PbnDefaultEngine(), pFile);
    PbnExportConfigure(PbnDefaultEngine(), PBN_EXPORT_CFG_NOCR, bOnlyLf ? 1 : 0);
  }
  ~ExportCapture() {
    PbnExportFile(PbnDefaultEngine(), nullptr);
    PbnExportConfigure(PbnDefaultEngine(), PBN_EXPORT_CFG_CLEAR, 0);
    if (pFile) std::fclose(pFile);
  }
  ExportCapture(const ExportCapture &) = delete;
  ExportCapture &operator=(const ExportCapture &) = delete;
  std::string Text() {
    std::string s;
    std::fflush(pFile);
    std::rewind(pFile);
    for (int c; (c = std::fgetc(pFile)) != EOF;) s += static_cast<char>(c);
    return s;
  }

 private:
  FILE *pFile;
};

#endif
