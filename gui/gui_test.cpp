// The real window, driven as a user would: its controls, typed names, clicks,
// Enter and a dropped file.  Message boxes go through a test platform that
// records them, so nothing modal ever waits for a user.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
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
};

// The window's own services, but messages and pickers are answered here.
class RecordingPlatform : public QtWindowPlatform {
 public:
  using QtWindowPlatform::QtWindowPlatform;
  QList<Shown> Messages;
  QStringList Answers;
  void ShowMessage(int32_t idOwner, const std::string &Text, const std::string &Caption) override {
    Messages.append({idOwner, QString::fromStdString(Text), QString::fromStdString(Caption)});
  }
  bool PickFile(int32_t, const FilePickDef &, std::string &Name) override {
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
    QCOMPARE(Window.windowTitle(), QStringLiteral("Cardlint (PBN 1.0)"));
    const char *const apcTexts[] = {"Import", "", "Export", "", "Logging", "",
                                    "Verbose", "only LF", "Verify", "", "", ""};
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
      const QRect Frame = Window.Control(static_cast<size_t>(9 + id / 2))->geometry();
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
    QCOMPARE(Platform.Messages[1].Text, QStringLiteral("missing.pbn"));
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

  void enterVerifies() {
    WriteAll(QStringLiteral("games.pbn"), kGoodGame);
    MainWindow Window;
    RecordingPlatform Platform(Window);
    Window.UsePlatform(Platform);
    Window.show();
    Window.Field(ID_IMPORT_FIELD)->setText(QStringLiteral("games.pbn"));
    Window.Field(ID_LOGGING_FIELD)->setText(QStringLiteral("games.log"));
    QTest::keyClick(Window.Field(ID_LOGGING_FIELD), Qt::Key_Return);
    QCOMPARE(Platform.Messages.size(), 1);
    QCOMPARE(Platform.Messages[0].Text, QStringLiteral("Import file is OK"));
    QTest::keyClick(Window.Check(ID_VERBOSE), Qt::Key_Enter);
    QCOMPARE(Platform.Messages.size(), 2);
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
