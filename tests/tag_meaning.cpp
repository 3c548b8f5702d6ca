#include "tag_meaning.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "import.h"
#include "tags.h"
#include "verify.h"
#include "engine.h"

namespace {
// The engine the meanings are read with: the process-wide default, whose
// "#" memory the callers set up.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
}  // namespace

namespace {

// The tags held as decoded fields rather than as text.
bool IsDecodedTag(PbnTagIdDef TagId) {
  switch (TagId) {
    case PBN_TAG_ID_DEALER:
    case PBN_TAG_ID_VULNERABLE:
    case PBN_TAG_ID_DEAL:
    case PBN_TAG_ID_DECLARER:
    case PBN_TAG_ID_CONTRACT:
      return true;
    default:
      return false;
  }
}

bool IsSectionTag(PbnTagIdDef TagId) {
  return TagId == PBN_TAG_ID_AUCTION || TagId == PBN_TAG_ID_PLAY || TagId == PBN_TAG_ID_NOTE;
}

bool IsMandatory(PbnTagIdDef TagId) {
  for (PbnTagIdDef Mandatory : aMtsTags) {
    if (Mandatory == TagId) return true;
  }
  return false;
}

GameMeaningDef MeaningOf(const PbnGameDataDef &tData, const PbnGameTagsDef &tTags) {
  GameMeaningDef t{};
  t.tSituation = tData.tSituation;
  t.tDeal = tData.tDeal;
  t.tContract = tData.tContract;
  t.Result = tData.Result;
  // A missing Dealer, Vulnerable or Declarer is written "?", which reads
  // back as the unknown value.
  if (t.tSituation.Dealer == PBN_NOT_SET) t.tSituation.Dealer = PBN_SIDE_UNKNOWN;
  if (t.tSituation.Vulner == PBN_NOT_SET) t.tSituation.Vulner = 5;
  if (t.tContract.Declarer == PBN_NOT_SET) t.tContract.Declarer = PBN_SIDE_UNKNOWN;
  // A passed-out game has no declarer and no result: the export writes both
  // empty, whatever the import said.
  if (t.tContract.Trump == PBN_TRUMP_PASSED) {
    t.tContract.Declarer = PBN_SIDE_EMPTY;
    t.tContract.bIrregularDeclarer = PBN_FALSE;
    t.Result = PBN_RESULT_EMPTY;
    // Nor has it a level or a risk: a Contract tag "Pass" leaves them
    // unread, a passed-out auction zero; both are written "Pass".
    t.tContract.NrTricks = 0;
    t.tContract.Risk = 0;
  }
  for (int Id = 0; Id < PBN_N_TAG_IDS; Id++) {
    const PbnTagIdDef TagId = static_cast<PbnTagIdDef>(Id);
    if (IsSectionTag(TagId) || IsDecodedTag(TagId)) continue;
    if (TagId == PBN_TAG_ID_RESULT && t.Result != PBN_RESULT_NONE) continue;
    const char *pcStored = tTags.atTagValue[Id].acValue;
    if (std::strcmp(pcStored, "#") == 0) {
      // Straight after a faultless game the memory still holds what its
      // "#" stood for.
      t.aValue[Id] = PbnInheritedValue(ptEngine, TagId);
    } else if (pcStored[0] == PBN_EMPTY_MARKER && pcStored[1] == '\0') {
      t.aValue[Id] = "";
    } else if (pcStored[0] != '\0') {
      t.aValue[Id] = pcStored;
    } else if (IsMandatory(TagId)) {
      t.aValue[Id] = "?";
    }
  }
  // Without a declarer the export writes Result "?" whatever was decoded;
  // only an empty value gets there, a number without a declarer is a
  // finding.
  if (tData.tContract.Declarer == PBN_NOT_SET && t.Result != PBN_RESULT_NONE &&
      t.tContract.Trump != PBN_TRUMP_PASSED) {
    t.Result = PBN_RESULT_NONE;
    t.aValue[PBN_TAG_ID_RESULT] = "?";
  }
  return t;
}

std::string Shown(const std::optional<std::string> &Value) {
  return Value ? "\"" + *Value + "\"" : "(none)";
}

}  // namespace

FileMeaningDef ReadMeaning(FILE *pFile) {
  FileMeaningDef Meaning;
  PbnImportFile(ptEngine, nullptr);
  auto ptData = std::make_unique<PbnGameDataDef>();
  auto ptTags = std::make_unique<PbnGameTagsDef>();
  int64_t FilePosIn = ftello(pFile);
  while (FilePosIn >= 0) {
    GameDataInit(ptData.get());
    if (GameTagsInit(ptEngine, ptTags.get()) != PBN_ERR_OK) std::abort();
    int64_t FilePosBegin = -1;
    int64_t FilePosOut = -1;
    const PbnErrDef Err =
        PbnImportGame(ptEngine, pFile, FilePosIn, ptData.get(), ptTags.get(), &FilePosBegin, &FilePosOut);
    if (Err == PBN_ERR_FILE) {
      Meaning.bFileError = true;
    } else if (Err == PBN_ERR_OK) {
      Meaning.Games.push_back(MeaningOf(*ptData, *ptTags));
    } else if (Err != PBN_ERR_NO_TAG) {
      Meaning.NrFaulty++;
    }
    GameTagsTerm(ptEngine, ptTags.get());
    FilePosIn = Err == PBN_ERR_FILE ? -1 : FilePosOut;
  }
  return Meaning;
}

int CompareMeaning(const std::vector<GameMeaningDef> &Import,
                   const std::vector<GameMeaningDef> &Export, const std::string &Label,
                   std::ostream &Report) {
  int NrDiffer = 0;
  if (Import.size() != Export.size()) {
    Report << Label << ": " << Import.size() << " faultless games, " << Export.size()
           << " exported\n";
    NrDiffer++;
  }
  for (size_t Game = 0; Game < Import.size() && Game < Export.size(); Game++) {
    const GameMeaningDef &In = Import[Game];
    const GameMeaningDef &Out = Export[Game];
    const std::string Where = Label + ": game " + std::to_string(Game + 1) + " ";
    for (int Id = 0; Id < PBN_N_TAG_IDS; Id++) {
      if (In.aValue[Id] == Out.aValue[Id]) continue;
      Report << Where << aPbnTagNames[Id] << ": import " << Shown(In.aValue[Id]) << ", export "
             << Shown(Out.aValue[Id]) << "\n";
      NrDiffer++;
    }
    const struct {
      const char *pcName;
      bool bSame;
    } aDecoded[] = {
        {"Dealer", In.tSituation.Dealer == Out.tSituation.Dealer},
        {"Vulnerable", In.tSituation.Vulner == Out.tSituation.Vulner},
        {"Deal", std::memcmp(&In.tDeal, &Out.tDeal, sizeof In.tDeal) == 0},
        {"Declarer", In.tContract.Declarer == Out.tContract.Declarer &&
                         In.tContract.bIrregularDeclarer == Out.tContract.bIrregularDeclarer},
        {"Contract", In.tContract.NrTricks == Out.tContract.NrTricks &&
                         In.tContract.Trump == Out.tContract.Trump &&
                         In.tContract.Risk == Out.tContract.Risk},
        {"Result", In.Result == Out.Result},
    };
    for (const auto &t : aDecoded) {
      if (t.bSame) continue;
      Report << Where << t.pcName << ": the decoded values differ\n";
      NrDiffer++;
    }
  }
  return NrDiffer;
}
