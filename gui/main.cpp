// cardlint-gui: the desktop window of the PBN 1.0 verifier.
//
//   cardlint-gui [FILE]              opens the window, with FILE as the
//                                    import file (as "Open with" does)
//   cardlint-gui --screenshot PNG    draws the window with example names
//                                    into PNG and ends
//   cardlint-gui --screenshot PNG FILE
//                                    verifies FILE for real (its log as the
//                                    window proposes it), draws the window
//                                    with the findings into PNG and ends
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QTableView>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "arguments.h"
#include "findingspane.h"
#include "mainwindow.h"

using namespace cardlint;

namespace {

// The window's services for a screenshot: a message goes to standard error
// instead of a box that would wait for a click.
class ScreenshotPlatform : public QtWindowPlatform {
 public:
  using QtWindowPlatform::QtWindowPlatform;
  void ShowMessage(int32_t, const std::string &Text, const std::string &Caption,
                   MessageIcon) override {
    std::fprintf(stderr, "cardlint-gui: %s%s%s\n", Caption.c_str(), Caption.empty() ? "" : ": ",
                 Text.c_str());
  }
};

GuiArgumentsDef Parse(int argc, char **argv) {
  return ParseGuiArguments(std::vector<std::string>(argv + 1, argv + argc));
}

// Prints what --help and --version ask for; false for other actions.
bool Answered(const GuiArgumentsDef &Args) {
  if (Args.Action == GuiActionDef::Help) {
    std::fputs(kGuiUsage, stdout);
    return true;
  }
  if (Args.Action == GuiActionDef::Version) {
    std::puts("cardlint-gui " CARDLINT_VERSION);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char **argv) {
  // --help and --version need no display, so they are answered before Qt
  // looks for one; Qt's own options are still among the arguments here.
  if (Answered(Parse(argc, argv))) return 0;

  QApplication App(argc, argv);  // takes out -platform, -style and the like
  QCoreApplication::setOrganizationName(QStringLiteral("cardlint"));
  QCoreApplication::setApplicationName(QStringLiteral("cardlint-gui"));
  QCoreApplication::setApplicationVersion(QStringLiteral(CARDLINT_VERSION));
  // Lets the desktop match the window with its entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("cardlint-gui"));

  const GuiArgumentsDef Args = Parse(argc, argv);
  if (Answered(Args)) return 0;
  if (Args.Action == GuiActionDef::Usage) {
    std::fprintf(stderr, "cardlint-gui: unexpected argument '%s'\n", Args.Wrong.c_str());
    std::fputs(kGuiUsage, stderr);
    return 2;
  }

  MainWindow Window;
  ScreenshotPlatform Quiet(Window);
  if (Args.Screenshot.empty()) {
    Window.RestoreGeometry();
  } else {
    Window.UsePlatform(Quiet);
  }
  Window.show();
  if (!Window.isVisible()) {
    QMessageBox::warning(nullptr, QString(), QStringLiteral("No Window"));
    return 3;
  }

  if (!Args.File.empty()) {
    // The full name, as a picker gives it; links are left as named.
    std::error_code Ec;
    const std::filesystem::path Full = std::filesystem::absolute(Args.File, Ec);
    Window.Logic().ImportOpened(Ec ? Args.File : Full.string());
  }

  if (!Args.Screenshot.empty()) {
    if (Args.File.empty()) {
      Window.Field(ID_IMPORT_FIELD)->setText(QStringLiteral("/home/anna/bridge/club-2024-05.pbn"));
      Window.Field(ID_EXPORT_FIELD)->setText(QStringLiteral("/home/anna/bridge/club-2024-05.pbn"));
      Window.Field(ID_LOGGING_FIELD)->setText(QStringLiteral("/home/anna/bridge/club-2024-05.log"));
      Window.Check(ID_VERBOSE)->setChecked(true);
    }
    if (!Args.File.empty()) {
      // A real run, as the Verify button starts it, to its end.
      QEventLoop Loop;
      QObject::connect(&Window, &MainWindow::RunEnded, &Loop, &QEventLoop::quit);
      Window.Verify();
      if (Window.Running()) Loop.exec();
      // The first finding selected, so that the picture shows it as the log does.
      QApplication::processEvents();  // the pane laid out first
      if (Window.Pane()->Model().rowCount() > 0) Window.Pane()->Table()->selectRow(0);
    }
    QApplication::processEvents();
    const QString Name = QString::fromLocal8Bit(Args.Screenshot.c_str());
    if (!Window.grab().save(Name, "PNG")) {
      std::fprintf(stderr, "cardlint-gui: cannot write screenshot '%s'\n",
                   Args.Screenshot.c_str());
      return 2;
    }
    return 0;
  }
  return App.exec();
}
