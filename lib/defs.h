// Game model of Cardlint: the records that hold one bridge game read from a
// PBN 1.0 file, the small integer encodings shared by the reader, the checks
// and the exporter, and the constant name tables.
//
// Encodings used throughout:
//   side      0 South, 1 West, 2 North, 3 East (clockwise: next is (s+1)&3,
//             partners differ by 2, s&1 is 0 for North-South).  In Dealer and
//             Declarer 7 stands for an empty value and 8 for "?"; 6 is "no
//             side" in working fields; 255 means "tag not read".
//   suit      0 clubs, 1 diamonds, 2 hearts, 3 spades; 5 an unknown card.
//   trump     0..3 the suits, 4 no trump, 5 passed out, 255 not set.
//   risk      0 undoubled, 1 doubled, 2 redoubled, 3 unknown ("?").
//   vulner    0 none, 1 NS, 2 EW, 3 both, 4 empty value, 5 "?", 255 not set.
//   rank mask one bit per rank: bit 1 the two ... bit 13 the ace; 0x8000 an
//             unknown card, 0x0001 the "x" of a spot card.
#ifndef CARDLINT_DEFS_H
#define CARDLINT_DEFS_H

#include <cstdint>

enum PbnBoolDef : int32_t { PBN_FALSE = 0, PBN_TRUE = 1 };

enum PbnErrDef : int32_t {
  PBN_ERR_OK = 0,
  PBN_ERROR = 1,
  PBN_ERR_BAD_CALL = 2,
  PBN_ERR_BAD_CARD = 3,
  PBN_ERR_BAD_CHAR = 4,
  PBN_ERR_BAD_DEAL = 5,
  PBN_ERR_BAD_DECLARER = 6,
  PBN_ERR_BAD_ILLEGAL = 7,
  PBN_ERR_BAD_INHERITANCE = 8,
  PBN_ERR_BAD_LEAD = 9,
  PBN_ERR_BAD_NAG = 10,
  PBN_ERR_BAD_NOTE = 11,
  PBN_ERR_BAD_NUMBER = 12,
  PBN_ERR_BAD_RANK = 13,
  PBN_ERR_BAD_RESULT = 14,
  PBN_ERR_BAD_REVOKE = 15,
  PBN_ERR_BAD_RISK = 16,
  PBN_ERR_BAD_SECTION = 17,
  PBN_ERR_BAD_SIDE = 18,
  PBN_ERR_BAD_SUFFIX = 19,
  PBN_ERR_BAD_SUIT = 20,
  PBN_ERR_BAD_TAG_NAME = 21,
  PBN_ERR_BAD_TAG_VALUE = 22,
  PBN_ERR_BAD_TRUMP = 23,
  PBN_ERR_DOUBLE_ILLEGAL = 24,
  PBN_ERR_DOUBLE_NAG = 25,
  PBN_ERR_DOUBLE_NOTE = 26,
  PBN_ERR_DOUBLE_SUFFIX = 27,
  PBN_ERR_FILE = 28,
  PBN_ERR_LINE_TOO_LONG = 29,
  PBN_ERR_NO_CONTRACT = 30,
  PBN_ERR_NO_DEAL = 31,
  PBN_ERR_NO_DEALER = 32,
  PBN_ERR_NO_DECLARER = 33,
  PBN_ERR_NO_NOTE = 34,
  PBN_ERR_NO_SCORING = 35,
  PBN_ERR_NO_TAG = 36,
  PBN_ERR_NO_TAG_VALUE = 37,
  PBN_ERR_RESOURCES = 38,
  PBN_ERR_REVOKE = 39,
  PBN_ERR_SUFFICIENT = 40,
  PBN_ERR_TAG_EXISTS = 41,
  PBN_ERR_UNKNOWN_LEAD = 42,
  PBN_ERR_UNKNOWN_TAG_VALUE = 43,
  PBN_ERR_UNUSED_NOTE = 44,
};
// Number of error codes, and so of texts in the message table PbnErrors.
constexpr int PBN_N_ERRS = PBN_ERR_UNUSED_NOTE + 1;

// The tags that the verifier knows, in the alphabetical order of aPbnTagNames
// (which is why Dealer, 9, stands before Deal, 10).
enum PbnTagIdDef : int32_t {
  PBN_TAG_ID_ANNOTATOR = 0,
  PBN_TAG_ID_ANNOTATORNA = 1,
  PBN_TAG_ID_AUCTION = 2,
  PBN_TAG_ID_BIDSYSTEMEW = 3,
  PBN_TAG_ID_BIDSYSTEMNS = 4,
  PBN_TAG_ID_BOARD = 5,
  PBN_TAG_ID_COMPETITION = 6,
  PBN_TAG_ID_CONTRACT = 7,
  PBN_TAG_ID_DATE = 8,
  PBN_TAG_ID_DEALER = 9,
  PBN_TAG_ID_DEAL = 10,
  PBN_TAG_ID_DECLARER = 11,
  PBN_TAG_ID_DESCRIPTION = 12,
  PBN_TAG_ID_EAST = 13,
  PBN_TAG_ID_EASTNA = 14,
  PBN_TAG_ID_EASTTYPE = 15,
  PBN_TAG_ID_EVENT = 16,
  PBN_TAG_ID_EVENTDATE = 17,
  PBN_TAG_ID_EVENTSPONSOR = 18,
  PBN_TAG_ID_FRENCHMP = 19,
  PBN_TAG_ID_GENERATOR = 20,
  PBN_TAG_ID_HIDDEN = 21,
  PBN_TAG_ID_HOMETEAM = 22,
  PBN_TAG_ID_MODE = 23,
  PBN_TAG_ID_NORTH = 24,
  PBN_TAG_ID_NORTHNA = 25,
  PBN_TAG_ID_NORTHTYPE = 26,
  PBN_TAG_ID_NOTE = 27,
  PBN_TAG_ID_PLAY = 28,
  PBN_TAG_ID_RESULT = 29,
  PBN_TAG_ID_ROOM = 30,
  PBN_TAG_ID_ROUND = 31,
  PBN_TAG_ID_SCORE = 32,
  PBN_TAG_ID_SCOREIMP = 33,
  PBN_TAG_ID_SCOREPERC = 34,
  PBN_TAG_ID_SCORERUBBER = 35,
  PBN_TAG_ID_SCORING = 36,
  PBN_TAG_ID_SECTION = 37,
  PBN_TAG_ID_SITE = 38,
  PBN_TAG_ID_SOUTH = 39,
  PBN_TAG_ID_SOUTHNA = 40,
  PBN_TAG_ID_SOUTHTYPE = 41,
  PBN_TAG_ID_STAGE = 42,
  PBN_TAG_ID_TABLE = 43,
  PBN_TAG_ID_TERMINATION = 44,
  PBN_TAG_ID_TIME = 45,
  PBN_TAG_ID_TIMECALL = 46,
  PBN_TAG_ID_TIMECARD = 47,
  PBN_TAG_ID_TIMECONTROL = 48,
  PBN_TAG_ID_UTCDATE = 49,
  PBN_TAG_ID_UTCTIME = 50,
  PBN_TAG_ID_VISITTEAM = 51,
  PBN_TAG_ID_VULNERABLE = 52,
  PBN_TAG_ID_WEST = 53,
  PBN_TAG_ID_WESTNA = 54,
  PBN_TAG_ID_WESTTYPE = 55,
  PBN_N_TAG_IDS = 56,
  PBN_NO_TAG_ID = 57,
};

// NAG numbers 1..12 are the evaluation NAGs that the six suffixes stand for:
// 1..6 in the auction, 7..12 in the play.
enum PbnNagDef : int32_t {
  PBN_NAG_NONE = 0,
  PBN_NAG_AUCTION_GOOD = 1,
  PBN_NAG_AUCTION_POOR = 2,
  PBN_NAG_AUCTION_VERY_GOOD = 3,
  PBN_NAG_AUCTION_VERY_POOR = 4,
  PBN_NAG_AUCTION_SPECULATIVE = 5,
  PBN_NAG_AUCTION_QUESTIONABLE = 6,
  PBN_NAG_PLAY_GOOD = 7,
  PBN_NAG_PLAY_POOR = 8,
  PBN_NAG_PLAY_VERY_GOOD = 9,
  PBN_NAG_PLAY_VERY_POOR = 10,
  PBN_NAG_PLAY_SPECULATIVE = 11,
  PBN_NAG_PLAY_QUESTIONABLE = 12,
};

enum PbnSuffixDef : int32_t {
  PBN_SUFFIX_NONE = 0,
  PBN_SUFFIX_GOOD = 1,          // "!"
  PBN_SUFFIX_POOR = 2,          // "?"
  PBN_SUFFIX_VERY_GOOD = 3,     // "!!"
  PBN_SUFFIX_VERY_POOR = 4,     // "??"
  PBN_SUFFIX_SPECULATIVE = 5,   // "!?"
  PBN_SUFFIX_QUESTIONABLE = 6,  // "?!"
  PBN_N_SUFFIXS = 7,
};

// Where a comment stands; 0..3 index PbnCommentDef.atTypes.
enum PbnCommentTypeDef : int32_t {
  PBN_COMMENT_TYPE_MOVE = 0,      // after a call or card
  PBN_COMMENT_TYPE_NOTE_REF = 1,  // after its note reference
  PBN_COMMENT_TYPE_SUFFIX = 2,    // after its suffix
  PBN_COMMENT_TYPE_NAG = 3,       // after its NAG
  PBN_COMMENT_TYPE_IDENT = 4,     // identification section, outside tags
  PBN_COMMENT_TYPE_TAG = 5,       // after a tag
  PBN_COMMENT_TYPE_NOTE_TAG = 6,  // after a Note tag
  PBN_N_COMMENT_TYPES = 7,
};

enum PbnSectionDef : int32_t {
  PBN_SECTION_IDENT = 0,    // tags
  PBN_SECTION_AUCTION = 1,  // calls after an Auction tag
  PBN_SECTION_PLAY = 2,     // cards after a Play tag
};

enum PbnScoringDef : int32_t {
  PBN_SCORING_NONE = 0,
  PBN_SCORING_CHICAGO = 1,
  PBN_SCORING_RUBBER = 2,
  PBN_SCORING_IMP = 3,
  PBN_SCORING_MP = 4,
};

// Fixed capacities of one game.
constexpr int PBN_MAX_CALLS = 64;
constexpr int PBN_MAX_TRICKS = 13;
constexpr int PBN_MAX_NOTES = 32;
constexpr int PBN_VALUE_SIZE = 256;  // 255 characters and the terminating zero

// Codes of PbnCallDef.CallType.
constexpr uint8_t PBN_CALL_PASS = 0;
constexpr uint8_t PBN_CALL_DOUBLE = 1;
constexpr uint8_t PBN_CALL_REDOUBLE = 2;
constexpr uint8_t PBN_CALL_BID = 3;
constexpr uint8_t PBN_CALL_INSUFFICIENT = 4;  // "^I" and a bid
constexpr uint8_t PBN_CALL_ILLEGAL_S = 5;     // "^S"
constexpr uint8_t PBN_CALL_UNKNOWN = 6;       // "-", never stored

// Irregularity marks pending for the next move (tAdmin.IllegalMove).
constexpr uint8_t PBN_ILLEGAL_INSUFFICIENT = 0x01;  // "^I" before a bid
constexpr uint8_t PBN_ILLEGAL_LEAD = 0x02;          // "^L" lead out of turn
constexpr uint8_t PBN_ILLEGAL_REVOKE = 0x04;        // "^R" revoke

// Special codes of sides, strains and results.
constexpr uint8_t PBN_SIDE_EMPTY = 7;      // Dealer/Declarer value ""
constexpr uint8_t PBN_SIDE_UNKNOWN = 8;    // Dealer/Declarer value "?"
constexpr uint8_t PBN_SIDE_NONE = 6;       // no side in working fields
constexpr uint8_t PBN_NOT_SET = 255;       // tag not read
constexpr uint8_t PBN_TRUMP_NT = 4;
constexpr uint8_t PBN_TRUMP_PASSED = 5;    // contract "Pass"
constexpr uint8_t PBN_RISK_UNKNOWN = 3;
constexpr uint8_t PBN_RESULT_EMPTY = 32;   // Result value ""
constexpr uint8_t PBN_RESULT_NONE = 64;    // no number read from a Result tag
constexpr uint8_t PBN_RESULT_IRREGULAR = 0x80;
constexpr uint8_t PBN_SUIT_UNKNOWN = 5;
constexpr uint16_t PBN_RANK_UNKNOWN = 0x8000;
constexpr uint16_t PBN_RANKS_ALL = 0x3FFE;  // the thirteen ranks two..ace

// The empty-value marker: a check that accepts an empty value stores this
// one-character value so that the tag counts as given.
constexpr char PBN_EMPTY_MARKER = '\x01';

struct PbnSituationDef {
  uint8_t Dealer;
  uint8_t Vulner;
};

struct PbnHandDef {
  uint16_t Ranks[4];  // rank masks indexed by suit
};

struct PbnDealDef {
  PbnHandDef tHands[4];  // indexed by side
};

struct PbnNrHandDef {
  uint8_t Ranks[4];  // number of cards per suit
};

struct PbnNrDealDef {
  PbnNrHandDef tHands[4];
};

struct PbnContractDef {
  uint8_t Declarer;
  uint8_t NrTricks;  // level 1..7
  uint8_t Trump;
  uint8_t Risk;
  PbnBoolDef bIrregularDeclarer;  // the Declarer tag carried "^"
};

struct PbnCallDef {
  uint8_t Side;      // declared for the caller; neither filled nor read
  uint8_t CallType;  // PBN_CALL_*
  uint8_t NrTricks;  // level, bids only
  uint8_t Trump;     // strain, bids only
};

struct PbnAuctionDef {
  uint8_t NrCalls;
  PbnCallDef atCalls[PBN_MAX_CALLS];
};

struct PbnCardDef {
  uint8_t Suit;
  uint16_t Rank;  // one bit, or 0x8000 with Suit 5 for "-"
};

struct PbnTrickDef {
  PbnCardDef atCards[4];  // indexed by the side that played the card
};

struct PbnPlayDef {
  PbnTrickDef atTricks[PBN_MAX_TRICKS];
  uint8_t aFirsts[PBN_MAX_TRICKS];  // side that led out of turn, or 6
};

struct PbnGameDataDef {
  PbnSituationDef tSituation;
  PbnDealDef tDeal;
  PbnContractDef tContract;
  uint8_t Result;  // tricks of the declarer's side | 0x80 for "^"; 32, 64
  PbnAuctionDef tAuction;
  PbnPlayDef tPlay;
};

struct PbnRangeDef {
  int32_t Begin;
  int32_t End;
};

struct PbnTagValueDef {
  char acValue[PBN_VALUE_SIZE];
};

struct PbnCommentDef {
  PbnRangeDef atTypes[4];  // PBN_COMMENT_TYPE_MOVE .. PBN_COMMENT_TYPE_NAG
};

struct PbnMoveNoteDef {
  PbnBoolDef bReference;     // some call or card referred to this note
  PbnTagValueDef tTagValue;  // the note text after "n:"
};

struct PbnMoveAnnoDef {
  PbnCommentDef tComment;
  uint8_t Note;  // "=n=" of the move, 0 for none
  PbnSuffixDef Suffix;
  PbnRangeDef tNag;  // span of the NAG list
};

struct PbnExtraTagsDef;  // extra_tags.h

struct PbnGameTagsDef {
  int32_t NrTags;
  int32_t IxTags;
  PbnTagValueDef atTagValue[PBN_N_TAG_IDS];
  int32_t NrComments;  // allocated size of pcComments
  int32_t IxComments;  // bytes filled
  char *pcComments;
  int32_t NrNags;  // allocated entries of pNags
  int32_t IxNags;  // entries filled
  PbnNagDef *pNags;
  PbnMoveNoteDef atCallNote[PBN_MAX_NOTES];
  PbnMoveNoteDef atCardNote[PBN_MAX_NOTES];
  // The record has been cleared whole once (GameTagsInit): since then only
  // what a game writes into it needs clearing before the next.  False in a
  // record fresh from a zero-filled allocation.
  bool bClearedOnce;
  // Which calls and which tricks had annotations filed by this game, a bit
  // each (see AnnoCallUsed and AnnoTrickUsed).  GameTagsInit clears only
  // those: most moves carry none, and the tables are most of the record.
  uint64_t CallAnnosUsed;
  uint16_t TrickAnnosUsed;
  // Which tag slots, and which notes of the auction and of the play (bit
  // note - 1), this game gave text or a reference (see TagSlotUsed and
  // NoteSlotUsed).  GameTagsInit clears and CheckNotes matches only those:
  // a game gives a dozen of 56 tags and few notes, if any.
  uint64_t TagSlotsUsed;
  uint32_t CallNotesUsed;
  uint32_t CardNotesUsed;
  PbnRangeDef tGameComment;
  PbnRangeDef atTagComment[PBN_N_TAG_IDS];
  PbnRangeDef atCallNoteComment[PBN_MAX_NOTES];
  PbnRangeDef atCardNoteComment[PBN_MAX_NOTES];
  PbnMoveAnnoDef atCallAnno[PBN_MAX_CALLS];
  PbnMoveAnnoDef aatCardAnno[PBN_MAX_TRICKS][4];
  // The tags of later PBN versions, with the engine's option Extensions;
  // nullptr while the game has none.  Released by GameTagsTerm.
  PbnExtraTagsDef *ptExtraTags;
};

// The verifier's working state for the game being read (one instance, tAdmin,
// reset by AdminInit at the start of every game).
struct PbnTagAdminDef {
  PbnDealDef tDeal;        // cards still held by each known hand
  PbnNrDealDef tNrDeal;    // per side and suit, cards still held
  PbnBoolDef abUnknownSide[4];
  PbnHandDef tUnknownHand;  // cards in no known hand, still unplayed
  PbnSectionDef Section;
  PbnScoringDef Scoring;
  PbnBoolDef abHiddenSide[4];
  uint8_t TagAuctionSide;
  uint8_t AuctionSide;  // whose call is expected next
  PbnBoolDef bIncompleteAuction;
  PbnBoolDef bFirstCall;
  int16_t NrCalls;  // index of the current call's annotations, -1 before
  uint8_t TagPlaySide;
  uint8_t PlaySide;
  PbnBoolDef bIncompletePlay;
  uint8_t Leader;   // side on lead, 6 while unknown
  uint8_t PlayTrump;  // strain the tricks are judged with, 255 when none;
                      // settled by the first card
  uint8_t PlayLeader;  // side on lead to the first trick as the play check
                       // saw it at the first card, 6 while unknown
  int8_t NrTricks;  // trick being read, -1 before the first card
  int8_t NrPlayed;  // column of the card last read, 3 before the first
  uint8_t NrWon[4];
  uint8_t IllegalMove;
  uint8_t IllegalPlay[4];
  uint8_t IllegalTrick;
};

// ---- constant tables ------------------------------------------------------
extern const char acPbnRankNames[17];            // "23456789TJQKA-x?"
extern const char *const apcPbnSideNames[5];     // South West North East ?
extern const char *const apcPbnSuitNames[5];     // Clubs .. Spades, null
// C D H S NT, null
inline constexpr const char *const apcPbnTrumpNames[6] = {"C", "D", "H", "S", "NT", nullptr};
extern const char *const apcPbnRiskNames[4];     // "" X XX ?
extern const char *const apcPbnVulnerNames[6];   // None NS EW All "" ?
extern const char *const apcPbnSuffixNames[7];   // "" ! ? !! ?? !? ?!
extern const char acPbnPass[];                   // "Pass"
extern const char acPbnMoveEnd[];                // "*"
// 56 names, null
inline constexpr const char *const aPbnTagNames[PBN_N_TAG_IDS + 1] = {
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
constexpr int PBN_N_MTS_TAGS = 14;
// The mandatory tag set.
inline constexpr const PbnTagIdDef aMtsTags[PBN_N_MTS_TAGS] = {
    PBN_TAG_ID_EVENT,    PBN_TAG_ID_SITE,   PBN_TAG_ID_DATE,       PBN_TAG_ID_BOARD,
    PBN_TAG_ID_WEST,     PBN_TAG_ID_NORTH,  PBN_TAG_ID_EAST,       PBN_TAG_ID_SOUTH,
    PBN_TAG_ID_DEALER,   PBN_TAG_ID_VULNERABLE, PBN_TAG_ID_DEAL,   PBN_TAG_ID_DECLARER,
    PBN_TAG_ID_CONTRACT, PBN_TAG_ID_RESULT};

#endif
