#include "candy/CandyImageNames.h"

#include <cstdint>

#include "level/CandySpriteFrameName.h"

namespace candy_image_names {

namespace {

// A direct-mapped table: a few dozen kinds are in play on a board, and a kind whose slot another
// took is simply formatted again.
struct Slot {
    CandyKind kind;
    bool filled = false;
    std::string name;
};
constexpr unsigned kSlotBits = 6;
constexpr unsigned kSlots = 1u << kSlotBits;

bool sameLook(const CandyKind& a, const CandyKind& b) {
    // The name depends on these three only (the group is a link, not a look).
    return a.type == b.type && a.color == b.color && a.extra == b.extra;
}

unsigned slotOf(const CandyKind& kind) {
    const std::uint32_t key = static_cast<std::uint32_t>(toInt(kind.type)) * 0x9E3779B1u ^
                              static_cast<std::uint32_t>(toInt(kind.color)) * 0x85EBCA77u ^
                              static_cast<std::uint32_t>(kind.extra) * 0xC2B2AE3Du;
    return (key * 0x27D4EB2Fu) >> (32 - kSlotBits);
}

}  // namespace

const std::string& nameFor(const CandyKind& kind) {
    thread_local Slot slots[kSlots];
    Slot& slot = slots[slotOf(kind)];
    if (!slot.filled || !sameLook(slot.kind, kind)) {
        assignCandySpriteFrameName(kind, slot.name);
        slot.kind = kind;
        slot.filled = true;
    }
    return slot.name;
}

}  // namespace candy_image_names
