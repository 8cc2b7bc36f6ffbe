// The touch trail: a fading spot under the finger wherever the player touches a screen, and a
// new one every tenth of a second while the finger moves. It never takes a touch away from
// what lies below it.
#pragma once

namespace sugar {
class Node;
}

// Seconds between two spots while the finger moves, and the fade of one spot.
inline constexpr float kTouchTrailStepSeconds = 0.1f;
inline constexpr float kTouchTrailFadeSeconds = 0.5f;

// Adds the trail layer "touchscreen" to `node` at depth z, once; returns it (the existing one on
// a second call), null without a node.
sugar::Node* processTouchScreen(sugar::Node* node, int z);
