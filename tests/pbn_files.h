// The PBN files a test tool is pointed at: a file as it is, or every ".pbn"
// file below a folder (any letter case: the old tournament archives write
// ".PBN"), sorted so that runs and their figures repeat.
#ifndef CARDLINT_TESTS_PBN_FILES_H
#define CARDLINT_TESTS_PBN_FILES_H

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace cardlint_tests {

inline bool IsPbnFile(const std::filesystem::path &Path) {
  std::string Ext = Path.extension().string();
  std::transform(Ext.begin(), Ext.end(), Ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return Ext == ".pbn";
}

// False when Root is neither a regular file nor a folder (absent, say).
inline bool PbnFilesUnder(const std::string &Root, std::vector<std::filesystem::path> &Files) {
  namespace fs = std::filesystem;
  std::error_code Error;
  Files.clear();
  if (fs::is_directory(Root, Error)) {
    for (const auto &Entry : fs::recursive_directory_iterator(Root, Error)) {
      if (Entry.is_regular_file() && IsPbnFile(Entry.path())) Files.push_back(Entry.path());
    }
  } else if (fs::is_regular_file(Root, Error)) {
    Files.push_back(Root);
  } else {
    return false;
  }
  std::sort(Files.begin(), Files.end());
  return true;
}

}  // namespace cardlint_tests

#endif
