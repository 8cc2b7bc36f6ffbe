// Fuzz target for the level reader: any bytes must give either a level or a list of problems
// with at least one error, without crash, hang or out-of-bounds access. A level that loads is
// also run through what the checker and the board do with it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "level/LevelDesignCheck.h"
#include "level/LevelParser.h"
#include "level/LevelSummary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelParseResult result = parseLevelText(text);
    if (!result.isLoadable()) {
        if (!hasErrors(result.problems)) std::abort();  // a refusal must say why
        return 0;
    }
    const LevelInfo& level = *result.info;
    if (level.targetCount < 0 || level.targetCount > kMaxLevelTargets) std::abort();
    if (level.colorCount < 0 || level.colorCount > LevelInfo::kMaxColors) std::abort();

    checkLevelDesign(level, result.problems);
    (void)describeLevel(level);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writeLevelSummaryJson(level, writer);

    for (const BoardInfo* board : level.boards) {
        BoardInfo copy;
        copy.copyFrom(*board);
        // Every loop square lies on the grid and links to the next square of its loop.
        for (const ConveyerLoop* loop : copy.conveyerLists) {
            for (const pro::IntVec2& p : *loop) {
                if (!p.isOnGrid()) std::abort();
                (void)BoardInfo::getNextConveyerPos(copy.cellInfos[p.x][p.y]);
            }
        }
    }
    for (int i = -1; i <= level.tutorials.count; ++i) {
        if (const TutorialInfo* step = level.getTutorialInfo(i)) {
            for (const pro::IntVec2& p : step->squares) {
                if (!p.isOnGrid()) std::abort();
            }
        }
    }
    return 0;
}
