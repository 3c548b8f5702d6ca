#include "window.h"

#include <cctype>

namespace cardlint {

const std::array<ChildWindowDef, 13> kChildWindows = {{
    {ControlKind::PushButton, ID_IMPORT, "Import", 8, 8, 90, 22},
    {ControlKind::Edit, ID_IMPORT_FIELD, "", 108, 10, 300, 22},
    {ControlKind::PushButton, ID_EXPORT, "Export", 8, 34, 90, 22},
    {ControlKind::Edit, ID_EXPORT_FIELD, "", 108, 36, 300, 22},
    {ControlKind::PushButton, ID_LOGGING, "Logging", 8, 60, 90, 22},
    {ControlKind::Edit, ID_LOGGING_FIELD, "", 108, 62, 300, 22},
    {ControlKind::CheckBox, ID_VERBOSE, "Verbose", 8, 90, 80, 20},
    {ControlKind::CheckBox, ID_ONLY_LF, "only LF", 120, 90, 80, 20},
    // The tags and tables of later PBN versions kept (--extensions); wider
  // than the other check boxes, so that its longer label is not cut.
    {ControlKind::CheckBox, ID_EXTENSIONS, "Extensions", 232, 90, 92, 20},
    {ControlKind::PushButton, ID_VERIFY, "Verify", 328, 90, 80, 20},
    // One pixel left of each field, two above, two wider and three taller:
    // the fields have no border of their own.
    {ControlKind::Frame, ID_FRAME, "", 107, 8, 302, 25},
    {ControlKind::Frame, ID_FRAME, "", 107, 34, 302, 25},
    {ControlKind::Frame, ID_FRAME, "", 107, 60, 302, 25},
}};

const std::vector<FileFilterDef> &PbnFilters() {
  static const std::vector<FileFilterDef> Filters = {
      {"PBN Files (*.PBN)", "*.pbn"}, {"All Files (*.*)", "*.*"}};
  return Filters;
}

const std::vector<FileFilterDef> &LogFilters() {
  static const std::vector<FileFilterDef> Filters = {
      {"PBN Files (*.LOG)", "*.log"}, {"All Files (*.*)", "*.*"}};
  return Filters;
}

namespace {

FilePickDef MakePick(const std::vector<FileFilterDef> &Filters, bool bImport) {
  FilePickDef Pick;
  Pick.Title = "Select File";
  Pick.Filters = Filters;
  // The first pattern without its "*.".
  Pick.DefaultSuffix = Filters.front().Pattern.substr(2);
  Pick.bMustExist = bImport;
  Pick.bOverwritePrompt = !bImport;
  return Pick;
}

bool EndsInDotPbn(const std::string &Name) {
  if (Name.size() < 4) return false;
  const char *pc = Name.c_str() + Name.size() - 4;
  return pc[0] == '.' && std::tolower(static_cast<unsigned char>(pc[1])) == 'p' &&
         std::tolower(static_cast<unsigned char>(pc[2])) == 'b' &&
         std::tolower(static_cast<unsigned char>(pc[3])) == 'n';
}

}  // namespace

void MainWindowLogic::Command(int32_t idCtrl) {
  switch (idCtrl) {
    case ID_IMPORT: PickImport(); break;
    case ID_EXPORT: PickExport(); break;
    case ID_LOGGING: PickLogging(); break;
    case ID_VERIFY: (void)Verify(); break;
    default: break;  // the fields and check boxes look after themselves
  }
}

void MainWindowLogic::PickImport() {
  if (Platform_.PickFile(ID_IMPORT_FIELD, MakePick(PbnFilters(), true), FileImport_)) {
    ImportChosen(FileImport_);
  }
}

void MainWindowLogic::ImportChosen(const std::string &Name) {
  FileImport_ = Name;
  Platform_.SetFieldText(ID_IMPORT_FIELD, FileImport_);
  // Unless the user chose otherwise, a correct import file is rewritten in
  // export format, and its findings go to a log named after it.
  if (!bFileExport_) {
    FileExport_ = FileImport_;
    Platform_.SetFieldText(ID_EXPORT_FIELD, FileExport_);
  }
  ProposeLogging();
}

void MainWindowLogic::ImportOpened(const std::string &Name) {
  FileImport_ = Name;
  Platform_.SetFieldText(ID_IMPORT_FIELD, FileImport_);
  ProposeLogging();
}

void MainWindowLogic::ProposeLogging() {
  if (!bFileLogging_ && EndsInDotPbn(FileImport_)) {
    FileLogging_ = FileImport_.substr(0, FileImport_.size() - 3) + "log";
    Platform_.SetFieldText(ID_LOGGING_FIELD, FileLogging_);
  }
}

bool MainWindowLogic::ExportReplacesImport() {
  const std::string Import = Platform_.GetFieldText(ID_IMPORT_FIELD);
  const std::string Export = Platform_.GetFieldText(ID_EXPORT_FIELD);
  return !Import.empty() && !Export.empty() && SameFile(Import, Export);
}

void MainWindowLogic::PickExport() {
  if (Platform_.PickFile(ID_EXPORT_FIELD, MakePick(PbnFilters(), false), FileExport_)) {
    Platform_.SetFieldText(ID_EXPORT_FIELD, FileExport_);
    bFileExport_ = true;
  }
}

void MainWindowLogic::PickLogging() {
  if (Platform_.PickFile(ID_LOGGING_FIELD, MakePick(LogFilters(), false), FileLogging_)) {
    Platform_.SetFieldText(ID_LOGGING_FIELD, FileLogging_);
    bFileLogging_ = true;
  }
}

VerifyOutcome MainWindowLogic::Verify() {
  const VerifyJob Job = BeginVerify();
  VerifyHooks Hooks;
  Hooks.Options = Job.Options;
  Hooks.pSession = &Session_;
  const VerifyOutcome Out = VerifyWithFiles(Job.Names, Hooks);
  FinishVerify(Out);
  return Out;
}

MainWindowLogic::VerifyJob MainWindowLogic::BeginVerify() {
  VerifyJob Job;
  Job.Options.bVerbose = Platform_.GetCheck(ID_VERBOSE);
  Job.Options.bOnlyLf = Platform_.GetCheck(ID_ONLY_LF);
  Job.Options.bExtensions = Platform_.GetCheck(ID_EXTENSIONS);
  // Names typed into the fields count as well as picked ones.
  FileImport_ = Platform_.GetFieldText(ID_IMPORT_FIELD);
  FileLogging_ = Platform_.GetFieldText(ID_LOGGING_FIELD);
  FileExport_ = Platform_.GetFieldText(ID_EXPORT_FIELD);
  Job.Names.Import = FileImport_;
  Job.Names.Export = FileExport_;
  Job.Names.Logging = FileLogging_;
  return Job;
}

void MainWindowLogic::FinishVerify(const VerifyOutcome &Out) {
  for (const FileFault &Fault : Out.Faults) {
    int32_t idOwner = kMainWindow;
    switch (Fault.Step) {
      case FileStep::NoImportName:
      case FileStep::OpenImport: idOwner = ID_IMPORT_FIELD; break;
      case FileStep::NoLoggingName:
      case FileStep::OpenLogging: idOwner = ID_LOGGING_FIELD; break;
      case FileStep::OpenExport: idOwner = ID_EXPORT_FIELD; break;
      default: break;
    }
    const FaultMessage Message = WindowMessage(Fault);
    Platform_.ShowMessage(idOwner, Message.Text, Message.Caption, MessageIcon::Warning);
  }
  if (Out.bOpened && !Out.bCancelled) {
    // The verdict comes last, once the files are closed and the import file
    // replaced, so that "OK" is never followed by news of a failed write.
    // A second line tells when "cardlint.tmp" could not be left behind.
    std::string Verdict = VerdictText(Out.Result);
    if (!Out.Notice.empty()) Verdict += "\n" + Out.Notice;
    Platform_.ShowMessage(kMainWindow, Verdict, "Verifier Result",
                          Out.Result == PBN_ERR_OK ? MessageIcon::Information
                                                   : MessageIcon::Warning);
    bFileExport_ = false;
    bFileLogging_ = false;
  }
}

}  // namespace cardlint
