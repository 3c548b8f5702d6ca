// The progress line: its text, and that it is never shown where it would
// end up in a log.
#include "progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace cardlint {
namespace {

TEST(Progress, Text) {
  struct Case {
    int64_t Read, Total, Games;
    double Seconds;
    const char *pcText;
  };
  const Case aCases[] = {
      {512, 1024, 100, 2.0, "cardlint: 50% 50 games/s big.pbn"},
      {1024, 1024, 3000, 1.5, "cardlint: 100% 2000 games/s big.pbn"},
      {4096, 0, 10, 0.0, "cardlint: 0 games/s big.pbn"},  // size unknown
  };
  for (const Case &c : aCases) {
    VerifyProgress t;
    t.BytesRead = c.Read;
    t.BytesTotal = c.Total;
    t.Games = c.Games;
    EXPECT_EQ(ProgressText(t, c.Seconds, "big.pbn"), c.pcText);
  }
}

TEST(Progress, NotInAFileOrWhenQuiet) {
  // The tests' standard error is a file or a pipe, never a terminal.
  EXPECT_FALSE(ProgressWanted(false, nullptr, nullptr));
  EXPECT_FALSE(ProgressWanted(true, nullptr, nullptr));
}

TEST(Progress, ShownAfterASecondAndErased) {
  FILE *pTerminal = std::tmpfile();
  auto Written = [&] {
    std::fflush(pTerminal);
    std::string Text(static_cast<size_t>(std::ftell(pTerminal)), '\0');
    std::rewind(pTerminal);
    Text.resize(std::fread(Text.data(), 1, Text.size(), pTerminal));
    return Text;
  };
  VerifyProgress t;
  t.BytesRead = 1;
  t.BytesTotal = 2;
  {
    ProgressLine tLine(pTerminal);
    tLine.StartFile("big.pbn");
    tLine.Update(t);
    EXPECT_EQ(Written(), "") << "a short run shows no progress";
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    tLine.Update(t);
    EXPECT_EQ(Written().rfind("\r\033[Kcardlint: 50% ", 0), 0u) << Written();
    tLine.Clear();
    const std::string Text = Written();
    EXPECT_EQ(Text.substr(Text.size() - 4), "\r\033[K");
  }
  std::fclose(pTerminal);
}

}  // namespace
}  // namespace cardlint
