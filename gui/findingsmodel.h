// The findings of the last run as a table for the window's findings pane:
// one row per finding (line, severity, message, board), filtered by
// severity.  Findings are appended in batches as the run sends them; a file
// of 100,000 findings is shown without delay, since a view asks only for
// the rows it draws.
#ifndef CARDLINT_GUI_FINDINGSMODEL_H
#define CARDLINT_GUI_FINDINGSMODEL_H

#include <QAbstractTableModel>
#include <QIcon>
#include <array>
#include <vector>

#include "findings.h"

namespace cardlint {

class FindingsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { ColLine, ColSeverity, ColMessage, ColBoard, kNrColumns };

  explicit FindingsModel(QObject *pParent = nullptr);

  void Clear();
  void Append(const std::vector<Finding> &Batch);

  // Which severities are shown; all of them at first.
  void SetShown(Severity Sev, bool bShown);
  bool Shown(Severity Sev) const { return aShown_[static_cast<size_t>(Sev)]; }
  // Findings of a severity in the run, shown or not.
  int64_t Count(Severity Sev) const { return aCounts_[static_cast<size_t>(Sev)]; }
  // The finding of a row that is shown.
  const Finding &At(int Row) const { return All_[Rows_[static_cast<size_t>(Row)]]; }

  // The finding as the log shows it: the echoed line, the marker line with
  // a "^" under every marked byte, and the message; a finding at the end of
  // a game has no echo and no marker line, as in the log.
  static QString LogText(const Finding &tFinding);
  static QString SeverityText(Severity Sev);  // "Information", ...

  int rowCount(const QModelIndex &Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation,
                      int Role = Qt::DisplayRole) const override;

 signals:
  // The counts per severity changed.
  void CountsChanged();

 private:
  bool RowShown(const Finding &tFinding) const { return Shown(tFinding.Sev); }

  std::vector<Finding> All_;
  std::vector<uint32_t> Rows_;  // indices into All_ of the rows shown
  std::array<bool, kNrSeverities> aShown_{true, true, true, true};
  std::array<int64_t, kNrSeverities> aCounts_{};
  std::array<QIcon, kNrSeverities> aIcons_;
};

}  // namespace cardlint

#endif
