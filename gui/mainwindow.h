// The desktop window: the controls of the window table laid out with Qt
// Widgets, and the Qt implementation of the window services that the window
// logic uses (message boxes, file pickers, fields and check boxes).  Verify
// runs on a thread of its own; under the controls come a status line with
// the run's progress and, after a run, the findings pane.
#ifndef CARDLINT_GUI_MAINWINDOW_H
#define CARDLINT_GUI_MAINWINDOW_H

#include <QWidget>
#include <array>
#include <memory>

#include "verifyworker.h"
#include "window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace cardlint {

class FindingsPane;
class MainWindow;

// The window services on Qt.  Message boxes and file pickers are modal;
// tests derive from this class and answer them without opening anything.
class QtWindowPlatform : public WindowPlatform {
 public:
  explicit QtWindowPlatform(MainWindow &Window) : Window_(Window) {}
  void ShowMessage(int32_t idOwner, const std::string &Text, const std::string &Caption,
                   MessageIcon Icon) override;
  bool PickFile(int32_t idControl, const FilePickDef &Pick, std::string &Name) override;
  std::string GetFieldText(int32_t idControl) override;
  void SetFieldText(int32_t idControl, const std::string &Text) override;
  bool GetCheck(int32_t idControl) override;

  // The folder the picker of a field showed a file in last, kept between
  // sessions; empty when there is none yet.
  static QString LastFolder(int32_t idControl);
  static void RememberFolder(int32_t idControl, const QString &Folder);

 protected:
  MainWindow &Window_;
};

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget *pParent = nullptr);
  ~MainWindow() override;

  // Lets the window logic talk to other window services than its own.
  void UsePlatform(WindowPlatform &Platform);

  // The control of a row of the window table, in creation order.
  QWidget *Control(size_t Row) const { return aControls_[Row]; }
  QLineEdit *Field(int32_t idControl) const;
  QCheckBox *Check(int32_t idControl) const;
  QPushButton *Button(int32_t idControl) const;
  // The note under the export field, shown while it names the import file.
  QLabel *ReplaceNote() const { return pReplaceNote_; }
  MainWindowLogic &Logic() { return *pLogic_; }
  QProgressBar *ProgressBar() const { return pProgress_; }
  // The status line under the controls: "Cancelled" after a cancelled run.
  QLabel *Status() const { return pStatus_; }
  FindingsPane *Pane() const { return pPane_; }
  bool Running() const { return pWorker_->Running(); }

  // The Verify command, from its button or from Enter: starts a run, or
  // while one is going (the button then says "Cancel") cancels it.
  void Verify();

  // Takes the size and place the window had when it was last closed.
  void RestoreGeometry();

 signals:
  // The run has ended and its message boxes have been dismissed.
  void RunEnded();
  // A progress report of the running Verify has been shown.
  void ProgressShown(qint64 BytesRead, qint64 BytesTotal);

 protected:
  bool eventFilter(QObject *pWatched, QEvent *pEvent) override;
  void keyPressEvent(QKeyEvent *pEvent) override;
  void closeEvent(QCloseEvent *pEvent) override;
  void dragEnterEvent(QDragEnterEvent *pEvent) override;
  void dropEvent(QDropEvent *pEvent) override;

 private:
  void UpdateReplaceNote();
  void SetRunning(bool bRunning);
  void ShowProgress(qint64 BytesRead, qint64 BytesTotal);
  void ShowFindings(const FindingBatch &Batch);
  void RunFinished(const VerifyOutcome &Outcome);
  void ShowPane();

  std::array<QWidget *, 13> aControls_{};
  QLabel *pReplaceNote_ = nullptr;
  QProgressBar *pProgress_ = nullptr;
  QLabel *pStatus_ = nullptr;
  QWidget *pStatusRow_ = nullptr;  // the progress bar and the status line
  FindingsPane *pPane_ = nullptr;
  VerifyWorker *pWorker_ = nullptr;
  std::unique_ptr<QtWindowPlatform> pOwnPlatform_;
  std::unique_ptr<MainWindowLogic> pLogic_;
};

// The file name of a dropped or picked file as the system spells it.
std::string LocalName(const QString &Name);

}  // namespace cardlint

#endif
