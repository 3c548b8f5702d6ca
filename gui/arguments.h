// The command line of cardlint-gui: an optional PBN file to open the window
// with, --help, --version, and --screenshot for the README's picture.  Qt's
// own options (-platform, -style, ...) are taken out by Qt before this sees
// the arguments.
#ifndef CARDLINT_GUI_ARGUMENTS_H
#define CARDLINT_GUI_ARGUMENTS_H

#include <string>
#include <vector>

namespace cardlint {

enum class GuiActionDef {
  Window,   // open the window
  Help,     // print the usage and end
  Version,  // print the version and end
  Usage,    // a wrong argument: print the usage to standard error, exit 2
};

struct GuiArgumentsDef {
  GuiActionDef Action = GuiActionDef::Window;
  std::string File;        // the import file to start with, or empty
  std::string Screenshot;  // draw the window into this PNG and end, or empty
  std::string Wrong;       // the argument that was not understood
};

// Args holds the arguments after the program name.  "--" ends the options,
// so a file whose name begins with "-" can be named after it.
GuiArgumentsDef ParseGuiArguments(const std::vector<std::string> &Args);

// The text --help prints.
extern const char kGuiUsage[];

}  // namespace cardlint

#endif
