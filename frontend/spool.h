// Imports that cannot be repositioned (standard input, a pipe, a FIFO, a
// terminal): the reader goes back to where each game begins, so such an
// import is first copied, whole, to a private temporary file.
#ifndef CARDLINT_FRONTEND_SPOOL_H
#define CARDLINT_FRONTEND_SPOOL_H

#include <cstdio>
#include <string>

namespace cardlint {

// True when the open descriptor cannot be repositioned, so that its data
// can be read only once.
bool NeedsSpool(int Fd);

struct SpoolResult {
  FILE *pFile = nullptr;  // the copy, positioned at its start; the caller closes it
  // When pFile is nullptr: what failed, without the program name, e.g.
  // "cannot read import file '<stdin>': Input/output error".
  std::string Error;
};

// Copies everything that can be read from Fd to its end into a new file of
// its own (mkstemp in $TMPDIR, else /tmp), readable and writable by the
// user alone.  The file's name is removed at once, so nothing is left
// behind when the copy is closed, fails or the program is killed.  Name is
// the import as the user knows it, for the message.
SpoolResult SpoolToTempFile(int Fd, const std::string &Name);

}  // namespace cardlint

#endif
