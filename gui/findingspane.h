// The findings pane under the window's controls: the findings of the last
// run in a table, the selected one as the log shows it (echo, markers and
// message in a fixed-width font), a filter per severity with its count,
// "Open log" for the logging file and "Copy" for the selected findings as
// gcc-style lines, the form editors and CI systems read.
#ifndef CARDLINT_GUI_FINDINGSPANE_H
#define CARDLINT_GUI_FINDINGSPANE_H

#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "findingsmodel.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace cardlint {

class FindingsPane : public QWidget {
  Q_OBJECT
 public:
  explicit FindingsPane(QWidget *pParent = nullptr);

  // A new run: no findings, and the names of its import file (the name the
  // copied lines give) and its logging file.
  void Begin(const std::string &ImportName, const std::string &LoggingName);
  void Append(const std::vector<Finding> &Batch);
  // While a run is going its log is incomplete: "Open log" waits.
  void SetRunning(bool bRunning);

  // The selected findings (all shown ones in view order when none is
  // selected), one gcc-style line each, each ended by a line feed.
  QString SelectedGccLines() const;

  FindingsModel &Model() { return *pModel_; }
  QTableView *Table() const { return pTable_; }
  QPlainTextEdit *Detail() const { return pDetail_; }
  QCheckBox *Filter(Severity Sev) const { return aFilters_[static_cast<size_t>(Sev)]; }
  QPushButton *OpenLogButton() const { return pOpenLog_; }
  QPushButton *CopyButton() const { return pCopy_; }
  // How "Open log" hands the file to the system's viewer; tests replace it.
  void SetUrlOpener(std::function<bool(const QUrl &)> fnOpen) { fnOpenUrl_ = std::move(fnOpen); }

 private:
  void UpdateCounts();
  void ShowDetail();
  void OpenLog();
  void Copy();

  FindingsModel *pModel_;
  QTableView *pTable_;
  QPlainTextEdit *pDetail_;
  std::array<QCheckBox *, kNrSeverities> aFilters_{};
  QPushButton *pOpenLog_;
  QPushButton *pCopy_;
  std::string ImportName_, LoggingName_;
  std::function<bool(const QUrl &)> fnOpenUrl_;
};

}  // namespace cardlint

#endif
