// The choice of every piece a level puts on the board: colours drawn by the level's colour
// table, the file's initial pieces, new pieces with their pending drops, and the difficulty
// relief that reweights the table after many failures. All randomness goes through pro::Math
// in a fixed order, so a run is reproducible from its seed.
#include <algorithm>
#include <cstdint>

#include "level/Level.h"
#include "pro/GameState.h"
#include "pro/Math.h"

bool Level::isColorExcluded(int tableIndex, CandyColor a, CandyColor b) const {
    return colors[tableIndex] == a || colors[tableIndex] == b;
}

CandyColor Level::drawColorAvoiding(CandyColor a, CandyColor b) const {
    if (colorCount <= 0) return CandyColor::NONE;
    const int count = std::min(colorCount, kMaxColors);
    int pick = pro::Math::random(count, colorWeights);
    // A table whose only weighted colours are a and b would keep drawing them for ever: after
    // kMaxColorDraws draws the last one stands.
    for (int draw = 1; draw < kMaxColorDraws && isColorExcluded(pick, a, b); ++draw) {
        pick = pro::Math::random(count, colorWeights);
    }
    return colors[pick];
}

CandyColor Level::getRandomColor(CandyColor a, CandyColor b) const { return drawColorAvoiding(a, b); }

CandyColor Level::getRandomColor(const pro::List<CandyColor>& excluded) const {
    CandyColor left[kMaxColors];
    int leftWeights[kMaxColors];
    int leftCount = 0;
    for (int i = 0; i < colorCount && i < kMaxColors; ++i) {
        if (excluded.contains(colors[i])) continue;
        left[leftCount] = colors[i];
        leftWeights[leftCount] = colorWeights[i];
        ++leftCount;
    }
    if (leftCount == 0) return CandyColor::NONE;
    if (leftCount == 1) return left[0];
    return left[pro::Math::random(leftCount, leftWeights)];
}

CandyKind Level::getInitCandyKind(const BoardInfo& board, const pro::IntVec2& square, CandyColor a, CandyColor b) {
    const InitCandyInfo* info = board.getInitCandyInfo(square);
    if (info == nullptr) return CandyKind{};
    CandyKind kind{getCandyType(info->pieceCode), static_cast<CandyColor>(info->color), info->extra, 0};
    if (kind.type == CandyType::NONE) return CandyKind{};
    if (kind.color == CandyColor::NONE && needsCandyColor(kind.type)) kind.color = drawColorAvoiding(a, b);
    if (kind.type == CandyType::DROP) {
        // The file's drop is one of the drops the targets ask for; while it is on the board no
        // other drop enters.
        for (int i = 0; i < pendingKinds.count; ++i) {
            const CandyKind& pending = pendingKinds[i];
            if (pending.type == CandyType::DROP && pending.color == kind.color && pending.extra == kind.extra) {
                pendingKinds.removeAt(i);
                break;
            }
        }
        dropBudget = 0;
    }
    return kind;
}

CandyKind Level::generateNewCandy(bool plainOnly, CandyColor a, CandyColor b) {
    // One chance in three that a pending drop enters, while the budget allows one.
    if (!plainOnly && dropBudget >= 1 && pendingKinds.count > 0 && pro::Math::random(3) == 1) {
        const int pick = pro::Math::random(pendingKinds.count);
        const CandyKind drop = pendingKinds[pick];
        pendingKinds.removeAt(pick);
        --dropBudget;
        return drop;
    }
    if (colorCount <= 0) return CandyKind{};
    CandyKind kind{CandyType::COLOR, CandyColor::NONE, 0, 0};
    // Bonus time fills the board from all six colours, whatever the level's table says.
    kind.color = GameState::_isBonusTime ? static_cast<CandyColor>(pro::Math::random(1, 7)) : drawColorAvoiding(a, b);
    return kind;
}

void Level::adjustDifficulty(int failures) {
    if (failures < kMinReliefFailures) return;
    const int strength = std::min(failures, kMaxReliefFailures);
    const int count = std::min(colorCount, kMaxColors);
    if (count <= 0) return;

    // Target colours are favoured first, then random ones until half the table is favoured.
    bool favoured[kMaxColors] = {};
    int favouredCount = 0;
    for (int j = 0; j < count; ++j) {
        for (int t = 0; t < targetCount && t < kMaxLevelTargets; ++t) {
            if (targetInfos[t].code == static_cast<int>(colors[j])) {
                favoured[j] = true;
                ++favouredCount;
                break;
            }
        }
    }
    const int wanted = count / 2;
    for (int draw = 0; favouredCount < wanted && draw < kMaxColorDraws; ++draw) {
        const int j = pro::Math::random(count);
        if (favoured[j]) continue;
        favoured[j] = true;
        ++favouredCount;
    }
    for (int j = 0; j < count && favouredCount < wanted; ++j) {  // only if the draws gave up
        if (favoured[j]) continue;
        favoured[j] = true;
        ++favouredCount;
    }

    // Each colour moves by up to 50 %: favoured ones up, the others down.
    int64_t weights[kMaxColors];
    int64_t largest = 0;
    for (int j = 0; j < count; ++j) {
        const float r = pro::Math::random(1.0f, 4.0f);
        const float shift = std::min(r * static_cast<float>(strength), 60.0f) * 50.0f / 60.0f;
        const float factor = (favoured[j] ? 100.0f + shift : 100.0f - shift) / 100.0f;
        weights[j] = static_cast<int64_t>(static_cast<double>(factor) * static_cast<double>(colorWeights[j]));
        largest = std::max(largest, weights[j]);
    }

    // Relief compounds on every retry; scale the whole table down together once the largest
    // weight passes the cap, so the proportions stay and the weights never overflow.
    if (largest > kMaxColorWeight) {
        for (int j = 0; j < count; ++j) weights[j] = weights[j] * kMaxColorWeight / largest;
        largest = kMaxColorWeight;
    }

    // No colour falls below a fifth of the heaviest one.
    const int64_t floorWeight = largest / 5;
    for (int j = 0; j < count; ++j) colorWeights[j] = static_cast<int>(std::max(weights[j], floorWeight));
}
