/*
 * Builds the pane: a row of severity check boxes with counts and two buttons above a splitter
 * holding the findings table and a read-only detail text. A run calls Begin, which stores the
 * import and logging names and empties the model, then Append for each batch, and SetRunning
 * around the run. The model's CountsChanged drives UpdateCounts, which relabels the filters and
 * enables Copy. A new current row or a filter toggle drives ShowDetail. Copy formats rows with the
 * import name, and OpenLog passes the logging file to fnOpenUrl_.
 */
#include "findingspane.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "report.h"

namespace cardlint {

// fnOpenUrl_ starts as the desktop's URL opener until SetUrlOpener replaces it.
FindingsPane::FindingsPane(QWidget *pParent)
    : QWidget(pParent), pModel_(new FindingsModel(this)), fnOpenUrl_(&QDesktopServices::openUrl) {
  auto *pFilterRow = new QHBoxLayout;
  for (int i = 0; i < kNrSeverities; ++i) {
    auto *pCheck = new QCheckBox(this);
    pCheck->setChecked(true);
    const Severity Sev = static_cast<Severity>(i);
    // Each box captures its own severity. SetShown may reset the model, which drops the current
    // row without the table reporting a new one, so the detail is redrawn here.
    connect(pCheck, &QCheckBox::toggled, this, [this, Sev](bool bOn) {
      pModel_->SetShown(Sev, bOn);
      ShowDetail();
    });
    aFilters_[static_cast<size_t>(i)] = pCheck;
    pFilterRow->addWidget(pCheck);
  }
  pFilterRow->addStretch(1);
  pOpenLog_ = new QPushButton(tr("Open log"), this);
  pCopy_ = new QPushButton(tr("Copy"), this);
  // Neither takes Enter from the window's default button.
  pOpenLog_->setAutoDefault(false);
  pCopy_->setAutoDefault(false);
  pFilterRow->addWidget(pOpenLog_);
  pFilterRow->addWidget(pCopy_);
  connect(pOpenLog_, &QPushButton::clicked, this, &FindingsPane::OpenLog);
  connect(pCopy_, &QPushButton::clicked, this, &FindingsPane::Copy);

  pTable_ = new QTableView(this);
  pTable_->setModel(pModel_);
  pTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
  pTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  pTable_->setShowGrid(false);
  pTable_->setWordWrap(false);
  pTable_->verticalHeader()->hide();
  // Fixed row heights and column widths: nothing is measured over all rows.
  pTable_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // One row height from the font plus 6 pixels, so the view never has to measure the rows.
  pTable_->verticalHeader()->setDefaultSectionSize(pTable_->fontMetrics().height() + 6);
  QHeaderView *pHeader = pTable_->horizontalHeader();
  pHeader->setSectionResizeMode(FindingsModel::ColLine, QHeaderView::Interactive);
  pHeader->setSectionResizeMode(FindingsModel::ColSeverity, QHeaderView::Fixed);
  pHeader->setSectionResizeMode(FindingsModel::ColMessage, QHeaderView::Stretch);
  pHeader->setSectionResizeMode(FindingsModel::ColBoard, QHeaderView::Interactive);
  // Wide enough for seven digits in the line column and for "Board 0000" in the board column.
  pTable_->setColumnWidth(FindingsModel::ColLine, pTable_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
  pTable_->setColumnWidth(FindingsModel::ColSeverity, 28);
  pTable_->setColumnWidth(FindingsModel::ColBoard, pTable_->fontMetrics().horizontalAdvance(QStringLiteral("Board 0000")));
  // Selecting a row makes it current, and that redraws the detail.
  connect(pTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &FindingsPane::ShowDetail);

  pDetail_ = new QPlainTextEdit(this);
  pDetail_->setReadOnly(true);
  pDetail_->setLineWrapMode(QPlainTextEdit::NoWrap);
  pDetail_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Zero sets no limit on the number of lines.
  pDetail_->setMaximumBlockCount(0);

  auto *pSplitter = new QSplitter(Qt::Vertical, this);
  pSplitter->addWidget(pTable_);
  pSplitter->addWidget(pDetail_);
  // The table gets three parts of the height and the detail one.
  pSplitter->setStretchFactor(0, 3);
  pSplitter->setStretchFactor(1, 1);
  pSplitter->setChildrenCollapsible(false);

  auto *pLayout = new QVBoxLayout(this);
  pLayout->setContentsMargins(8, 4, 8, 8);
  pLayout->addLayout(pFilterRow);
  pLayout->addWidget(pSplitter, 1);

  connect(pModel_, &FindingsModel::CountsChanged, this, &FindingsPane::UpdateCounts);
  // The first call labels every box with a count of 0 and disables Copy, since there are no rows
  // yet.
  UpdateCounts();
}

// The filters are kept, so a severity hidden in the last run stays hidden. Clear emits
// CountsChanged, which relabels the boxes.
void FindingsPane::Begin(const std::string &ImportName, const std::string &LoggingName) {
  ImportName_ = ImportName;
  LoggingName_ = LoggingName;
  pModel_->Clear();
  pDetail_->clear();
}

void FindingsPane::Append(const std::vector<Finding> &Batch) { pModel_->Append(Batch); }

void FindingsPane::SetRunning(bool bRunning) {
  // Open log works only between runs and only when a logging name was given.
  pOpenLog_->setEnabled(!bRunning && !LoggingName_.empty());
}

void FindingsPane::UpdateCounts() {
  for (int i = 0; i < kNrSeverities; ++i) {
    const Severity Sev = static_cast<Severity>(i);
    aFilters_[static_cast<size_t>(i)]->setText(
        QStringLiteral("%1 (%2)").arg(FindingsModel::SeverityText(Sev)).arg(pModel_->Count(Sev)));
  }
  // Copy follows the rows shown, not the total found.
  pCopy_->setEnabled(pModel_->rowCount() > 0);
}

void FindingsPane::ShowDetail() {
  const QModelIndex Current = pTable_->selectionModel()->currentIndex();
  if (!Current.isValid()) {
    pDetail_->clear();
    return;
  }
  const QString Text = FindingsModel::LogText(pModel_->At(Current.row()));
  pDetail_->setPlainText(Text);
  // A long line is scrolled to its first marker, where the finding is.
  const qsizetype Marker = Text.indexOf(QLatin1Char('^'), Text.indexOf(QLatin1Char('\n')) + 1);
  if (Marker > 0) {
    QTextCursor Cursor(pDetail_->document());
    Cursor.setPosition(static_cast<int>(Marker));
    pDetail_->setTextCursor(Cursor);
    pDetail_->ensureCursorVisible();
  }
}

QString FindingsPane::SelectedGccLines() const {
  std::vector<int> Rows;
  // selectedRows comes in selection order, not view order, hence the sort below.
  for (const QModelIndex &Index : pTable_->selectionModel()->selectedRows()) {
    Rows.push_back(Index.row());
  }
  if (Rows.empty()) {
    // With nothing selected, every shown row is copied.
    for (int Row = 0; Row < pModel_->rowCount(); ++Row) Rows.push_back(Row);
  }
  std::sort(Rows.begin(), Rows.end());
  std::string Text;
  for (int Row : Rows) Text += FormatGccLine(ImportName_, pModel_->At(Row)) + "\n";
  // The file name is the system's bytes; the rest of the line is UTF-8.
  return QString::fromUtf8(Text);
}

// Copy puts on the clipboard exactly what SelectedGccLines returns.
void FindingsPane::Copy() { QApplication::clipboard()->setText(SelectedGccLines()); }

void FindingsPane::OpenLog() {
  if (LoggingName_.empty()) return;
  // The stored bytes are decoded as a local file name. A relative name is made absolute against
  // the current folder before the opener sees it.
  const QString Name = QFile::decodeName(
      QByteArray(LoggingName_.data(), static_cast<qsizetype>(LoggingName_.size())));
  fnOpenUrl_(QUrl::fromLocalFile(QFileInfo(Name).absoluteFilePath()));
}

}  // namespace cardlint
