// Making sprites the way the game names pictures: from a frame name of a loaded atlas, or from
// a picture file under the asset root. Each sprite remembers the name and takes its content
// size from the frame (or from the picture's header); a name nothing knows still gives a
// working sprite of SpriteFrameCache::DEFAULT_FRAME_SIZE, so headless play needs no art.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"

namespace sugar {

// A sprite showing the named frame; never null.
RefPtr<Sprite> createSpriteWithFrameName(const std::string& frameName);
// A sprite showing a picture file ("images/bg.png"); a file name that is also a frame name
// takes the frame's size. Never null.
RefPtr<Sprite> createSpriteWithFile(const std::string& fileName);
// Shows another frame and takes its size (frames of one sprite may differ in size).
void setSpriteFrameAndSize(Sprite& sprite, const std::string& frameName);

// The size of the named frame, else of the PNG picture of that name under the asset root (read
// from its header once and remembered), else DEFAULT_FRAME_SIZE.
Size pictureSizeOrDefault(const std::string& name);
// Width and height from the header of PNG data; false when it is not a PNG or has zero or
// absurd dimensions.
bool readPngSize(const unsigned char* data, std::size_t length, Size& out);

}  // namespace sugar
