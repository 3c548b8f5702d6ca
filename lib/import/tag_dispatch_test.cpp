#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "import.h"
#include "internal.h"
#include "verify.h"
#include "../context.h"

namespace {
// The engine these tests drive: the process-wide default that the classic
// calls use.
PbnEngineDef *const ptEngine = PbnDefaultEngine();
}  // namespace

namespace {

const char acFullDeal[] =
    "N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765";

// One game as the reader sees it: a fresh game record, an empty game-tags
// record and a reset working state.
class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override { NewGame(); }
  void NewGame() {
    AdminInit(ptEngine);
    GameDataInit(&tData);
    std::memset(&tTags, 0, sizeof tTags);
  }
  // Hands the value to the dispatcher as the reader does, in a token-sized
  // buffer that the dispatcher may rewrite.
  PbnErrDef Value(PbnTagIdDef TagId, const char *pcValue) {
    char acBuffer[PBN_VALUE_SIZE];
    std::snprintf(acBuffer, sizeof acBuffer, "%s", pcValue);
    return TagValueCheck(ptEngine, &tData, &tTags, TagId, acBuffer);
  }
  std::string Stored(PbnTagIdDef TagId) { return tTags.atTagValue[TagId].acValue; }
  PbnGameDataDef tData;
  PbnGameTagsDef tTags;
};

}  // namespace

TEST(TagIdGet, KnowsExactlyTheTableNames) {
  for (int Id = 0; Id < PBN_N_TAG_IDS; Id++) {
    PbnTagIdDef TagId = PBN_NO_TAG_ID;
    EXPECT_EQ(TagIdGet(aPbnTagNames[Id], &TagId), PBN_ERR_OK) << aPbnTagNames[Id];
    EXPECT_EQ(TagId, Id) << aPbnTagNames[Id];
  }
  for (const char *pcName : {"event", "EVENT", "Events", "Even", "", "ScoreTable", "Scor",
                             "WestTypes", "Z9", "_Event", "A"}) {
    PbnTagIdDef TagId = PBN_TAG_ID_EVENT;
    EXPECT_EQ(TagIdGet(pcName, &TagId), PBN_ERR_BAD_TAG_NAME) << pcName;
    EXPECT_EQ(TagId, PBN_N_TAG_IDS) << pcName;
  }
}

// The lookup goes by a few characters and the length to one candidate: a
// name that differs from a tag name in any single character, or in its
// length, must still be refused.  "_" stands in no tag name, so no mutation
// below can turn into another name of the table.
TEST(TagIdGet, RefusesEveryNearMissOfATableName) {
  for (int Id = 0; Id < PBN_N_TAG_IDS; Id++) {
    const std::string Name = aPbnTagNames[Id];
    for (std::size_t Ix = 0; Ix < Name.size(); Ix++) {
      std::string Wrong = Name;
      Wrong[Ix] = '_';
      PbnTagIdDef TagId = PBN_TAG_ID_EVENT;
      EXPECT_EQ(TagIdGetN(Wrong.c_str(), Wrong.size(), &TagId), PBN_ERR_BAD_TAG_NAME) << Wrong;
      EXPECT_EQ(TagId, PBN_N_TAG_IDS) << Wrong;
    }
    for (const std::string &Wrong : {Name + "_", Name.substr(0, Name.size() - 1),
                                     "_" + Name, Name.substr(1)}) {
      PbnTagIdDef TagId = PBN_TAG_ID_EVENT;
      EXPECT_EQ(TagIdGetN(Wrong.c_str(), Wrong.size(), &TagId), PBN_ERR_BAD_TAG_NAME) << Wrong;
    }
  }
}

TEST_F(Dispatch, NameCheckRefusesUnknownRepeatedAndMisplacedTags) {
  PbnTagIdDef TagId;
  EXPECT_EQ(TagNameCheck(ptEngine, &tTags, "Eventt", &TagId), PBN_ERR_BAD_TAG_NAME);
  EXPECT_EQ(TagNameCheck(ptEngine, &tTags, "Event", &TagId), PBN_ERR_OK);
  EXPECT_EQ(TagId, PBN_TAG_ID_EVENT);
  ASSERT_EQ(Value(PBN_TAG_ID_EVENT, "First"), PBN_ERR_OK);
  EXPECT_EQ(TagNameCheck(ptEngine, &tTags, "Event", &TagId), PBN_ERR_TAG_EXISTS);
  EXPECT_EQ(TagId, PBN_TAG_ID_EVENT);
  EXPECT_EQ(Stored(PBN_TAG_ID_EVENT), "First");

  // A note explains a call or a card: only after the Auction or Play tag.
  EXPECT_EQ(TagNameCheck(ptEngine, &tTags, "Note", &TagId), PBN_ERR_BAD_SECTION);
  EXPECT_EQ(TagId, PBN_TAG_ID_NOTE);
  ptEngine->tAdmin.Section = PBN_SECTION_AUCTION;
  EXPECT_EQ(TagNameCheck(ptEngine, &tTags, "Note", &TagId), PBN_ERR_OK);
  ptEngine->tAdmin.Section = PBN_SECTION_PLAY;
  EXPECT_EQ(TagNameCheck(ptEngine, &tTags, "Note", &TagId), PBN_ERR_OK);

  // Empty Dealer, Declarer, Vulnerable and Result values are kept as codes
  // and leave the tag unstored, so giving it again is not a repetition.
  ASSERT_EQ(Value(PBN_TAG_ID_DEALER, ""), PBN_ERR_OK);
  EXPECT_EQ(TagNameCheck(ptEngine, &tTags, "Dealer", &TagId), PBN_ERR_OK);
  // Other empty values are stored as the marker and do count.
  ASSERT_EQ(Value(PBN_TAG_ID_SITE, ""), PBN_ERR_OK);
  EXPECT_EQ(Stored(PBN_TAG_ID_SITE), "\x01");
  EXPECT_EQ(TagNameCheck(ptEngine, &tTags, "Site", &TagId), PBN_ERR_TAG_EXISTS);
}

TEST_F(Dispatch, StoresWhatPassesAndOnlyOnce) {
  EXPECT_EQ(Value(PBN_TAG_ID_BOARD, "12x"), PBN_ERR_BAD_TAG_VALUE);
  EXPECT_EQ(Stored(PBN_TAG_ID_BOARD), "");
  EXPECT_EQ(Value(PBN_TAG_ID_BOARD, "12"), PBN_ERR_OK);
  EXPECT_EQ(Stored(PBN_TAG_ID_BOARD), "12");
  // Reached only if the name check was bypassed: the first value stays.
  EXPECT_EQ(Value(PBN_TAG_ID_BOARD, "13"), PBN_ERR_TAG_EXISTS);
  EXPECT_EQ(Stored(PBN_TAG_ID_BOARD), "12");
  EXPECT_EQ(GameTagCopy(&tTags, PBN_TAG_ID_BOARD, "14"), PBN_ERR_TAG_EXISTS);
  EXPECT_EQ(GameTagCopy(&tTags, PBN_TAG_ID_EAST, "Smith"), PBN_ERR_OK);
  EXPECT_TRUE(TagIdExist(&tTags, PBN_TAG_ID_EAST));
  EXPECT_FALSE(TagIdExist(&tTags, PBN_TAG_ID_WEST));
}

// A value is copied in pieces of 16, 8, 4, 2 or 1 bytes, chosen by its
// length: at every length the slot gets the text exactly, remembered for
// "#" as well, and stays zero behind it (the next game clears a slot only up
// to its terminating zero), however much the buffer holds past the value.
TEST_F(Dispatch, ValuesOfEveryLengthAreCopiedWholeAndNothingBehind) {
  for (const size_t Length : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 254, 255}) {
    NewGame();
    std::string Text;
    for (size_t Ix = 0; Ix < Length; Ix++) Text += static_cast<char>('a' + Ix % 26);
    char acBuffer[PBN_VALUE_SIZE + 16];
    std::memset(acBuffer, 'Z', sizeof acBuffer);
    std::memcpy(acBuffer, Text.data(), Length);
    acBuffer[Length] = '\0';
    ASSERT_EQ(TagValueCheckN(ptEngine, &tData, &tTags, PBN_TAG_ID_EVENT, acBuffer, Length), PBN_ERR_OK)
        << Length;
    EXPECT_EQ(Stored(PBN_TAG_ID_EVENT), Text) << Length;
    EXPECT_EQ(std::string(ptEngine->ptSession->tPrevGameTags.atTagValue[PBN_TAG_ID_EVENT].acValue), Text) << Length;
    const char *pcSlot = tTags.atTagValue[PBN_TAG_ID_EVENT].acValue;
    for (size_t Ix = Length; Ix < PBN_VALUE_SIZE; Ix++) {
      ASSERT_EQ(pcSlot[Ix], '\0') << "length " << Length << ", byte " << Ix;
    }
  }
}

TEST_F(Dispatch, NotesFillTheSlotsOfTheCurrentSection) {
  ptEngine->tAdmin.Section = PBN_SECTION_AUCTION;
  EXPECT_EQ(Value(PBN_TAG_ID_NOTE, "1:a:b"), PBN_ERR_OK);
  EXPECT_STREQ(tTags.atCallNote[0].tTagValue.acValue, "a:b");
  EXPECT_EQ(Value(PBN_TAG_ID_NOTE, "1:again"), PBN_ERR_TAG_EXISTS);
  EXPECT_STREQ(tTags.atCallNote[0].tTagValue.acValue, "a:b");
  EXPECT_EQ(Value(PBN_TAG_ID_NOTE, "32:last"), PBN_ERR_OK);
  EXPECT_STREQ(tTags.atCallNote[31].tTagValue.acValue, "last");
  EXPECT_EQ(Value(PBN_TAG_ID_NOTE, "33:x"), PBN_ERR_BAD_NOTE);

  ptEngine->tAdmin.Section = PBN_SECTION_PLAY;
  EXPECT_EQ(Value(PBN_TAG_ID_NOTE, "1:lead"), PBN_ERR_OK);
  EXPECT_STREQ(tTags.atCardNote[0].tTagValue.acValue, "lead");
  EXPECT_FALSE(tTags.atCardNote[0].bReference);  // set by the references only

  // Notes are neither inherited nor remembered: "#" is note text.
  EXPECT_EQ(Value(PBN_TAG_ID_NOTE, "#"), PBN_ERR_BAD_NUMBER);
  EXPECT_EQ(Value(PBN_TAG_ID_NOTE, "2:#"), PBN_ERR_OK);
  EXPECT_STREQ(tTags.atCardNote[1].tTagValue.acValue, "#");
  EXPECT_EQ(Stored(PBN_TAG_ID_NOTE), "");

  // A slot number outside 1..32 or a note outside the sections never
  // reaches an array.
  EXPECT_EQ(GameNoteCopy(ptEngine, &tTags, 0, "0:x"), PBN_ERR_BAD_NOTE);
  EXPECT_EQ(GameNoteCopy(ptEngine, &tTags, 33, "33:x"), PBN_ERR_BAD_NOTE);
  ptEngine->tAdmin.Section = PBN_SECTION_IDENT;
  EXPECT_EQ(GameNoteCopy(ptEngine, &tTags, 3, "3:x"), PBN_ERR_BAD_SECTION);
}

TEST_F(Dispatch, InheritanceWithNothingRemembered) {
  PbnImportTags(ptEngine, nullptr);
  // A free-text tag inherits the empty value and keeps the marker.
  EXPECT_EQ(Value(PBN_TAG_ID_EVENT, "#"), PBN_ERR_OK);
  EXPECT_TRUE(ptEngine->bUsePrevTag);
  EXPECT_EQ(Stored(PBN_TAG_ID_EVENT), "\x01");
  // The tags that describe this board alone refuse "#".
  for (PbnTagIdDef TagId : {PBN_TAG_ID_AUCTION, PBN_TAG_ID_CONTRACT, PBN_TAG_ID_DEALER,
                            PBN_TAG_ID_DEAL, PBN_TAG_ID_DECLARER, PBN_TAG_ID_PLAY,
                            PBN_TAG_ID_VULNERABLE}) {
    EXPECT_EQ(Value(TagId, "#"), PBN_ERR_BAD_INHERITANCE) << aPbnTagNames[TagId];
    EXPECT_EQ(Stored(TagId), "") << aPbnTagNames[TagId];
  }
  // Board inherits an empty value, kept as the marker.
  EXPECT_EQ(Value(PBN_TAG_ID_BOARD, "#"), PBN_ERR_OK);
  EXPECT_EQ(Stored(PBN_TAG_ID_BOARD), "\x01");
  // A written value clears the flag of the value before.
  EXPECT_EQ(Value(PBN_TAG_ID_SITE, "Paris"), PBN_ERR_OK);
  EXPECT_FALSE(ptEngine->bUsePrevTag);
}

TEST_F(Dispatch, InheritanceReachesBackOverGamesWithoutTheTag) {
  PbnImportTags(ptEngine, nullptr);
  // Game 1: Event A, Board 1x (refused, but remembered), Dealer N, Result 9.
  ASSERT_EQ(Value(PBN_TAG_ID_EVENT, "A"), PBN_ERR_OK);
  EXPECT_EQ(Value(PBN_TAG_ID_BOARD, "1x"), PBN_ERR_BAD_TAG_VALUE);
  ASSERT_EQ(Value(PBN_TAG_ID_DEALER, "N"), PBN_ERR_OK);
  ASSERT_EQ(Value(PBN_TAG_ID_DECLARER, "S"), PBN_ERR_OK);
  ASSERT_EQ(Value(PBN_TAG_ID_RESULT, "9"), PBN_ERR_OK);

  // Game 2: no Event; Board "#" fails again with the same value.
  NewGame();
  EXPECT_EQ(Value(PBN_TAG_ID_BOARD, "#"), PBN_ERR_BAD_TAG_VALUE);
  EXPECT_STREQ(ptEngine->acValueBuffer, "1x");
  EXPECT_EQ(Value(PBN_TAG_ID_DEALER, "#"), PBN_ERR_BAD_INHERITANCE);
  EXPECT_EQ(tData.tSituation.Dealer, PBN_NOT_SET);
  ASSERT_EQ(Value(PBN_TAG_ID_DECLARER, "E"), PBN_ERR_OK);
  // Result "#" is checked as 9 against this game's declarer.
  EXPECT_EQ(Value(PBN_TAG_ID_RESULT, "#"), PBN_ERR_OK);
  EXPECT_EQ(tData.Result, 9);
  EXPECT_EQ(Stored(PBN_TAG_ID_RESULT), "#");

  // Game 3: Event "#" finds A from game 1; the record keeps "#" as written.
  NewGame();
  EXPECT_EQ(Value(PBN_TAG_ID_EVENT, "#"), PBN_ERR_OK);
  EXPECT_STREQ(ptEngine->acValueBuffer, "A");
  EXPECT_EQ(Stored(PBN_TAG_ID_EVENT), "#");
  // "#" is never remembered itself: the next "#" still finds A.
  NewGame();
  EXPECT_EQ(Value(PBN_TAG_ID_EVENT, "#"), PBN_ERR_OK);
  EXPECT_STREQ(ptEngine->acValueBuffer, "A");
}

TEST_F(Dispatch, ImportTagsReplacesOrClearsTheMemory) {
  PbnGameTagsDef tOther{};
  std::strcpy(tOther.atTagValue[PBN_TAG_ID_SITE].acValue, "Oslo");
  PbnImportTags(ptEngine, &tOther);
  EXPECT_EQ(Value(PBN_TAG_ID_SITE, "#"), PBN_ERR_OK);
  EXPECT_STREQ(ptEngine->acValueBuffer, "Oslo");
  PbnImportTags(ptEngine, nullptr);
  NewGame();
  EXPECT_EQ(Value(PBN_TAG_ID_SITE, "#"), PBN_ERR_OK);
  EXPECT_STREQ(ptEngine->acValueBuffer, "\x01");
}

// Every known tag reaches its own check: one value it accepts and one that
// only its check refuses with this code (nullptr: free text refuses nothing).
TEST_F(Dispatch, EveryTagReachesItsCheck) {
  struct {
    PbnTagIdDef TagId;
    const char *pcGood;
    const char *pcBad;
    PbnErrDef BadErr;
  } tests[] = {
      {PBN_TAG_ID_ANNOTATOR, "J. Doe", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_ANNOTATORNA, "Doe J", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_AUCTION, "?", "N", PBN_ERR_NO_DEALER},
      {PBN_TAG_ID_BIDSYSTEMEW, "Acol", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_BIDSYSTEMNS, "2/1", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_BOARD, "7", "7x", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_COMPETITION, "Pairs", "Swiss", PBN_ERR_UNKNOWN_TAG_VALUE},
      {PBN_TAG_ID_CONTRACT, "4H", "4N", PBN_ERR_BAD_TRUMP},
      {PBN_TAG_ID_DATE, "2001.02.03", "2001.13.01", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_DEALER, "N", "X", PBN_ERR_BAD_SIDE},
      {PBN_TAG_ID_DEAL, acFullDeal, "N:- - - -", PBN_ERR_BAD_DEAL},
      {PBN_TAG_ID_DECLARER, "S", "Sx", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_DESCRIPTION, "Slam", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_EAST, "Smith", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_EASTNA, "smith", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_EASTTYPE, "human", "robot", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_EVENT, "Cup", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_EVENTDATE, "2001.??.??", "18??.??.??", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_EVENTSPONSOR, "Acme", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_FRENCHMP, "Yes", "Maybe", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_GENERATOR, "dealer", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_HIDDEN, "NS", "NX", PBN_ERR_BAD_SIDE},
      {PBN_TAG_ID_HOMETEAM, "Home", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_MODE, "EMB", "Chat", PBN_ERR_UNKNOWN_TAG_VALUE},
      {PBN_TAG_ID_NORTH, "Jones", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_NORTHNA, "jones", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_NORTHTYPE, "program", "human?", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_NOTE, "1:x", "40:x", PBN_ERR_BAD_NOTE},
      {PBN_TAG_ID_PLAY, "?", "W", PBN_ERR_NO_DECLARER},
      {PBN_TAG_ID_RESULT, "NS 9", "9", PBN_ERR_NO_DECLARER},
      {PBN_TAG_ID_ROOM, "Open", "Lobby", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_ROUND, "1.a", "1 a", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_SCORE, "NS 10", "NS 10 X", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_SCOREIMP, "1.5", "1,5", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_SCOREPERC, "50", "101", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_SCORERUBBER, "1/2", "1", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_SCORING, "IMP", "Swiss", PBN_ERR_UNKNOWN_TAG_VALUE},
      {PBN_TAG_ID_SECTION, "A", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_SITE, "Oslo", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_SOUTH, "Brown", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_SOUTHNA, "brown", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_SOUTHTYPE, "Human", "Humans", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_STAGE, "Final", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_TABLE, "2", "-2", PBN_ERR_BAD_NUMBER},
      {PBN_TAG_ID_TERMINATION, "normal", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_TIME, "12:00:00", "25:00:00", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_TIMECALL, "15", "x", PBN_ERR_BAD_NUMBER},
      {PBN_TAG_ID_TIMECARD, "+15", "15s", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_TIMECONTROL, "40/120", "40x120", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_UTCDATE, "2001.02.03", "2001.02.3", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_UTCTIME, "23:59:59", "23:59", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_VISITTEAM, "Away", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_VULNERABLE, "Both", "Some", PBN_ERR_BAD_TAG_VALUE},
      {PBN_TAG_ID_WEST, "White", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_WESTNA, "white", nullptr, PBN_ERR_OK},
      {PBN_TAG_ID_WESTTYPE, "PROGRAM", "prog", PBN_ERR_BAD_TAG_VALUE},
  };
  ASSERT_EQ(sizeof tests / sizeof tests[0], static_cast<size_t>(PBN_N_TAG_IDS));
  for (int Ix = 0; Ix < PBN_N_TAG_IDS; Ix++) {
    const auto &t = tests[Ix];
    ASSERT_EQ(t.TagId, Ix);  // one row per tag, in id order
    const char *pcName = aPbnTagNames[t.TagId];
    if (t.pcBad != nullptr) {
      NewGame();
      ptEngine->tAdmin.Section = PBN_SECTION_AUCTION;  // where a Note may stand
      EXPECT_EQ(Value(t.TagId, t.pcBad), t.BadErr) << pcName;
      EXPECT_EQ(Stored(t.TagId), "") << pcName;
    }
    NewGame();
    ptEngine->tAdmin.Section = PBN_SECTION_AUCTION;
    EXPECT_EQ(Value(t.TagId, t.pcGood), PBN_ERR_OK) << pcName;
    if (t.TagId != PBN_TAG_ID_NOTE) {
      EXPECT_EQ(Stored(t.TagId), t.pcGood) << pcName;
    }
  }
}

// The memory of "#" outlives a verification run: in the window one Verify
// follows another, and a "#" may refer to a file verified before.
TEST(InheritanceMemory, SurvivesFromOneRunToTheNext) {
  PbnImportTags(ptEngine, nullptr);
  auto Verify = [](const char *pcText) {
    FILE *pFile = std::tmpfile();
    if (pFile == nullptr) return PBN_ERROR;
    std::fputs(pcText, pFile);
    std::rewind(pFile);
    const PbnErrDef Err = PbnVerify(pFile, nullptr, nullptr);
    std::fclose(pFile);
    return Err;
  };
  // Before any run "#" inherits nothing, which a Board accepts as empty.
  EXPECT_EQ(Verify("[Board \"#\"]\n"), PBN_ERR_OK);
  EXPECT_EQ(Verify("[Board \"1x\"]\n"), PBN_ERR_BAD_TAG_VALUE);
  // A later run inherits the value of the earlier one and fails with it.
  EXPECT_EQ(Verify("[Board \"#\"]\n"), PBN_ERR_BAD_TAG_VALUE);
  PbnImportTags(ptEngine, nullptr);
  EXPECT_EQ(Verify("[Board \"#\"]\n"), PBN_ERR_OK);
}
