#include "mainwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "controllayout.h"
#include "findingspane.h"

namespace cardlint {

std::string LocalName(const QString &Name) { return QFile::encodeName(Name).toStdString(); }

namespace {

QString FromLocal(const std::string &Name) {
  return QFile::decodeName(QByteArray(Name.data(), static_cast<qsizetype>(Name.size())));
}

const QString kGeometryKey = QStringLiteral("window/geometry");

QString FolderKey(int32_t idControl) {
  switch (idControl) {
    case ID_IMPORT_FIELD: return QStringLiteral("folders/import");
    case ID_EXPORT_FIELD: return QStringLiteral("folders/export");
    default: return QStringLiteral("folders/logging");
  }
}

// A Qt name filter that shows the description as it is and lets through
// what the pattern says.  Qt takes the patterns from the last parenthesised
// group and hides that group; "*.*" becomes "*" so that names without a
// point are offered too, as "All Files" promises.
QString QtFilter(const FileFilterDef &Filter) {
  const QString Pattern =
      Filter.Pattern == "*.*" ? QStringLiteral("*") : QString::fromStdString(Filter.Pattern);
  return QString::fromStdString(Filter.Description) + QStringLiteral(" (") + Pattern +
         QStringLiteral(")");
}

}  // namespace

void QtWindowPlatform::ShowMessage(int32_t idOwner, const std::string &Text,
                                   const std::string &Caption, MessageIcon Icon) {
  QWidget *pOwner = &Window_;
  if (idOwner >= 0 && idOwner < static_cast<int32_t>(kChildWindows.size())) {
    pOwner = Window_.Control(static_cast<size_t>(idOwner));
  }
  const QMessageBox::Icon QtIcon =
      Icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::Warning;
  // Plain text always: a file name is never taken for markup.
  QMessageBox Box(QtIcon, QString::fromStdString(Caption), FromLocal(Text), QMessageBox::Ok,
                  pOwner);
  Box.setTextFormat(Qt::PlainText);
  Box.exec();
}

bool QtWindowPlatform::PickFile(int32_t idControl, const FilePickDef &Pick, std::string &Name) {
  QFileDialog Dialog(&Window_, QString::fromStdString(Pick.Title));
  QStringList Filters;
  for (const FileFilterDef &Filter : Pick.Filters) Filters << QtFilter(Filter);
  Dialog.setOption(QFileDialog::HideNameFilterDetails);
  Dialog.setNameFilters(Filters);
  Dialog.setDefaultSuffix(QString::fromStdString(Pick.DefaultSuffix));
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  Dialog.setFileMode(Pick.bMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const QString Folder = LastFolder(idControl);
  if (!Folder.isEmpty()) Dialog.setDirectory(Folder);
  if (!Name.empty()) Dialog.selectFile(FromLocal(Name));
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return false;
  const QString Chosen = Dialog.selectedFiles().constFirst();
  RememberFolder(idControl, QFileInfo(Chosen).absolutePath());
  Name = LocalName(Chosen);
  return true;
}

QString QtWindowPlatform::LastFolder(int32_t idControl) {
  return QSettings().value(FolderKey(idControl)).toString();
}

void QtWindowPlatform::RememberFolder(int32_t idControl, const QString &Folder) {
  QSettings().setValue(FolderKey(idControl), Folder);
}

std::string QtWindowPlatform::GetFieldText(int32_t idControl) {
  const QLineEdit *pField = Window_.Field(idControl);
  return pField ? LocalName(pField->text()) : std::string();
}

void QtWindowPlatform::SetFieldText(int32_t idControl, const std::string &Text) {
  if (QLineEdit *pField = Window_.Field(idControl)) pField->setText(FromLocal(Text));
}

bool QtWindowPlatform::GetCheck(int32_t idControl) {
  const QCheckBox *pCheck = Window_.Check(idControl);
  return pCheck && pCheck->isChecked();
}

MainWindow::MainWindow(QWidget *pParent) : QWidget(pParent) {
  setWindowTitle(QString::fromLatin1(kWindowTitle));
  setWindowIcon(QIcon(QStringLiteral(":/icons/cardlint.svg")));
  // The outer size less a classic frame (4 pixels each side, a 19-pixel
  // caption) gives the client area the controls were placed in.
  const QSize BaseSize(kWindowWidth - 8, kWindowHeight - 27);
  resize(BaseSize);
  QPalette White = palette();
  White.setColor(QPalette::Window, Qt::white);
  setPalette(White);
  setAutoFillBackground(true);
  setAcceptDrops(true);

  auto *pControls = new ControlLayout(BaseSize);
  for (size_t Row = 0; Row < kChildWindows.size(); ++Row) {
    const ChildWindowDef &Def = kChildWindows[Row];
    const QString Text = QString::fromLatin1(Def.pcText);
    QWidget *pControl = nullptr;
    switch (Def.Kind) {
      case ControlKind::PushButton: {
        auto *pButton = new QPushButton(Text, this);
        const int32_t id = Def.idCtrl;
        if (id == ID_VERIFY) {
          // Enter in a field or on a check box verifies: Verify is the
          // window's default button, and drawn as such.
          pButton->setDefault(true);
          pButton->installEventFilter(this);
          connect(pButton, &QPushButton::clicked, this, &MainWindow::Verify);
        } else {
          // Enter on a picker button opens its picker, never Verify: with
          // the import proposed as export, a Verify by mistake rewrites it.
          pButton->setAutoDefault(true);
          pButton->installEventFilter(this);
          connect(pButton, &QPushButton::clicked, this, [this, id] { pLogic_->Command(id); });
        }
        pControl = pButton;
        break;
      }
      case ControlKind::Edit: {
        auto *pEdit = new QLineEdit(Text, this);
        pEdit->setFrame(false);  // the frame rows draw the border
        pControl = pEdit;
        break;
      }
      case ControlKind::CheckBox: pControl = new QCheckBox(Text, this); break;
      case ControlKind::Frame: {
        auto *pFrame = new QFrame(this);
        pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
        pFrame->setLineWidth(1);
        QPalette Black = pFrame->palette();
        Black.setColor(QPalette::WindowText, Qt::black);
        pFrame->setPalette(Black);
        pFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
        pControl = pFrame;
        break;
      }
    }
    pControl->setObjectName(QStringLiteral("control%1").arg(Row));
    pControls->AddControl(pControl, Def);
    aControls_[Row] = pControl;
  }
  // The frames lie under the fields they surround.
  size_t ExportFrameRow = 0;
  for (size_t Row = 0; Row < kChildWindows.size(); ++Row) {
    const ChildWindowDef &Def = kChildWindows[Row];
    if (Def.Kind != ControlKind::Frame) continue;
    aControls_[Row]->lower();
    const ChildWindowDef &Field = kChildWindows[ID_EXPORT_FIELD];
    if (QRect(Def.x, Def.y, Def.Width, Def.Height)
            .contains(QRect(Field.x, Field.y, Field.Width, Field.Height))) {
      ExportFrameRow = Row;
    }
  }

  // What a Verify does to the import file, said where the export is named.
  pReplaceNote_ = new QLabel(QString::fromLatin1(kReplaceNote), this);
  pReplaceNote_->setObjectName(QStringLiteral("replaceNote"));
  pReplaceNote_->setWordWrap(true);
  pReplaceNote_->hide();
  pControls->SetNote(pReplaceNote_, ExportFrameRow);
  for (int32_t id : {ID_IMPORT_FIELD, ID_EXPORT_FIELD}) {
    connect(Field(id), &QLineEdit::textChanged, this, &MainWindow::UpdateReplaceNote);
  }

  // Under the controls: the progress of a run and the status line, shown
  // only when they have something to say, then the findings pane after a
  // run.  Until then the window keeps the size of the table.
  pProgress_ = new QProgressBar(this);
  pProgress_->setObjectName(QStringLiteral("progress"));
  pProgress_->setRange(0, 1000);
  pProgress_->hide();
  pStatus_ = new QLabel(this);
  pStatus_->setObjectName(QStringLiteral("status"));
  pStatus_->hide();
  pStatusRow_ = new QWidget(this);
  auto *pStatusLayout = new QHBoxLayout(pStatusRow_);
  pStatusLayout->setContentsMargins(8, 0, 8, 4);
  pStatusLayout->addWidget(pProgress_, 1);
  pStatusLayout->addWidget(pStatus_, 1);
  pStatusRow_->hide();
  pPane_ = new FindingsPane(this);
  pPane_->setObjectName(QStringLiteral("findings"));
  pPane_->hide();

  auto *pMain = new QVBoxLayout(this);
  pMain->setContentsMargins(0, 0, 0, 0);
  pMain->setSpacing(0);
  pMain->addLayout(pControls);
  pMain->addWidget(pStatusRow_);
  pMain->addWidget(pPane_, 1);
  pMain->addStretch(0);

  pWorker_ = new VerifyWorker(this);
  connect(pWorker_, &VerifyWorker::Progress, this, &MainWindow::ShowProgress, Qt::QueuedConnection);
  connect(pWorker_, &VerifyWorker::FindingsArrived, this, &MainWindow::ShowFindings,
          Qt::QueuedConnection);
  connect(pWorker_, &VerifyWorker::Finished, this, &MainWindow::RunFinished);

  pOwnPlatform_ = std::make_unique<QtWindowPlatform>(*this);
  UsePlatform(*pOwnPlatform_);
}

// A run still going is cancelled and waited for before the window goes.
MainWindow::~MainWindow() { pWorker_->CancelAndWait(); }

void MainWindow::UsePlatform(WindowPlatform &Platform) {
  pLogic_ = std::make_unique<MainWindowLogic>(Platform);
}

QLineEdit *MainWindow::Field(int32_t idControl) const {
  if (idControl < 0 || idControl >= static_cast<int32_t>(aControls_.size())) return nullptr;
  return qobject_cast<QLineEdit *>(aControls_[static_cast<size_t>(idControl)]);
}

QCheckBox *MainWindow::Check(int32_t idControl) const {
  if (idControl < 0 || idControl >= static_cast<int32_t>(aControls_.size())) return nullptr;
  return qobject_cast<QCheckBox *>(aControls_[static_cast<size_t>(idControl)]);
}

QPushButton *MainWindow::Button(int32_t idControl) const {
  if (idControl < 0 || idControl >= static_cast<int32_t>(aControls_.size())) return nullptr;
  return qobject_cast<QPushButton *>(aControls_[static_cast<size_t>(idControl)]);
}

void MainWindow::Verify() {
  if (Running()) {
    pWorker_->Cancel();
    return;
  }
  const MainWindowLogic::VerifyJob Job = pLogic_->BeginVerify();
  pPane_->Begin(Job.Names.Import, Job.Names.Logging);
  pStatus_->clear();
  pStatus_->hide();
  pProgress_->setRange(0, 1000);
  pProgress_->setValue(0);
  SetRunning(true);
  // The run has the window's session to itself until it has ended.
  pWorker_->Start(Job, pLogic_->RunSession());
}

// While a run is going, only its Cancel button works: the names, options
// and pickers wait, and so do Enter and dropped files (see the handlers).
void MainWindow::SetRunning(bool bRunning) {
  for (size_t Row = 0; Row < kChildWindows.size(); ++Row) {
    const ChildWindowDef &Def = kChildWindows[Row];
    if (Def.idCtrl == ID_VERIFY || Def.Kind == ControlKind::Frame) continue;
    aControls_[Row]->setEnabled(!bRunning);
  }
  Button(ID_VERIFY)->setText(bRunning ? tr("Cancel") : QString::fromLatin1(kChildWindows[ID_VERIFY].pcText));
  pProgress_->setVisible(bRunning);
  pStatusRow_->setVisible(bRunning || !pStatus_->text().isEmpty());
  pPane_->SetRunning(bRunning);
  if (bRunning) {
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
  }
}

void MainWindow::ShowProgress(qint64 BytesRead, qint64 BytesTotal) {
  if (!Running()) return;
  if (BytesTotal > 0) {
    pProgress_->setRange(0, 1000);
    pProgress_->setValue(static_cast<int>(std::min<qint64>(1000, BytesRead * 1000 / BytesTotal)));
  } else {
    pProgress_->setRange(0, 0);  // a size not known: the busy bar
  }
  emit ProgressShown(BytesRead, BytesTotal);
}

void MainWindow::ShowFindings(const FindingBatch &Batch) {
  if (!Running()) return;
  ShowPane();
  pPane_->Append(Batch);
}

void MainWindow::ShowPane() {
  if (!pPane_->isHidden()) return;
  pPane_->show();
  // Room for the pane in a window still at the size of the table.
  const QSize Wanted(std::max(width(), 640), std::max(height(), 480));
  if (Wanted != size()) resize(Wanted);
}

void MainWindow::RunFinished(const VerifyOutcome &Outcome) {
  SetRunning(false);
  if (Outcome.bCancelled) {
    pStatus_->setText(QString::fromLatin1(VerdictText(Outcome)));  // "Cancelled"
    pStatus_->show();
    pStatusRow_->show();
  }
  if (Outcome.bOpened) ShowPane();
  // The run may have created the export or replaced the import file.
  UpdateReplaceNote();
  // The boxes come last, on this thread, as after a Verify of old.
  pLogic_->FinishVerify(Outcome);
  emit RunEnded();
}

void MainWindow::UpdateReplaceNote() {
  pReplaceNote_->setVisible(pLogic_->ExportReplacesImport());
}

void MainWindow::RestoreGeometry() {
  const QByteArray Geometry = QSettings().value(kGeometryKey).toByteArray();
  if (!Geometry.isEmpty()) restoreGeometry(Geometry);
}

void MainWindow::closeEvent(QCloseEvent *pEvent) {
  // Closing cancels a run and waits for it, so that no file is left half
  // replaced; its outcome is not shown any more.
  if (Running()) {
    pWorker_->CancelAndWait();
    SetRunning(false);
  }
  QSettings().setValue(kGeometryKey, saveGeometry());
  QWidget::closeEvent(pEvent);
}

// While a picker button has the focus, Enter opens its picker, so the
// default-button marking moves from Verify to that button and back.
bool MainWindow::eventFilter(QObject *pWatched, QEvent *pEvent) {
  QPushButton *pVerify = Button(ID_VERIFY);
  if (pEvent->type() == QEvent::KeyPress && pWatched == pVerify && Running()) {
    // Enter does not cancel a run by mistake; a click or Space does.
    const int Key = static_cast<QKeyEvent *>(pEvent)->key();
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) return true;
  }
  if (pEvent->type() == QEvent::FocusIn || pEvent->type() == QEvent::FocusOut) {
    if (pVerify && pWatched != pVerify && qobject_cast<QPushButton *>(pWatched)) {
      pVerify->setDefault(pEvent->type() == QEvent::FocusOut);
    }
  }
  return QWidget::eventFilter(pWatched, pEvent);
}

// Enter that no control used itself (the fields and check boxes pass it
// on) clicks the default button; a disabled Verify ignores it.
void MainWindow::keyPressEvent(QKeyEvent *pEvent) {
  if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
    if (!Running()) Button(ID_VERIFY)->click();
    pEvent->accept();
    return;
  }
  QWidget::keyPressEvent(pEvent);
}

namespace {

// The one local file of a drag, or an empty string.
QString DroppedFile(const QMimeData *pData) {
  if (!pData || !pData->hasUrls() || pData->urls().size() != 1) return {};
  const QUrl Url = pData->urls().constFirst();
  if (!Url.isLocalFile()) return {};
  const QString Name = Url.toLocalFile();
  return QFileInfo(Name).isFile() ? Name : QString();
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent *pEvent) {
  if (!Running() && !DroppedFile(pEvent->mimeData()).isEmpty()) pEvent->acceptProposedAction();
}

// A file dropped on the window counts as picked with the "Import" button.
void MainWindow::dropEvent(QDropEvent *pEvent) {
  const QString Name = DroppedFile(pEvent->mimeData());
  if (Name.isEmpty() || Running()) return;
  pEvent->acceptProposedAction();
  QtWindowPlatform::RememberFolder(ID_IMPORT_FIELD, QFileInfo(Name).absolutePath());
  pLogic_->ImportChosen(LocalName(Name));
}

}  // namespace cardlint
