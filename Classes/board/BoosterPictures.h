// The pictures of the boosters: the catalogue picture shown on the booster bar and the start
// items, and the picture of the purchase and explanation dialogs. Names are picture files or
// atlas frames as the screens load them; BOOSTER_NONE and unknown values give "".
#pragma once

#include <string>

#include "data/BoosterType.h"

inline constexpr int kBoosterTypeCount = 8;  // values 0..7

std::string getBoosterPictureName(BoosterType type);
std::string getBoosterDialogPictureName(BoosterType type);
