/*
 * Keeps every finding of a run in All_ and shows only those whose severity is switched on, through
 * Rows_, a list of indices into All_ in file order. Append adds a batch, counts each finding by
 * severity whether shown or not, and announces only the shown ones as new rows. SetShown rebuilds
 * Rows_ under a model reset. Every row lookup in data and At goes through Rows_ to All_.
 * CountsChanged follows Clear and Append but not a filter change, since the counts ignore the
 * filter.
 */
#include "findingsmodel.h"

#include <QApplication>
#include <QStyle>

#include "report.h"

namespace cardlint {

FindingsModel::FindingsModel(QObject *pParent) : QAbstractTableModel(pParent) {
  // Made once: a view asks for the icon of every row it draws.
  QStyle *pStyle = QApplication::style();
  aIcons_[static_cast<size_t>(Severity::Information)] =
      pStyle->standardIcon(QStyle::SP_MessageBoxInformation);
  aIcons_[static_cast<size_t>(Severity::Warning)] = pStyle->standardIcon(QStyle::SP_MessageBoxWarning);
  aIcons_[static_cast<size_t>(Severity::Error)] = pStyle->standardIcon(QStyle::SP_MessageBoxCritical);
  aIcons_[static_cast<size_t>(Severity::Fatal)] = pStyle->standardIcon(QStyle::SP_MessageBoxCritical);
}

void FindingsModel::Clear() {
  beginResetModel();
  All_.clear();
  Rows_.clear();
  aCounts_.fill(0);
  endResetModel();
  emit CountsChanged();
}

void FindingsModel::Append(const std::vector<Finding> &Batch) {
  if (Batch.empty()) return;
  size_t NrShown = 0;
  for (const Finding &tFinding : Batch) NrShown += RowShown(tFinding) ? 1 : 0;
  const int First = static_cast<int>(Rows_.size());
  // beginInsertRows needs a range of at least one row. A batch with nothing shown skips the
  // insert, but its findings still reach All_ and the counts. Example: with 10 rows shown and 3 of
  // 5 new findings shown, rows 10 to 12 are inserted.
  if (NrShown > 0) beginInsertRows(QModelIndex(), First, First + static_cast<int>(NrShown) - 1);
  for (const Finding &tFinding : Batch) {
    ++aCounts_[static_cast<size_t>(tFinding.Sev)];
    // The index is pushed before the finding, so All_.size() is the index the finding is about to
    // take.
    if (RowShown(tFinding)) Rows_.push_back(static_cast<uint32_t>(All_.size()));
    All_.push_back(tFinding);
  }
  if (NrShown > 0) endInsertRows();
  emit CountsChanged();
}

void FindingsModel::SetShown(Severity Sev, bool bShown) {
  // An unchanged setting returns before the reset, so the view keeps its selection.
  if (Shown(Sev) == bShown) return;
  beginResetModel();
  aShown_[static_cast<size_t>(Sev)] = bShown;
  Rows_.clear();
  // The rebuild walks All_ from the start, so rows stay in file order however the filters were
  // toggled.
  for (size_t i = 0; i < All_.size(); ++i) {
    if (RowShown(All_[i])) Rows_.push_back(static_cast<uint32_t>(i));
  }
  endResetModel();
}

QString FindingsModel::SeverityText(Severity Sev) {
  switch (Sev) {
    case Severity::Information: return tr("Information");
    case Severity::Warning: return tr("Warning");
    case Severity::Error: return tr("Error");
    case Severity::Fatal: return tr("Fatal");
  }
  // Reached only for a value outside the four cases, and gives an empty string.
  return {};
}

QString FindingsModel::LogText(const Finding &tFinding) {
  QString Text;
  if (!IsEndOfGameFinding(tFinding)) {
    // The echo is the file's ISO 8859-1 bytes; the marker line is exactly
    // as long as the echo, so a marker past its end is not drawn.
    const QString Echo = QString::fromLatin1(tFinding.Text.data(),
                                             static_cast<qsizetype>(tFinding.Text.size()));
    QString Markers(Echo.size(), QLatin1Char(' '));
    for (const MarkerSpan &Span : tFinding.Markers) {
      // Columns are 1-based. A span is clipped at the echo's length, and column 0 or below is
      // skipped. Example: a 12-byte echo with span 12 to 14 gets one "^", at index 11.
      for (int32_t Column = Span.First; Column <= Span.Last && Column <= Markers.size(); ++Column) {
        if (Column >= 1) Markers[Column - 1] = QLatin1Char('^');
      }
    }
    // A finding at the end of a game leaves Text empty, so only the message is returned.
    Text = Echo + QLatin1Char('\n') + Markers + QLatin1Char('\n');
  }
  return Text + QString::fromLatin1(tFinding.Message.data(),
                                    static_cast<qsizetype>(tFinding.Message.size()));
}

int FindingsModel::rowCount(const QModelIndex &Parent) const {
  // A flat table: no index has children.
  return Parent.isValid() ? 0 : static_cast<int>(Rows_.size());
}

int FindingsModel::columnCount(const QModelIndex &Parent) const {
  return Parent.isValid() ? 0 : kNrColumns;
}

QVariant FindingsModel::data(const QModelIndex &Index, int Role) const {
  // The row check keeps At from reading past Rows_ with an index the view still holds.
  if (!Index.isValid() || Index.row() >= rowCount()) return {};
  const Finding &tFinding = At(Index.row());
  switch (Index.column()) {
    case ColLine:
      if (Role == Qt::DisplayRole) return QVariant::fromValue<qlonglong>(tFinding.Line);
      if (Role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      break;
    case ColSeverity:
      // The severity column draws only the icon; its name comes as tooltip and accessible text,
      // and its header is blank.
      if (Role == Qt::DecorationRole) return aIcons_[static_cast<size_t>(tFinding.Sev)];
      if (Role == Qt::ToolTipRole || Role == Qt::AccessibleTextRole) {
        return SeverityText(tFinding.Sev);
      }
      break;
    case ColMessage:
      // The message is read as UTF-8, while the echo and board are read as Latin-1 bytes.
      if (Role == Qt::DisplayRole) return QString::fromStdString(FindingMessage(tFinding));
      break;
    case ColBoard:
      if (Role == Qt::DisplayRole) {
        return QString::fromLatin1(tFinding.Board.data(),
                                   static_cast<qsizetype>(tFinding.Board.size()));
      }
      break;
    default: break;
  }
  return {};
}

QVariant FindingsModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) return {};
  switch (Section) {
    case ColLine: return tr("Line");
    case ColSeverity: return QString();
    case ColMessage: return tr("Message");
    case ColBoard: return tr("Board");
    default: return {};
  }
}

}  // namespace cardlint
