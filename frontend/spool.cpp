/*
 * Turns an import that can be read only once into a seekable stream: NeedsSpool spots such a
 * descriptor by a failing lseek, and SpoolToTempFile reads it to end-of-file into an unlinked
 * mkstemp file, returned rewound as a stdio stream, or returns an error text with a null stream.
 */
#include "spool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace cardlint {

bool NeedsSpool(int Fd) {
  // Only ESPIPE counts; lseek failing for another reason, such as a bad descriptor, gives false.
  return lseek(Fd, 0, SEEK_CUR) < 0 && errno == ESPIPE;
}

SpoolResult SpoolToTempFile(int Fd, const std::string &Name) {
  SpoolResult Result;
  const char *pcDir = std::getenv("TMPDIR");
  std::string Template = (pcDir && *pcDir ? std::string(pcDir) : std::string("/tmp")) +
                         "/cardlint-import-XXXXXX";
  auto Fail = [&Result, &Name](const char *pcWhat, int Err) {
    // An errno of 0 is shown with EIO's text, so a failure never reads as success.
    Result.Error = std::string(pcWhat) + " '" + Name + "': " + std::strerror(Err ? Err : EIO);
    return Result;
  };
  const int CopyFd = mkstemp(Template.data());
  if (CopyFd < 0) return Fail("cannot make a temporary copy of import file", errno);
  // mkstemp wrote the real name into Template; removing it leaves the data reachable only through
  // CopyFd.
  unlink(Template.c_str());

  char acBuffer[65536];
  for (;;) {
    const ssize_t Got = read(Fd, acBuffer, sizeof acBuffer);
    if (Got < 0 && errno == EINTR) continue;
    if (Got < 0) {
      const int Err = errno;
      close(CopyFd);
      return Fail("cannot read import file", Err);
    }
    if (Got == 0) break;
    // write may take fewer bytes than asked, so the rest is offered again.
    for (ssize_t Done = 0; Done < Got;) {
      const ssize_t Put = write(CopyFd, acBuffer + Done, static_cast<size_t>(Got - Done));
      if (Put < 0 && errno == EINTR) continue;
      if (Put < 0) {
        const int Err = errno;
        close(CopyFd);
        return Fail("cannot make a temporary copy of import file", Err);
      }
      Done += Put;
    }
  }
  if (lseek(CopyFd, 0, SEEK_SET) != 0) {
    const int Err = errno;
    close(CopyFd);
    return Fail("cannot make a temporary copy of import file", Err);
  }
  Result.pFile = fdopen(CopyFd, "rb");
  if (!Result.pFile) {
    const int Err = errno;
    close(CopyFd);
    return Fail("cannot make a temporary copy of import file", Err);
  }
  return Result;
}

}  // namespace cardlint
