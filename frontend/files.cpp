#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "export.h"
#include "import.h"
#include "verify.h"

namespace cardlint {

namespace {

// The folder part of a name ("." when there is none) and its last part.
void SplitName(const std::string &Name, std::string &Folder, std::string &Leaf) {
  const auto Slash = Name.find_last_of('/');
  if (Slash == std::string::npos) {
    Folder = ".";
    Leaf = Name;
  } else {
    Folder = Slash == 0 ? "/" : Name.substr(0, Slash);
    Leaf = Name.substr(Slash + 1);
  }
}

// A name holding a zero byte would be cut short by every system call; such
// a name cannot be opened as given.
bool NameIsOpenable(const std::string &Name) {
  return Name.find('\0') == std::string::npos;
}

FILE *OpenNamed(const std::string &Name, const char *pcMode) {
  if (!NameIsOpenable(Name)) {
    errno = EINVAL;
    return nullptr;
  }
  return std::fopen(Name.c_str(), pcMode);
}

// Flushes, checks the sticky error flag and closes a stream that was written
// to.  Returns 0 when every write reached the file, else the best errno known.
int CloseWritten(FILE *pFile, bool bClose, int RunErrno) {
  int Err = 0;
  if (std::ferror(pFile)) Err = RunErrno ? RunErrno : EIO;
  if (std::fflush(pFile) != 0 && Err == 0) Err = errno ? errno : EIO;
  if (std::ferror(pFile) && Err == 0) Err = EIO;
  if (bClose) {
    if (std::fclose(pFile) != 0 && Err == 0) Err = errno ? errno : EIO;
  }
  return Err;
}

struct OpenFilesDef {
  FILE *pImport = nullptr;
  FILE *pExport = nullptr;
  // The export stream's buffer: must outlive the stream, which is closed
  // before this record ends.
  std::unique_ptr<char[]> pExportBuffer;
  FILE *pLogging = nullptr;
  bool bOwnLogging = false;
};

// Opens the three files in the order the user is told about them: import,
// logging, export.  Nothing is opened for writing before it is known not to
// be a file that is read or written already in this run.
std::optional<FileFault> OpenFiles(const VerifyNames &Names, OpenFilesDef &Files,
                                   bool &bImpIsExp) {
  bImpIsExp = false;
  if (Names.Import.empty()) return FileFault{FileStep::NoImportName, "", 0};
  Files.pImport = OpenNamed(Names.Import, "rb");
  if (!Files.pImport) return FileFault{FileStep::OpenImport, Names.Import, errno};

  const bool bExport = !Names.Export.empty();
  // An export onto the import file, under whatever name, goes through the
  // temporary file; "wb" on the import itself would empty it before it is read.
  const bool bToTemp = bExport && SameFile(Names.Export, Names.Import);

  if (Names.pLogStream) {
    // Standard output sent into the import file (">> games.pbn") would feed
    // the log back into the reader.
    struct stat tLog, tImport;
    if (fstat(fileno(Names.pLogStream), &tLog) == 0 && fstat(fileno(Files.pImport), &tImport) == 0 &&
        S_ISREG(tLog.st_mode) && tLog.st_dev == tImport.st_dev && tLog.st_ino == tImport.st_ino) {
      return FileFault{FileStep::OpenLogging, Names.Logging, 0, "it is the import file"};
    }
    Files.pLogging = Names.pLogStream;
  } else {
    if (Names.Logging.empty()) return FileFault{FileStep::NoLoggingName, "", 0};
    const char *pcClash = nullptr;
    if (SameFile(Names.Logging, Names.Import)) {
      pcClash = "it is the import file";
    } else if (bExport && !bToTemp && SameFile(Names.Logging, Names.Export)) {
      pcClash = "it is the export file";
    } else if (bToTemp && SameFile(Names.Logging, kTempFileName)) {
      pcClash = "it is the temporary export file";
    }
    if (pcClash) return FileFault{FileStep::OpenLogging, Names.Logging, 0, pcClash};
    Files.pLogging = OpenNamed(Names.Logging, "w");
    if (!Files.pLogging) return FileFault{FileStep::OpenLogging, Names.Logging, errno};
    Files.bOwnLogging = true;
  }

  if (!bExport) return std::nullopt;
  bImpIsExp = bToTemp;
  const std::string Tried = bImpIsExp ? std::string(kTempFileName) : Names.Export;
  if (bImpIsExp && SameFile(Tried, Names.Import)) {
    // The import file is the temporary file itself: writing it would
    // destroy the file being read.
    return FileFault{FileStep::OpenExport, Tried, 0, "it is the import file"};
  }
  Files.pExport = OpenNamed(Tried, "wb");
  if (!Files.pExport) return FileFault{FileStep::OpenExport, Tried, errno};
  // The export is about as large as the import: a larger buffer than the
  // default saves most of the write calls.  Without the memory for it the
  // stream keeps its own.
  constexpr size_t kExportBufferSize = 1 << 18;
  Files.pExportBuffer.reset(new (std::nothrow) char[kExportBufferSize]);
  if (Files.pExportBuffer) {
    (void)std::setvbuf(Files.pExport, Files.pExportBuffer.get(), _IOFBF, kExportBufferSize);
  }
  return std::nullopt;
}

}  // namespace

bool SameFile(const std::string &a, const std::string &b) {
  if (a == b) return true;
  if (!NameIsOpenable(a) || !NameIsOpenable(b)) return false;
  struct stat sa, sb;
  const bool bA = stat(a.c_str(), &sa) == 0;
  const bool bB = stat(b.c_str(), &sb) == 0;
  if (bA && bB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (bA || bB) return false;
  // Neither exists yet: both would be created as the same file when they
  // have the same last part in the same folder ("x.log" and "./x.log").
  std::string FolderA, LeafA, FolderB, LeafB;
  SplitName(a, FolderA, LeafA);
  SplitName(b, FolderB, LeafB);
  if (LeafA != LeafB || LeafA.empty()) return false;
  if (stat(FolderA.c_str(), &sa) != 0 || stat(FolderB.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::optional<FileFault> ReplaceFileWithCopy(const std::string &Source,
                                             const std::string &Target) {
  auto Fault = [&Target](int Err) {
    return FileFault{FileStep::ReplaceImport, Target, Err ? Err : EIO};
  };
  if (!NameIsOpenable(Source) || !NameIsOpenable(Target)) return Fault(EINVAL);

  // Follow a symbolic link, so that the link keeps pointing at the new data.
  std::string Real = Target;
  if (char *pcReal = realpath(Target.c_str(), nullptr)) {
    Real = pcReal;
    std::free(pcReal);
  }
  struct stat tTarget;
  if (stat(Real.c_str(), &tTarget) != 0) return Fault(errno);

  std::string Folder, Leaf;
  SplitName(Real, Folder, Leaf);
  std::string NewName = Folder + "/." + Leaf + ".cardlint-XXXXXX";
  const int Fd = mkstemp(NewName.data());
  if (Fd < 0) return Fault(errno);
  FILE *pNew = fdopen(Fd, "wb");
  if (!pNew) {
    const int Err = errno;
    close(Fd);
    unlink(NewName.c_str());
    return Fault(Err);
  }
  auto Abandon = [&](int Err) {
    std::fclose(pNew);
    unlink(NewName.c_str());
    return Fault(Err);
  };

  FILE *pSource = std::fopen(Source.c_str(), "rb");
  if (!pSource) return Abandon(errno);
  char acBuffer[65536];
  int Err = 0;
  for (;;) {
    const size_t Nr = std::fread(acBuffer, 1, sizeof acBuffer, pSource);
    if (Nr > 0 && std::fwrite(acBuffer, 1, Nr, pNew) != Nr) {
      Err = errno ? errno : EIO;
      break;
    }
    if (Nr < sizeof acBuffer) {
      if (std::ferror(pSource)) Err = errno ? errno : EIO;
      break;
    }
  }
  std::fclose(pSource);
  if (Err) return Abandon(Err);
  if (std::fflush(pNew) != 0 || std::ferror(pNew)) return Abandon(errno);
  if (fsync(Fd) != 0) return Abandon(errno);
  if (fchmod(Fd, tTarget.st_mode & 07777) != 0) return Abandon(errno);
  if (std::fclose(pNew) != 0) {
    Err = errno;
    unlink(NewName.c_str());
    return Fault(Err);
  }
  if (std::rename(NewName.c_str(), Real.c_str()) != 0) {
    Err = errno;
    unlink(NewName.c_str());
    return Fault(Err);
  }
  // Make the rename itself durable; the data is in place whatever this says.
  const int DirFd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (DirFd >= 0) {
    (void)fsync(DirFd);
    close(DirFd);
  }
  return std::nullopt;
}

VerifyOutcome VerifyWithFiles(const VerifyNames &Names, bool bVerbose, bool bOnlyLf, bool bExtensions) {
  VerifyOutcome Out;
  // The options go to the engine at every Verify, also when a file then
  // fails to open, and keep their values until the next one.
  PbnEngineDef *const ptEngine = PbnDefaultEngine();
  PbnEngineOptions(ptEngine)->PbnVerbose = bVerbose ? 1 : 0;
  PbnExportConfigure(ptEngine, PBN_EXPORT_CFG_NOCR, bOnlyLf ? 1 : 0);
  PbnEngineOptions(ptEngine)->Extensions = bExtensions;
  // The export's notices go to standard output, as they always have.
  PbnEngineOptions(ptEngine)->pfnExportNotice = [](void *, const char *pcNotice) {
    std::fputs(pcNotice, stdout);
  };

  OpenFilesDef Files;
  const auto OpenFault = OpenFiles(Names, Files, Out.bImpIsExp);
  int RunErrno = 0;
  if (OpenFault) {
    Out.Faults.push_back(*OpenFault);
  } else {
    errno = 0;
    const PbnRunResultDef Run =
        PbnVerifyRun(ptEngine, Files.pImport, Files.pExport, Files.pLogging);
    Out.Result = Run.Code;
    Out.DeclaredVersion = Run.DeclaredVersion;
    Out.NrExtensionFindings = Run.NrExtensionFindings;
    RunErrno = errno;
    Out.bOpened = true;
    if (Out.Result == PBN_ERR_FILE) {
      Out.Faults.push_back({FileStep::ReadImport, Names.Import,
                            Run.ImportErrno ? Run.ImportErrno : EIO});
    }
  }

  // Close all three, whether or not the run happened, checking that every
  // byte written reached its file.
  bool bWriteFault = false;
  if (Files.pImport) std::fclose(Files.pImport);
  if (Files.pExport) {
    const int Err = CloseWritten(Files.pExport, true, RunErrno);
    if (Err && Out.bOpened) {
      Out.Faults.push_back({FileStep::WriteExport,
                            Out.bImpIsExp ? std::string(kTempFileName) : Names.Export, Err});
      bWriteFault = true;
    }
  }
  if (Files.pLogging) {
    const int Err = CloseWritten(Files.pLogging, Files.bOwnLogging, RunErrno);
    if (Err && Out.bOpened) {
      Out.Faults.push_back({FileStep::WriteLogging, Names.Logging, Err});
      bWriteFault = true;
    }
  }

  if (Out.bOpened && Out.bImpIsExp && Out.Result == PBN_ERR_OK && !bWriteFault) {
    if (auto Fault = ReplaceFileWithCopy(kTempFileName, Names.Import)) {
      Out.Faults.push_back(*Fault);
    } else {
      Out.bReplaced = true;
    }
  }
  return Out;
}

FaultMessage WindowMessage(const FileFault &Fault) {
  switch (Fault.Step) {
    case FileStep::NoImportName: return {"No import file", ""};
    case FileStep::NoLoggingName: return {"No logging file", ""};
    case FileStep::OpenImport: return {Fault.Name, "Open error import file"};
    case FileStep::OpenLogging: return {Fault.Name, "Open error logging file"};
    case FileStep::OpenExport: return {Fault.Name, "Open error export file"};
    case FileStep::ReadImport: return {Fault.Name, "Read error import file"};
    case FileStep::WriteExport: return {Fault.Name, "Write error export file"};
    case FileStep::WriteLogging: return {Fault.Name, "Write error logging file"};
    case FileStep::ReplaceImport: return {Fault.Name, "Replace error import file"};
  }
  return {Fault.Name, ""};
}

std::string ConsoleMessage(const FileFault &Fault) {
  const char *pcWhat = "";
  switch (Fault.Step) {
    case FileStep::NoImportName: return "no import file given";
    case FileStep::NoLoggingName: return "no logging file given";
    case FileStep::OpenImport: pcWhat = "cannot open import file"; break;
    case FileStep::OpenLogging: pcWhat = "cannot open logging file"; break;
    case FileStep::OpenExport: pcWhat = "cannot open export file"; break;
    case FileStep::ReadImport: pcWhat = "cannot read import file"; break;
    case FileStep::WriteExport: pcWhat = "cannot write export file"; break;
    case FileStep::WriteLogging: pcWhat = "cannot write logging file"; break;
    case FileStep::ReplaceImport: pcWhat = "cannot replace import file"; break;
  }
  const char *pcReason =
      Fault.Errno ? std::strerror(Fault.Errno) : (Fault.pcReason ? Fault.pcReason : std::strerror(EIO));
  return std::string(pcWhat) + " '" + Fault.Name + "': " + pcReason;
}

const char *VerdictText(PbnErrDef Result) {
  return Result == PBN_ERR_OK ? "Import file is OK" : "Import file has errors";
}

}  // namespace cardlint
