// Reading skeleton data from our JSON format (docs/skeleton-format.md): bones, slots with their
// region attachments, and animations. Every field is checked for type and range and every name
// reference must resolve, so a malformed file is refused with one message naming the place
// ("animations.idle.bones.head.rotate[2].time: ...") and never half-loaded.
#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace sugar {

// Bounds of a file we accept. They lie far above anything an animator makes (our largest
// skeleton has a few dozen bones and keys per timeline) and keep a damaged or hostile file from
// costing more than a few megabytes or a noticeable load time.
inline constexpr int SKELETON_MAX_BONES = 256;
inline constexpr int SKELETON_MAX_SLOTS = 256;
inline constexpr int SKELETON_MAX_ATTACHMENTS_PER_SLOT = 64;
inline constexpr int SKELETON_MAX_ANIMATIONS = 256;
inline constexpr int SKELETON_MAX_KEYS = 4096;          // per timeline
inline constexpr float SKELETON_MAX_SECONDS = 3600.0f;  // key times and durations
inline constexpr float SKELETON_MAX_COORDINATE = 100000.0f;  // design units
inline constexpr float SKELETON_MAX_SCALE = 1000.0f;

// Parses `text`; positions and sizes are multiplied by `scale` (> 0). Null with `error` set when
// the text is not a valid skeleton.
std::unique_ptr<SkeletonData> readSkeletonJson(const std::string& text, float scale, std::string& error);

}  // namespace sugar
