// The constant name tables of the game model.  Parsers look a token up in
// them (the index of the match is the encoded value); writers index them with
// the encoded value.
#include "defs.h"

const char acPbnRankNames[17] = "23456789TJQKA-x?";

const char *const apcPbnSideNames[5] = {"South", "West", "North", "East", "?"};

const char *const apcPbnSuitNames[5] = {"Clubs", "Diamonds", "Hearts", "Spades",
                                        nullptr};

const char *const apcPbnTrumpNames[6] = {"C", "D", "H", "S", "NT", nullptr};

const char *const apcPbnRiskNames[4] = {"", "X", "XX", "?"};

const char *const apcPbnVulnerNames[6] = {"None", "NS", "EW", "All", "", "?"};

const char *const apcPbnSuffixNames[7] = {"", "!", "?", "!!", "??", "!?", "?!"};

const char acPbnPass[] = "Pass";

const char acPbnMoveEnd[] = "*";

const char *const aPbnTagNames[PBN_N_TAG_IDS + 1] = {
    "Annotator",   "AnnotatorNA",  "Auction",  "BidSystemEW",     "BidSystemNS",
    "Board",       "Competition",  "Contract", "Date",            "Dealer",
    "Deal",        "Declarer",     "Description", "East",         "EastNA",
    "EastType",    "Event",        "EventDate", "EventSponsor",   "FrenchMP",
    "Generator",   "Hidden",       "HomeTeam", "Mode",            "North",
    "NorthNA",     "NorthType",    "Note",     "Play",            "Result",
    "Room",        "Round",        "Score",    "ScoreIMP",        "ScorePercentage",
    "ScoreRubber", "Scoring",      "Section",  "Site",            "South",
    "SouthNA",     "SouthType",    "Stage",    "Table",           "Termination",
    "Time",        "TimeCall",     "TimeCard", "TimeControl",     "UTCDate",
    "UTCTime",     "VisitTeam",    "Vulnerable", "West",          "WestNA",
    "WestType",    nullptr};

const PbnTagIdDef aMtsTags[PBN_N_MTS_TAGS] = {
    PBN_TAG_ID_EVENT,    PBN_TAG_ID_SITE,   PBN_TAG_ID_DATE,       PBN_TAG_ID_BOARD,
    PBN_TAG_ID_WEST,     PBN_TAG_ID_NORTH,  PBN_TAG_ID_EAST,       PBN_TAG_ID_SOUTH,
    PBN_TAG_ID_DEALER,   PBN_TAG_ID_VULNERABLE, PBN_TAG_ID_DEAL,   PBN_TAG_ID_DECLARER,
    PBN_TAG_ID_CONTRACT, PBN_TAG_ID_RESULT};
