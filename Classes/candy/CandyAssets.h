// How pieces turn asset names into nodes: a sprite from a frame name, or a layout node (with its
// timeline of named animations) from a ".csb" layout file. The one place that knows the engine's
// display classes, so piece code only deals with plain nodes.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"

namespace sugar {
class Timeline;
}

namespace candy_assets {

// True for a layout file name: longer than 4 characters and ending in ".csb".
bool isLayoutFile(const std::string& name);

// A new layout node for the file; `timeline` (when given) receives its timeline, retained for
// the caller, or null when the layout has none. A file that cannot be loaded gives an empty node
// named after the file, without timeline: the game plays on without that picture (named parts
// are then simply absent, and animations call back on the next frame).
sugar::RefPtr<sugar::Node> loadLayout(const std::string& file, sugar::Timeline** timeline);

// A new sprite showing the frame.
sugar::RefPtr<sugar::Node> createSprite(const std::string& frameName);
// Shows another frame on a sprite; false when the node is not a sprite.
bool setSpriteFrame(sugar::Node* node, const std::string& frameName);

// Animations: whether a timeline has the named animation; playing it on the layout node that
// owns the timeline (the callback runs at its last frame and replaces any earlier one), false
// when the node is no layout or has no such animation; dropping the caller's timeline reference.
bool hasAnimation(const sugar::Timeline* timeline, const std::string& name);
bool playAnimation(sugar::Node* layout, const std::string& name, bool loop, std::function<void()> onLastFrame);
void releaseTimeline(sugar::Timeline* timeline);

// A new particle system from a ".plist" description; an empty node named after the file when it
// cannot be loaded.
sugar::RefPtr<sugar::Node> loadParticles(const std::string& file);

// Restarts the particle system named `name` below the node, if there is one.
void restartParticles(sugar::Node* node, const std::string& name);

}  // namespace candy_assets
