/*
 * Splits two packed words into plain numbers, then turns these into piece kinds on request. init
 * only cuts out bit fields and checks no values; the getters interpret the codes and depend on
 * init having run.
 */
#include "level/InitCandyInfo.h"

#include "level/InitCandyId.h"

void InitCandyInfo::init(int layoutWord, int layout2Word) {
    const uint32_t l = static_cast<uint32_t>(layoutWord);
    const uint32_t m = static_cast<uint32_t>(layout2Word);
    // For example, 0x02002301 gives piece code 1, colour 3, floor code 2 and extra 2.
    pieceCode = static_cast<int>(l & 0xFFu);
    color = static_cast<int>((l >> 8) & 0xFu);
    bottomCode = static_cast<int>((l >> 12) & 0xFu);
    frozenLayers = static_cast<int>((l >> 16) & 0x3u);
    tiedLayers = static_cast<int>((l >> 18) & 0x3u);
    chained = static_cast<int>((l >> 20) & 0x1u);
    extra = static_cast<int>((l >> 24) & 0xFFu);
    group = static_cast<int>(m & 0xFFu);
    reserved = static_cast<int>((m >> 8) & 0xFFu);
}

CandyType InitCandyInfo::getCandyType() const { return getCandyTypeForInitId(pieceCode); }

CandyKind InitCandyInfo::getBottomKind() const {
    if (bottomCode == 1) return {CandyType::TILE, CandyColor::NONE, 0, 0};
    // Code 3 becomes jelly with extra 2.
    if (bottomCode >= 2 && bottomCode <= 4) return {CandyType::JELLY, CandyColor::NONE, bottomCode - 1, 0};
    if (bottomCode >= 5 && bottomCode <= 7) return {CandyType::ICE_COOKIE, CandyColor::NONE, bottomCode - 4, 0};
    return {};
}

// The caller provides room for three kinds; entries from the returned count on stay untouched.
int InitCandyInfo::getCoverKinds(CandyKind out[3]) const {
    int n = 0;
    if (frozenLayers > 0) out[n++] = {CandyType::FROZEN, CandyColor::NONE, frozenLayers, 0};
    if (tiedLayers > 0) out[n++] = {CandyType::TIED, CandyColor::NONE, tiedLayers, 0};
    if (chained > 0) out[n++] = {CandyType::CHAINED, CandyColor::NONE, 1, 0};
    return n;
}
