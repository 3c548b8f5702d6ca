// The command line's options and the refusals made before any file is read.
// Every test runs in a scratch folder of its own.
#include "args.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace cardlint {
namespace {

// Builds an argv as main would get it: the program name first, then Words, then a null pointer
// after the last argument. The strings live in aStore for the whole call, so the char pointers
// handed to ParseCliArgs stay valid.
CliParse Parse(std::initializer_list<const char *> Words) {
  std::vector<std::string> aStore{"cardlint"};
  aStore.insert(aStore.end(), Words.begin(), Words.end());
  std::vector<char *> aArgv;
  for (std::string &Word : aStore) aArgv.push_back(Word.data());
  aArgv.push_back(nullptr);
  return ParseCliArgs(static_cast<int>(aStore.size()), aArgv.data());
}

// Options and import names may be mixed: the imports keep the order given, and "-" stays among
// them as an import rather than being taken as an option.
TEST(CliArgs, ParsesOptionsAndImportsInOrder) {
  const CliParse P = Parse({"-v", "-q", "--only-lf", "-l", "x.log", "b.pbn", "-", "a.pbn",
                            "--export-dir", "out", "--extensions"});
  ASSERT_EQ(P.Action, CliAction::Run);
  EXPECT_EQ(P.Args.Imports, (std::vector<std::string>{"b.pbn", "-", "a.pbn"}));
  EXPECT_TRUE(P.Args.bVerbose && P.Args.bQuiet && P.Args.bOnlyLf && P.Args.bExtensions);
  EXPECT_FALSE(Parse({"a.pbn"}).Args.bExtensions);
  EXPECT_EQ(P.Args.LogName, "x.log");
  EXPECT_EQ(P.Args.ExportDir, "out");
  // -h gives Help even when an import is named. -v alone parses but names no import, so the parse
  // asks for Usage with its own reason.
  EXPECT_EQ(Parse({"-h", "x"}).Action, CliAction::Help);
  EXPECT_EQ(Parse({"--version"}).Action, CliAction::Version);
  const CliParse None = Parse({"-v"});
  EXPECT_EQ(None.Action, CliAction::Usage);
  EXPECT_EQ(None.Error, "no import file given");
  // "--" ends the options: a file may be named "-v".
  EXPECT_EQ(Parse({"--", "-v"}).Args.Imports, std::vector<std::string>{"-v"});
}

// Each case gives the words, the expected action and, for Run, the format, job count and export
// thread. A later --format or --export-thread overrides an earlier one, and --format=classic
// leaves Format empty. Jobs must be a positive whole number, so 0, "2x" and "-3" each give Usage.
TEST(CliArgs, FormatJobsAndExportThread) {
  struct Case {
    std::initializer_list<const char *> Words;
    CliAction Action;
    std::optional<ReportFormat> Format;
    int Jobs;
    bool bExportThread = false;
  };
  const Case aCases[] = {
      {{"a.pbn"}, CliAction::Run, std::nullopt, 1},
      {{"--format=gcc", "a.pbn"}, CliAction::Run, ReportFormat::Gcc, 1},
      {{"--format", "json", "a.pbn"}, CliAction::Run, ReportFormat::Json, 1},
      {{"--format=sarif", "--format=classic", "a.pbn"}, CliAction::Run, std::nullopt, 1},
      {{"--format=sarif", "-j", "4", "a.pbn"}, CliAction::Run, ReportFormat::Sarif, 4},
      {{"--jobs=2", "a.pbn"}, CliAction::Run, std::nullopt, 2},
      {{"--format=xml", "a.pbn"}, CliAction::Usage, std::nullopt, 1},
      {{"-j", "0", "a.pbn"}, CliAction::Usage, std::nullopt, 1},
      {{"-j", "2x", "a.pbn"}, CliAction::Usage, std::nullopt, 1},
      {{"-j", "-3", "a.pbn"}, CliAction::Usage, std::nullopt, 1},
      {{"--export-thread=on", "a.pbn"}, CliAction::Run, std::nullopt, 1, true},
      {{"--export-thread", "off", "a.pbn"}, CliAction::Run, std::nullopt, 1, false},
      {{"--export-thread=on", "--export-thread=off", "a.pbn"}, CliAction::Run, std::nullopt, 1},
      {{"--export-thread=auto", "a.pbn"}, CliAction::Usage, std::nullopt, 1},
  };
  for (const Case &c : aCases) {
    const CliParse P = Parse(c.Words);
    SCOPED_TRACE(*c.Words.begin());
    EXPECT_EQ(P.Action, c.Action);
    // These refusals come from ParseCliArgs itself, not from getopt_long, so each must carry a
    // reason.
    if (c.Action != CliAction::Run) {
      EXPECT_FALSE(P.Error.empty());
      continue;
    }
    EXPECT_EQ(P.Args.Format, c.Format);
    EXPECT_EQ(P.Args.Jobs, c.Jobs);
    EXPECT_EQ(P.Args.bExportThread, c.bExportThread);
  }
}

// A default CliArgs exports nothing, and --in-place exports onto the import's own path.
// --export-dir keeps only the import's base name, so d/a.pbn becomes out/a.pbn, and a trailing
// slash on the folder is not doubled.
TEST(CliArgs, ExportTargets) {
  CliArgs Args;
  EXPECT_EQ(ExportTargetFor(Args, "d/a.pbn"), "");
  Args.bInPlace = true;
  EXPECT_EQ(ExportTargetFor(Args, "d/a.pbn"), "d/a.pbn");
  Args.bInPlace = false;
  Args.ExportDir = "out";
  EXPECT_EQ(ExportTargetFor(Args, "d/a.pbn"), "out/a.pbn");
  Args.ExportDir = "out/";
  EXPECT_EQ(ExportTargetFor(Args, "a.pbn"), "out/a.pbn");
}

// Each test gets a fresh folder from mkdtemp and runs inside it, so the relative names in the
// cases resolve there. The folder holds a.pbn, b.pbn and d/a.pbn, a hard link and a symbolic link
// to a.pbn, out/a.pbn as a link to b.pbn, and a FIFO. These give the checks files that share an
// identity under different names.
class CliCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X's in place, so the template must be a writable array.
    char acTemplate[] = "/tmp/cardlint-args-test-XXXXXX";
    Scratch = mkdtemp(acTemplate);
    Old = fs::current_path();
    fs::current_path(Scratch);
    fs::create_directories("d");
    fs::create_directories("out");
    for (const char *pcName : {"a.pbn", "b.pbn", "d/a.pbn"}) std::ofstream(pcName) << "\n";
    fs::create_hard_link("a.pbn", "hard.pbn");
    fs::create_symlink("a.pbn", "soft.pbn");
    // The link target is relative to the link's own folder, out, so it reaches b.pbn at the top of
    // the scratch folder.
    fs::create_symlink("../b.pbn", "out/a.pbn");
    mkfifo("fifo", 0600);
  }
  // The old working folder is restored first, so the process is not left inside the folder being
  // removed.
  void TearDown() override {
    fs::current_path(Old);
    fs::remove_all(Scratch);
  }
  std::string Scratch;
  fs::path Old;
};

// Runs that are refused before any file is read, and runs that are not.
TEST_F(CliCheck, RefusesClashesBeforeReading) {
  struct Case {
    std::initializer_list<const char *> Words;
    const char *pcWant;  // nullptr: the run goes ahead
  };
  // The first five cases go ahead: a missing import is not refused, since the checks only stat
  // names, and -e may name the one import or standard output. The rest are refused by file
  // identity, not spelling, so a hard link and a symbolic link both count as a.pbn, and two "-"
  // are both standard input.
  const Case atCases[] = {
      {{"a.pbn", "b.pbn", "d/a.pbn"}, nullptr},
      {{"-l", "x.log", "--export-dir", "out", "b.pbn", "missing.pbn"}, nullptr},
      {{"--in-place", "a.pbn", "b.pbn"}, nullptr},
      {{"-e", "a.pbn", "a.pbn"}, nullptr},
      {{"-e", "-", "a.pbn"}, nullptr},
      {{"a.pbn", "a.pbn"}, "'a.pbn' and 'a.pbn' are the same file"},
      {{"a.pbn", "./hard.pbn"}, "'a.pbn' and './hard.pbn' are the same file"},
      {{"soft.pbn", "b.pbn", "a.pbn"}, "'soft.pbn' and 'a.pbn' are the same file"},
      {{"-", "-"}, "'<stdin>' and '<stdin>' are the same file"},
      {{"-e", "x.pbn", "a.pbn", "b.pbn"},
       "-e names the export of one import file, but 2 were given; use --export-dir or --in-place"},
      {{"-e", "x.pbn", "--in-place", "a.pbn"}, "give only one of -e, --in-place and --export-dir"},
      {{"--in-place", "--export-dir", "out", "a.pbn"},
       "give only one of -e, --in-place and --export-dir"},
      {{"--in-place", "a.pbn", "-"}, "standard input cannot be exported in place"},
      {{"--export-dir", "out", "-"}, "standard input has no name to export under in --export-dir"},
      {{"--export-dir", "out", "a.pbn", "d/a.pbn"},
       "'a.pbn' and 'd/a.pbn' would both be exported to 'out/a.pbn'"},
      {{"--export-dir", "d", "d/a.pbn"}, "export folder 'd' is the folder of import file 'd/a.pbn'"},
      {{"--export-dir", ".", "b.pbn"}, "export folder '.' is the folder of import file 'b.pbn'"},
      {{"--export-dir", "nowhere", "a.pbn"},
       "cannot use export folder 'nowhere': No such file or directory"},
      {{"--export-dir", "a.pbn", "b.pbn"}, "cannot use export folder 'a.pbn': Not a directory"},
      // out/a.pbn is a link to the import b.pbn, written before b.pbn is read.
      {{"--export-dir", "out", "a.pbn", "b.pbn"},
       "cannot open export file 'out/a.pbn': it is the import file 'b.pbn'"},
      {{"-e", "fifo", "fifo"}, "cannot export onto import file 'fifo': it is not a regular file"},
      {{"-l", "./b.pbn", "a.pbn", "b.pbn"}, "cannot open logging file './b.pbn': it is the import file"},
      {{"-l", "out/x.pbn", "--export-dir", "out", "x.pbn"},
       "cannot open logging file 'out/x.pbn': it is the export file"},
  };
  for (const Case &c : atCases) {
    const CliParse P = Parse(c.Words);
    // Every case parses, and the refusal, if any, comes only from CheckCliArgs.
    ASSERT_EQ(P.Action, CliAction::Run);
    const auto Refusal = CheckCliArgs(P.Args);
    std::string Words;
    for (const char *pcWord : c.Words) Words += std::string(" ") + pcWord;
    if (c.pcWant) {
      // value_or shows a run that was not refused as "(none)" instead of throwing.
      EXPECT_EQ(Refusal.value_or("(none)"), c.pcWant) << Words;
    } else {
      // The streamed message is built only when the expectation fails, that is when Refusal holds
      // a reason, so the dereference always has a value.
      EXPECT_FALSE(Refusal) << Words << ": " << *Refusal;
    }
  }
}

}  // namespace
}  // namespace cardlint
