// How pieces turn asset names into nodes: a sprite from a frame name, or a layout node (with its
// timeline of named animations) from a ".csb" layout file. The one place that knows the engine's
// display classes, so piece code only deals with plain nodes.
#pragma once

#include <string>

#include "engine/core/Node.h"

namespace sugar {
class Timeline;
}

namespace candy_assets {

// True for a layout file name: longer than 4 characters and ending in ".csb".
bool isLayoutFile(const std::string& name);

// A new layout node for the file; `timeline` (when given) receives its timeline, retained for
// the caller, or null when the layout has none. Null when the file cannot be loaded.
sugar::RefPtr<sugar::Node> loadLayout(const std::string& file, sugar::Timeline** timeline);

// A new sprite showing the frame.
sugar::RefPtr<sugar::Node> createSprite(const std::string& frameName);
// Shows another frame on a sprite; false when the node is not a sprite.
bool setSpriteFrame(sugar::Node* node, const std::string& frameName);

// Animations of a timeline: whether it has the named animation, playing it (with the callback at
// its last frame, replacing any earlier one), and dropping the caller's reference.
bool hasAnimation(const sugar::Timeline* timeline, const std::string& name);
void playAnimation(sugar::Timeline* timeline, const std::string& name, bool loop, std::function<void()> onLastFrame);
void releaseTimeline(sugar::Timeline* timeline);

// A new particle system from a ".plist" description; null when it cannot be loaded.
sugar::RefPtr<sugar::Node> loadParticles(const std::string& file);

// Restarts the particle system named `name` below the node, if there is one.
void restartParticles(sugar::Node* node, const std::string& name);

}  // namespace candy_assets
