/*
 * Turns the arguments that follow the program name into one action, with the file and screenshot
 * names read along the way. ParseGuiArguments walks them in order: help and version end the scan
 * at once, and a wrong argument ends it as Usage, naming that argument.
 */
#include "arguments.h"

namespace cardlint {

const char kGuiUsage[] =
    "Usage: cardlint-gui [OPTION]... [FILE]\n"
    "Open the Cardlint window, with FILE as the import file to verify.\n"
    "\n"
    "  --screenshot PNG  draw the window into PNG and exit; with FILE, after\n"
    "                    verifying FILE (its log written as proposed)\n"
    "  -h, --help        show this help and exit\n"
    "  -V, --version     show the version and exit\n";

GuiArgumentsDef ParseGuiArguments(const std::vector<std::string> &Args) {
  GuiArgumentsDef Out;
  // Returns Out as it stands, so a file or screenshot read before the wrong argument stays set.
  auto Wrong = [&Out](const std::string &Arg) {
    Out.Action = GuiActionDef::Usage;
    Out.Wrong = Arg;
    return Out;
  };
  bool bOptions = true;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string &Arg = Args[i];
    if (bOptions && Arg == "--") {
      bOptions = false;
    } else if (bOptions && (Arg == "-h" || Arg == "--help")) {
      Out.Action = GuiActionDef::Help;
      return Out;
    } else if (bOptions && (Arg == "-V" || Arg == "--version")) {
      Out.Action = GuiActionDef::Version;
      return Out;
    } else if (bOptions && Arg == "--screenshot") {
      // With nothing after it --screenshot is wrong; otherwise the next argument is its PNG, even
      // one like "-h".
      if (i + 1 == Args.size()) return Wrong(Arg);
      Out.Screenshot = Args[++i];
    } else if (bOptions && Arg.size() > 1 && Arg[0] == '-') {
      return Wrong(Arg);
    } else if (Out.File.empty() && !Arg.empty()) {
      Out.File = Arg;
    } else {
      // An empty argument also lands here, so Wrong holds "".
      return Wrong(Arg);  // one file only
    }
  }
  return Out;
}

}  // namespace cardlint
