// Test helper: small PBN files shared by the front-end and window tests.
#ifndef CARDLINT_SAMPLE_GAMES_TEST_H
#define CARDLINT_SAMPLE_GAMES_TEST_H

namespace cardlint {

// A faultless game of the 14 mandatory tags.
inline const char kGoodGame[] =
    "[Event \"Club\"]\n"
    "[Site \"Town\"]\n"
    "[Date \"2024.01.02\"]\n"
    "[Board \"1\"]\n"
    "[West \"W\"]\n"
    "[North \"N\"]\n"
    "[East \"E\"]\n"
    "[South \"S\"]\n"
    "[Dealer \"N\"]\n"
    "[Vulnerable \"None\"]\n"
    "[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765\"]\n"
    "[Declarer \"S\"]\n"
    "[Contract \"3NT\"]\n"
    "[Result \"9\"]\n";

}  // namespace cardlint

#endif
