// The real window, driven as a user would: its controls, typed names, clicks,
// Enter and a dropped file, a run on its worker thread with progress and
// Cancel, and the findings pane.  Message boxes go through a test platform
// that records them, so nothing modal ever waits for a user.
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFontDatabase>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <cstdio>
#include <functional>

#include "files.h"
#include "findingspane.h"
#include "report.h"
#include "sample_games_test.h"
#include "mainwindow.h"

using namespace cardlint;

namespace {

struct Shown {
  int32_t idOwner;
  QString Text, Caption;
  MessageIcon Icon;
};

// The window's own services, but messages and pickers are answered here.
class RecordingPlatform : public QtWindowPlatform {
 public:
  using QtWindowPlatform::QtWindowPlatform;
  QList<Shown> Messages;
  QList<int32_t> Picked;  // the field of every picker opened
  QStringList Answers;
  void ShowMessage(int32_t idOwner, const std::string &Text, const std::string &Caption,
                   MessageIcon Icon) override {
    Messages.append({idOwner, QString::fromStdString(Text), QString::fromStdString(Caption), Icon});
  }
  bool PickFile(int32_t idControl, const FilePickDef &, std::string &Name) override {
    Picked.append(idControl);
    if (Answers.isEmpty()) return false;
    Name = LocalName(Answers.takeFirst());
    return true;
  }
};

QByteArray ReadAll(const QString &Name) {
  QFile f(Name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString &Name, const QByteArray &Data) {
  QFile f(Name);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(Data);
}

// A game the reader finds fault with: a stray "]" on a line of its own.
QByteArray BadGame() {
  QByteArray Game(kGoodGame);
  Game.insert(Game.indexOf("[Site"), "]\n");
  return Game;
}

// Runs fn (a click or a key that starts Verify) and waits for the run on
// the worker thread to end, its message boxes included.
bool RunsToTheEnd(MainWindow &Window, const std::function<void()> &fn) {
  QSignalSpy Ended(&Window, &MainWindow::RunEnded);
  fn();
  return Ended.wait(60000) && !Window.Running();
}

bool VerifyToTheEnd(MainWindow &Window) {
  return RunsToTheEnd(Window, [&] { QTest::mouseClick(Window.Button(ID_VERIFY), Qt::LeftButton); });
}

// Games without a fault up to at least Size bytes: a file that takes the
// engine a good while to read.
QByteArray ManyGames(qsizetype Size) {
  QByteArray Data;
  Data.reserve(Size + 1024);
  while (Data.size() < Size) Data += QByteArray(kGoodGame) + "\n";
  return Data;
}

// The 1-based line on which Needle first stands in Data.
int64_t LineOf(const QByteArray &Data, const QByteArray &Needle, qsizetype From = 0) {
  return Data.left(Data.indexOf(Needle, From)).count('\n') + 1;
}

Finding MakeFinding(Severity Sev, int64_t Line, const char *pcMessage, const char *pcText,
                    std::vector<MarkerSpan> Markers, const char *pcBoard,
                    int32_t Code = -1 /* not in the table: the text stands */) {
  Finding tFinding;
  tFinding.Sev = Sev;
  tFinding.Code = Code;
  tFinding.Message = pcMessage;
  tFinding.Line = Line;
  tFinding.Text = pcText;
  tFinding.Markers = std::move(Markers);
  tFinding.Board = pcBoard;
  return tFinding;
}

struct BoxSeen {
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QString Text, Caption;
};

// Clicks Verify on the window's own services and answers the message boxes
// it opens, recording each.
QList<BoxSeen> VerifyAndAnswerBoxes(MainWindow &Window) {
  QList<BoxSeen> Seen;
  QObject Watching;  // ends the watch when this function returns
  QMessageBox *pLast = nullptr;
  std::function<void()> Answer = [&] {
    auto *pBox = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (pBox && pBox != pLast) {
      pLast = pBox;
      Seen.append({pBox->icon(), pBox->text(), pBox->windowTitle()});
      QMetaObject::invokeMethod(pBox, &QDialog::accept, Qt::QueuedConnection);
    }
    QTimer::singleShot(10, &Watching, Answer);  // the next box, if one comes
  };
  QTimer::singleShot(0, &Watching, Answer);
  if (!VerifyToTheEnd(Window)) qWarning("the run did not end");
  return Seen;
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Keep the remembered folders away from the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("cardlint-test"));
    QCoreApplication::setApplicationName(QStringLiteral("gui_tests"));
  }

  void init() {
    QVERIFY(Scratch_.isValid());
    Previous_ = QDir::currentPath();
    // "cardlint.tmp" lands in the current folder.
    QVERIFY(QDir::setCurrent(Scratch_.path()));
  }
  void cleanup() { QDir::setCurrent(Previous_); }

  void controlsFollowTheTable() {
    MainWindow Window;
    Window.show();
    QCOMPARE(Window.windowTitle(), QStringLiteral("Cardlint (PBN 1.0)"));
    const char *const apcTexts[] = {"Import", "", "Export", "", "Logging", "",
                                    "Verbose", "only LF", "Extensions", "Verify", "", "", ""};
    for (size_t Row = 0; Row < kChildWindows.size(); ++Row) {
      const ChildWindowDef &Def = kChildWindows[Row];
      QWidget *pControl = Window.Control(Row);
      QVERIFY(pControl);
      QCOMPARE(pControl->geometry(), QRect(Def.x, Def.y, Def.Width, Def.Height));
      QCOMPARE(QString::fromLatin1(Def.pcText), QString::fromLatin1(apcTexts[Row]));
      switch (Def.Kind) {
        case ControlKind::PushButton:
          QCOMPARE(qobject_cast<QPushButton *>(pControl)->text(), QString::fromLatin1(apcTexts[Row]));
          QCOMPARE(Def.idCtrl, static_cast<int32_t>(Row));
          break;
        case ControlKind::Edit:
          QVERIFY(qobject_cast<QLineEdit *>(pControl)->text().isEmpty());
          QVERIFY(!qobject_cast<QLineEdit *>(pControl)->hasFrame());
          break;
        case ControlKind::CheckBox:
          QCOMPARE(qobject_cast<QCheckBox *>(pControl)->text(), QString::fromLatin1(apcTexts[Row]));
          QVERIFY(!qobject_cast<QCheckBox *>(pControl)->isChecked());
          break;
        case ControlKind::Frame:
          QVERIFY(qobject_cast<QFrame *>(pControl));
          QCOMPARE(Def.idCtrl, ID_FRAME);
          break;
      }
    }
    // Each frame surrounds its field.
    for (int32_t id : {ID_IMPORT_FIELD, ID_EXPORT_FIELD, ID_LOGGING_FIELD}) {
      const QRect Frame = Window.Control(static_cast<size_t>(10 + id / 2))->geometry();
      QVERIFY(Frame.contains(Window.Field(id)->geometry()));
    }
  }

  void typedNamesAndVerifyClick() {
    WriteAll(QStringLiteral("games.pbn"), kGoodGame);
    MainWindow Window;
    RecordingPlatform Platform(Window);
    Window.UsePlatform(Platform);
    Window.show();

    QTest::keyClicks(Window.Field(ID_IMPORT_FIELD), QStringLiteral("games.pbn"));
    QTest::keyClicks(Window.Field(ID_EXPORT_FIELD), QStringLiteral("./games.pbn"));
    QTest::keyClicks(Window.Field(ID_LOGGING_FIELD), QStringLiteral("games.log"));
    QTest::mouseClick(Window.Check(ID_ONLY_LF), Qt::LeftButton);
    QVERIFY(Window.Check(ID_ONLY_LF)->isChecked());
    QVERIFY(VerifyToTheEnd(Window));

    QCOMPARE(Platform.Messages.size(), 1);
    QCOMPARE(Platform.Messages[0].Text, QStringLiteral("Import file is OK"));
    QCOMPARE(Platform.Messages[0].Caption, QStringLiteral("Verifier Result"));
    QCOMPARE(Platform.Messages[0].idOwner, kMainWindow);
    QCOMPARE(Platform.Messages[0].Icon, MessageIcon::Information);
    QVERIFY(QFile::exists(QStringLiteral("games.log")));
    // The import file now holds the export, with line feeds alone.
    QVERIFY(ReadAll(QStringLiteral("games.pbn")).startsWith("% PBN 1.0\n%\n"));
    QCOMPARE(ReadAll(QStringLiteral("games.pbn")), ReadAll(QString::fromLatin1(kTempFileName)));
  }

  void refusalsAreShownThroughThePlatform() {
    MainWindow Window;
    RecordingPlatform Platform(Window);
    Window.UsePlatform(Platform);
    QVERIFY(VerifyToTheEnd(Window));
    QCOMPARE(Platform.Messages.size(), 1);
    QCOMPARE(Platform.Messages[0].Text, QStringLiteral("No import file"));
    QVERIFY(Platform.Messages[0].Caption.isEmpty());

    Window.Field(ID_IMPORT_FIELD)->setText(QStringLiteral("missing.pbn"));
    QVERIFY(VerifyToTheEnd(Window));
    QCOMPARE(Platform.Messages.size(), 2);
    QCOMPARE(Platform.Messages[1].Text, QStringLiteral("missing.pbn\nNo such file or directory"));
    QCOMPARE(Platform.Messages[1].Caption, QStringLiteral("Open error import file"));
    QCOMPARE(Platform.Messages[1].idOwner, ID_IMPORT_FIELD);
  }

  void importButtonProposesNames() {
    MainWindow Window;
    RecordingPlatform Platform(Window);
    Window.UsePlatform(Platform);
    Platform.Answers << QStringLiteral("/some/where/Games.PBN");
    QTest::mouseClick(Window.Button(ID_IMPORT), Qt::LeftButton);
    QCOMPARE(Window.Field(ID_IMPORT_FIELD)->text(), QStringLiteral("/some/where/Games.PBN"));
    QCOMPARE(Window.Field(ID_EXPORT_FIELD)->text(), QStringLiteral("/some/where/Games.PBN"));
    QCOMPARE(Window.Field(ID_LOGGING_FIELD)->text(), QStringLiteral("/some/where/Games.log"));
  }

  // Enter in a field or on a check box clicks the default button Verify;
  // on a picker button it opens that button's picker and verifies nothing.
  void enterVerifiesExceptOnAPickerButton() {
    WriteAll(QStringLiteral("games.pbn"), kGoodGame);
    MainWindow Window;
    RecordingPlatform Platform(Window);
    Window.UsePlatform(Platform);
    Window.show();
    QVERIFY(Window.Button(ID_VERIFY)->isDefault());
    Window.Field(ID_IMPORT_FIELD)->setText(QStringLiteral("games.pbn"));
    Window.Field(ID_LOGGING_FIELD)->setText(QStringLiteral("games.log"));
    QVERIFY(RunsToTheEnd(Window, [&] { QTest::keyClick(Window.Field(ID_LOGGING_FIELD), Qt::Key_Return); }));
    QCOMPARE(Platform.Messages.size(), 1);
    QCOMPARE(Platform.Messages[0].Text, QStringLiteral("Import file is OK"));
    QVERIFY(RunsToTheEnd(Window, [&] { QTest::keyClick(Window.Check(ID_VERBOSE), Qt::Key_Enter); }));
    QCOMPARE(Platform.Messages.size(), 2);

    for (int32_t id : {ID_IMPORT, ID_EXPORT, ID_LOGGING}) {
      for (Qt::Key Key : {Qt::Key_Return, Qt::Key_Enter}) {
        Platform.Picked.clear();
        QTest::keyClick(Window.Button(id), Key);
        QCOMPARE(Platform.Picked, QList<int32_t>{id + 1});
      }
    }
    QTest::qWait(50);  // a run started by mistake would end meanwhile
    QVERIFY(!Window.Running());
    QCOMPARE(Platform.Messages.size(), 2);  // no Verify among them

    // The default marking follows what Enter does.
    Window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window));
    Window.Button(ID_EXPORT)->setFocus();
    QTRY_VERIFY(Window.Button(ID_EXPORT)->hasFocus());
    QVERIFY(Window.Button(ID_EXPORT)->isDefault());
    QVERIFY(!Window.Button(ID_VERIFY)->isDefault());
    Window.Field(ID_EXPORT_FIELD)->setFocus();
    QTRY_VERIFY(Window.Field(ID_EXPORT_FIELD)->hasFocus());
    QVERIFY(!Window.Button(ID_EXPORT)->isDefault());
    QVERIFY(Window.Button(ID_VERIFY)->isDefault());
  }

  // The real boxes: good news with the information icon, everything else
  // with the warning icon, and a file error with the system's reason.
  void messageBoxesCarryIconAndReason() {
    WriteAll(QStringLiteral("good.pbn"), kGoodGame);
    WriteAll(QStringLiteral("bad.pbn"), BadGame());
    struct {
      QString Import;
      BoxSeen Expected;
    } const aCases[] = {
        {QStringLiteral("good.pbn"),
         {QMessageBox::Information, QStringLiteral("Import file is OK"),
          QStringLiteral("Verifier Result")}},
        {QStringLiteral("bad.pbn"),
         {QMessageBox::Warning, QStringLiteral("Import file has errors"),
          QStringLiteral("Verifier Result")}},
        {QStringLiteral("missing.pbn"),
         {QMessageBox::Warning, QStringLiteral("missing.pbn\nNo such file or directory"),
          QStringLiteral("Open error import file")}},
    };
    for (const auto &Case : aCases) {
      MainWindow Window;
      Window.show();
      Window.Field(ID_IMPORT_FIELD)->setText(Case.Import);
      Window.Field(ID_LOGGING_FIELD)->setText(QStringLiteral("games.log"));
      const QList<BoxSeen> Seen = VerifyAndAnswerBoxes(Window);
      QCOMPARE(Seen.size(), 1);
      QCOMPARE(Seen[0].Icon, Case.Expected.Icon);
      QCOMPARE(Seen[0].Text, Case.Expected.Text);
      QCOMPARE(Seen[0].Caption, Case.Expected.Caption);
    }
  }

  // A file handed over at start is to be checked, not rewritten.
  void fileArgumentFillsImportAndLoggingButNotExport() {
    MainWindow Window;
    RecordingPlatform Platform(Window);
    Window.UsePlatform(Platform);
    Window.Logic().ImportOpened("/home/a/Games.pbn");
    QCOMPARE(Window.Field(ID_IMPORT_FIELD)->text(), QStringLiteral("/home/a/Games.pbn"));
    QCOMPARE(Window.Field(ID_LOGGING_FIELD)->text(), QStringLiteral("/home/a/Games.log"));
    QVERIFY(Window.Field(ID_EXPORT_FIELD)->text().isEmpty());
    QVERIFY(Window.ReplaceNote()->isHidden());
  }

  // The note under the export field comes and goes with the two names, and
  // the controls below it make room for it.
  void replaceNoteFollowsTheFields() {
    WriteAll(QStringLiteral("games.pbn"), kGoodGame);
    MainWindow Window;
    RecordingPlatform Platform(Window);
    Window.UsePlatform(Platform);
    Window.show();
    QLabel *pNote = Window.ReplaceNote();
    const QRect Logging = Window.Field(ID_LOGGING_FIELD)->geometry();
    const QRect Verify = Window.Button(ID_VERIFY)->geometry();
    QVERIFY(pNote->isHidden());

    QTest::keyClicks(Window.Field(ID_IMPORT_FIELD), QStringLiteral("games.pbn"));
    QTest::keyClicks(Window.Field(ID_EXPORT_FIELD), QStringLiteral("./games.pbn"));
    QVERIFY(pNote->isVisible());
    QCOMPARE(pNote->text(), QString::fromLatin1(kReplaceNote));
    QTRY_VERIFY(Window.Field(ID_LOGGING_FIELD)->geometry().top() > Logging.top());
    const QRect Export = Window.Control(11)->geometry();  // the export field's frame
    QVERIFY(pNote->geometry().top() > Export.bottom());
    QVERIFY(pNote->geometry().bottom() < Window.Control(12)->geometry().top());
    QVERIFY(Window.Button(ID_VERIFY)->geometry().bottom() < Window.height());

    QTest::keyClick(Window.Field(ID_EXPORT_FIELD), Qt::Key_Backspace);  // "./games.pb"
    QVERIFY(pNote->isHidden());
    QTRY_COMPARE(Window.Field(ID_LOGGING_FIELD)->geometry(), Logging);
    QCOMPARE(Window.Button(ID_VERIFY)->geometry(), Verify);

    // The import pick proposes it as the export: the note says what follows.
    Platform.Answers << QDir::current().absoluteFilePath(QStringLiteral("games.pbn"));
    QTest::mouseClick(Window.Button(ID_IMPORT), Qt::LeftButton);
    QVERIFY(pNote->isVisible());
    Window.Field(ID_IMPORT_FIELD)->clear();
    QVERIFY(pNote->isHidden());
  }

  void fieldsStretchWithTheWindow() {
    MainWindow Window;
    Window.show();
    QCOMPARE(Window.minimumSize(), QSize(kWindowWidth - 8, kWindowHeight - 27));
    Window.resize(Window.width() + 200, Window.height() + 150);
    QTRY_COMPARE(Window.Field(ID_IMPORT_FIELD)->width(), kChildWindows[ID_IMPORT_FIELD].Width + 200);
    for (size_t Row = 0; Row < kChildWindows.size(); ++Row) {
      const ChildWindowDef &Def = kChildWindows[Row];
      const bool bStretches = Def.Kind == ControlKind::Edit || Def.Kind == ControlKind::Frame;
      QCOMPARE(Window.Control(Row)->geometry(),
               QRect(Def.x, Def.y, Def.Width + (bStretches ? 200 : 0), Def.Height));
    }
  }

  void windowRemembersItsSizeAndPlace() {
    QSettings().remove(QStringLiteral("window/geometry"));
    {
      MainWindow Window;
      Window.RestoreGeometry();  // nothing remembered: the size of the table
      Window.show();
      QCOMPARE(Window.size(), QSize(kWindowWidth - 8, kWindowHeight - 27));
      Window.setGeometry(40, 50, 640, 300);
      QTRY_COMPARE(Window.size(), QSize(640, 300));
      Window.close();
    }
    MainWindow Again;
    Again.RestoreGeometry();
    Again.show();
    QCOMPARE(Again.size(), QSize(640, 300));
    QCOMPARE(Again.geometry().topLeft(), QPoint(40, 50));
    QSettings().remove(QStringLiteral("window/geometry"));
  }

  // The icon of the desktop entry, drawn: the card's white face at the
  // lower left, the dark spade above the middle.
  void windowCarriesTheProgramIcon() {
    MainWindow Window;
    const QPixmap Pixmap = Window.windowIcon().pixmap(64, 64);
    QVERIFY2(!Pixmap.isNull(), "no icon: is Qt's SVG icon plugin installed?");
    const QImage Image = Pixmap.toImage().scaled(64, 64);
    QCOMPARE(QColor(Image.pixel(18, 50)).name(), QStringLiteral("#ffffff"));
    QCOMPARE(QColor(Image.pixel(32, 25)).name(), QStringLiteral("#202020"));
    QCOMPARE(qAlpha(Image.pixel(1, 1)), 0);  // outside the card
  }

  void droppedFileIsTheImportPick() {
    WriteAll(QStringLiteral("dropped.pbn"), kGoodGame);
    MainWindow Window;
    RecordingPlatform Platform(Window);
    Window.UsePlatform(Platform);
    const QString Name = QDir::current().absoluteFilePath(QStringLiteral("dropped.pbn"));
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(Name)});
    QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window, &Enter);
    QVERIFY(Enter.isAccepted());
    QDropEvent Drop(QPointF(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window, &Drop);
    QCOMPARE(Window.Field(ID_IMPORT_FIELD)->text(), Name);
    QCOMPARE(Window.Field(ID_EXPORT_FIELD)->text(), Name);
    QCOMPARE(Window.Field(ID_LOGGING_FIELD)->text(),
             QDir::current().absoluteFilePath(QStringLiteral("dropped.log")));

    // Something that is not a file is turned away.
    QMimeData Text;
    Text.setText(QStringLiteral("games"));
    QDragEnterEvent Refused(QPoint(10, 10), Qt::CopyAction, &Text, Qt::LeftButton, Qt::NoModifier);
    Refused.ignore();
    QApplication::sendEvent(&Window, &Refused);
    QVERIFY(!Refused.isAccepted());
  }

  // The real picker of the window, answered by a timer once it is open:
  // its title and filters, and the folder it remembers for the next time.
  void pickerRemembersItsFolder() {
    QDir().mkdir(QStringLiteral("picked"));
    WriteAll(QStringLiteral("picked/one.log"), "");
    const QString Name = QDir::current().absoluteFilePath(QStringLiteral("picked/one.log"));
    MainWindow Window;
    QString Title;
    QStringList Filters;
    std::function<void()> Answer = [&] {
      auto *pDialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
      if (!pDialog) {
        QTimer::singleShot(10, Answer);  // not open yet
        return;
      }
      Title = pDialog->windowTitle();
      Filters = pDialog->nameFilters();
      pDialog->selectFile(Name);
      QMetaObject::invokeMethod(pDialog, &QDialog::accept);
    };
    QTimer::singleShot(0, Answer);
    QTest::mouseClick(Window.Button(ID_LOGGING), Qt::LeftButton);
    QCOMPARE(Title, QStringLiteral("Select File"));
    QCOMPARE(Filters, QStringList({QStringLiteral("PBN Files (*.LOG) (*.log)"),
                                   QStringLiteral("All Files (*.*) (*)")}));
    QCOMPARE(Window.Field(ID_LOGGING_FIELD)->text(), Name);
    QCOMPARE(QtWindowPlatform::LastFolder(ID_LOGGING_FIELD), QFileInfo(Name).absolutePath());
    QVERIFY(Window.Logic().FileLoggingPicked());
  }


  // While a run is going only Cancel works: the fields, options, pickers,
  // Enter and dropped files wait until it has ended.
  void controlsWaitWhileARunIsGoing() {
    WriteAll(QStringLiteral("big.pbn"), ManyGames(6 << 20));
    WriteAll(QStringLiteral("other.pbn"), kGoodGame);
    MainWindow Window;
    RecordingPlatform Platform(Window);
    Window.UsePlatform(Platform);
    Window.show();
    Window.Field(ID_IMPORT_FIELD)->setText(QStringLiteral("big.pbn"));
    Window.Field(ID_LOGGING_FIELD)->setText(QStringLiteral("big.log"));
    Window.Check(ID_VERBOSE)->setChecked(true);  // a longer run

    QSignalSpy Ended(&Window, &MainWindow::RunEnded);
    QTest::mouseClick(Window.Button(ID_VERIFY), Qt::LeftButton);
    QVERIFY(Window.Running());
    for (int32_t id : {ID_IMPORT, ID_IMPORT_FIELD, ID_EXPORT, ID_EXPORT_FIELD, ID_LOGGING,
                       ID_LOGGING_FIELD, ID_VERBOSE, ID_ONLY_LF, ID_EXTENSIONS}) {
      QVERIFY2(!Window.Control(static_cast<size_t>(id))->isEnabled(), qPrintable(QString::number(id)));
    }
    QVERIFY(Window.Button(ID_VERIFY)->isEnabled());
    QCOMPARE(Window.Button(ID_VERIFY)->text(), QStringLiteral("Cancel"));
    QVERIFY(Window.ProgressBar()->isVisible());
    // Enter, on the window or on the Cancel button, neither cancels nor
    // starts anything; a dropped file is turned away.
    QTest::keyClick(&Window, Qt::Key_Return);
    QTest::keyClick(Window.Button(ID_VERIFY), Qt::Key_Enter);
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("other.pbn")))});
    QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    Enter.ignore();
    QApplication::sendEvent(&Window, &Enter);
    QVERIFY(!Enter.isAccepted());

    QVERIFY(Ended.wait(60000));
    QCOMPARE(Ended.size(), 1);
    for (size_t Row = 0; Row < kChildWindows.size(); ++Row) QVERIFY(Window.Control(Row)->isEnabled());
    QCOMPARE(Window.Button(ID_VERIFY)->text(), QStringLiteral("Verify"));
    QVERIFY(Window.ProgressBar()->isHidden());
    QVERIFY(Window.Status()->isHidden());  // not cancelled
    QCOMPARE(Platform.Messages.size(), 1);
    QCOMPARE(Platform.Messages[0].Text, QStringLiteral("Import file is OK"));
    QCOMPARE(Window.Field(ID_IMPORT_FIELD)->text(), QStringLiteral("big.pbn"));
  }

  // A file of several MB exported onto itself, cancelled as soon as the
  // first progress report is shown: the import file stays as it was, no box
  // comes, and the status line says so.
  void cancelFromTheFirstProgressReport() {
    const QByteArray Big = ManyGames(12 << 20);
    WriteAll(QStringLiteral("big.pbn"), Big);
    WriteAll(QString::fromLatin1(kTempFileName), "an earlier run's export\n");
    MainWindow Window;
    RecordingPlatform Platform(Window);
    Window.UsePlatform(Platform);
    Window.show();
    Window.Field(ID_IMPORT_FIELD)->setText(QStringLiteral("big.pbn"));
    Window.Field(ID_EXPORT_FIELD)->setText(QStringLiteral("big.pbn"));
    Window.Field(ID_LOGGING_FIELD)->setText(QStringLiteral("big.log"));
    Window.Check(ID_VERBOSE)->setChecked(true);

    qint64 FirstRead = -1, FirstTotal = -1;
    int FirstValue = -1;
    connect(&Window, &MainWindow::ProgressShown, &Window, [&](qint64 Read, qint64 Total) {
      if (FirstRead >= 0) return;
      FirstRead = Read;
      FirstTotal = Total;
      FirstValue = Window.ProgressBar()->value();
      Window.Button(ID_VERIFY)->click();  // "Cancel"
    });
    QVERIFY(VerifyToTheEnd(Window));
    QVERIFY(FirstRead > 0);
    QCOMPARE(FirstTotal, static_cast<qint64>(Big.size()));
    QVERIFY(FirstRead < FirstTotal);
    QCOMPARE(FirstValue, static_cast<int>(FirstRead * 1000 / FirstTotal));
    QVERIFY(Window.Status()->isVisible());
    QCOMPARE(Window.Status()->text(), QStringLiteral("Cancelled"));
    QVERIFY(Platform.Messages.isEmpty());
    QCOMPARE(ReadAll(QStringLiteral("big.pbn")), Big);
    QCOMPARE(ReadAll(QString::fromLatin1(kTempFileName)), QByteArray("an earlier run's export\n"));
    QCOMPARE(Window.Button(ID_VERIFY)->text(), QStringLiteral("Verify"));

    // The next run starts afresh: no "Cancelled" left from the last one.
    Window.Field(ID_EXPORT_FIELD)->clear();
    WriteAll(QStringLiteral("big.pbn"), kGoodGame);
    QVERIFY(VerifyToTheEnd(Window));
    QVERIFY(Window.Status()->isHidden());
    QCOMPARE(Platform.Messages.size(), 1);
  }

  // Two faulty games: the pane lists one row per finding at its line and
  // board, shows the selected one as the log does, copies gcc-style lines
  // and opens the logging file.
  void paneListsTheFindingsOfAFaultyFile() {
    QByteArray Second(kGoodGame);
    Second.replace("[Board \"1\"]", "[Board \"2\"]");
    Second.insert(Second.indexOf("[Deal"), "]\n");
    const QByteArray File = BadGame() + "\n" + Second;
    WriteAll(QStringLiteral("bad.pbn"), File);
    const int64_t FirstLine = LineOf(File, "\n]\n") + 1;
    const int64_t SecondLine = LineOf(File, "\n]\n", File.indexOf("[Board \"2\"]")) + 1;

    MainWindow Window;
    RecordingPlatform Platform(Window);
    Window.UsePlatform(Platform);
    Window.show();
    QVERIFY(Window.Pane()->isHidden());
    Window.Field(ID_IMPORT_FIELD)->setText(QStringLiteral("bad.pbn"));
    Window.Field(ID_LOGGING_FIELD)->setText(QStringLiteral("bad.log"));
    QVERIFY(VerifyToTheEnd(Window));
    QCOMPARE(Platform.Messages.size(), 1);
    QCOMPARE(Platform.Messages[0].Text, QStringLiteral("Import file has errors"));

    FindingsPane &Pane = *Window.Pane();
    QVERIFY(Pane.isVisible());
    FindingsModel &Model = Pane.Model();
    QCOMPARE(Model.rowCount(), 2);
    const struct {
      int64_t Line;
      QString Board;
    } aExpected[] = {{FirstLine, QStringLiteral("1")}, {SecondLine, QStringLiteral("2")}};
    for (int Row = 0; Row < 2; ++Row) {
      QCOMPARE(Model.index(Row, FindingsModel::ColLine).data().toLongLong(), aExpected[Row].Line);
      QCOMPARE(Model.index(Row, FindingsModel::ColBoard).data().toString(), aExpected[Row].Board);
      QVERIFY(!Model.index(Row, FindingsModel::ColMessage).data().toString().isEmpty());
      QVERIFY(!Model.index(Row, FindingsModel::ColSeverity).data(Qt::DecorationRole).value<QIcon>().isNull());
    }
    QCOMPARE(Model.Count(Severity::Error) + Model.Count(Severity::Warning) +
                 Model.Count(Severity::Information) + Model.Count(Severity::Fatal), 2);

    // The selected finding as the log shows it: echo, marker, message.
    Pane.Table()->selectRow(1);
    const QStringList Detail = Pane.Detail()->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(Detail.size(), 3);
    QCOMPARE(Detail[0], QStringLiteral("]"));
    QCOMPARE(Detail[1], QStringLiteral("^"));
    QCOMPARE(Detail[2], QString::fromStdString(Model.At(1).Message));
    QCOMPARE(Pane.Detail()->font().family(),
             QFontDatabase::systemFont(QFontDatabase::FixedFont).family());

    Pane.Table()->selectAll();
    QTest::mouseClick(Pane.CopyButton(), Qt::LeftButton);
    const QStringList Copied = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(Copied.size(), 3);  // two lines, each ended
    QVERIFY2(Copied[0].startsWith(QStringLiteral("bad.pbn:%1:1: ").arg(FirstLine)), qPrintable(Copied[0]));
    QVERIFY2(Copied[1].startsWith(QStringLiteral("bad.pbn:%1:1: ").arg(SecondLine)), qPrintable(Copied[1]));
    QVERIFY(Copied[1].endsWith(QStringLiteral(" [Board 2]")));

    QList<QUrl> Opened;
    Pane.SetUrlOpener([&](const QUrl &Url) { Opened.append(Url); return true; });
    QTest::mouseClick(Pane.OpenLogButton(), Qt::LeftButton);
    QCOMPARE(Opened, QList<QUrl>{QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("bad.log")))});
  }

  // 100,000 findings in batches, as a large run sends them: every row is
  // there, the filter hides and brings back a severity in file order, and
  // the counts stay those of the whole run.
  void paneHoldsAHundredThousandFindings() {
    FindingsPane Pane;
    const int kTotal = 100000;
    std::vector<Finding> Batch;
    int64_t aCounts[kNrSeverities] = {};
    for (int i = 0; i < kTotal; ++i) {
      const Severity Sev = i % 10 == 3 ? Severity::Warning
                           : i % 100 == 7 ? Severity::Information
                                          : Severity::Error;
      ++aCounts[static_cast<int>(Sev)];
      Batch.push_back(MakeFinding(Sev, i + 1, "E: Bad x", "[Board \"x\"]", {{9, 9}},
                                  std::to_string(i / 20 + 1).c_str()));
      if (Batch.size() == 2048 || i == kTotal - 1) {
        Pane.Append(Batch);
        Batch.clear();
      }
    }
    FindingsModel &Model = Pane.Model();
    QCOMPARE(Model.rowCount(), kTotal);
    for (int i = 0; i < kNrSeverities; ++i) QCOMPARE(Model.Count(static_cast<Severity>(i)), aCounts[i]);
    QCOMPARE(Pane.Filter(Severity::Warning)->text(), QStringLiteral("Warning (%1)").arg(aCounts[1]));
    QCOMPARE(Pane.Filter(Severity::Fatal)->text(), QStringLiteral("Fatal (0)"));

    Pane.Filter(Severity::Error)->setChecked(false);
    QCOMPARE(Model.rowCount(), aCounts[0] + aCounts[1]);
    QCOMPARE(Model.At(0).Line, 4);   // finding 3, the first warning
    QCOMPARE(Model.At(1).Line, 8);   // finding 7, the first information
    QCOMPARE(Model.At(2).Line, 14);
    Pane.Filter(Severity::Warning)->setChecked(false);
    QCOMPARE(Model.rowCount(), aCounts[0]);
    QCOMPARE(Pane.Filter(Severity::Warning)->text(), QStringLiteral("Warning (%1)").arg(aCounts[1]));
    Pane.Filter(Severity::Error)->setChecked(true);
    Pane.Filter(Severity::Warning)->setChecked(true);
    QCOMPARE(Model.rowCount(), kTotal);
    QCOMPARE(Model.At(kTotal - 1).Line, kTotal);

    // A new run starts empty.
    Pane.Begin("x.pbn", "x.log");
    QCOMPARE(Model.rowCount(), 0);
    QCOMPARE(Pane.Filter(Severity::Error)->text(), QStringLiteral("Error (0)"));
  }

  // What the pane shows of one finding and copies of a selection.
  void paneShowsAndCopiesFindingsAsTheWritersDo() {
    const std::vector<Finding> Findings = {
        MakeFinding(Severity::Error, 2, "E: Bad character", "[Site \"x\"] ]", {{12, 14}}, "4"),
        MakeFinding(Severity::Warning, 5, "W: Bad date", "[Date \"2024.13.01\"]", {{8, 9}, {11, 12}}, ""),
        MakeFinding(Severity::Error, 9, "E: Bad result", "[Result \"9\"]", {}, "4", PBN_ERR_BAD_RESULT),
    };
    struct {
      size_t Row;
      QString Log;
    } const aCases[] = {
        // A marker past the end of the echo is cut, as the log cuts it.
        {0, QStringLiteral("[Site \"x\"] ]\n           ^\nE: Bad character")},
        {1, QStringLiteral("[Date \"2024.13.01\"]\n       ^^ ^^       \nW: Bad date")},
        {2, QStringLiteral("E: Bad result")},  // at the end of a game: no echo
    };
    for (const auto &Case : aCases) {
      QCOMPARE(FindingsModel::LogText(Findings[Case.Row]), Case.Log);
    }

    FindingsPane Pane;
    Pane.Begin("dir/games.pbn", "dir/games.log");
    Pane.Append(Findings);
    Pane.show();
    Pane.Table()->selectRow(1);
    QCOMPARE(Pane.Detail()->toPlainText(), aCases[1].Log);
    Pane.Table()->selectionModel()->select(Pane.Model().index(2, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QString Expected = QString::fromStdString(FormatGccLine("dir/games.pbn", Findings[1]) + "\n" +
                                                    FormatGccLine("dir/games.pbn", Findings[2]) + "\n");
    QCOMPARE(Pane.SelectedGccLines(), Expected);
    QTest::mouseClick(Pane.CopyButton(), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), Expected);
  }

  // Closing the window in the middle of a run cancels it and waits for it:
  // no box, nothing running after the close, the import file untouched.
  void closingCancelsTheRunFirst() {
    const QByteArray Big = ManyGames(12 << 20);
    WriteAll(QStringLiteral("big.pbn"), Big);
    WriteAll(QString::fromLatin1(kTempFileName), "an earlier run's export\n");
    auto *pWindow = new MainWindow;
    RecordingPlatform Platform(*pWindow);
    pWindow->UsePlatform(Platform);
    pWindow->show();
    pWindow->Field(ID_IMPORT_FIELD)->setText(QStringLiteral("big.pbn"));
    pWindow->Field(ID_EXPORT_FIELD)->setText(QStringLiteral("big.pbn"));
    pWindow->Field(ID_LOGGING_FIELD)->setText(QStringLiteral("big.log"));
    QTest::mouseClick(pWindow->Button(ID_VERIFY), Qt::LeftButton);
    QVERIFY(pWindow->Running());
    QVERIFY(pWindow->close());
    QVERIFY(!pWindow->Running());
    delete pWindow;
    QCoreApplication::processEvents();  // whatever the run had still sent
    QVERIFY(Platform.Messages.isEmpty());
    QCOMPARE(ReadAll(QStringLiteral("big.pbn")), Big);
    QCOMPARE(ReadAll(QString::fromLatin1(kTempFileName)), QByteArray("an earlier run's export\n"));
  }

 private:
  QTemporaryDir Scratch_;
  QString Previous_;
};

QTEST_MAIN(WindowTest)
#include "gui_test.moc"
