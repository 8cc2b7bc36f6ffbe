// How desktop input becomes the engine's: keys to engine key codes (Escape and Backspace are the
// phone's Back key), the left mouse button to the single touch, and the wheel to scroll views.
// Kept apart from the window so that it can be tested without a display.
#pragma once

#include "engine/core/KeyCode.h"
#include "engine/core/Vec2.h"

namespace sugar {

class Node;

// An SDL key code to the engine's; KeyCode::None for keys the game does not know.
KeyCode mapSdlKey(int sdlKey);

// The single touch the left mouse button makes: began on press, moved while held, ended on
// release, cancelled when the window loses focus while held. Feeds the director's input queue.
class MouseTouch {
public:
    static constexpr int TOUCH_ID = 0;

    void press(const Vec2& design);
    void move(const Vec2& design);
    void release(const Vec2& design);
    // Focus lost or window hidden: a touch in progress is cancelled where it last was.
    void cancel();
    bool isDown() const { return down_; }

private:
    bool down_ = false;
    Vec2 last_;
};

// Wheel steps to scroll: the topmost visible scroll view under the point (design units) moves
// its content by `steps` x WHEEL_STEP (positive: the wheel turned away from the player, the
// content moves down as on a phone swipe). True when a scroll view took it.
constexpr float WHEEL_STEP = 60.0f;  // design units per wheel notch
bool scrollAt(Node* root, const Vec2& design, float steps);

}  // namespace sugar
