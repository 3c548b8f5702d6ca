// Engines share nothing: runs of several engines, interleaved game by game
// or on several threads at once, give exactly the bytes that the same runs
// give one after the other.
#include "engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "file_text_test.h"
#include "findings.h"
#include "import.h"
#include "verify.h"

namespace fs = std::filesystem;

namespace {

struct EngineDeleter {
  void operator()(PbnEngineDef *ptEngine) const { PbnEngineFree(ptEngine); }
};
struct SessionDeleter {
  void operator()(PbnSessionDef *ptSession) const { PbnSessionFree(ptSession); }
};
using EnginePtr = std::unique_ptr<PbnEngineDef, EngineDeleter>;
using SessionPtr = std::unique_ptr<PbnSessionDef, SessionDeleter>;

// Everything a sink is told, one line per call, so that two runs' records
// compare as text.
struct RecordingSink : cardlint::FindingsSink {
  std::string Record;
  int NrRunEnds = 0;
  cardlint::RunTotals tTotals;
  void OnFinding(const cardlint::Finding &tFinding) override {
    std::ostringstream Line;
    Line << "finding " << tFinding.Game << " [" << tFinding.Board << "] " << tFinding.Line;
    for (const cardlint::MarkerSpan &tSpan : tFinding.Markers) {
      Line << " " << tSpan.First << "-" << tSpan.Last;
    }
    Line << " " << tFinding.Message << " |" << tFinding.Text << "\n";
    Record += Line.str();
  }
  void OnEcho(std::string_view Text) override { Record.append("echo |").append(Text) += '\n'; }
  void OnGameEnd(const cardlint::GameEnd &tEnd) override {
    std::ostringstream Line;
    Line << "game " << tEnd.Game << " [" << tEnd.Board << "] " << tEnd.FirstLine << " "
         << tEnd.bFaulty << tEnd.bExported << "\n";
    Record += Line.str();
  }
  void OnRunEnd(const cardlint::RunTotals &t) override {
    tTotals = t;
    NrRunEnds++;
  }
};

// An engine with a session of its own.
struct OwnEngine {
  SessionPtr ptSession{PbnSessionNew()};
  EnginePtr ptEngine{PbnEngineNew(ptSession.get())};
};

struct Options {
  int Verbose;
  bool bOnlyLf;
};
constexpr Options kOptionSets[] = {{0, false}, {1, false}, {0, true}};

void Configure(PbnEngineDef *ptEngine, const Options &tOptions) {
  PbnEngineOptions(ptEngine)->PbnVerbose = tOptions.Verbose;
  PbnExportConfigure(ptEngine, PBN_EXPORT_CFG_NOCR, tOptions.bOnlyLf ? 1 : 0);
}

std::string ReadAll(const fs::path &Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

// The files of one run and what it gave.
struct RunFiles {
  FILE *pImport = nullptr;
  FILE *pExport = std::tmpfile();
  FILE *pLog = std::tmpfile();
  explicit RunFiles(const std::string &Text) : pImport(std::tmpfile()) {
    std::fwrite(Text.data(), 1, Text.size(), pImport);
    std::rewind(pImport);
  }
  ~RunFiles() {
    for (FILE *pFile : {pImport, pExport, pLog}) {
      if (pFile) std::fclose(pFile);
    }
  }
  RunFiles(const RunFiles &) = delete;
  RunFiles &operator=(const RunFiles &) = delete;
};

struct RunOutput {
  PbnRunResultDef tResult;
  std::string Log;
  std::string Export;
  bool operator==(const RunOutput &Other) const {
    return tResult.Code == Other.tResult.Code &&
           tResult.ImportErrno == Other.tResult.ImportErrno &&
           tResult.ExportErrno == Other.tResult.ExportErrno && Log == Other.Log &&
           Export == Other.Export;
  }
};

RunOutput Collect(const PbnRunResultDef &tResult, RunFiles &Files) {
  return {tResult, ReadBack(Files.pLog), ReadBack(Files.pExport)};
}

// A whole run of Text on the engine, with an empty "#" memory.
RunOutput RunWhole(PbnEngineDef *ptEngine, const std::string &Text) {
  PbnImportTags(ptEngine, nullptr);
  RunFiles Files(Text);
  const PbnRunResultDef tResult = PbnVerifyRun(ptEngine, Files.pImport, Files.pExport, Files.pLog);
  return Collect(tResult, Files);
}

// The golden inputs, split between two files in turn, so that each file has
// comments, notes, "#" values, findings and faultless games of its own.
std::vector<std::string> TwoFilesOfGoldenInputs() {
  std::vector<fs::path> Inputs;
  for (const auto &Entry : fs::directory_iterator(fs::path(CARDLINT_SOURCE_DIR) / "tests/golden")) {
    const fs::path Input = Entry.path() / "input.pbn";
    if (fs::exists(Input)) Inputs.push_back(Input);
  }
  std::sort(Inputs.begin(), Inputs.end());
  std::vector<std::string> Files(2);
  for (size_t Ix = 0; Ix < Inputs.size(); Ix++) Files[Ix % 2] += ReadAll(Inputs[Ix]) + "\n";
  return Files;
}

TEST(Engine, TwoEnginesInterleavedGameByGameGiveTheBytesOfTwoRunsInTurn) {
  const std::vector<std::string> Texts = TwoFilesOfGoldenInputs();
  ASSERT_FALSE(Texts[0].empty());
  ASSERT_FALSE(Texts[1].empty());
  for (const Options &tOptions : kOptionSets) {
    SCOPED_TRACE(testing::Message() << "verbose " << tOptions.Verbose << ", only LF "
                                    << tOptions.bOnlyLf);
    std::vector<RunOutput> Sequential;
    RecordingSink aSequentialSinks[2];
    for (int Ix = 0; Ix < 2; Ix++) {
      OwnEngine E;
      Configure(E.ptEngine.get(), tOptions);
      PbnEngineSetSink(E.ptEngine.get(), &aSequentialSinks[Ix]);
      Sequential.push_back(RunWhole(E.ptEngine.get(), Texts[Ix]));
    }

    // Each engine's findings go to its own sink, never to the other's.
    OwnEngine aE[2];
    RecordingSink aSinks[2];
    RunFiles aFiles[2] = {RunFiles(Texts[0]), RunFiles(Texts[1])};
    for (int Ix = 0; Ix < 2; Ix++) {
      Configure(aE[Ix].ptEngine.get(), tOptions);
      PbnEngineSetSink(aE[Ix].ptEngine.get(), &aSinks[Ix]);
      PbnVerifyBegin(aE[Ix].ptEngine.get(), aFiles[Ix].pImport, aFiles[Ix].pExport,
                     aFiles[Ix].pLog);
    }
    bool abMore[2] = {true, true};
    int NrSteps = 0;
    while (abMore[0] || abMore[1]) {
      for (int Ix = 0; Ix < 2; Ix++) {
        if (abMore[Ix]) abMore[Ix] = PbnVerifyStep(aE[Ix].ptEngine.get());
      }
      NrSteps++;
    }
    EXPECT_GT(NrSteps, 10) << "the files hold many games each";
    for (int Ix = 0; Ix < 2; Ix++) {
      const RunOutput Interleaved = Collect(PbnVerifyEnd(aE[Ix].ptEngine.get()), aFiles[Ix]);
      EXPECT_TRUE(Interleaved == Sequential[Ix]) << "file " << Ix;
      EXPECT_NE(Interleaved.Log.find("E: "), std::string::npos) << "file " << Ix;
      EXPECT_NE(Interleaved.Export.find("[Deal "), std::string::npos) << "file " << Ix;
      EXPECT_EQ(aSinks[Ix].Record, aSequentialSinks[Ix].Record) << "file " << Ix;
      EXPECT_NE(aSinks[Ix].Record.find("finding "), std::string::npos) << "file " << Ix;
      EXPECT_EQ(aSinks[Ix].NrRunEnds, 1) << "file " << Ix;
      EXPECT_GT(aSinks[Ix].tTotals.Games, 10) << "file " << Ix;
      EXPECT_GT(aSinks[Ix].tTotals.FaultyGames, 0) << "file " << Ix;
      EXPECT_GT(aSinks[Ix].tTotals.ExportedGames, 0) << "file " << Ix;
    }
    EXPECT_NE(aSinks[0].Record, aSinks[1].Record);
  }
}

// The export keeps the first failed write as a sticky error of the run; the
// next run on the same engine starts without it.
TEST(Engine, AFailedExportWriteIsKeptInTheRunResult) {
  const std::string Text = TwoFilesOfGoldenInputs()[0];
  OwnEngine E;
  RunFiles Files(Text);
  FILE *pReadOnly = std::fopen("/dev/null", "rb");
  ASSERT_NE(pReadOnly, nullptr);
  const PbnRunResultDef tFailed = PbnVerifyRun(E.ptEngine.get(), Files.pImport, pReadOnly, nullptr);
  std::fclose(pReadOnly);
  EXPECT_NE(tFailed.ExportErrno, 0);
  EXPECT_EQ(RunWhole(E.ptEngine.get(), Text).tResult.ExportErrno, 0);
}

// A game whose line was too long still leaves its Event value in the "#"
// memory; the next game, faultless, inherits a value that no export line
// can hold (a reader takes 254 characters), so the run must not pass its
// export off as faithful.  One value shorter fits when the space goes.
TEST(Engine, AnInheritedValueNoExportLineCanHoldFailsTheExport) {
  for (const bool bThread : {false, true}) {
    for (const int Length : {245, 246}) {
      const std::string Text = "[Event \"" + std::string(static_cast<size_t>(Length), 'v') +
                               "\"]\n[Site \"x\"]\n\n[Event \"#\"]\n[Site \"#\"]\n\n";
      OwnEngine E;
      PbnEngineOptions(E.ptEngine.get())->ExportThread = bThread;
      const RunOutput Out = RunWhole(E.ptEngine.get(), Text);
      SCOPED_TRACE(std::to_string(Length) + (bThread ? " on a second thread" : ""));
      EXPECT_EQ(Out.tResult.ExportErrno, Length == 245 ? 0 : EOVERFLOW);
    }
  }
}

// The files several threads verify: the corpus beside the clone when it is
// there, else the golden inputs.
std::vector<std::string> FilesForThreads() {
  std::vector<fs::path> Paths;
  const fs::path Corpus = fs::path(CARDLINT_SOURCE_DIR) / "../shared/corpus";
  std::error_code Ec;
  if (fs::is_directory(Corpus, Ec)) {
    for (const auto &Entry : fs::recursive_directory_iterator(Corpus, Ec)) {
      std::string Ext = Entry.path().extension().string();
      std::transform(Ext.begin(), Ext.end(), Ext.begin(), ::tolower);
      if (Entry.is_regular_file() && Ext == ".pbn") Paths.push_back(Entry.path());
    }
  }
  if (Paths.empty()) {
    for (const auto &Entry :
         fs::directory_iterator(fs::path(CARDLINT_SOURCE_DIR) / "tests/golden")) {
      if (fs::exists(Entry.path() / "input.pbn")) Paths.push_back(Entry.path() / "input.pbn");
    }
  }
  std::sort(Paths.begin(), Paths.end());
  // A sanitizer run is slow: at most CARDLINT_THREAD_FILES files.
  if (const char *pcMax = std::getenv("CARDLINT_THREAD_FILES")) {
    const size_t Max = std::strtoul(pcMax, nullptr, 10);
    if (Max > 0 && Paths.size() > Max) Paths.resize(Max);
  }
  std::vector<std::string> Texts;
  for (const fs::path &Path : Paths) Texts.push_back(ReadAll(Path));
  return Texts;
}

TEST(Engine, SeveralThreadsGiveTheOutputOfOne) {
  const std::vector<std::string> Texts = FilesForThreads();
  ASSERT_FALSE(Texts.empty());
  for (const Options &tOptions : kOptionSets) {
    SCOPED_TRACE(testing::Message() << "verbose " << tOptions.Verbose << ", only LF "
                                    << tOptions.bOnlyLf);
    // One engine, file after file.
    std::vector<RunOutput> OneThread;
    {
      OwnEngine E;
      Configure(E.ptEngine.get(), tOptions);
      for (const std::string &Text : Texts) OneThread.push_back(RunWhole(E.ptEngine.get(), Text));
    }

    // Four engines on four threads, taking the files as they come free.
    std::vector<RunOutput> Threads(Texts.size());
    std::atomic<size_t> Next{0};
    std::vector<std::thread> Workers;
    for (int Ix = 0; Ix < 4; Ix++) {
      Workers.emplace_back([&] {
        OwnEngine E;
        Configure(E.ptEngine.get(), tOptions);
        for (size_t File = Next++; File < Texts.size(); File = Next++) {
          Threads[File] = RunWhole(E.ptEngine.get(), Texts[File]);
        }
      });
    }
    for (std::thread &Worker : Workers) Worker.join();
    for (size_t File = 0; File < Texts.size(); File++) {
      EXPECT_TRUE(Threads[File] == OneThread[File]) << "file " << File;
    }
  }
}

}  // namespace
