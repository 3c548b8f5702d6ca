#include "verify.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "export.h"
#include "import.h"
#include "context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
}  // namespace

namespace {

struct RunResult {
  PbnErrDef Code;
  std::string Log;
  std::string Export;
};

// Verifies Text as a whole file; the export and the log go to memory.  With
// bKeepMemory the "#" memory of the run before is kept, as the window keeps
// it from one Verify to the next.
RunResult Verify(std::string Text, bool bExport = true, bool bOnlyLf = false,
                 bool bKeepMemory = false) {
  if (!bKeepMemory) PbnImportTags(ptEngine, nullptr);
  PbnExportConfigure(ptEngine, PBN_EXPORT_CFG_NOCR, bOnlyLf ? 1 : 0);
  FILE *pIn = fmemopen(Text.data(), Text.size(), "r");
  if (Text.empty()) pIn = std::tmpfile();  // fmemopen refuses an empty buffer
  char *pcLog = nullptr, *pcExport = nullptr;
  size_t LogSize = 0, ExportSize = 0;
  FILE *pLog = open_memstream(&pcLog, &LogSize);
  FILE *pExport = bExport ? open_memstream(&pcExport, &ExportSize) : nullptr;
  RunResult Result{};
  Result.Code = PbnVerify(pIn, pExport, pLog);
  std::fclose(pLog);
  Result.Log.assign(pcLog, LogSize);
  std::free(pcLog);
  if (pExport) {
    std::fclose(pExport);
    Result.Export.assign(pcExport, ExportSize);
    std::free(pcExport);
  }
  std::fclose(pIn);
  PbnExportConfigure(ptEngine, PBN_EXPORT_CFG_CLEAR, 0);
  return Result;
}

TEST(Verify, FilesWithoutGamesAreOkAndGetTheHeaderOnly) {
  for (const char *Text : {"", "\n\n", "% PBN 1.0\n{just a comment}\n"}) {
    const RunResult Run = Verify(Text);
    EXPECT_EQ(Run.Code, PBN_ERR_OK) << Text;
    EXPECT_EQ(Run.Log, "") << Text;
    EXPECT_EQ(Run.Export, "% PBN 1.0\r\n% EXPORT\r\n%\r\n") << Text;
  }
}

TEST(Verify, TheHeaderFollowsTheLineEndOption) {
  EXPECT_EQ(Verify("", true, true).Export, "% PBN 1.0\n%\n");
  EXPECT_EQ(Verify("", false).Export, "");  // no export file: no header
}

TEST(Verify, TheFirstFaultyGameGivesTheResultAndLaterGamesAreStillRead) {
  const RunResult Run = Verify(
      "[Event \"one\"]\n\n"
      "[Event \"two\"] ]\n\n"
      "[Event \"three\"]\n\n"
      "[Event \"four\"] }\n");
  EXPECT_EQ(Run.Code, PBN_ERR_BAD_CHAR);
  // Both faulty games are logged, each with its own line.
  EXPECT_EQ(Run.Log,
            "[Event \"two\"] ]\n              ^\nE: Bad character\n"
            "[Event \"four\"] }\n               ^\nE: Bad character\n");
}

TEST(Verify, AnExportNeverLeansOnValuesInheritedFromTheRunBefore) {
  // Both runs export Event "B"; in the second, "#" stands for the first
  // run's value, which the second export file does not hold.
  const std::string Game = "[Event \"B\"]\n[Board \"1\"]\n";
  ASSERT_EQ(Verify(Game, true, true).Code, PBN_ERR_OK);
  const RunResult Run =
      Verify("[Event \"#\"]\n[Board \"1\"]\n\n[Event \"#\"]\n[Board \"2\"]\n", true, true, true);
  EXPECT_EQ(Run.Code, PBN_ERR_OK);
  EXPECT_NE(Run.Export.find("[Event \"B\"]\n[Site \"?\"]\n[Date \"?\"]\n[Board \"1\"]\n"),
            std::string::npos)
      << Run.Export;
  // Once written, the value is there for the next "#".
  EXPECT_NE(Run.Export.find("[Event \"#\"]\n[Site \"?\"]\n[Date \"?\"]\n[Board \"2\"]\n"),
            std::string::npos)
      << Run.Export;
  PbnImportTags(ptEngine, nullptr);
}

TEST(Verify, TheSameResultWithoutLogOrExport) {
  const std::string Text = "[Event \"x\"] ]\n";
  FILE *pIn = fmemopen(const_cast<char *>(Text.data()), Text.size(), "r");
  EXPECT_EQ(PbnVerify(pIn, nullptr, nullptr), PBN_ERR_BAD_CHAR);
  std::fclose(pIn);
}

}  // namespace
