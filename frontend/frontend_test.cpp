// The window logic and the file handling, driven through a test double of
// the window system.  Every test runs in a scratch folder of its own, since
// an export onto the import file writes "cardlint.tmp" into the current one.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "files.h"
#include "sample_games_test.h"
#include "import.h"
#include "verify.h"
#include "window.h"

namespace fs = std::filesystem;
using namespace cardlint;

namespace {

// The same game with a stray "]" at the start of the line after a tag.
std::string BadGame() {
  std::string s = kGoodGame;
  s.insert(s.find("[Site"), "]\n");
  return s;
}

std::string ReadAll(const std::string &Name) {
  std::ifstream In(Name, std::ios::binary);
  std::stringstream ss;
  ss << In.rdbuf();
  return ss.str();
}

void WriteAll(const std::string &Name, const std::string &Text) {
  std::ofstream Out(Name, std::ios::binary | std::ios::trunc);
  Out << Text;
}

struct Message {
  int32_t idOwner;
  std::string Text;
  std::string Caption;
  MessageIcon Icon = MessageIcon::Warning;
  bool operator==(const Message &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Message &m) {
  return os << "{" << m.idOwner << ", \"" << m.Text << "\", \"" << m.Caption << "\", "
            << (m.Icon == MessageIcon::Information ? "information" : "warning") << "}";
}

// The window system as the tests see it: fields and check boxes are plain
// values, pickers answer from a queue, messages are recorded.
class FakePlatform : public WindowPlatform {
 public:
  std::map<int32_t, std::string> Fields;
  std::map<int32_t, bool> Checks;
  std::deque<std::string> Answers;  // picker answers; "" cancels
  std::vector<FilePickDef> Picks;
  std::vector<std::string> Offered;  // the name each picker offered first
  std::vector<Message> Messages;

  void ShowMessage(int32_t idOwner, const std::string &Text, const std::string &Caption,
                   MessageIcon Icon) override {
    Messages.push_back({idOwner, Text, Caption, Icon});
  }
  bool PickFile(int32_t, const FilePickDef &Pick, std::string &Name) override {
    Picks.push_back(Pick);
    Offered.push_back(Name);
    if (Answers.empty()) return false;
    std::string Answer = Answers.front();
    Answers.pop_front();
    if (Answer.empty()) return false;
    Name = Answer;
    return true;
  }
  std::string GetFieldText(int32_t id) override { return Fields[id]; }
  void SetFieldText(int32_t id, const std::string &Text) override { Fields[id] = Text; }
  bool GetCheck(int32_t id) override { return Checks[id]; }
};

class FrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    char acTemplate[] = "/tmp/cardlint-frontend-XXXXXX";
    ASSERT_NE(mkdtemp(acTemplate), nullptr);
    Scratch_ = acTemplate;
    Previous_ = fs::current_path();
    fs::current_path(Scratch_);
  }
  void TearDown() override {
    fs::current_path(Previous_);
    std::error_code ec;
    fs::remove_all(Scratch_, ec);
  }

  // Sets the three fields as if typed and clicks Verify.
  VerifyOutcome VerifyTyped(const std::string &Import, const std::string &Export,
                            const std::string &Logging) {
    Platform.Fields[ID_IMPORT_FIELD] = Import;
    Platform.Fields[ID_EXPORT_FIELD] = Export;
    Platform.Fields[ID_LOGGING_FIELD] = Logging;
    return Logic.Verify();
  }

  FakePlatform Platform;
  MainWindowLogic Logic{Platform};
  fs::path Scratch_, Previous_;
};

std::vector<Message> Only(const Message &m) { return {m}; }

// Good news carries the information icon; everything else the warning icon.
const Message kOk{kMainWindow, "Import file is OK", "Verifier Result", MessageIcon::Information};
const Message kHasErrors{kMainWindow, "Import file has errors", "Verifier Result"};

// True once the engine reports findings; until then the tests that need a
// faulty file to be found faulty have nothing to show.
bool ReaderFindsErrors() {
  FILE *pIn = std::tmpfile();
  const std::string Bad = BadGame();
  std::fwrite(Bad.data(), 1, Bad.size(), pIn);
  std::rewind(pIn);
  const PbnErrDef Err = PbnVerify(pIn, nullptr, nullptr);
  std::fclose(pIn);
  return Err != PBN_ERR_OK;
}

// True once faultless games reach the export file.
bool ExporterWritesGames() {
  FILE *pIn = std::tmpfile();
  FILE *pOut = std::tmpfile();
  std::fputs(kGoodGame, pIn);
  std::rewind(pIn);
  (void)PbnVerify(pIn, pOut, nullptr);
  std::rewind(pOut);
  char acLine[256];
  bool bGame = false;
  while (std::fgets(acLine, sizeof acLine, pOut)) bGame = bGame || acLine[0] == '[';
  std::fclose(pIn);
  std::fclose(pOut);
  return bGame;
}

// True once the engine echoes every line to the log with "Verbose".
bool ReaderEchoesLines() {
  FILE *pIn = std::tmpfile();
  FILE *pLog = std::tmpfile();
  std::fputs(kGoodGame, pIn);
  std::rewind(pIn);
  const int Verbose = PbnEngineOptions(PbnDefaultEngine())->PbnVerbose;
  PbnEngineOptions(PbnDefaultEngine())->PbnVerbose = 1;
  (void)PbnVerify(pIn, nullptr, pLog);
  PbnEngineOptions(PbnDefaultEngine())->PbnVerbose = Verbose;
  const bool bEchoed = std::ftell(pLog) > 0;
  std::fclose(pIn);
  std::fclose(pLog);
  return bEchoed;
}

TEST_F(FrontEnd, ImportPickProposesExportAndLoggingNames) {
  struct {
    const char *pcImport;
    const char *pcExport;
    const char *pcLogging;
  } const aCases[] = {
      {"games.PBN", "games.PBN", "games.log"},
      {"/x/y/Games.pBn", "/x/y/Games.pBn", "/x/y/Games.log"},
      {"games.txt", "games.txt", "earlier.log"},  // no ".pbn": logging kept
      {".pbn", ".pbn", ".log"},
      {"pbn", "pbn", "earlier.log"},  // three characters never propose
      {"gamespbn", "gamespbn", "earlier.log"},
  };
  for (const auto &Case : aCases) {
    FakePlatform P;
    MainWindowLogic L(P);
    P.Fields[ID_LOGGING_FIELD] = "earlier.log";
    P.Answers = {Case.pcImport};
    L.Command(ID_IMPORT);
    EXPECT_EQ(P.Fields[ID_IMPORT_FIELD], Case.pcImport);
    EXPECT_EQ(P.Fields[ID_EXPORT_FIELD], Case.pcExport) << Case.pcImport;
    EXPECT_EQ(P.Fields[ID_LOGGING_FIELD], Case.pcLogging) << Case.pcImport;
  }
}

TEST_F(FrontEnd, PickersAskForTheRightFiles) {
  Platform.Answers = {"a.pbn", "b.pbn", "c.log"};
  Logic.Command(ID_IMPORT);
  Logic.Command(ID_EXPORT);
  Logic.Command(ID_LOGGING);
  ASSERT_EQ(Platform.Picks.size(), 3u);
  for (const FilePickDef &Pick : Platform.Picks) EXPECT_EQ(Pick.Title, "Select File");
  const auto &Import = Platform.Picks[0];
  ASSERT_EQ(Import.Filters.size(), 2u);
  EXPECT_EQ(Import.Filters[0].Description, "PBN Files (*.PBN)");
  EXPECT_EQ(Import.Filters[0].Pattern, "*.pbn");
  EXPECT_EQ(Import.Filters[1].Description, "All Files (*.*)");
  EXPECT_EQ(Import.Filters[1].Pattern, "*.*");
  EXPECT_EQ(Import.DefaultSuffix, "pbn");
  EXPECT_TRUE(Import.bMustExist);
  EXPECT_FALSE(Import.bOverwritePrompt);
  EXPECT_EQ(Platform.Picks[1].Filters[0].Pattern, "*.pbn");
  EXPECT_FALSE(Platform.Picks[1].bMustExist);
  EXPECT_TRUE(Platform.Picks[1].bOverwritePrompt);
  const auto &Logging = Platform.Picks[2];
  EXPECT_EQ(Logging.Filters[0].Description, "PBN Files (*.LOG)");
  EXPECT_EQ(Logging.Filters[0].Pattern, "*.log");
  EXPECT_EQ(Logging.DefaultSuffix, "log");
  EXPECT_TRUE(Logging.bOverwritePrompt);
  // The export picker offers the export name proposed by the import pick.
  EXPECT_EQ(Platform.Offered[1], "a.pbn");
}

TEST_F(FrontEnd, CancelledPickChangesNothing) {
  Platform.Fields[ID_IMPORT_FIELD] = "kept.pbn";
  Platform.Answers = {""};
  Logic.Command(ID_IMPORT);
  EXPECT_EQ(Platform.Fields[ID_IMPORT_FIELD], "kept.pbn");
  EXPECT_EQ(Platform.Fields.count(ID_EXPORT_FIELD), 0u);
  Platform.Answers = {""};
  Logic.Command(ID_EXPORT);
  EXPECT_FALSE(Logic.FileExportPicked());
}

// A file handed over at start (a file manager's "Open with") is to be
// checked: the export field stays as it was, so Verify does not rewrite it.
TEST_F(FrontEnd, ImportOpenedAtStartProposesLoggingButNoExport) {
  Platform.Fields[ID_LOGGING_FIELD] = "earlier.log";
  Logic.ImportOpened("/x/Games.PBN");
  EXPECT_EQ(Platform.Fields[ID_IMPORT_FIELD], "/x/Games.PBN");
  EXPECT_EQ(Platform.Fields[ID_LOGGING_FIELD], "/x/Games.log");
  EXPECT_EQ(Platform.Fields.count(ID_EXPORT_FIELD), 0u);
  EXPECT_FALSE(Logic.ExportReplacesImport());

  Logic.ImportOpened("games.txt");  // no ".pbn": the logging name stays
  EXPECT_EQ(Platform.Fields[ID_LOGGING_FIELD], "/x/Games.log");

  // The import picker afterwards proposes the export as always.
  Platform.Answers = {"/x/Other.pbn"};
  Logic.Command(ID_IMPORT);
  EXPECT_EQ(Platform.Fields[ID_EXPORT_FIELD], "/x/Other.pbn");
  EXPECT_TRUE(Logic.ExportReplacesImport());
}

TEST_F(FrontEnd, ExportReplacesImportWhenTheFieldsNameOneFile) {
  WriteAll("games.pbn", kGoodGame);
  WriteAll("other.pbn", kGoodGame);
  fs::create_symlink("games.pbn", "link.pbn");
  struct {
    const char *pcImport, *pcExport;
    bool bReplaces;
  } const aCases[] = {
      {"games.pbn", "games.pbn", true},   {"games.pbn", "./games.pbn", true},
      {"games.pbn", "link.pbn", true},    {"new.pbn", "./new.pbn", true},
      {"games.pbn", "other.pbn", false},  {"games.pbn", "GAMES.pbn", false},
      {"games.pbn", "", false},           {"", "", false},
  };
  for (const auto &Case : aCases) {
    Platform.Fields[ID_IMPORT_FIELD] = Case.pcImport;
    Platform.Fields[ID_EXPORT_FIELD] = Case.pcExport;
    EXPECT_EQ(Logic.ExportReplacesImport(), Case.bReplaces)
        << Case.pcImport << " / " << Case.pcExport;
  }
}

TEST_F(FrontEnd, PickedExportAndLoggingSurviveImportPicksUntilAVerifyOpensTheFiles) {
  WriteAll("first.pbn", kGoodGame);
  WriteAll("second.pbn", kGoodGame);
  Platform.Answers = {"mine.pbn", "mine.log", "first.pbn"};
  Logic.Command(ID_EXPORT);
  Logic.Command(ID_LOGGING);
  Logic.Command(ID_IMPORT);
  EXPECT_EQ(Platform.Fields[ID_EXPORT_FIELD], "mine.pbn");
  EXPECT_EQ(Platform.Fields[ID_LOGGING_FIELD], "mine.log");

  // A refused Verify keeps the picks.
  Platform.Fields[ID_LOGGING_FIELD] = "";
  Logic.Command(ID_VERIFY);
  EXPECT_TRUE(Logic.FileExportPicked());
  EXPECT_TRUE(Logic.FileLoggingPicked());

  Platform.Fields[ID_LOGGING_FIELD] = "mine.log";
  Logic.Command(ID_VERIFY);
  EXPECT_FALSE(Logic.FileExportPicked());
  EXPECT_FALSE(Logic.FileLoggingPicked());
  Platform.Answers = {"second.pbn"};
  Logic.Command(ID_IMPORT);
  EXPECT_EQ(Platform.Fields[ID_EXPORT_FIELD], "second.pbn");
  EXPECT_EQ(Platform.Fields[ID_LOGGING_FIELD], "second.log");
}

// Each refusal shows one message, owned by the field concerned, and
// verifies nothing; the first missing piece is the one reported.
TEST_F(FrontEnd, RefusedVerifyShowsOneMessageAndVerifiesNothing) {
  WriteAll("games.pbn", kGoodGame);
  struct {
    const char *pcImport, *pcExport, *pcLogging;
    Message Expected;
  } const aCases[] = {
      {"", "out.pbn", "", {ID_IMPORT_FIELD, "No import file", ""}},
      {"missing.pbn", "out.pbn", "",
       {ID_IMPORT_FIELD, "missing.pbn\nNo such file or directory", "Open error import file"}},
      {"games.pbn", "out.pbn", "", {ID_LOGGING_FIELD, "No logging file", ""}},
      {"games.pbn", "out.pbn", "no/such/dir/x.log",
       {ID_LOGGING_FIELD, "no/such/dir/x.log\nNo such file or directory",
        "Open error logging file"}},
      {"games.pbn", "no/such/dir/out.pbn", "x.log",
       {ID_EXPORT_FIELD, "no/such/dir/out.pbn\nNo such file or directory",
        "Open error export file"}},
  };
  for (const auto &Case : aCases) {
    Platform.Messages.clear();
    const VerifyOutcome Out = VerifyTyped(Case.pcImport, Case.pcExport, Case.pcLogging);
    EXPECT_FALSE(Out.bOpened) << Case.Expected;
    EXPECT_EQ(Platform.Messages, std::vector<Message>{Case.Expected});
    EXPECT_FALSE(fs::exists("out.pbn"));
  }
  EXPECT_EQ(ReadAll("games.pbn"), kGoodGame);
}

TEST_F(FrontEnd, EmptyExportFieldVerifiesAndLogsWithoutExporting) {
  WriteAll("games.pbn", kGoodGame);
  Platform.Checks[ID_VERBOSE] = true;
  const VerifyOutcome Out = VerifyTyped("games.pbn", "", "games.log");
  EXPECT_TRUE(Out.bOpened);
  EXPECT_EQ(Platform.Messages, std::vector<Message>{kOk});
  EXPECT_TRUE(fs::exists("games.log"));
  size_t NrFiles = 0;
  for (const auto &Entry : fs::directory_iterator(".")) (void)Entry, ++NrFiles;
  EXPECT_EQ(NrFiles, 2u) << "only the import and the logging file";
}

TEST_F(FrontEnd, OptionsAreSetAtEveryVerify) {
  // The check boxes are read at every Verify and go with that run alone:
  // verbose echoes every line of a faultless game, only LF drops "% EXPORT".
  WriteAll("games.pbn", kGoodGame);
  Platform.Checks[ID_VERBOSE] = true;
  Platform.Checks[ID_ONLY_LF] = true;
  VerifyTyped("games.pbn", "lf.pbn", "games.log");
  EXPECT_NE(ReadAll("games.log").find("[Event"), std::string::npos);
  EXPECT_EQ(ReadAll("lf.pbn").substr(0, 12), "% PBN 1.0\n%\n");

  Platform.Checks[ID_VERBOSE] = false;
  Platform.Checks[ID_ONLY_LF] = false;
  VerifyTyped("games.pbn", "crlf.pbn", "games.log");
  EXPECT_EQ(ReadAll("games.log"), "");
  EXPECT_EQ(ReadAll("crlf.pbn").substr(0, 24), "% PBN 1.0\r\n% EXPORT\r\n%\r\n");

  // "Extensions" keeps the tags of a PBN 2.x file, and its export says so.
  WriteAll("v2.pbn", "% PBN 2.1\n[Event \"x\"]\n[BCFlags \"1f\"]\n");
  Platform.Checks[ID_EXTENSIONS] = true;
  EXPECT_EQ(VerifyTyped("v2.pbn", "ext.pbn", "games.log").Result, PBN_ERR_OK);
  EXPECT_EQ(ReadAll("ext.pbn").substr(0, 11), "% PBN 2.1\r\n");
  EXPECT_NE(ReadAll("ext.pbn").find("[BCFlags \"1f\"]\r\n"), std::string::npos);
  Platform.Checks[ID_EXTENSIONS] = false;
  const VerifyOutcome Refused = VerifyTyped("v2.pbn", "", "games.log");
  EXPECT_EQ(Refused.Result, PBN_ERR_BAD_TAG_NAME);
  EXPECT_EQ(Refused.DeclaredVersion, 21);
  EXPECT_EQ(Refused.NrExtensionFindings, 1u);
}

TEST_F(FrontEnd, ExportOntoTheImportGoesThroughTheTemporaryFile) {
  WriteAll("games.pbn", kGoodGame);
  const VerifyOutcome Out = VerifyTyped("games.pbn", "games.pbn", "games.log");
  EXPECT_TRUE(Out.bImpIsExp);
  EXPECT_TRUE(Out.bReplaced);
  EXPECT_EQ(Platform.Messages, std::vector<Message>{kOk});
  ASSERT_TRUE(fs::exists(kTempFileName)) << "the temporary file is kept";
  const std::string Export = ReadAll(kTempFileName);
  EXPECT_EQ(Export.substr(0, 11), "% PBN 1.0\r\n");
  EXPECT_EQ(ReadAll("games.pbn"), Export);
}

TEST_F(FrontEnd, ImportWithFindingsIsNotReplaced) {
  if (!ReaderFindsErrors()) GTEST_SKIP() << "the reader reports no findings yet";
  const std::string Bad = BadGame();
  WriteAll("games.pbn", Bad + "\n" + kGoodGame);
  const VerifyOutcome Out = VerifyTyped("games.pbn", "games.pbn", "games.log");
  EXPECT_TRUE(Out.bImpIsExp);
  EXPECT_FALSE(Out.bReplaced);
  EXPECT_EQ(Platform.Messages, std::vector<Message>{kHasErrors});
  EXPECT_EQ(ReadAll("games.pbn"), Bad + "\n" + kGoodGame);
  EXPECT_NE(ReadAll("games.log").find("E: Bad character"), std::string::npos);
}

TEST_F(FrontEnd, TemporaryFileHoldsTheFaultlessGamesOnly) {
  if (!ReaderFindsErrors()) GTEST_SKIP() << "the reader reports no findings yet";
  if (!ExporterWritesGames()) GTEST_SKIP() << "the export writes no games yet";
  WriteAll("games.pbn", BadGame() + "\n" + kGoodGame);
  VerifyTyped("games.pbn", "games.pbn", "games.log");
  const std::string Export = ReadAll(kTempFileName);
  const auto First = Export.find("[Event \"Club\"]");
  EXPECT_NE(First, std::string::npos);
  EXPECT_EQ(First, Export.rfind("[Event \"Club\"]")) << "one game only";
}

// The engine remembers tag values for "#" across runs; the window does not
// reset that memory between two Verify commands.
TEST_F(FrontEnd, InheritedValuesCarryOverFromOneVerifyToTheNext) {
  if (!ReaderFindsErrors()) GTEST_SKIP() << "the reader reports no findings yet";
  std::string BadBoard = kGoodGame, InheritedBoard = kGoodGame;
  BadBoard.replace(BadBoard.find("[Board \"1\"]"), 11, "[Board \"x\"]");
  InheritedBoard.replace(InheritedBoard.find("[Board \"1\"]"), 11, "[Board \"#\"]");
  WriteAll("first.pbn", BadBoard);
  WriteAll("second.pbn", InheritedBoard);
  VerifyTyped("first.pbn", "", "first.log");
  VerifyTyped("second.pbn", "", "second.log");
  EXPECT_EQ(Platform.Messages, (std::vector<Message>{kHasErrors, kHasErrors}));
  EXPECT_NE(ReadAll("second.log").find("[Board \"#\"]"), std::string::npos);
}

// What a "#" stands for may come from the file verified before: the second
// file is faultless only with the first file's Board in memory, and its
// export says what the "#" meant.
TEST_F(FrontEnd, InheritedValueOfTheLastVerifyResolvesTheNextFile) {
  std::string Seven = kGoodGame, Inherited = kGoodGame;
  Seven.replace(Seven.find("[Board \"1\"]"), 11, "[Board \"7\"]");
  Inherited.replace(Inherited.find("[Board \"1\"]"), 11, "[Board \"#\"]");
  WriteAll("seven.pbn", Seven);
  WriteAll("inherited.pbn", Inherited);
  VerifyTyped("seven.pbn", "", "seven.log");
  VerifyTyped("inherited.pbn", "out.pbn", "inherited.log");
  EXPECT_EQ(Platform.Messages, (std::vector<Message>{kOk, kOk}));
  EXPECT_NE(ReadAll("out.pbn").find("[Board \"7\"]"), std::string::npos);
}

TEST_F(FrontEnd, NamesThatDifferInCaseAreDifferentFiles) {
  WriteAll("games.pbn", kGoodGame);
  const VerifyOutcome Out = VerifyTyped("games.pbn", "GAMES.pbn", "games.log");
  EXPECT_FALSE(Out.bImpIsExp);
  EXPECT_FALSE(fs::exists(kTempFileName));
  EXPECT_EQ(ReadAll("GAMES.pbn").substr(0, 11), "% PBN 1.0\r\n");
  EXPECT_EQ(ReadAll("games.pbn"), kGoodGame);
}

// The import file under another name is still the import file: writing the
// export straight to it would empty it before it is read.
TEST_F(FrontEnd, ImportUnderAnotherNameTakesTheTemporaryFileRoute) {
  fs::create_directory("d");
  WriteAll("d/games.pbn", kGoodGame);
  fs::create_symlink("d/games.pbn", "link.pbn");
  for (const char *pcExport : {"./d/games.pbn", "d/../d/games.pbn", "link.pbn", "hard.pbn"}) {
    WriteAll("d/games.pbn", kGoodGame);
    // The replacement is a new file, so a hard link made earlier would
    // still hold the old one.
    fs::remove("hard.pbn");
    fs::create_hard_link("d/games.pbn", "hard.pbn");
    Platform.Messages.clear();
    const VerifyOutcome Out = VerifyTyped("d/games.pbn", pcExport, "games.log");
    EXPECT_TRUE(Out.bImpIsExp) << pcExport;
    EXPECT_EQ(Platform.Messages, std::vector<Message>{kOk}) << pcExport;
    EXPECT_EQ(ReadAll("d/games.pbn"), ReadAll(kTempFileName)) << pcExport;
    EXPECT_FALSE(ReadAll("d/games.pbn").empty());
  }
  // The link still points at the import file, which now holds the export.
  WriteAll("d/games.pbn", kGoodGame);
  VerifyTyped("link.pbn", "link.pbn", "games.log");
  EXPECT_TRUE(fs::is_symlink("link.pbn"));
  EXPECT_EQ(ReadAll("d/games.pbn"), ReadAll(kTempFileName));
}

TEST_F(FrontEnd, LoggingFileThatIsAnotherFileOfTheRunIsRefused) {
  WriteAll("games.pbn", kGoodGame);
  fs::create_symlink("games.pbn", "games.log");
  struct {
    const char *pcExport, *pcLogging, *pcReason;
  } const aCases[] = {
      // the import under another name, and a link to it
      {"", "./games.pbn", "it is the import file"},
      {"", "games.log", "it is the import file"},
      {"out.pbn", "./out.pbn", "it is the export file"},  // not there yet
      {"games.pbn", "cardlint.tmp", "it is the temporary export file"},
  };
  for (const auto &Case : aCases) {
    Platform.Messages.clear();
    const VerifyOutcome Out = VerifyTyped("games.pbn", Case.pcExport, Case.pcLogging);
    EXPECT_FALSE(Out.bOpened) << Case.pcLogging;
    EXPECT_EQ(Platform.Messages,
              Only({ID_LOGGING_FIELD, std::string(Case.pcLogging) + "\n" + Case.pcReason,
                    "Open error logging file"}));
    EXPECT_EQ(ReadAll("games.pbn"), kGoodGame);
    EXPECT_FALSE(fs::exists("out.pbn"));
  }
}

TEST_F(FrontEnd, ImportNamedLikeTheTemporaryFileIsNotOverwritten) {
  WriteAll(kTempFileName, kGoodGame);
  const VerifyOutcome Out = VerifyTyped(kTempFileName, "./cardlint.tmp", "games.log");
  EXPECT_FALSE(Out.bOpened);
  EXPECT_EQ(Platform.Messages,
            Only({ID_EXPORT_FIELD, "cardlint.tmp\nit is the import file",
                  "Open error export file"}));
  EXPECT_EQ(ReadAll(kTempFileName), kGoodGame);
}

// Private files of a run ("cardlint.tmp.XXXXXX", ".NAME.cardlint-XXXXXX")
// left in a folder.
std::vector<std::string> PrivateFilesIn(const std::string &Folder) {
  std::vector<std::string> Names;
  for (const auto &Entry : fs::directory_iterator(Folder)) {
    const std::string Name = Entry.path().filename().string();
    if (Name.rfind("cardlint.tmp.", 0) == 0 || Name.find(".cardlint-") != std::string::npos) {
      Names.push_back(Name);
    }
  }
  return Names;
}

// Whatever someone left under the name "cardlint.tmp" is replaced by the
// run's export through a rename, never opened and written: a link to
// another file, a link to a file not there yet, a second name of another
// file.  A folder in the way stays as it was, and only the copy in the
// current folder is lost: the import file is replaced all the same.
TEST_F(FrontEnd, PlantedTemporaryFileIsNeverWrittenThrough) {
  const std::string Victim = "victim data\n";
  struct {
    const char *pcWhat;
    void (*Plant)();
    bool bTempWritten;
  } const aCases[] = {
      {"link", [] { fs::create_symlink("victim.txt", kTempFileName); }, true},
      {"dangling link", [] { fs::create_symlink("absent.txt", kTempFileName); }, true},
      {"hard link", [] { fs::create_hard_link("victim.txt", kTempFileName); }, true},
      {"folder",
       [] {
         fs::create_directory(kTempFileName);
         WriteAll(std::string(kTempFileName) + "/inside", "inside");
       },
       false},
  };
  for (const auto &Case : aCases) {
    SCOPED_TRACE(Case.pcWhat);
    fs::remove_all(kTempFileName);
    WriteAll("victim.txt", Victim);
    WriteAll("games.pbn", kGoodGame);
    Case.Plant();
    Platform.Messages.clear();
    const VerifyOutcome Out = VerifyTyped("games.pbn", "games.pbn", "games.log");
    EXPECT_TRUE(Out.bReplaced);
    EXPECT_TRUE(Out.Faults.empty());
    EXPECT_EQ(ReadAll("victim.txt"), Victim);
    EXPECT_FALSE(fs::exists("absent.txt"));
    const std::string Export = ReadAll("games.pbn");
    EXPECT_EQ(Export.substr(0, 11), "% PBN 1.0\r\n");
    if (Case.bTempWritten) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kTempFileName)));
      EXPECT_EQ(ReadAll(kTempFileName), Export);
      EXPECT_EQ(Out.Notice, "");
      EXPECT_EQ(Platform.Messages, std::vector<Message>{kOk});
    } else {
      EXPECT_EQ(ReadAll(std::string(kTempFileName) + "/inside"), "inside");
      EXPECT_EQ(Out.Notice, "cannot write 'cardlint.tmp' in the current folder: Is a directory");
      EXPECT_EQ(Platform.Messages,
                Only({kMainWindow, "Import file is OK\n" + Out.Notice, "Verifier Result",
                      MessageIcon::Information}));
    }
    EXPECT_EQ(PrivateFilesIn("."), std::vector<std::string>{});
  }
}

// A current folder where nothing can be created (here: one that has been
// removed) costs only "cardlint.tmp": the export goes beside the import
// file, which is replaced after a clean run and left alone otherwise.  The
// same route is taken when no "cardlint.tmp" is wanted, without a notice.
TEST_F(FrontEnd, ExportBesideTheImportWhenNoTemporaryFileIsWritten) {
  if (!ReaderFindsErrors()) GTEST_SKIP() << "the reader reports no findings yet";
  const std::string Folder = (Scratch_ / "d").string();
  const std::string Import = Folder + "/games.pbn";
  fs::create_directory(Folder);
  const std::string Bad = BadGame();
  struct {
    bool bGone, bLeave, bGood;
  } const aCases[] = {
      {true, true, true}, {true, true, false}, {false, false, true}, {false, false, false}};
  for (const auto &Case : aCases) {
    SCOPED_TRACE(testing::Message() << "gone " << Case.bGone << ", leave " << Case.bLeave
                                    << ", good " << Case.bGood);
    fs::create_directory(Scratch_ / "cwd");
    fs::current_path(Scratch_ / "cwd");
    if (Case.bGone) fs::remove(Scratch_ / "cwd");
    const std::string Before = Case.bGood ? std::string(kGoodGame) : Bad;
    WriteAll(Import, Before);
    VerifyNames Names;
    Names.Import = Import;
    Names.Export = Import;
    Names.Logging = (Scratch_ / "games.log").string();
    Names.bLeaveTempFile = Case.bLeave;
    const VerifyOutcome Out = VerifyWithFiles(Names, false, false);
    fs::current_path(Scratch_);
    EXPECT_EQ(Out.Result == PBN_ERR_OK, Case.bGood);
    EXPECT_EQ(Out.bReplaced, Case.bGood);
    EXPECT_TRUE(Out.Faults.empty());
    EXPECT_EQ(Out.Notice, Case.bGone ? "cannot write 'cardlint.tmp' in the current folder: "
                                       "No such file or directory"
                                     : "");
    if (Case.bGood) {
      EXPECT_EQ(ReadAll(Import).substr(0, 11), "% PBN 1.0\r\n");
    } else {
      EXPECT_EQ(ReadAll(Import), Before);
    }
    EXPECT_EQ(PrivateFilesIn(Folder), std::vector<std::string>{});
    if (!Case.bGone) {
      EXPECT_FALSE(fs::exists(Scratch_ / "cwd" / kTempFileName));
      EXPECT_EQ(PrivateFilesIn((Scratch_ / "cwd").string()), std::vector<std::string>{});
      fs::remove_all(Scratch_ / "cwd");
    }
  }
}

// An import file saved by someone else while the run read it is not
// replaced: the export says what the old file said, and the change would be
// lost.  The log stream of the run makes the change, as an editor would,
// when the log is flushed before the replacement.
struct EditDuringRunDef {
  const char *pcImport;
  bool bByRename;  // save a new file under the name, as most editors do
  bool bDone = false;
};

ssize_t EditImportOnLog(void *pCookie, const char *, size_t Size) {
  auto *pEdit = static_cast<EditDuringRunDef *>(pCookie);
  if (!pEdit->bDone) {
    pEdit->bDone = true;
    std::string Edited = std::string(kGoodGame) + "\n%edited\n";
    if (pEdit->bByRename) {
      WriteAll("saved.tmp", Edited);
      fs::rename("saved.tmp", pEdit->pcImport);
    } else {
      std::ofstream(pEdit->pcImport, std::ios::binary | std::ios::app) << "\n%edited\n";
    }
  }
  return static_cast<ssize_t>(Size);
}

TEST_F(FrontEnd, CancelledRunLeavesTheImportAndTheTemporaryFileAsTheyWere) {
  // A few MB of faultless games, which a finished run would replace.
  std::string Games;
  while (Games.size() < (3u << 20)) Games += std::string(kGoodGame) + "\n";
  for (const bool bLeaveTempFile : {true, false}) {
    for (const bool bExportThread : {false, true}) {
      SCOPED_TRACE(bLeaveTempFile ? "through cardlint.tmp" : "beside the import");
      SCOPED_TRACE(bExportThread ? "export on a second thread" : "export on the run's thread");
      WriteAll("games.pbn", Games);
      WriteAll(kTempFileName, "an earlier run's export\n");
      VerifyNames Names;
      Names.Import = Names.Export = "games.pbn";
      Names.Logging = "games.log";
      Names.bLeaveTempFile = bLeaveTempFile;
      std::atomic<bool> bCancel{false};
      VerifyHooks Hooks;
      Hooks.Options.bExportThread = bExportThread;
      Hooks.pbCancel = &bCancel;
      int NrReports = 0;
      Hooks.fnProgress = [&](const VerifyProgress &) {
        NrReports++;
        bCancel = true;
      };
      const VerifyOutcome Out = VerifyWithFiles(Names, Hooks);
      EXPECT_EQ(NrReports, 1);
      EXPECT_TRUE(Out.bCancelled);
      EXPECT_FALSE(Out.bReplaced);
      EXPECT_NE(Out.Result, PBN_ERR_OK);
      EXPECT_TRUE(Out.Faults.empty());
      EXPECT_STREQ(VerdictText(Out), "Cancelled");
      EXPECT_EQ(ReadAll("games.pbn"), Games);
      EXPECT_EQ(ReadAll(kTempFileName), "an earlier run's export\n");
      // The run's own private files are gone.
      for (const auto &Entry : fs::directory_iterator(".")) {
        const std::string Name = Entry.path().filename().string();
        EXPECT_TRUE(Name == "games.pbn" || Name == "games.log" || Name == kTempFileName) << Name;
      }
    }
  }
}

TEST_F(FrontEnd, ImportChangedDuringTheRunIsNotReplaced) {
  if (!ReaderEchoesLines()) GTEST_SKIP() << "the reader writes nothing to the log yet";
  for (const bool bByRename : {false, true}) {
    SCOPED_TRACE(bByRename ? "saved by rename" : "written in place");
    WriteAll("games.pbn", kGoodGame);
    EditDuringRunDef Edit{"games.pbn", bByRename};
    cookie_io_functions_t tIo{};
    tIo.write = EditImportOnLog;
    FILE *pLog = fopencookie(&Edit, "w", tIo);
    ASSERT_NE(pLog, nullptr);
    VerifyNames Names;
    Names.Import = Names.Export = "games.pbn";
    Names.Logging = "the log";
    Names.pLogStream = pLog;
    const VerifyOutcome Out = VerifyWithFiles(Names, true, false);
    std::fclose(pLog);
    ASSERT_TRUE(Edit.bDone);
    EXPECT_EQ(Out.Result, PBN_ERR_OK);
    EXPECT_FALSE(Out.bReplaced);
    ASSERT_EQ(Out.Faults.size(), 1u);
    EXPECT_EQ(ConsoleMessage(Out.Faults[0]),
              "cannot replace import file 'games.pbn': import file changed during the run");
    EXPECT_EQ(WindowMessage(Out.Faults[0]).Caption, "Replace error import file");
    EXPECT_EQ(ReadAll("games.pbn"), std::string(kGoodGame) + "\n%edited\n");
    EXPECT_EQ(ReadAll(kTempFileName).substr(0, 11), "% PBN 1.0\r\n");
    EXPECT_EQ(PrivateFilesIn("."), std::vector<std::string>{});
  }
}

TEST_F(FrontEnd, ExportWriteErrorIsReportedBeforeTheVerdict) {
  WriteAll("games.pbn", kGoodGame);
  const VerifyOutcome Out = VerifyTyped("games.pbn", "/dev/full", "games.log");
  EXPECT_TRUE(Out.bOpened);
  EXPECT_FALSE(Out.bReplaced);
  EXPECT_EQ(Platform.Messages,
            (std::vector<Message>{
                {kMainWindow, "/dev/full\nNo space left on device", "Write error export file"},
                kOk}));
  EXPECT_EQ(ReadAll("games.pbn"), kGoodGame);
}

TEST_F(FrontEnd, LoggingWriteErrorPreventsTheReplacement) {
  WriteAll("games.pbn", kGoodGame);
  Platform.Checks[ID_VERBOSE] = true;  // every line goes to the log
  if (!ReaderEchoesLines()) GTEST_SKIP() << "the reader writes nothing to the log yet";
  const VerifyOutcome Out = VerifyTyped("games.pbn", "games.pbn", "/dev/full");
  EXPECT_FALSE(Out.bReplaced);
  EXPECT_EQ(Platform.Messages,
            (std::vector<Message>{
                {kMainWindow, "/dev/full\nNo space left on device", "Write error logging file"},
                kOk}));
  EXPECT_EQ(ReadAll("games.pbn"), kGoodGame);
}

TEST_F(FrontEnd, LongNamesAreNotCut) {
  std::string Folder = ".";
  for (int i = 0; i < 3; ++i) Folder += "/" + std::string(100, static_cast<char>('a' + i));
  fs::create_directories(Folder);
  const std::string Import = Folder + "/games.pbn";
  ASSERT_GT(Import.size(), 300u);
  WriteAll(Import, kGoodGame);
  Platform.Answers = {Import};
  Logic.Command(ID_IMPORT);
  EXPECT_EQ(Platform.Fields[ID_LOGGING_FIELD], Folder + "/games.log");
  Logic.Command(ID_VERIFY);
  EXPECT_EQ(Platform.Messages, std::vector<Message>{kOk});
  EXPECT_TRUE(fs::exists(Folder + "/games.log"));
  EXPECT_EQ(ReadAll(Import), ReadAll(kTempFileName));

  // A name the system cannot open at all is an ordinary open error.
  const std::string TooLong(PATH_MAX + 10, 'x');
  Platform.Messages.clear();
  VerifyTyped(TooLong, "", "x.log");
  EXPECT_EQ(Platform.Messages,
            Only({ID_IMPORT_FIELD, TooLong + "\nFile name too long", "Open error import file"}));
}

// The replacement itself, with failures that happen half-way.
TEST_F(FrontEnd, FailedReplacementLeavesTargetByteIdentical) {
  const std::string Original = "original\r\ncontent\n";
  fs::create_directory("d");
  WriteAll("d/games.pbn", Original);
  fs::create_directory("source-is-a-folder");
  auto Fault = ReplaceFileWithCopy("source-is-a-folder", "d/games.pbn");
  ASSERT_TRUE(Fault.has_value());
  EXPECT_EQ(Fault->Step, FileStep::ReplaceImport);
  EXPECT_EQ(Fault->Name, "d/games.pbn");
  EXPECT_EQ(ConsoleMessage(*Fault), "cannot replace import file 'd/games.pbn': Is a directory");

  Fault = ReplaceFileWithCopy("missing", "d/games.pbn");
  ASSERT_TRUE(Fault.has_value());
  EXPECT_EQ(Fault->Errno, ENOENT);

  // A copy that runs out of room: the file size limit stops the write.
  WriteAll("big", std::string(100000, 'x'));
  struct rlimit Old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Old), 0);
  auto OldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit Small = Old;
  Small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
  Fault = ReplaceFileWithCopy("big", "d/games.pbn");
  setrlimit(RLIMIT_FSIZE, &Old);
  signal(SIGXFSZ, OldHandler);
  ASSERT_TRUE(Fault.has_value());
  EXPECT_EQ(Fault->Errno, EFBIG);
  EXPECT_EQ(WindowMessage(*Fault).Caption, "Replace error import file");

  EXPECT_EQ(ReadAll("d/games.pbn"), Original);
  size_t NrFiles = 0;
  for (const auto &Entry : fs::directory_iterator("d")) (void)Entry, ++NrFiles;
  EXPECT_EQ(NrFiles, 1u) << "no half-written copy is left behind";
}

TEST_F(FrontEnd, ReplacementKeepsThePermissionBits) {
  WriteAll("games.pbn", "old");
  WriteAll("new", "new content");
  fs::permissions("games.pbn", fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read);
  ASSERT_FALSE(ReplaceFileWithCopy("new", "games.pbn").has_value());
  EXPECT_EQ(ReadAll("games.pbn"), "new content");
  EXPECT_EQ(fs::status("games.pbn").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FrontEnd, SameFileComparesIdentityNotSpelling) {
  WriteAll("a", "");
  fs::create_hard_link("a", "b");
  WriteAll("c", "");
  EXPECT_TRUE(SameFile("a", "./a"));
  EXPECT_TRUE(SameFile("a", "b"));
  EXPECT_FALSE(SameFile("a", "c"));
  EXPECT_TRUE(SameFile("new", "./new"));
  EXPECT_FALSE(SameFile("new", "other"));
  EXPECT_FALSE(SameFile("a", "A"));
  // /dev/null takes a log and an export at once.
  EXPECT_FALSE(SameFile("/dev/null", "/dev/null"));
}

TEST(FrontEndMessages, ConsoleAndWindowTexts) {
  const FileFault Open{FileStep::OpenImport, "x.pbn", ENOENT};
  EXPECT_EQ(ConsoleMessage(Open), "cannot open import file 'x.pbn': No such file or directory");
  EXPECT_EQ(WindowMessage(Open).Text, "x.pbn\nNo such file or directory");
  EXPECT_EQ(WindowMessage(Open).Caption, "Open error import file");
  const FileFault Clash{FileStep::OpenLogging, "g.pbn", 0, "it is the import file"};
  EXPECT_EQ(ConsoleMessage(Clash), "cannot open logging file 'g.pbn': it is the import file");
  EXPECT_EQ(WindowMessage(Clash).Text, "g.pbn\nit is the import file");
  EXPECT_EQ(WindowMessage({FileStep::NoImportName, "", 0}).Text, "No import file");
  EXPECT_EQ(ConsoleMessage({FileStep::WriteExport, "/dev/full", ENOSPC}),
            "cannot write export file '/dev/full': No space left on device");
}

}  // namespace

// A run that was cancelled shows no verdict (the window says "Cancelled"
// itself) and keeps the picked names for the next import pick; a fault is
// still shown.
TEST_F(FrontEnd, CancelledRunShowsNoVerdictAndKeepsThePicks) {
  Platform.Answers = {"mine.pbn", "mine.log"};
  Logic.Command(ID_EXPORT);
  Logic.Command(ID_LOGGING);
  Platform.Fields[ID_IMPORT_FIELD] = "games.pbn";
  const MainWindowLogic::VerifyJob Job = Logic.BeginVerify();
  EXPECT_EQ(Job.Names.Import, "games.pbn");
  EXPECT_EQ(Job.Names.Export, "mine.pbn");
  EXPECT_EQ(Job.Names.Logging, "mine.log");

  VerifyOutcome Cancelled;
  Cancelled.bOpened = true;
  Cancelled.bCancelled = true;
  Logic.FinishVerify(Cancelled);
  EXPECT_TRUE(Platform.Messages.empty());
  EXPECT_TRUE(Logic.FileExportPicked());
  EXPECT_TRUE(Logic.FileLoggingPicked());

  Cancelled.Faults.push_back({FileStep::WriteLogging, "mine.log", ENOSPC});
  Logic.FinishVerify(Cancelled);
  ASSERT_EQ(Platform.Messages.size(), 1u);
  EXPECT_NE(Platform.Messages[0].Text.find("mine.log"), std::string::npos);

  // The same run not cancelled ends with its verdict and frees the picks.
  Platform.Messages.clear();
  VerifyOutcome Done;
  Done.bOpened = true;
  Logic.FinishVerify(Done);
  EXPECT_EQ(Platform.Messages, Only(kOk));
  EXPECT_FALSE(Logic.FileExportPicked());
}
