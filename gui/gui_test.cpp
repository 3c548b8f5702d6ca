// The real window, driven as a user would: its controls, typed names, clicks,
// Enter and a dropped file.  Message boxes go through a test platform that
// records them, so nothing modal ever waits for a user.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <functional>

#include "files.h"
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
  QTest::mouseClick(Window.Button(ID_VERIFY), Qt::LeftButton);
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
    QTest::mouseClick(Window.Button(ID_VERIFY), Qt::LeftButton);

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
    QTest::mouseClick(Window.Button(ID_VERIFY), Qt::LeftButton);
    QCOMPARE(Platform.Messages.size(), 1);
    QCOMPARE(Platform.Messages[0].Text, QStringLiteral("No import file"));
    QVERIFY(Platform.Messages[0].Caption.isEmpty());

    Window.Field(ID_IMPORT_FIELD)->setText(QStringLiteral("missing.pbn"));
    QTest::mouseClick(Window.Button(ID_VERIFY), Qt::LeftButton);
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
    QTest::keyClick(Window.Field(ID_LOGGING_FIELD), Qt::Key_Return);
    QCOMPARE(Platform.Messages.size(), 1);
    QCOMPARE(Platform.Messages[0].Text, QStringLiteral("Import file is OK"));
    QTest::keyClick(Window.Check(ID_VERBOSE), Qt::Key_Enter);
    QCOMPARE(Platform.Messages.size(), 2);

    for (int32_t id : {ID_IMPORT, ID_EXPORT, ID_LOGGING}) {
      for (Qt::Key Key : {Qt::Key_Return, Qt::Key_Enter}) {
        Platform.Picked.clear();
        QTest::keyClick(Window.Button(id), Key);
        QCOMPARE(Platform.Picked, QList<int32_t>{id + 1});
      }
    }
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

 private:
  QTemporaryDir Scratch_;
  QString Previous_;
};

QTEST_MAIN(WindowTest)
#include "gui_test.moc"
