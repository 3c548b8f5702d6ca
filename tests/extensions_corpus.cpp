// The tags and tables of later PBN versions over real files: for every file
// given (or found under a folder given) whose first line is "% PBN 2.x",
//   1. verified with the option Extensions, no "W: Bad tag name" is left
//      for a name that is not a known one in other letter case, and no
//      finding stands on a row of a table;
//   2. every exported game holds every tag of its import game (known or not)
//      and, for the tags of later versions, the value the import meant ("#"
//      resolved in each file by its own earlier games) and every table row;
//   3. the export verifies again with the option without a finding and
//      exports to the same bytes (with CR LF and with LF line ends);
// and the number of files that verify clean without and with the option is
// printed.  The import is read here by a small reader of its own, so that
// the engine is held to the file's text, not to itself.
//
//   extensions_corpus [--more-clean] PATH...
//
// --more-clean also requires that more files verify clean with the option.
//
// Exit status: 0 when all holds, 1 when anything fails, 77 when no PATH
// exists (a clone without the shared corpus).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine.h"
#include "export.h"
#include "import.h"
#include "tags.h"
#include "verify.h"

#include "pbn_files.h"

namespace fs = std::filesystem;

namespace {

// ---- running the engine -----------------------------------------------------

struct RunDef {
  std::string Log;
  std::string Export;
  std::vector<bool> abExported;  // per game read, in file order
  PbnErrDef Code = PBN_ERR_OK;
};

RunDef Run(const std::string &Text, bool bExtensions, bool bOnlyLf) {
  PbnSessionDef *ptSession = PbnSessionNew();
  PbnEngineDef *ptEngine = PbnEngineNew(ptSession);
  if (!ptSession || !ptEngine) std::abort();
  PbnEngineOptions(ptEngine)->Extensions = bExtensions;
  PbnExportConfigure(ptEngine, PBN_EXPORT_CFG_NOCR, bOnlyLf ? 1 : 0);
  std::string Input = Text;
  FILE *pIn = fmemopen(Input.data(), Input.size(), "rb");
  char *pcLog = nullptr;
  size_t LogSize = 0;
  FILE *pLog = open_memstream(&pcLog, &LogSize);
  // The export goes to a real file, which the run may reposition.
  FILE *pExport = std::tmpfile();
  if (!pIn || !pLog || !pExport) std::abort();
  RunDef tRun;
  PbnVerifyBegin(ptEngine, pIn, pExport, pLog);
  std::fflush(pExport);
  long Before = std::ftell(pExport);
  bool bMore = true;
  while (bMore) {
    bMore = PbnVerifyStep(ptEngine);
    std::fflush(pExport);
    const long After = std::ftell(pExport);
    tRun.abExported.push_back(After > Before);
    Before = After;
  }
  tRun.Code = PbnVerifyEnd(ptEngine).Code;
  std::fclose(pIn);
  std::fclose(pLog);
  tRun.Log.assign(pcLog, LogSize);
  std::free(pcLog);
  std::rewind(pExport);
  for (int c; (c = std::fgetc(pExport)) != EOF;) tRun.Export += static_cast<char>(c);
  std::fclose(pExport);
  PbnEngineFree(ptEngine);
  PbnSessionFree(ptSession);
  return tRun;
}

// ---- a small reader of the file's text ----------------------------------------

struct TagDef {
  std::string Name;
  std::string Value;
  std::vector<std::string> Rows;  // of a table: entries joined by one space
};

struct GameDef {
  std::vector<TagDef> Tags;
  std::vector<std::string> RowLines;  // the table rows as lines of the file
};

bool IsKnownName(const std::string &Name, bool bIgnoreCase) {
  static const char *const apcNames[] = {
      "Annotator", "AnnotatorNA", "Auction", "BidSystemEW", "BidSystemNS", "Board", "Competition",
      "Contract", "Date", "Dealer", "Deal", "Declarer", "Description", "East", "EastNA", "EastType",
      "Event", "EventDate", "EventSponsor", "FrenchMP", "Generator", "Hidden", "HomeTeam", "Mode",
      "North", "NorthNA", "NorthType", "Note", "Play", "Result", "Room", "Round", "Score",
      "ScoreIMP", "ScorePercentage", "ScoreRubber", "Scoring", "Section", "Site", "South",
      "SouthNA", "SouthType", "Stage", "Table", "Termination", "Time", "TimeCall", "TimeCard",
      "TimeControl", "UTCDate", "UTCTime", "VisitTeam", "Vulnerable", "West", "WestNA",
      "WestType"};
  for (const char *pcName : apcNames) {
    if (bIgnoreCase ? strcasecmp(pcName, Name.c_str()) == 0 : Name == pcName) return true;
  }
  return false;
}

bool IsTableName(const std::string &Name) {
  return Name.size() > 5 && Name.compare(Name.size() - 5, 5, "Table") == 0 && !IsKnownName(Name, false);
}

// The entries of a row line, comments left out, joined by one space; quoted
// entries as the export writes them (each quote and backslash escaped).
std::string RowOf(const std::string &Line) {
  std::string Row;
  size_t Ix = 0;
  while (Ix < Line.size()) {
    const char c = Line[Ix];
    if (c == ' ' || c == '\t' || c == '\r') {
      Ix++;
    } else if (c == ';') {
      break;
    } else if (c == '{') {
      const size_t End = Line.find('}', Ix);
      Ix = End == std::string::npos ? Line.size() : End + 1;
    } else {
      std::string Entry;
      if (c == '"') {
        Entry = "\"";
        for (Ix++; Ix < Line.size() && Line[Ix] != '"'; Ix++) {
          char e = Line[Ix];
          if (e == '\\' && Ix + 1 < Line.size() && (Line[Ix + 1] == '"' || Line[Ix + 1] == '\\')) e = Line[++Ix];
          if (e == '"' || e == '\\') Entry += '\\';
          Entry += e;
        }
        Entry += '"';
        Ix++;
      } else {
        while (Ix < Line.size() && Line[Ix] != ' ' && Line[Ix] != '\t' && Line[Ix] != '\r' &&
               Line[Ix] != '"' && Line[Ix] != ';' && Line[Ix] != '{') {
          Entry += Line[Ix++];
        }
      }
      if (!Row.empty()) Row += ' ';
      Row += Entry;
    }
  }
  return Row;
}

// Reads the tags and table rows of one game's text (as the engine cut it
// from its file).  Brace comments are skipped.
GameDef ReadGame(const std::string &Text) {
  std::istringstream Lines(Text);
  GameDef tGame;
  bool bInComment = false;
  // The index of the table whose rows are being read, or -1.
  long Table = -1;
  for (std::string Line; std::getline(Lines, Line);) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    if (!bInComment && Line.find_first_not_of(" \t") == std::string::npos) {
      Table = -1;
      continue;
    }
    if (!Line.empty() && Line[0] == '%') continue;
    size_t Ix = 0;
    if (Table >= 0 && !bInComment) {
      const size_t First = Line.find_first_not_of(" \t");
      if (Line[First] != '[') {
        const std::string Row = RowOf(Line);
        if (!Row.empty()) {
          tGame.Tags[static_cast<size_t>(Table)].Rows.push_back(Row);
          tGame.RowLines.push_back(Line);
        }
        continue;
      }
      Table = -1;
    }
    while (Ix < Line.size()) {
      const char c = Line[Ix];
      if (bInComment) {
        const size_t End = Line.find('}', Ix);
        if (End == std::string::npos) break;
        bInComment = false;
        Ix = End + 1;
      } else if (c == '{') {
        bInComment = true;
        Ix++;
      } else if (c == ';') {
        break;
      } else if (c == '[') {
        size_t Pos = Ix + 1;
        while (Pos < Line.size() && Line[Pos] == ' ') Pos++;
        TagDef tTag;
        while (Pos < Line.size() && (std::isalnum(static_cast<unsigned char>(Line[Pos])) || Line[Pos] == '_')) {
          tTag.Name += Line[Pos++];
        }
        while (Pos < Line.size() && Line[Pos] == ' ') Pos++;
        if (Pos < Line.size() && Line[Pos] == '"') {
          for (Pos++; Pos < Line.size() && Line[Pos] != '"'; Pos++) {
            if (Line[Pos] == '\\' && Pos + 1 < Line.size() && (Line[Pos + 1] == '"' || Line[Pos + 1] == '\\')) Pos++;
            tTag.Value += Line[Pos];
          }
          Pos++;
        }
        const size_t Close = Line.find(']', Pos);
        Ix = Close == std::string::npos ? Line.size() : Close + 1;
        tGame.Tags.push_back(tTag);
        Table = IsTableName(tTag.Name) ? static_cast<long>(tGame.Tags.size() - 1) : -1;
      } else {
        Ix++;  // the calls and cards of a section
      }
    }
  }
  return tGame;
}

// The games of a file as the engine reads them one by one, each with its
// text and, when it was exported, the text of its export.
struct PairDef {
  std::string In;
  std::string Out;
  bool bExported = false;
};

std::vector<PairDef> ReadPairs(const std::string &Text) {
  PbnSessionDef *ptSession = PbnSessionNew();
  PbnEngineDef *ptEngine = PbnEngineNew(ptSession);
  auto *ptData = new PbnGameDataDef{};
  auto *ptTags = new PbnGameTagsDef{};
  std::string Input = Text;
  FILE *pIn = fmemopen(Input.data(), Input.size(), "rb");
  FILE *pOut = std::tmpfile();
  if (!ptSession || !ptEngine || !pIn || !pOut) std::abort();
  PbnEngineOptions(ptEngine)->Extensions = true;
  PbnImportFile(ptEngine, nullptr);
  PbnExportFile(ptEngine, pOut);
  std::vector<PairDef> Pairs;
  int64_t Pos = 0;
  for (;;) {
    GameDataInit(ptData);
    if (GameTagsInit(ptEngine, ptTags) != PBN_ERR_OK) std::abort();
    int64_t Begin = -1, Next = -1;
    const PbnErrDef Err = PbnImportGame(ptEngine, pIn, Pos, ptData, ptTags, &Begin, &Next);
    if (Err != PBN_ERR_FILE && Err != PBN_ERR_NO_TAG) {
      PairDef tPair;
      const int64_t End = Next < 0 ? static_cast<int64_t>(Text.size()) : Next;
      tPair.In = Text.substr(static_cast<size_t>(Pos), static_cast<size_t>(End - Pos));
      if (Err == PBN_ERR_OK) {
        std::fflush(pOut);
        const long Before = std::ftell(pOut);
        PbnExportGame(ptEngine, ptData, ptTags);
        std::fflush(pOut);
        const long After = std::ftell(pOut);
        tPair.Out.resize(static_cast<size_t>(After - Before));
        std::fseek(pOut, Before, SEEK_SET);
        if (std::fread(tPair.Out.data(), 1, tPair.Out.size(), pOut) != tPair.Out.size()) std::abort();
        std::fseek(pOut, 0, SEEK_END);
        tPair.bExported = true;
      }
      Pairs.push_back(tPair);
    }
    GameTagsTerm(ptEngine, ptTags);
    if (Err == PBN_ERR_FILE || Next < 0) break;
    Pos = Next;
  }
  std::fclose(pIn);
  std::fclose(pOut);
  delete ptData;
  delete ptTags;
  PbnEngineFree(ptEngine);
  PbnSessionFree(ptSession);
  return Pairs;
}

// ---- the checks ---------------------------------------------------------------

// Resolves "#" values of the tags of later versions by the file's own
// earlier games, as a reader of that file does.
void Resolve(std::vector<GameDef> &Games) {
  std::map<std::string, std::string> Memory;
  for (GameDef &tGame : Games) {
    for (TagDef &tTag : tGame.Tags) {
      if (IsKnownName(tTag.Name, false)) continue;
      if (tTag.Value == "#") tTag.Value = Memory[tTag.Name];
      else Memory[tTag.Name] = tTag.Value;
    }
  }
}

int CheckFile(const std::string &Path, const std::string &Text, std::ostream &Report) {
  int NrFaults = 0;
  const auto Fault = [&](const std::string &What) {
    if (NrFaults++ < 5) Report << "FAIL " << Path << ": " << What << "\n";
  };
  const std::vector<PairDef> Pairs = ReadPairs(Text);
  std::vector<GameDef> Import;
  std::vector<GameDef> Export;
  for (const PairDef &tPair : Pairs) {
    Import.push_back(ReadGame(tPair.In));
    if (tPair.bExported) Export.push_back(ReadGame(tPair.Out));
  }
  const RunDef tRun = Run(Text, true, false);

  // 1. the log: echo, marker and message of every finding on a line.
  std::vector<std::string> RowLines;
  for (const GameDef &tGame : Import) RowLines.insert(RowLines.end(), tGame.RowLines.begin(), tGame.RowLines.end());
  for (std::string &Line : RowLines) std::replace(Line.begin(), Line.end(), '\t', ' ');
  std::vector<std::string> Log;
  std::istringstream LogLines(tRun.Log);
  for (std::string Line; std::getline(LogLines, Line);) Log.push_back(Line);
  for (size_t Ix = 2; Ix < Log.size(); Ix++) {
    const std::string &Marker = Log[Ix - 1];
    if (Log[Ix].size() < 3 || Log[Ix][1] != ':' || Marker.find('^') == std::string::npos ||
        Marker.find_first_not_of(" ^") != std::string::npos) {
      continue;
    }
    const std::string &Echo = Log[Ix - 2];
    if (std::find(RowLines.begin(), RowLines.end(), Echo) != RowLines.end()) {
      Fault("a finding on a table row: " + Echo);
    }
    if (Log[Ix] == "W: Bad tag name") {
      size_t Pos = Marker.find('^');
      std::string Name;
      while (Pos < Echo.size() && (std::isalnum(static_cast<unsigned char>(Echo[Pos])) || Echo[Pos] == '_')) {
        Name += Echo[Pos++];
      }
      if (!IsKnownName(Name, true)) Fault("tag name refused: " + Echo);
    }
  }

  // 2. every exported game holds what its import game said, "#" resolved
  // in each file by its own games.
  Resolve(Import);
  Resolve(Export);
  size_t NrExported = 0;
  bool bExtra = false;
  for (size_t Game = 0; Game < Pairs.size(); Game++) {
    if (!Pairs[Game].bExported) continue;
    const GameDef &tIn = Import[Game];
    const GameDef &tOut = Export[NrExported++];
    for (const TagDef &tTag : tIn.Tags) {
      if (tTag.Name == "Auction" || tTag.Name == "Play") continue;  // rebuilt from the calls and cards
      const auto Found = std::find_if(tOut.Tags.begin(), tOut.Tags.end(),
                                      [&](const TagDef &t) { return t.Name == tTag.Name; });
      if (Found == tOut.Tags.end()) {
        Fault("game " + std::to_string(Game + 1) + ": tag " + tTag.Name + " not exported");
        continue;
      }
      if (IsKnownName(tTag.Name, false)) continue;
      bExtra = true;
      if (Found->Value != tTag.Value) {
        Fault("game " + std::to_string(Game + 1) + ": " + tTag.Name + " \"" + tTag.Value + "\" exported as \"" +
              Found->Value + "\"");
      }
      if (Found->Rows != tTag.Rows) Fault("game " + std::to_string(Game + 1) + ": rows of " + tTag.Name + " differ");
    }
  }
  if (NrExported != Export.size()) Fault("the export holds other games than the faultless ones");
  const std::string Head = Text.substr(0, 9);
  if (bExtra && tRun.Export.compare(0, 9, Head) != 0) Fault("the export does not start with " + Head);

  // 3. the export verifies again and is a fixed point, in both line ends.
  for (bool bOnlyLf : {false, true}) {
    const RunDef tA = bOnlyLf ? Run(Text, true, true) : tRun;
    const RunDef tB = Run(tA.Export, true, bOnlyLf);
    if (tB.Code != PBN_ERR_OK || !tB.Log.empty()) {
      Fault(std::string("the export does not verify") + (bOnlyLf ? " (LF)" : "") + ": " +
            tB.Log.substr(0, tB.Log.find('\n', tB.Log.find('\n') + 1)));
    } else if (tB.Export != tA.Export) {
      Fault(std::string("exporting the export changes it") + (bOnlyLf ? " (LF)" : ""));
    }
  }
  return NrFaults;
}

}  // namespace

int main(int argc, char **argv) {
  bool bFound = false;
  bool bMoreClean = false;
  int NrFiles = 0, NrFailed = 0, NrCleanWithout = 0, NrCleanWith = 0;
  for (int Arg = 1; Arg < argc; Arg++) {
    const std::string Root = argv[Arg];
    if (Root == "--more-clean") {
      bMoreClean = true;
      continue;
    }
    std::vector<fs::path> Files;
    if (!cardlint_tests::PbnFilesUnder(Root, Files)) continue;
    bFound = true;
    for (const fs::path &File : Files) {
      std::ifstream In(File, std::ios::binary);
      std::ostringstream Bytes;
      Bytes << In.rdbuf();
      const std::string Text = Bytes.str();
      if (Text.compare(0, 8, "% PBN 2.") != 0) continue;
      NrFiles++;
      if (Run(Text, false, false).Code == PBN_ERR_OK) NrCleanWithout++;
      if (Run(Text, true, false).Code == PBN_ERR_OK) NrCleanWith++;
      if (CheckFile(fs::relative(File, Root).string(), Text, std::cout) > 0) NrFailed++;
    }
  }
  if (!bFound) {
    std::cout << "nothing to test\n";
    return 77;
  }
  std::cout << NrFiles << " files of PBN 2.x, " << NrFailed << " failed; verify clean: " << NrCleanWithout
            << " without --extensions, " << NrCleanWith << " with it\n";
  const bool bMore = !bMoreClean || NrCleanWith > NrCleanWithout;
  if (!bMore) std::cout << "FAIL the option does not make more files verify clean\n";
  return NrFailed == 0 && bMore ? 0 : 1;
}
