// The logic of the main window, apart from any window system: the table of
// controls, the three file pickers with the names they propose, and the
// Verify command.  It reaches the screen only through WindowPlatform, which
// the Qt window implements and the tests replace by a double, so that no
// modal dialog is ever opened from here directly.
#ifndef CARDLINT_FRONTEND_WINDOW_H
#define CARDLINT_FRONTEND_WINDOW_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files.h"

namespace cardlint {

// Control ids; a control's id is also its row in kChildWindows.
enum ControlId : int32_t {
  ID_IMPORT = 0,        // button "Import"
  ID_IMPORT_FIELD = 1,  // the import name
  ID_EXPORT = 2,        // button "Export"
  ID_EXPORT_FIELD = 3,  // the export name
  ID_LOGGING = 4,       // button "Logging"
  ID_LOGGING_FIELD = 5, // the logging name
  ID_VERBOSE = 6,       // check box "Verbose"
  ID_ONLY_LF = 7,       // check box "only LF"
  ID_EXTENSIONS = 8,    // check box "Extensions"
  ID_VERIFY = 9,        // button "Verify"
  ID_FRAME = -1,        // the frames around the three name fields
};

// Owner of a message that belongs to the window rather than to a control.
inline constexpr int32_t kMainWindow = 100;

enum class ControlKind { PushButton, Edit, CheckBox, Frame };

struct ChildWindowDef {
  ControlKind Kind;
  int32_t idCtrl;
  const char *pcText;
  int32_t x, y, Width, Height;  // in the window's client pixels
};

// The 13 controls in the order they are created.
extern const std::array<ChildWindowDef, 13> kChildWindows;

inline constexpr const char kWindowTitle[] = "Cardlint (PBN 1.0)";
// The outer size of the window on the system it was first laid out for.
inline constexpr int32_t kWindowWidth = 428;
inline constexpr int32_t kWindowHeight = 140;

struct FileFilterDef {
  std::string Description;  // shown to the user
  std::string Pattern;      // the names it lets through
};

// What a file picker is asked to show.
struct FilePickDef {
  std::string Title;                   // "Select File"
  std::vector<FileFilterDef> Filters;  // in order, the first one selected
  std::string DefaultSuffix;           // "pbn" or "log"
  bool bMustExist;                     // import: only an existing file
  bool bOverwritePrompt;               // export and logging
};

// The icon of a message box: the information icon for good news, the
// warning icon for everything that needs the user's attention.
enum class MessageIcon { Information, Warning };

// The note shown under the export field while it names the import file.
inline constexpr const char kReplaceNote[] =
    "The import file itself: if it is OK, Verify replaces it with its normalised export.";

// The services of the window system that the window logic relies on.
class WindowPlatform {
 public:
  virtual ~WindowPlatform() = default;
  // A message with one OK button and the given icon, owned by the control
  // idOwner or by the window (kMainWindow); an empty caption shows none.
  // Text may hold a line feed: a second line under the first.  Returns when
  // the user has dismissed it.
  virtual void ShowMessage(int32_t idOwner, const std::string &Text,
                           const std::string &Caption, MessageIcon Icon) = 0;
  // Runs the file picker of the field idControl (1, 3 or 5), offering Name
  // first.  Returns true when a file was chosen; its full name is then in Name.
  virtual bool PickFile(int32_t idControl, const FilePickDef &Pick, std::string &Name) = 0;
  virtual std::string GetFieldText(int32_t idControl) = 0;
  virtual void SetFieldText(int32_t idControl, const std::string &Text) = 0;
  virtual bool GetCheck(int32_t idControl) = 0;
};

// The filters of the pickers.
const std::vector<FileFilterDef> &PbnFilters();
const std::vector<FileFilterDef> &LogFilters();

class MainWindowLogic {
 public:
  explicit MainWindowLogic(WindowPlatform &Platform) : Platform_(Platform) {}

  // A click on the control id; other ids are ignored.
  void Command(int32_t idCtrl);

  void PickImport();
  void PickExport();
  void PickLogging();
  // An import file chosen by other means than the picker (dropped on the
  // window): shown and followed by the same proposals as a pick.
  void ImportChosen(const std::string &Name);
  // An import file named when the window starts, as a file manager does
  // with "Open with": shown with its logging name proposed, but not
  // proposed as the export, since such a file is to be checked, not
  // rewritten.  Picking an import in the window proposes it as before.
  void ImportOpened(const std::string &Name);
  // True when the export field names the import file, under its own name or
  // any other: a run without findings then replaces the import file.
  bool ExportReplacesImport();
  // The Verify command in one go, on the calling thread.  Returns its
  // outcome for the callers that want it.
  VerifyOutcome Verify();

  // The Verify command in two halves, for a window that runs the engine on
  // another thread: BeginVerify reads the names and options from the
  // fields, the run goes through VerifyWithFiles with the hooks of the job
  // (over RunSession()), and FinishVerify shows what it came to.  A
  // cancelled run shows no verdict and leaves the picked names as they were.
  struct VerifyJob {
    VerifyNames Names;
    VerifyOptions Options;
  };
  VerifyJob BeginVerify();
  void FinishVerify(const VerifyOutcome &Out);
  // The "#" memory that carries over from one Verify to the next.
  Session &RunSession() { return Session_; }

  bool FileExportPicked() const { return bFileExport_; }
  bool FileLoggingPicked() const { return bFileLogging_; }

 private:
  void ProposeLogging();

  WindowPlatform &Platform_;
  // The last names picked or read from the fields, offered first by the pickers.
  std::string FileImport_, FileExport_, FileLogging_;
  // The export (logging) file was picked with its own button since the last
  // Verify whose files all opened, so an import pick leaves it alone.
  bool bFileExport_ = false;
  bool bFileLogging_ = false;
  Session Session_;
};

}  // namespace cardlint

#endif
