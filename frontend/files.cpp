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

// What identifies the import file as the one that was read: a file saved by
// an editor meanwhile has another inode, or another size or time.
struct FileIdentityDef {
  dev_t Dev = 0;
  ino_t Ino = 0;
  off_t Size = 0;
  struct timespec MTime = {};
};

FileIdentityDef IdentityOf(const struct stat &t) {
  return {t.st_dev, t.st_ino, t.st_size, t.st_mtim};
}

bool SameIdentity(const FileIdentityDef &a, const FileIdentityDef &b) {
  return a.Dev == b.Dev && a.Ino == b.Ino && a.Size == b.Size &&
         a.MTime.tv_sec == b.MTime.tv_sec && a.MTime.tv_nsec == b.MTime.tv_nsec;
}

// The name a symbolic link leads to, so that replacing it replaces the file
// the link points at and the link stays; the name itself when it leads nowhere.
std::string ResolvedName(const std::string &Name) {
  std::string Real = Name;
  if (char *pcReal = realpath(Name.c_str(), nullptr)) {
    Real = pcReal;
    std::free(pcReal);
  }
  return Real;
}

// The permission bits a newly created file gets from this process's umask,
// read without changing it (other threads may be creating files).
mode_t CreationMode() {
  mode_t Mask = 022;
  if (FILE *pStatus = std::fopen("/proc/self/status", "r")) {
    char acLine[128];
    while (std::fgets(acLine, sizeof acLine, pStatus)) {
      unsigned Value;
      if (std::sscanf(acLine, "Umask: %o", &Value) == 1) {
        Mask = static_cast<mode_t>(Value);
        break;
      }
    }
    std::fclose(pStatus);
  }
  return 0666 & ~Mask;
}

void SyncFolder(const std::string &Folder) {
  const int DirFd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (DirFd >= 0) {
    (void)fsync(DirFd);
    close(DirFd);
  }
}

// Writes all of Size bytes, going on after a short write.
bool WriteFully(int Fd, const char *pc, size_t Size) {
  while (Size > 0) {
    const ssize_t Nr = write(Fd, pc, Size);
    if (Nr < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    pc += Nr;
    Size -= static_cast<size_t>(Nr);
  }
  return true;
}

// The last step of every replacement: the complete new file NewName (open
// as Fd) is synced, given Target's permission bits and renamed over Real,
// the name Target leads to.  With pIdentity, Real must still be the file
// that was read, or it is left alone.  The new file is removed on failure,
// and always closed.
std::optional<FileFault> PutInPlace(const std::string &NewName, int Fd,
                                    const std::string &Target, const std::string &Real,
                                    const FileIdentityDef *pIdentity) {
  auto Abandon = [&](int Err, const char *pcReason = nullptr) {
    close(Fd);
    unlink(NewName.c_str());
    if (pcReason) return FileFault{FileStep::ReplaceImport, Target, 0, pcReason};
    return FileFault{FileStep::ReplaceImport, Target, Err ? Err : EIO};
  };
  if (fsync(Fd) != 0) return Abandon(errno);
  struct stat tTarget;
  if (stat(Real.c_str(), &tTarget) != 0) return Abandon(errno);
  if (fchmod(Fd, tTarget.st_mode & 07777) != 0) return Abandon(errno);
  // As late as can be: a change after this check and before the rename is
  // lost, but no system call renames only if a file is unchanged.
  if (pIdentity && !SameIdentity(*pIdentity, IdentityOf(tTarget))) {
    return Abandon(0, kImportChanged);
  }
  if (close(Fd) != 0) {
    const int Err = errno;
    unlink(NewName.c_str());
    return FileFault{FileStep::ReplaceImport, Target, Err ? Err : EIO};
  }
  if (std::rename(NewName.c_str(), Real.c_str()) != 0) {
    const int Err = errno;
    unlink(NewName.c_str());
    return FileFault{FileStep::ReplaceImport, Target, Err ? Err : EIO};
  }
  // Make the rename itself durable; the data is in place whatever this says.
  std::string Folder, Leaf;
  SplitName(Real, Folder, Leaf);
  SyncFolder(Folder);
  return std::nullopt;
}

// Creates a private file beside Real (the resolved name of a file to be
// replaced), exclusively and readable by its owner alone: "." + its last
// part + ".cardlint-XXXXXX".  Returns the descriptor, or -1 with errno set.
int CreateBeside(const std::string &Real, std::string &NewName) {
  std::string Folder, Leaf;
  SplitName(Real, Folder, Leaf);
  NewName = Folder + "/." + Leaf + kPrivateBesidePattern;
  return mkstemp(NewName.data());
}

// Replaces Target by a copy of everything SourceFd holds, through a private
// file beside it; see ReplaceFileWithCopy.
std::optional<FileFault> ReplaceWithCopyOf(int SourceFd, const std::string &Target,
                                           const FileIdentityDef *pIdentity) {
  auto Fault = [&Target](int Err) {
    return FileFault{FileStep::ReplaceImport, Target, Err ? Err : EIO};
  };
  const std::string Real = ResolvedName(Target);
  struct stat tTarget;
  if (stat(Real.c_str(), &tTarget) != 0) return Fault(errno);
  std::string NewName;
  const int Fd = CreateBeside(Real, NewName);
  if (Fd < 0) return Fault(errno);

  char acBuffer[65536];
  off_t Offset = 0;
  for (;;) {
    const ssize_t Nr = pread(SourceFd, acBuffer, sizeof acBuffer, Offset);
    if (Nr < 0 && errno == EINTR) continue;
    if (Nr < 0 || (Nr > 0 && !WriteFully(Fd, acBuffer, static_cast<size_t>(Nr)))) {
      const int Err = errno;
      close(Fd);
      unlink(NewName.c_str());
      return Fault(Err);
    }
    if (Nr == 0) break;
    Offset += Nr;
  }
  return PutInPlace(NewName, Fd, Target, Real, pIdentity);
}

// The export of a run onto its import file.  It goes to a private file of
// the run, created exclusively, never to a fixed name: in the current folder
// when "cardlint.tmp" is wanted (and later renamed to it), else beside the
// import file, where it is renamed over the import file itself.
struct PrivateExportDef {
  std::string Name;         // the private file, empty when none was made
  int ReadFd = -1;          // a second descriptor of it, for the copy
  bool bInCurrent = false;  // in the current folder (else beside the import)
  std::string RealImport;   // the name the import file leads to
  FileIdentityDef Identity; // the import file as it was opened
};

struct OpenFilesDef {
  FILE *pImport = nullptr;
  FILE *pExport = nullptr;
  // The export stream's buffer: must outlive the stream, which is closed
  // before this record ends.
  std::unique_ptr<char[]> pExportBuffer;
  FILE *pLogging = nullptr;
  bool bOwnLogging = false;
  bool bOwnImport = true;
  bool bOwnExport = true;
  PrivateExportDef Private;
  std::string Notice;
};

std::string CurrentFolderNotice(int Err) {
  return std::string("cannot write '") + kTempFileName + "' in the current folder: " +
         std::strerror(Err);
}

// True when the import file is the file "cardlint.tmp" of the current folder
// (under whatever name), which the end of the run would replace.
bool ImportIsTempFile(const std::string &RealImport) {
  const std::string Current = ResolvedName(".");
  return RealImport == (Current == "/" ? "" : Current) + "/" + kTempFileName;
}

// Creates the private export file of a run onto its import file; see
// PrivateExportDef.  Returns the open fault, or opens Files.pExport.
std::optional<FileFault> OpenPrivateExport(const VerifyNames &Names, OpenFilesDef &Files) {
  PrivateExportDef &P = Files.Private;
  struct stat tImport;
  if (fstat(fileno(Files.pImport), &tImport) != 0) {
    return FileFault{FileStep::OpenImport, Names.Import, errno};
  }
  P.Identity = IdentityOf(tImport);
  P.RealImport = ResolvedName(Names.Import);
  int Fd = -1;
  if (Names.bLeaveTempFile) {
    if (ImportIsTempFile(P.RealImport)) {
      // The run would leave its export under the import file's own name.
      return FileFault{FileStep::OpenExport, kTempFileName, 0, "it is the import file"};
    }
    std::string Name = kPrivateTempPattern;
    Fd = mkstemp(Name.data());
    if (Fd >= 0) {
      P.Name = Name;
      P.bInCurrent = true;
    } else {
      Files.Notice = CurrentFolderNotice(errno);
    }
  }
  if (Fd < 0) {
    std::string Name;
    Fd = CreateBeside(P.RealImport, Name);
    if (Fd < 0) {
      const int Err = errno;
      std::string Folder, Leaf;
      SplitName(P.RealImport, Folder, Leaf);
      return FileFault{FileStep::OpenExport, Folder + "/." + Leaf + kPrivateBesidePattern, Err};
    }
    P.Name = Name;
  }
  if (P.bInCurrent) P.ReadFd = dup(Fd);
  Files.pExport = fdopen(Fd, "wb");
  if (!Files.pExport || (P.bInCurrent && P.ReadFd < 0)) {
    const int Err = errno;
    if (!Files.pExport) close(Fd);
    return FileFault{FileStep::OpenExport, P.Name, Err};
  }
  return std::nullopt;
}

// Opens the three files in the order the user is told about them: import,
// logging, export.  Nothing is opened for writing before it is known not to
// be a file that is read or written already in this run.
std::optional<FileFault> OpenFiles(const VerifyNames &Names, OpenFilesDef &Files,
                                   bool &bImpIsExp) {
  bImpIsExp = false;
  if (Names.Import.empty()) return FileFault{FileStep::NoImportName, "", 0};
  if (Names.pImportStream) {
    Files.pImport = Names.pImportStream;
    Files.bOwnImport = false;
  } else {
    Files.pImport = OpenNamed(Names.Import, "rb");
    if (!Files.pImport) return FileFault{FileStep::OpenImport, Names.Import, errno};
  }
  // A file named here can be the import file only when the import was named.
  const bool bNamedImport = !Names.pImportStream;

  const bool bExport = !Names.Export.empty();
  // An export onto the import file, under whatever name, goes through a
  // private file; "wb" on the import itself would empty it before it is read.
  const bool bToTemp =
      bExport && bNamedImport && !Names.pExportStream && SameFile(Names.Export, Names.Import);

  if (Names.bNoLog) {
    // Nothing to open.
  } else if (Names.pLogStream) {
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
    if (bNamedImport && SameFile(Names.Logging, Names.Import)) {
      pcClash = "it is the import file";
    } else if (bExport && !bToTemp && !Names.pExportStream &&
               SameFile(Names.Logging, Names.Export)) {
      pcClash = "it is the export file";
    } else if (bToTemp && Names.bLeaveTempFile && SameFile(Names.Logging, kTempFileName)) {
      pcClash = "it is the temporary export file";
    }
    if (pcClash) return FileFault{FileStep::OpenLogging, Names.Logging, 0, pcClash};
    Files.pLogging = OpenNamed(Names.Logging, "w");
    if (!Files.pLogging) return FileFault{FileStep::OpenLogging, Names.Logging, errno};
    Files.bOwnLogging = true;
  }

  if (!bExport) return std::nullopt;
  if (Names.pExportStream) {
    // Standard output sent into the import file ("> games.pbn") would
    // write the export into the file being read.
    struct stat tExport, tImport;
    if (fstat(fileno(Names.pExportStream), &tExport) == 0 &&
        fstat(fileno(Files.pImport), &tImport) == 0 && S_ISREG(tExport.st_mode) &&
        tExport.st_dev == tImport.st_dev && tExport.st_ino == tImport.st_ino) {
      return FileFault{FileStep::OpenExport, Names.Export, 0, "it is the import file"};
    }
    Files.pExport = Names.pExportStream;
    Files.bOwnExport = false;
    return std::nullopt;
  }
  bImpIsExp = bToTemp;
  if (bImpIsExp) {
    if (auto Fault = OpenPrivateExport(Names, Files)) return Fault;
  } else {
    Files.pExport = OpenNamed(Names.Export, "wb");
    if (!Files.pExport) return FileFault{FileStep::OpenExport, Names.Export, errno};
  }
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

// The end of a run onto its import file, once every file is closed: the
// import file is replaced after a clean run, then the run's export becomes
// "cardlint.tmp" or is removed.  Only the run's own private files are
// renamed or removed.
void FinishPrivateExport(const VerifyNames &Names, OpenFilesDef &Files, bool bClean,
                         bool bComplete, VerifyOutcome &Out) {
  PrivateExportDef &P = Files.Private;
  if (P.Name.empty()) return;
  bool bOwnFileUsed = false;
  if (bClean) {
    std::optional<FileFault> Fault;
    if (P.bInCurrent) {
      Fault = ReplaceWithCopyOf(P.ReadFd, Names.Import, &P.Identity);
    } else {
      // The export itself is beside the import file and becomes it.
      const int Fd = open(P.Name.c_str(), O_RDONLY | O_NOFOLLOW);
      if (Fd < 0) {
        Fault = FileFault{FileStep::ReplaceImport, Names.Import, errno};
      } else {
        Fault = PutInPlace(P.Name, Fd, Names.Import, P.RealImport, &P.Identity);
        bOwnFileUsed = true;  // renamed or removed by PutInPlace
      }
    }
    if (Fault) {
      Out.Faults.push_back(*Fault);
    } else {
      Out.bReplaced = true;
    }
  }
  if (P.bInCurrent && bComplete) {
    // A rename replaces whatever stands under the name, a link included,
    // and never writes into it.
    if (fchmod(P.ReadFd, CreationMode()) != 0 ||
        std::rename(P.Name.c_str(), kTempFileName) != 0) {
      Out.Notice = CurrentFolderNotice(errno);
    } else {
      bOwnFileUsed = true;
    }
  }
  if (!bOwnFileUsed) unlink(P.Name.c_str());
  if (P.ReadFd >= 0) close(P.ReadFd);
  P.ReadFd = -1;
}

}  // namespace

bool SameFile(const std::string &a, const std::string &b) {
  if (a == b) {
    struct stat s;
    return !(stat(a.c_str(), &s) == 0 && S_ISCHR(s.st_mode));
  }
  if (!NameIsOpenable(a) || !NameIsOpenable(b)) return false;
  struct stat sa, sb;
  const bool bA = stat(a.c_str(), &sa) == 0;
  const bool bB = stat(b.c_str(), &sb) == 0;
  // A character device such as /dev/null or a terminal takes the log and
  // the export side by side without one destroying the other.
  if (bA && bB) {
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino && !S_ISCHR(sa.st_mode);
  }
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
  if (!NameIsOpenable(Source) || !NameIsOpenable(Target)) {
    return FileFault{FileStep::ReplaceImport, Target, EINVAL};
  }
  const int SourceFd = open(Source.c_str(), O_RDONLY);
  if (SourceFd < 0) return FileFault{FileStep::ReplaceImport, Target, errno};
  const auto Fault = ReplaceWithCopyOf(SourceFd, Target, nullptr);
  close(SourceFd);
  return Fault;
}

VerifyOutcome VerifyWithFiles(const VerifyNames &Names, bool bVerbose, bool bOnlyLf,
                              bool bExtensions) {
  // Made at the first use and kept to the end of the process.
  static Session tDefaultSession;
  VerifyHooks Hooks;
  Hooks.Options.bVerbose = bVerbose;
  Hooks.Options.bOnlyLf = bOnlyLf;
  Hooks.Options.bExtensions = bExtensions;
  Hooks.pSession = &tDefaultSession;
  return VerifyWithFiles(Names, Hooks);
}

VerifyOutcome VerifyWithFiles(const VerifyNames &Names, const VerifyHooks &Hooks) {
  VerifyOutcome Out;
  std::optional<Session> tOwnSession;
  if (!Hooks.pSession) tOwnSession.emplace();
  Verifier tVerifier(Hooks.pSession ? *Hooks.pSession : *tOwnSession);
  tVerifier.SetOptions(Hooks.Options);
  tVerifier.SetSink(Hooks.pSink);
  tVerifier.SetProgress(Hooks.fnProgress);
  tVerifier.SetCancelFlag(Hooks.pbCancel);
  // The export's notices go to standard output, as they always have.
  if (Hooks.fnNotice) {
    tVerifier.SetNotice(Hooks.fnNotice);
  } else {
    tVerifier.SetNotice([](const char *pcNotice) { std::fputs(pcNotice, stdout); });
  }

  OpenFilesDef Files;
  const auto OpenFault = OpenFiles(Names, Files, Out.bImpIsExp);
  Out.Notice = Files.Notice;
  int RunErrno = 0;
  int ExportErrno = 0;  // the export's own, also one no stream reported
  if (OpenFault) {
    Out.Faults.push_back(*OpenFault);
  } else {
    errno = 0;
    const VerifyResult Run = tVerifier.Run(Files.pImport, Files.pExport, Files.pLogging);
    RunErrno = Run.ExportErrno ? Run.ExportErrno : errno;
    ExportErrno = Run.ExportErrno;
    Out.Result = static_cast<PbnErrDef>(Run.Code);
    Out.Totals = Run.Totals;
    Out.DeclaredVersion = Run.DeclaredVersion;
    Out.NrExtensionFindings = Run.NrExtensionFindings;
    Out.bOpened = true;
    Out.bCancelled = Run.Status == RunStatus::Cancelled;
    if (Run.Status == RunStatus::FileError) {
      Out.Faults.push_back({FileStep::ReadImport, Names.Import,
                            Run.ImportErrno ? Run.ImportErrno : EIO});
    }
  }

  // Close all three, whether or not the run happened, checking that every
  // byte written reached its file.
  bool bWriteFault = false;
  bool bExportFault = false;
  if (Files.pImport && Files.bOwnImport) std::fclose(Files.pImport);
  if (Files.pExport) {
    int Err = CloseWritten(Files.pExport, Files.bOwnExport, RunErrno);
    // An export that could not say what the import said has failed even
    // though every byte reached the file.
    if (Err == 0) Err = ExportErrno;
    if (Err && Out.bOpened) {
      Out.Faults.push_back({FileStep::WriteExport,
                            Out.bImpIsExp ? Files.Private.Name : Names.Export, Err});
      bWriteFault = true;
    }
    bExportFault = Err != 0;
  }
  if (Files.pLogging) {
    const int Err = CloseWritten(Files.pLogging, Files.bOwnLogging, RunErrno);
    if (Err && Out.bOpened) {
      Out.Faults.push_back({FileStep::WriteLogging, Names.Logging, Err});
      bWriteFault = true;
    }
  }

  if (Out.bImpIsExp) {
    // The last moment a cancel keeps the import file and "cardlint.tmp" as
    // they were; from here on the replacement runs to its end.
    if (Hooks.pbCancel && Hooks.pbCancel->load()) Out.bCancelled = true;
    if (Out.bCancelled) Out.Result = PBN_ERR_FILE;
    const bool bComplete = Out.bOpened && !bExportFault && Out.Result != PBN_ERR_FILE;
    FinishPrivateExport(Names, Files, Out.bOpened && Out.Result == PBN_ERR_OK && !bWriteFault,
                        bComplete, Out);
  }
  return Out;
}

std::string FaultReason(const FileFault &Fault) {
  if (Fault.Errno) return std::strerror(Fault.Errno);
  return Fault.pcReason ? Fault.pcReason : std::strerror(EIO);
}

FaultMessage WindowMessage(const FileFault &Fault) {
  const char *pcCaption = "";
  switch (Fault.Step) {
    case FileStep::NoImportName: return {"No import file", ""};
    case FileStep::NoLoggingName: return {"No logging file", ""};
    case FileStep::OpenImport: pcCaption = "Open error import file"; break;
    case FileStep::OpenLogging: pcCaption = "Open error logging file"; break;
    case FileStep::OpenExport: pcCaption = "Open error export file"; break;
    case FileStep::ReadImport: pcCaption = "Read error import file"; break;
    case FileStep::WriteExport: pcCaption = "Write error export file"; break;
    case FileStep::WriteLogging: pcCaption = "Write error logging file"; break;
    case FileStep::ReplaceImport: pcCaption = "Replace error import file"; break;
  }
  return {Fault.Name + "\n" + FaultReason(Fault), pcCaption};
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
  return std::string(pcWhat) + " '" + Fault.Name + "': " + FaultReason(Fault);
}

const char *VerdictText(PbnErrDef Result) {
  return Result == PBN_ERR_OK ? "Import file is OK" : "Import file has errors";
}

const char *VerdictText(const VerifyOutcome &Out) {
  return Out.bCancelled ? "Cancelled" : VerdictText(Out.Result);
}

}  // namespace cardlint
