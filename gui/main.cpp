// cardlint-gui: the desktop window of the PBN 1.0 verifier.
//
//   cardlint-gui                     opens the window
//   cardlint-gui --screenshot FILE   draws the window with example names
//                                    into FILE (PNG) and ends
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <cstdio>
#include <cstring>

#include "mainwindow.h"

using namespace cardlint;

int main(int argc, char **argv) {
  QApplication App(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("cardlint"));
  QCoreApplication::setApplicationName(QStringLiteral("cardlint-gui"));
  QCoreApplication::setApplicationVersion(QStringLiteral(CARDLINT_VERSION));

  const char *pcScreenshot = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      pcScreenshot = argv[++i];
    } else {
      std::fprintf(stderr, "Usage: cardlint-gui [--screenshot FILE]\n");
      return 2;
    }
  }

  MainWindow Window;
  Window.show();
  if (!Window.isVisible()) {
    QMessageBox::warning(nullptr, QString(), QStringLiteral("No Window"));
    return 3;
  }

  if (pcScreenshot) {
    Window.Field(ID_IMPORT_FIELD)->setText(QStringLiteral("/home/anna/bridge/club-2024-05.pbn"));
    Window.Field(ID_EXPORT_FIELD)->setText(QStringLiteral("/home/anna/bridge/club-2024-05.pbn"));
    Window.Field(ID_LOGGING_FIELD)->setText(QStringLiteral("/home/anna/bridge/club-2024-05.log"));
    Window.Check(ID_VERBOSE)->setChecked(true);
    QApplication::processEvents();
    if (!Window.grab().save(QString::fromLocal8Bit(pcScreenshot), "PNG")) {
      std::fprintf(stderr, "cardlint-gui: cannot write screenshot '%s'\n", pcScreenshot);
      return 2;
    }
    return 0;
  }
  return App.exec();
}
