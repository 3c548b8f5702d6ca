// The private copy of an import that can be read only once.
#include "spool.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace cardlint {
namespace {

// A scratch folder as $TMPDIR for the test's lifetime.
struct ScratchTmpDir {
  std::string Dir;
  std::string OldTmpDir;
  bool bHadTmpDir;
  // Makes a fresh folder and points TMPDIR at it, remembering whether TMPDIR was set so the
  // destructor can restore or unset it; rmdir there succeeds only if the test left the folder
  // empty.
  ScratchTmpDir() {
    char acTemplate[] = "/tmp/cardlint-spool-test-XXXXXX";
    Dir = mkdtemp(acTemplate);
    const char *pcOld = std::getenv("TMPDIR");
    bHadTmpDir = pcOld != nullptr;
    if (pcOld) OldTmpDir = pcOld;
    setenv("TMPDIR", Dir.c_str(), 1);
  }
  ~ScratchTmpDir() {
    if (bHadTmpDir) setenv("TMPDIR", OldTmpDir.c_str(), 1); else unsetenv("TMPDIR");
    rmdir(Dir.c_str());
  }
  // Counts only names not starting with '.', so "." and ".." are skipped.
  int NrEntries() const {
    int Nr = 0;
    DIR *pDir = opendir(Dir.c_str());
    while (dirent *pEntry = readdir(pDir)) Nr += pEntry->d_name[0] != '.';
    closedir(pDir);
    return Nr;
  }
};

std::string ReadAll(FILE *pFile) {
  std::string Text;
  char acBuffer[4096];
  size_t Nr;
  while ((Nr = std::fread(acBuffer, 1, sizeof acBuffer, pFile)) > 0) Text.append(acBuffer, Nr);
  return Text;
}

TEST(Spool, CopiesAPipeWholeAndLeavesNoFileBehind) {
  ScratchTmpDir Tmp;
  int aFd[2];
  ASSERT_EQ(pipe(aFd), 0);
  EXPECT_TRUE(NeedsSpool(aFd[0]));
  // More than a pipe holds, so the copy must keep reading while it is written.
  std::string Text;
  // 300000 bytes: the writer thread blocks once the pipe is full until SpoolToTempFile reads, so
  // the write cannot happen on this thread before the call.
  for (int i = 0; Text.size() < 300000; ++i) Text += "[Board \"" + std::to_string(i) + "\"]\n";
  std::thread Writer([&] {
    (void)!write(aFd[1], Text.data(), Text.size());
    close(aFd[1]);
  });
  SpoolResult Copy = SpoolToTempFile(aFd[0], "<stdin>");
  Writer.join();
  close(aFd[0]);
  ASSERT_NE(Copy.pFile, nullptr) << Copy.Error;
  EXPECT_EQ(Tmp.NrEntries(), 0) << "the copy's name must be gone at once";
  // The copy can be repositioned, so it needs no further spooling.
  EXPECT_FALSE(NeedsSpool(fileno(Copy.pFile)));
  EXPECT_EQ(ReadAll(Copy.pFile), Text);
  std::fclose(Copy.pFile);
}

TEST(Spool, EmptyInputGivesAnEmptyFile) {
  ScratchTmpDir Tmp;
  int aFd[2];
  ASSERT_EQ(pipe(aFd), 0);
  // With the write end closed the first read returns 0, which ends the copy at once.
  close(aFd[1]);
  SpoolResult Copy = SpoolToTempFile(aFd[0], "<stdin>");
  close(aFd[0]);
  ASSERT_NE(Copy.pFile, nullptr);
  EXPECT_EQ(ReadAll(Copy.pFile), "");
  std::fclose(Copy.pFile);
}

TEST(Spool, ReportsWhatFailed) {
  {
    ScratchTmpDir Tmp;
    // mkstemp fails with ENOENT in a folder that does not exist; this scope's ScratchTmpDir
    // restores TMPDIR afterwards.
    setenv("TMPDIR", (Tmp.Dir + "/missing").c_str(), 1);
    int aFd[2];
    ASSERT_EQ(pipe(aFd), 0);
    close(aFd[1]);
    SpoolResult Copy = SpoolToTempFile(aFd[0], "<stdin>");
    close(aFd[0]);
    EXPECT_EQ(Copy.pFile, nullptr);
    EXPECT_EQ(Copy.Error,
              "cannot make a temporary copy of import file '<stdin>': No such file or directory");
  }
  ScratchTmpDir Tmp;
  // A folder opens but cannot be read.
  const int Fd = open(Tmp.Dir.c_str(), O_RDONLY | O_DIRECTORY);
  // read on a directory fails with EISDIR after the temporary file was made, so the empty folder
  // also shows that its name was already removed.
  SpoolResult Copy = SpoolToTempFile(Fd, "d");
  close(Fd);
  EXPECT_EQ(Copy.pFile, nullptr);
  EXPECT_EQ(Copy.Error, "cannot read import file 'd': Is a directory");
  EXPECT_EQ(Tmp.NrEntries(), 0);
}

}  // namespace
}  // namespace cardlint
