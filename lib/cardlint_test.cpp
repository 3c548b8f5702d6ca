// The public face: progress reports, cancelling (also inside one huge game)
// and the "#" memory that a cancelled run gives back.
#include "cardlint.h"
#include "file_text_test.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A faultless game of the mandatory tags, with the Event given.
std::string Game(const std::string &Event) {
  return "[Event \"" + Event +
         "\"]\n[Site \"Town\"]\n[Date \"2024.01.02\"]\n[Board \"1\"]\n"
         "[West \"W\"]\n[North \"N\"]\n[East \"E\"]\n[South \"S\"]\n[Dealer \"N\"]\n"
         "[Vulnerable \"None\"]\n"
         "[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 "
         "432.AKQJ.T98.765\"]\n"
         "[Declarer \"S\"]\n[Contract \"3NT\"]\n[Result \"9\"]\n\n";
}

// Games of that Event until the text holds at least Size bytes.
std::string Games(const std::string &Event, size_t Size) {
  std::string Text;
  while (Text.size() < Size) Text += Game(Event);
  return Text;
}

FILE *FileOf(const std::string &Text) {
  FILE *pFile = std::tmpfile();
  std::fwrite(Text.data(), 1, Text.size(), pFile);
  std::rewind(pFile);
  return pFile;
}

// Runs Text through the verifier; the export when bExport.
struct Outcome {
  cardlint::VerifyResult tResult;
  std::string Export;
  std::string Log;
};
Outcome RunText(cardlint::Verifier &tVerifier, const std::string &Text) {
  FILE *pImport = FileOf(Text);
  FILE *pExport = std::tmpfile();
  FILE *pLog = std::tmpfile();
  Outcome Out;
  Out.tResult = tVerifier.Run(pImport, pExport, pLog);
  Out.Export = ReadBack(pExport);
  Out.Log = ReadBack(pLog);
  std::fclose(pImport);
  std::fclose(pExport);
  std::fclose(pLog);
  return Out;
}

TEST(Verifier, ReportsProgressAfterTheFirstBlockAndEndsAtTheTotal) {
  const std::string Text = Games("Club", 1 << 20);
  cardlint::Session tSession;
  cardlint::Verifier tVerifier(tSession);
  std::vector<cardlint::VerifyProgress> Reports;
  tVerifier.SetProgress([&](const cardlint::VerifyProgress &t) { Reports.push_back(t); });
  const Outcome Out = RunText(tVerifier, Text);
  EXPECT_EQ(Out.tResult.Status, cardlint::RunStatus::Ok);
  ASSERT_FALSE(Reports.empty());
  // The first report comes with the first block, before any game is done.
  EXPECT_EQ(Reports[0].BytesRead, 1 << 16);
  EXPECT_EQ(Reports[0].Games, 0);
  for (const auto &t : Reports) {
    EXPECT_EQ(t.BytesTotal, static_cast<int64_t>(Text.size()));
    EXPECT_LE(t.BytesRead, t.BytesTotal);
  }
  // At most one report per 250 ms: a run of well under a second has few.
  EXPECT_LE(Reports.size(), 8u);
  EXPECT_EQ(Out.tResult.Totals.Games, static_cast<int64_t>(Text.size() / Game("Club").size()));
}

TEST(Verifier, CancelStopsInsideOneHugeGame) {
  // One game whose comment alone is 8 MB: only the check at every block
  // can stop it.
  std::string Text = Game("Club");
  Text.pop_back();
  Text += "{";
  while (Text.size() < (8u << 20)) Text += std::string(63, 'x') + "\n";
  Text += "}\n\n";
  FILE *pImport = FileOf(Text);
  cardlint::Session tSession;
  cardlint::Verifier tVerifier(tSession);
  std::atomic<bool> bCancel{false};
  tVerifier.SetCancelFlag(&bCancel);
  tVerifier.SetProgress([&](const cardlint::VerifyProgress &) { bCancel = true; });
  FILE *pLog = std::tmpfile();
  const cardlint::VerifyResult tResult = tVerifier.Run(pImport, nullptr, pLog);
  EXPECT_EQ(tResult.Status, cardlint::RunStatus::Cancelled);
  // It stopped at the second block, far from the end of the file.
  EXPECT_LE(ftello(pImport), 2 << 16);
  // The game was cut short by the cancel, not by a fault of its own: it
  // gets no finding for the part never read.
  EXPECT_EQ(ReadBack(pLog), "");
  std::fclose(pLog);
  std::fclose(pImport);
}

TEST(Verifier, CancelledRunGivesBackTheInheritanceMemory) {
  cardlint::Session tSession;
  cardlint::Verifier tVerifier(tSession);
  std::atomic<bool> bCancel{false};
  tVerifier.SetCancelFlag(&bCancel);
  ASSERT_EQ(RunText(tVerifier, Game("Before")).tResult.Status, cardlint::RunStatus::Ok);

  // Many games of another Event, cancelled after the first block's games.
  tVerifier.SetProgress([&](const cardlint::VerifyProgress &) { bCancel = true; });
  const Outcome Cancelled = RunText(tVerifier, Games("During", 4 << 20));
  EXPECT_EQ(Cancelled.tResult.Status, cardlint::RunStatus::Cancelled);
  EXPECT_GT(Cancelled.tResult.Totals.Games, 0);

  // A "#" of the next run inherits from the run before the cancelled one.
  bCancel = false;
  tVerifier.SetProgress(nullptr);
  const Outcome After = RunText(tVerifier, Game("#"));
  EXPECT_EQ(After.tResult.Status, cardlint::RunStatus::Ok) << After.Log;
  EXPECT_NE(After.Export.find("[Event \"Before\"]"), std::string::npos) << After.Export;

  // Without a cancel the memory moves on, as it always has.
  (void)RunText(tVerifier, Game("During"));
  EXPECT_NE(RunText(tVerifier, Game("#")).Export.find("[Event \"During\"]"), std::string::npos);
}

TEST(Verifier, CancelBeforeTheRunReadsNothing) {
  cardlint::Session tSession;
  cardlint::Verifier tVerifier(tSession);
  const std::atomic<bool> bCancel{true};
  tVerifier.SetCancelFlag(&bCancel);
  const Outcome Out = RunText(tVerifier, Game("Club"));
  EXPECT_EQ(Out.tResult.Status, cardlint::RunStatus::Cancelled);
  EXPECT_EQ(Out.Export, "");
  EXPECT_EQ(Out.Log, "");
}

}  // namespace
