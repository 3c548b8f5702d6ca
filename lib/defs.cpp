// The constant name tables of the game model (those that tables built at
// compile time are made from are defined in defs.h).  Parsers look a token up in
// them (the index of the match is the encoded value); writers index them with
// the encoded value.
#include "defs.h"

const char acPbnRankNames[17] = "23456789TJQKA-x?";

const char *const apcPbnSideNames[5] = {"South", "West", "North", "East", "?"};

const char *const apcPbnSuitNames[5] = {"Clubs", "Diamonds", "Hearts", "Spades",
                                        nullptr};

const char *const apcPbnRiskNames[4] = {"", "X", "XX", "?"};

const char *const apcPbnVulnerNames[6] = {"None", "NS", "EW", "All", "", "?"};

const char *const apcPbnSuffixNames[7] = {"", "!", "?", "!!", "??", "!?", "?!"};

const char acPbnPass[] = "Pass";

const char acPbnMoveEnd[] = "*";
