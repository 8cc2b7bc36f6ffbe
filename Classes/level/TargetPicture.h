// The picture that shows a level target in the target bar and the dialogs: one sprite frame of
// the target atlas per target code 0-34 (0 is the see-through placeholder of an empty box).
// Unknown codes give the empty name, so a damaged level file shows an empty box, not a crash.
#pragma once

#include <string>

inline constexpr const char* kTargetAtlas = "images/plist/img_target.plist";

std::string getTargetPictureName(int targetCode);
