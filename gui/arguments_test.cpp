// The command line of cardlint-gui, as left after Qt took its own options.
#include "arguments.h"

#include <gtest/gtest.h>

using namespace cardlint;

// Each case lists the arguments and the expected action, file, screenshot and wrong argument,
// empty where none is expected; names read before help or a mistake stay in the result, as "g.pbn"
// before --help shows.
TEST(GuiArguments, ActionsFilesAndMistakes) {
  struct {
    std::vector<std::string> Args;
    GuiActionDef Action;
    const char *pcFile, *pcScreenshot, *pcWrong;
  } const aCases[] = {
      {{}, GuiActionDef::Window, "", "", ""},
      {{"/home/a/games.pbn"}, GuiActionDef::Window, "/home/a/games.pbn", "", ""},
      {{"--screenshot", "w.png", "g.pbn"}, GuiActionDef::Window, "g.pbn", "w.png", ""},
      {{"--", "-odd.pbn"}, GuiActionDef::Window, "-odd.pbn", "", ""},
      {{"-"}, GuiActionDef::Window, "-", "", ""},
      // Help and version win wherever they stand among the options.
      {{"g.pbn", "--help"}, GuiActionDef::Help, "g.pbn", "", ""},
      {{"-h"}, GuiActionDef::Help, "", "", ""},
      {{"--version", "--bogus"}, GuiActionDef::Version, "", "", ""},
      {{"-V"}, GuiActionDef::Version, "", "", ""},
      {{"--", "--help"}, GuiActionDef::Window, "--help", "", ""},
      {{"--bogus"}, GuiActionDef::Usage, "", "", "--bogus"},
      {{"a.pbn", "b.pbn"}, GuiActionDef::Usage, "a.pbn", "", "b.pbn"},
      {{"--screenshot"}, GuiActionDef::Usage, "", "", "--screenshot"},
      {{""}, GuiActionDef::Usage, "", "", ""},
  };
  // All cases run in one test, so each check below carries the printed arguments to tell which
  // case failed, for instance ["a.pbn", "b.pbn"], where b.pbn is the wrong argument and a.pbn
  // remains the file.
  for (const auto &Case : aCases) {
    const GuiArgumentsDef Out = ParseGuiArguments(Case.Args);
    const std::string Shown = ::testing::PrintToString(Case.Args);
    EXPECT_EQ(Out.Action, Case.Action) << Shown;
    EXPECT_EQ(Out.File, Case.pcFile) << Shown;
    EXPECT_EQ(Out.Screenshot, Case.pcScreenshot) << Shown;
    EXPECT_EQ(Out.Wrong, Case.pcWrong) << Shown;
  }
}
