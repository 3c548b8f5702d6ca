// Small helpers over rank masks, hands, deals and auctions.
#ifndef CARDLINT_PBN_H
#define CARDLINT_PBN_H

#include "defs.h"

// Number of cards in a rank mask (bits 1 and up; bit 0 is never counted).
uint8_t PbnRanksGetNumber(uint16_t Ranks);
// Rank index of a one-bit mask: 0 (two) .. 12 (ace); 13 for 0 ("-"), 14 for 1
// ("x"), 15 for anything else ("?").  acPbnRankNames[index] is its letter.
uint8_t PbnRankGetIndex(uint16_t Rank);
// Inline: asked for every call and card.
inline bool PbnSideIsValid(uint8_t Side) { return Side < 4; }
inline bool PbnTrumpIsValid(uint8_t Trump) { return Trump < 5; }
void PbnHandGetNumber(const PbnHandDef *ptHand, PbnNrHandDef *ptNrHand);
void PbnDealGetNumber(const PbnDealDef *ptDeal, PbnNrDealDef *ptNrDeal);
// True when the stored calls make a finished auction: at least four calls
// ending in three or more passes.  *pNrPasses receives the trailing passes.
bool PbnAuctionEnds(const PbnAuctionDef *ptAuction, uint8_t *pNrPasses);

#endif
