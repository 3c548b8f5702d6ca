// Replays saved inputs through a fuzz target without libFuzzer, so that the
// ordinary and the sanitizer builds run every regression input as a test.
//
//   replay_TARGET FILE_OR_FOLDER...
//
// Folders are read one level deep, in name order.  A crash ends the process
// and so fails the test; a hang is caught by the test's time limit.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size);

namespace fs = std::filesystem;

static bool Replay(const fs::path &Path) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) {
    std::fprintf(stderr, "replay: cannot read '%s'\n", Path.c_str());
    return false;
  }
  const std::vector<char> Bytes((std::istreambuf_iterator<char>(In)),
                                std::istreambuf_iterator<char>());
  // A copy of exactly the input's size, so that a read past its end is seen
  // by AddressSanitizer just as under libFuzzer.
  std::vector<uint8_t> Data(Bytes.begin(), Bytes.end());
  static uint8_t Empty;
  LLVMFuzzerTestOneInput(Data.empty() ? &Empty : Data.data(), Data.size());
  return true;
}

int main(int argc, char **argv) {
  int NrInputs = 0;
  bool bOk = true;
  for (int i = 1; i < argc; i++) {
    const fs::path Arg = argv[i];
    std::error_code Ec;
    if (fs::is_directory(Arg, Ec)) {
      std::vector<fs::path> Files;
      for (const auto &Entry : fs::directory_iterator(Arg, Ec)) {
        if (Entry.is_regular_file()) Files.push_back(Entry.path());
      }
      if (Ec) {
        std::fprintf(stderr, "replay: cannot list '%s': %s\n", argv[i], Ec.message().c_str());
        bOk = false;
      }
      std::sort(Files.begin(), Files.end());
      for (const auto &File : Files) {
        bOk = Replay(File) && bOk;
        NrInputs++;
      }
    } else {
      bOk = Replay(Arg) && bOk;
      NrInputs++;
    }
  }
  std::printf("replay: %d inputs\n", NrInputs);
  return bOk ? 0 : 1;
}
