#include "level/ConveyerType.h"

namespace {

struct BeltSides {
    pro::Direction enter;
    pro::Direction leave;
};

// Per type 0..12: the side a piece enters from and the side it leaves to.
constexpr BeltSides kBeltSides[kMaxConveyerType + 1] = {
    {pro::DIR_NONE, pro::DIR_NONE},   // 0: no belt
    {pro::DIR_LEFT, pro::DIR_RIGHT},  // 1
    {pro::DIR_RIGHT, pro::DIR_LEFT},  // 2
    {pro::DIR_UP, pro::DIR_DOWN},     // 3: top to bottom
    {pro::DIR_DOWN, pro::DIR_UP},     // 4: bottom to top
    {pro::DIR_DOWN, pro::DIR_LEFT},   // 5
    {pro::DIR_LEFT, pro::DIR_UP},     // 6
    {pro::DIR_UP, pro::DIR_RIGHT},    // 7
    {pro::DIR_RIGHT, pro::DIR_DOWN},  // 8
    {pro::DIR_LEFT, pro::DIR_DOWN},   // 9
    {pro::DIR_UP, pro::DIR_LEFT},     // 10
    {pro::DIR_RIGHT, pro::DIR_UP},    // 11
    {pro::DIR_DOWN, pro::DIR_RIGHT},  // 12
};

}  // namespace

pro::Direction getConveyerEnterSide(int type) {
    return isValidConveyerType(type) ? kBeltSides[type].enter : pro::DIR_NONE;
}

pro::Direction getConveyerLeaveSide(int type) {
    return isValidConveyerType(type) ? kBeltSides[type].leave : pro::DIR_NONE;
}
