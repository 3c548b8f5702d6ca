#include "mainwindow.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

namespace cardlint {

std::string LocalName(const QString &Name) { return QFile::encodeName(Name).toStdString(); }

namespace {

QString FromLocal(const std::string &Name) {
  return QFile::decodeName(QByteArray(Name.data(), static_cast<qsizetype>(Name.size())));
}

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
                                   const std::string &Caption) {
  QWidget *pOwner = &Window_;
  if (idOwner >= 0 && idOwner < static_cast<int32_t>(kChildWindows.size())) {
    pOwner = Window_.Control(static_cast<size_t>(idOwner));
  }
  QMessageBox Box(QMessageBox::Warning, QString::fromStdString(Caption), FromLocal(Text),
                  QMessageBox::Ok, pOwner);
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
  // The outer size less a classic frame (4 pixels each side, a 19-pixel
  // caption) gives the client area the controls were placed in.
  resize(kWindowWidth - 8, kWindowHeight - 27);
  QPalette White = palette();
  White.setColor(QPalette::Window, Qt::white);
  setPalette(White);
  setAutoFillBackground(true);
  setAcceptDrops(true);

  for (size_t Row = 0; Row < kChildWindows.size(); ++Row) {
    const ChildWindowDef &Def = kChildWindows[Row];
    const QString Text = QString::fromLatin1(Def.pcText);
    QWidget *pControl = nullptr;
    switch (Def.Kind) {
      case ControlKind::PushButton: {
        auto *pButton = new QPushButton(Text, this);
        const int32_t id = Def.idCtrl;
        connect(pButton, &QPushButton::clicked, this, [this, id] { pLogic_->Command(id); });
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
    pControl->setGeometry(Def.x, Def.y, Def.Width, Def.Height);
    pControl->setObjectName(QStringLiteral("control%1").arg(Row));
    aControls_[Row] = pControl;
  }
  // The frames lie under the fields they surround.
  for (size_t Row = 0; Row < kChildWindows.size(); ++Row) {
    if (kChildWindows[Row].Kind == ControlKind::Frame) aControls_[Row]->lower();
  }

  pOwnPlatform_ = std::make_unique<QtWindowPlatform>(*this);
  UsePlatform(*pOwnPlatform_);
}

MainWindow::~MainWindow() = default;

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

// Enter anywhere in the window verifies: the fields and check boxes pass
// it on to the window rather than using it themselves.
void MainWindow::keyPressEvent(QKeyEvent *pEvent) {
  if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
    pLogic_->Command(ID_VERIFY);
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
  if (!DroppedFile(pEvent->mimeData()).isEmpty()) pEvent->acceptProposedAction();
}

// A file dropped on the window counts as picked with the "Import" button.
void MainWindow::dropEvent(QDropEvent *pEvent) {
  const QString Name = DroppedFile(pEvent->mimeData());
  if (Name.isEmpty()) return;
  pEvent->acceptProposedAction();
  QtWindowPlatform::RememberFolder(ID_IMPORT_FIELD, QFileInfo(Name).absolutePath());
  pLogic_->ImportChosen(LocalName(Name));
}

}  // namespace cardlint
