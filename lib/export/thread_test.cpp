// The export on a second thread gives exactly what a run on one thread
// gives: the same export, log, sink events and notices, in the same order,
// also when the run is cancelled or the export cannot be written.
#include "export/thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "context.h"
#include "engine.h"
#include "export.h"
#include "file_text_test.h"
#include "findings.h"
#include "import.h"
#include "tags.h"
#include "verify.h"

namespace fs = std::filesystem;

namespace {

// Every sink event and every notice of a run, one line each, in the order
// they came.
struct EventRecord : cardlint::FindingsSink {
  std::string Text;
  void OnFinding(const cardlint::Finding &t) override {
    std::ostringstream Line;
    Line << "finding " << t.Game << " [" << t.Board << "] " << t.Line << " " << t.Message << " |"
         << t.Text << "\n";
    Text += Line.str();
  }
  void OnEcho(std::string_view Echo) override { Text.append("echo |").append(Echo) += '\n'; }
  void OnGameEnd(const cardlint::GameEnd &t) override {
    std::ostringstream Line;
    Line << "game " << t.Game << " [" << t.Board << "] " << t.FirstLine << " " << t.bFaulty
         << t.bExported << "\n";
    Text += Line.str();
  }
  void OnRunEnd(const cardlint::RunTotals &t) override {
    std::ostringstream Line;
    Line << "run " << t.Games << " " << t.FaultyGames << " " << t.ExportedGames << "\n";
    Text += Line.str();
  }
  static void Notice(void *pUser, const char *pcNotice) {
    static_cast<EventRecord *>(pUser)->Text.append("notice ").append(pcNotice);
  }
};

struct RunSetup {
  bool bVerbose = false;
  bool bOnlyLf = false;
  bool bExtensions = false;
  bool bExportThread = false;
  int CancelAtBlock = 0;  // the run is cancelled when it takes this block (0: never)
};

struct RunOutput {
  PbnRunResultDef tResult;
  std::string Export;
  std::string Log;
  std::string Events;
};

struct Cancel {
  int Block;
  int NrTaken = 0;
  static bool Taken(void *pUser, int64_t) {
    auto *ptCancel = static_cast<Cancel *>(pUser);
    return ++ptCancel->NrTaken == ptCancel->Block;
  }
};

// One whole run of Text on a new engine and session; pExport nullptr: a
// temporary file.
RunOutput RunFile(const std::string &Text, const RunSetup &tSetup, FILE *pExport = nullptr) {
  PbnSessionDef *ptSession = PbnSessionNew();
  PbnEngineDef *ptEngine = PbnEngineNew(ptSession);
  EventRecord Record;
  Cancel tCancel{tSetup.CancelAtBlock};
  PbnEngineOptionsDef &tOptions = *PbnEngineOptions(ptEngine);
  tOptions.PbnVerbose = tSetup.bVerbose ? 1 : 0;
  tOptions.Extensions = tSetup.bExtensions;
  tOptions.ExportThread = tSetup.bExportThread;
  tOptions.pfnExportNotice = EventRecord::Notice;
  tOptions.pExportNoticeUser = &Record;
  if (tSetup.CancelAtBlock > 0) {
    tOptions.pfnBlockTaken = Cancel::Taken;
    tOptions.pBlockTakenUser = &tCancel;
  }
  PbnExportConfigure(ptEngine, PBN_EXPORT_CFG_NOCR, tSetup.bOnlyLf ? 1 : 0);
  PbnEngineSetSink(ptEngine, &Record);
  FILE *pImport = std::tmpfile();
  std::fwrite(Text.data(), 1, Text.size(), pImport);
  std::rewind(pImport);
  FILE *pOwnExport = pExport ? nullptr : std::tmpfile();
  FILE *pLog = std::tmpfile();
  RunOutput tOut;
  tOut.tResult = PbnVerifyRun(ptEngine, pImport, pExport ? pExport : pOwnExport, pLog);
  std::fflush(pExport ? pExport : pOwnExport);
  if (pOwnExport) tOut.Export = ReadBack(pOwnExport);
  tOut.Log = ReadBack(pLog);
  tOut.Events = Record.Text;
  for (FILE *pFile : {pImport, pOwnExport, pLog}) {
    if (pFile) std::fclose(pFile);
  }
  PbnEngineFree(ptEngine);
  PbnSessionFree(ptSession);
  return tOut;
}

void ExpectSame(const RunOutput &tOne, const RunOutput &tTwo) {
  EXPECT_EQ(tOne.tResult.Code, tTwo.tResult.Code);
  EXPECT_EQ(tOne.tResult.ImportErrno, tTwo.tResult.ImportErrno);
  EXPECT_EQ(tOne.tResult.ExportErrno, tTwo.tResult.ExportErrno);
  EXPECT_EQ(tOne.tResult.bCancelled, tTwo.tResult.bCancelled);
  EXPECT_EQ(tOne.Export, tTwo.Export);
  EXPECT_EQ(tOne.Log, tTwo.Log);
  EXPECT_EQ(tOne.Events, tTwo.Events);
}

std::string ReadAll(const fs::path &Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

// The golden inputs, one text each: faultless and faulty games, comments,
// notes, "#" values, tags of later versions.
std::vector<std::string> GoldenInputs() {
  std::vector<fs::path> Paths;
  for (const auto &Entry : fs::directory_iterator(fs::path(CARDLINT_SOURCE_DIR) / "tests/golden")) {
    if (fs::exists(Entry.path() / "input.pbn")) Paths.push_back(Entry.path() / "input.pbn");
  }
  std::sort(Paths.begin(), Paths.end());
  std::vector<std::string> Texts;
  for (const fs::path &Path : Paths) Texts.push_back(ReadAll(Path));
  return Texts;
}

// All golden inputs after one another, several times over: hundreds of games
// in several blocks of the reader, so that both sets of records take turns
// many times and "#" values reach back across them.
std::string ManyGames() {
  std::string Text;
  for (int Round = 0; Round < 8; Round++) {
    for (const std::string &Input : GoldenInputs()) Text += Input + "\n";
  }
  return Text;
}

TEST(ExportThread, GivesTheBytesEventsAndNoticesOfOneThread) {
  std::vector<std::string> Texts = GoldenInputs();
  ASSERT_GT(Texts.size(), 10u);
  Texts.push_back(ManyGames());
  const RunSetup aSetups[] = {
      {},
      {.bVerbose = true},
      {.bOnlyLf = true},
      {.bExtensions = true},
  };
  for (const RunSetup &tSetup : aSetups) {
    for (size_t Ix = 0; Ix < Texts.size(); Ix++) {
      SCOPED_TRACE(testing::Message() << "input " << Ix << ", verbose " << tSetup.bVerbose
                                      << ", only LF " << tSetup.bOnlyLf << ", extensions "
                                      << tSetup.bExtensions);
      RunSetup tThreaded = tSetup;
      tThreaded.bExportThread = true;
      ExpectSame(RunFile(Texts[Ix], tSetup), RunFile(Texts[Ix], tThreaded));
    }
  }
  // The large input really exercises the export: many games written.
  const RunOutput tMany = RunFile(Texts.back(), {.bExportThread = true});
  EXPECT_GT(std::count(tMany.Events.begin(), tMany.Events.end(), '\n'), 500);
  EXPECT_NE(tMany.Events.find(" 01\n"), std::string::npos) << "a game exported";
  EXPECT_NE(tMany.Events.find(" 10\n"), std::string::npos) << "a faulty game";
}

TEST(ExportThread, ACancelInTheMiddleEndsTheRunAsOnOneThread) {
  const std::string Text = ManyGames();
  ASSERT_GT(Text.size(), 2u * 65536u);
  const RunOutput tOne = RunFile(Text, {.CancelAtBlock = 2});
  const RunOutput tTwo = RunFile(Text, {.bExportThread = true, .CancelAtBlock = 2});
  ExpectSame(tOne, tTwo);
  EXPECT_TRUE(tTwo.tResult.bCancelled);
  EXPECT_EQ(tTwo.tResult.Code, PBN_ERR_FILE);
  // Games before the cancel were written, the rest not.
  EXPECT_NE(tTwo.Export.find("[Deal "), std::string::npos);
  EXPECT_LT(tTwo.Export.size(), RunFile(Text, {}).Export.size());
}

TEST(ExportThread, AFailedWriteIsTheRunsExportErrorAsOnOneThread) {
  FILE *pFull = std::fopen("/dev/full", "wb");
  if (!pFull) GTEST_SKIP() << "no /dev/full";
  const std::string Text = ManyGames();
  const RunOutput tOne = RunFile(Text, {}, pFull);
  const RunOutput tTwo = RunFile(Text, {.bExportThread = true}, pFull);
  std::fclose(pFull);
  ExpectSame(tOne, tTwo);
  EXPECT_EQ(tTwo.tResult.ExportErrno, ENOSPC);
  // The games still count as exported: the failure is the run's.
  EXPECT_NE(tTwo.Events.find(" 01\n"), std::string::npos);
}

// A card the replay finds in no hand: told on the caller's thread before
// the game is handed over, as the export on one thread tells it before the
// game's end; the card is still written.
TEST(ExportThread, ANoticeIsToldOnTheCallersThreadBeforeTheHandOver) {
  PbnSessionDef *ptSession = PbnSessionNew();
  PbnEngineDef *ptEngine = PbnEngineNew(ptSession);
  struct Told {
    std::string Text;
    std::thread::id Thread;
  } tTold;
  PbnEngineOptionsDef &tOptions = *PbnEngineOptions(ptEngine);
  tOptions.pfnExportNotice = [](void *pUser, const char *pcNotice) {
    auto *ptTold = static_cast<Told *>(pUser);
    ptTold->Text += pcNotice;
    ptTold->Thread = std::this_thread::get_id();
  };
  tOptions.pExportNoticeUser = &tTold;
  PbnExportConfigure(ptEngine, PBN_EXPORT_CFG_NOCR, 1);
  FILE *pExport = std::tmpfile();
  PbnExportFile(ptEngine, pExport);
  ASSERT_EQ(GameDataAlloc(ptEngine), PBN_ERR_OK);
  ExportThreadDef *ptThread = ExportThreadStart(ptEngine);
  ASSERT_NE(ptThread, nullptr);
  ExportThreadClaim(ptEngine, ptThread);
  PbnGameDataDef *ptData = ptEngine->ptGameData;
  GameDataInit(ptData);
  ASSERT_EQ(GameTagsInit(ptEngine, ptEngine->ptGameTags), PBN_ERR_OK);
  // 4S by South, West leads; South holds the two of hearts, West plays it.
  ptData->tContract.Declarer = 0;
  ptData->tContract.NrTricks = 4;
  ptData->tContract.Trump = 3;
  ptData->tContract.Risk = 0;
  ptData->tDeal.tHands[0].Ranks[2] = 2;
  for (uint8_t &First : ptData->tPlay.aFirsts) First = PBN_SIDE_NONE;
  ptData->tPlay.atTricks[0].atCards[1] = PbnCardDef{2, 2};
  ExportThreadHand(ptEngine, ptThread);
  EXPECT_EQ(tTold.Text, "Export: Card not in hand\n");
  EXPECT_EQ(tTold.Thread, std::this_thread::get_id());
  ExportThreadStop(ptEngine, ptThread);
  GameDataFree(ptEngine);
  std::fflush(pExport);
  EXPECT_NE(ReadBack(pExport).find("[Play \"W\"]\nH2 - - -\n*\n"), std::string::npos);
  EXPECT_EQ(tTold.Text, "Export: Card not in hand\n") << "the writer tells nothing more";
  PbnExportFile(ptEngine, nullptr);
  std::fclose(pExport);
  PbnEngineFree(ptEngine);
  PbnSessionFree(ptSession);
}

}  // namespace
