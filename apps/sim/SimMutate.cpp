#include "sim/SimMutate.h"

#include <algorithm>
#include <random>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "pro/Direction.h"
#include "pro/IntVec2.h"

namespace {

using Rng = std::mt19937;
using Value = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

int pick(Rng& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
bool chance(Rng& rng, int percent) { return pick(rng, 0, 99) < percent; }

// The piece codes a level file may place (0-29): plain and special candies, blockers,
// collectables and the big pieces; 255 leaves the square empty.
int randomPieceCode(Rng& rng) {
    if (chance(rng, 55)) return 0;  // a plain candy most of the time, so boards still play
    if (chance(rng, 5)) return 255;
    return pick(rng, 1, 29);
}

uint32_t mutateLayoutWord(uint32_t word, Rng& rng) {
    if (chance(rng, 30)) {
        word = static_cast<uint32_t>(randomPieceCode(rng));
        word |= static_cast<uint32_t>(chance(rng, 70) ? 0 : pick(rng, 1, 6)) << 8;   // colour
        word |= static_cast<uint32_t>(chance(rng, 60) ? 0 : pick(rng, 1, 3)) << 24;  // extra
    }
    if (chance(rng, 10)) word = (word & ~(0xFu << 12)) | static_cast<uint32_t>(pick(rng, 0, 7)) << 12;  // floor
    if (chance(rng, 6)) word = (word & ~(0x3u << 16)) | static_cast<uint32_t>(pick(rng, 0, 3)) << 16;   // frozen
    if (chance(rng, 6)) word = (word & ~(0x3u << 18)) | static_cast<uint32_t>(pick(rng, 0, 3)) << 18;   // tied
    if (chance(rng, 4)) word ^= 1u << 20;                                                               // chained
    return word;
}

// How a board's pieces fall after the mutation: as written, all from one side, or one column
// turned the other way. Neither makes squares feed each other (warps still may).
struct GravityPlan {
    uint32_t boardSide = 0;  // 0: keep each square's own
    int flippedColumn = -1;  // a column whose pieces come from below instead, or -1
};

GravityPlan planGravity(Rng& rng) {
    static constexpr uint32_t kSides[] = {1, 2, 4, 8};
    GravityPlan plan;
    if (chance(rng, 20)) plan.boardSide = kSides[pick(rng, 0, 3)];
    if (plan.boardSide == 0 && chance(rng, 15)) plan.flippedColumn = pick(rng, 0, pro::kBoardCols - 1);
    return plan;
}

uint32_t applyGravity(uint32_t word, const GravityPlan& plan, int column) {
    if (plan.boardSide != 0) return (word & ~(0xFu << 20)) | plan.boardSide << 20;
    if (column == plan.flippedColumn) return (word & ~(0xFu << 20)) | uint32_t{pro::DIR_DOWN} << 20;
    return word;
}

uint32_t mutateMapWord(uint32_t word, Rng& rng, int warpIds) {
    if (chance(rng, 4)) word ^= 1u;  // the square joins or leaves the board
    if (chance(rng, 3)) word ^= 1u << 1;  // pass-through
    if (warpIds > 0 && chance(rng, 3)) word = (word & ~(0x3Fu << 8)) | static_cast<uint32_t>(pick(rng, 1, warpIds)) << 8;
    if (warpIds > 0 && chance(rng, 3)) word = (word & ~(0x3Fu << 14)) | static_cast<uint32_t>(pick(rng, 1, warpIds)) << 14;
    if (chance(rng, 5)) word = (word & ~(0xFu << 28)) | static_cast<uint32_t>(pick(rng, 1, 12)) << 28;  // conveyor
    if (chance(rng, 2)) word = (word & ~(0xFu << 24)) | static_cast<uint32_t>(pick(rng, 1, 6)) << 24;   // ground
    if (chance(rng, 2)) word |= 1u << 3;  // exit
    return word;
}

// Rewrites every word of a 10 x 9 grid that is there; a grid of another shape stays as it is.
template <class Mutate>
void mutateGrid(Value* grid, Mutate&& mutate) {
    if (!grid || !grid->IsArray()) return;
    for (Value& row : grid->GetArray()) {
        if (!row.IsArray()) continue;
        int column = 0;
        for (Value& word : row.GetArray()) {
            if (word.IsUint()) word.SetUint(mutate(word.GetUint(), column));
            else if (word.IsInt()) word.SetUint(mutate(static_cast<uint32_t>(word.GetInt()), column));
            ++column;
        }
    }
}

Value* member(Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

void mutateColors(rapidjson::Document& doc, Rng& rng) {
    if (!chance(rng, 40)) return;
    // Three to six different colours, none with more than half of the weight.
    Value colors(rapidjson::kArrayType);
    int order[6] = {1, 2, 3, 4, 5, 6};
    std::shuffle(order, order + 6, rng);
    const int count = pick(rng, 3, 6);
    for (int i = 0; i < count; ++i) {
        colors.PushBack(order[i], doc.GetAllocator());
        colors.PushBack(pick(rng, 2, 4), doc.GetAllocator());
    }
    if (Value* old = member(doc, "colors")) {
        *old = colors;
    } else {
        doc.AddMember("colors", colors, doc.GetAllocator());
    }
}

}  // namespace

std::optional<std::string> mutateLevelText(std::string_view levelText, unsigned seed) {
    rapidjson::Document doc;
    doc.Parse(levelText.data(), levelText.size());
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
    Value* boards = member(doc, "boards");
    if (!boards || !boards->IsArray() || boards->Empty()) return std::nullopt;
    Rng rng(seed);
    Allocator& allocator = doc.GetAllocator();

    // One to three boards, copies of the first ones played one after another.
    const int wanted = pick(rng, 1, 3);
    while (static_cast<int>(boards->Size()) > wanted) boards->PopBack();
    while (static_cast<int>(boards->Size()) < wanted) {
        Value copy((*boards)[0], allocator);
        boards->PushBack(copy, allocator);
    }
    const int warpIds = chance(rng, 10) ? pick(rng, 1, 2) : 0;
    for (Value& board : boards->GetArray()) {
        const GravityPlan gravity = planGravity(rng);
        mutateGrid(member(board, "map"),
                   [&](uint32_t w, int column) { return applyGravity(mutateMapWord(w, rng, warpIds), gravity, column); });
        mutateGrid(member(board, "layout"), [&](uint32_t w, int) { return mutateLayoutWord(w, rng); });
        if (Value* link = member(board, "link")) link->SetInt(chance(rng, 50) ? 1 : 0);
    }
    mutateColors(doc, rng);
    if (Value* moves = member(doc, "movecount"); moves && moves->IsInt() && chance(rng, 30)) {
        moves->SetInt(pick(rng, 5, 40));
    }
    // Some levels go against the clock instead: the moves are then not used.
    if (chance(rng, 15)) {
        doc.RemoveMember("movecount");
        doc.RemoveMember("time");
        doc.AddMember("time", pick(rng, 10, 90), allocator);
    }
    // Tutorial steps name squares of the level as it was drawn: a guided move over pieces the
    // mutation changed may match nothing, and then every move would be refused.
    doc.RemoveMember("tutorials");
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}
