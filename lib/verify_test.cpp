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

namespace {

// The tags of later PBN versions with the option on: the export's first
// line is the import's version exactly when the export holds any of them.
TEST(Verify, TheExportDeclaresALaterVersionOnlyWhenItHoldsItsTags) {
  struct Case {
    const char *pcName;
    const char *pcInput;
    const char *pcHead;  // the export's first line
  };
  const Case aCases[] = {
      {"kept tag", "% PBN 2.1\n[Event \"x\"]\n[BCFlags \"1\"]\n", "% PBN 2.1\r\n"},
      {"kept table", "% PBN 2.0\n[Event \"x\"]\n[ScoreTable \"A;B\"]\n", "% PBN 2.0\r\n"},
      {"no tag of 2.x", "% PBN 2.1\n[Event \"x\"]\n", "% PBN 1.0\r\n"},
      {"only in a faulty game", "% PBN 2.1\n[Event \"x\"]\n\n[Event \"y\"]\n[BCFlags \"1\"] x\n",
       "% PBN 1.0\r\n"},
      {"no version line", "[Event \"x\"]\n[BCFlags \"1\"]\n", "% PBN 1.0\r\n"},
  };
  ptEngine->tOptions.Extensions = true;
  for (const Case &c : aCases) {
    const RunResult Run = Verify(c.pcInput);
    EXPECT_EQ(Run.Export.substr(0, Run.Export.find('\n') + 1), c.pcHead) << c.pcName;
  }
  ptEngine->tOptions.Extensions = false;
}

// Without the option a refused tag that the option would take is counted
// for the hint, a misspelt known tag is not; the version line is told.
TEST(Verify, ARunCountsTheTagsTheOptionWouldAccept) {
  std::string Text = "% PBN 2.1\n[Event \"x\"]\n[BCFlags \"1\"]\n[PLAY \"W\"]\n\n[ParScore \"2\"]\n";
  FILE *pIn = fmemopen(Text.data(), Text.size(), "r");
  const PbnRunResultDef Run = PbnVerifyRun(ptEngine, pIn, nullptr, nullptr);
  std::fclose(pIn);
  EXPECT_EQ(Run.Code, PBN_ERR_BAD_TAG_NAME);
  EXPECT_EQ(Run.DeclaredVersion, 21);
  EXPECT_EQ(Run.NrExtensionFindings, 2u);
}

}  // namespace
