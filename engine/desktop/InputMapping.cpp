/*
 * Translates SDL keys, the mouse and the wheel into engine input. Mouse events become one touch in
 * the director's queue, and the held flag keeps each sequence in order: a move, release or cancel
 * without a press is dropped. The wheel bypasses that queue and moves a scroll view's content
 * directly.
 */
#include "engine/desktop/InputMapping.h"

#include <SDL_keycode.h>

#include "engine/core/Director.h"
#include "engine/core/ScrollView.h"

namespace sugar {

KeyCode mapSdlKey(int key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_MENU: return KeyCode::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    default: break;
    }
    // The three ranges below rely on both enums numbering these keys consecutively: SDLK_3 lies 3
    // above SDLK_0 and so becomes Digit0 + 3.
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (key - SDLK_0));
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::None;
}

void MouseTouch::press(const Vec2& design) {
    // A press while one is held (a second button release was lost) ends the old touch first.
    if (down_) release(last_);
    down_ = true;
    last_ = design;
    Director::getInstance()->queueTouchBegan(TOUCH_ID, design);
}

void MouseTouch::move(const Vec2& design) {
    if (!down_) return;
    last_ = design;
    Director::getInstance()->queueTouchMoved(TOUCH_ID, design);
}

void MouseTouch::release(const Vec2& design) {
    if (!down_) return;
    down_ = false;
    last_ = design;
    Director::getInstance()->queueTouchEnded(TOUCH_ID, design);
}

void MouseTouch::cancel() {
    if (!down_) return;
    down_ = false;
    // Cancelling has no point of its own, so the touch ends at the position stored by the latest
    // press or move.
    Director::getInstance()->queueTouchCancelled(TOUCH_ID, last_);
}

namespace {

// Depth first, front to back: an invisible node hides its whole subtree, and children are asked
// before the node itself, so a scroll view nested in another one wins.
ScrollView* topmostScrollView(Node* node, const Vec2& design) {
    if (!node || !node->isVisible()) return nullptr;
    // Children later in the list are drawn on top: look at them first.
    const auto& children = node->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (ScrollView* found = topmostScrollView(*it, design)) return found;
    }
    auto* view = dynamic_cast<ScrollView*>(node);
    if (view && view->containsWorldPoint(design)) return view;
    return nullptr;
}

}  // namespace

bool scrollAt(Node* root, const Vec2& design, float steps) {
    ScrollView* view = topmostScrollView(root, design);
    // Zero steps count as not taken, even over a scroll view.
    if (!view || steps == 0.0f) return false;
    Vec2 offset = view->getInnerContainerPosition();
    const ScrollView::Direction d = view->getDirection();
    // A view that scrolls both ways moves only vertically. Two steps lower its y offset by 120
    // units; in a purely horizontal view they raise x by 120 instead.
    if (d == ScrollView::Direction::Vertical || d == ScrollView::Direction::Both) {
        offset.y -= steps * WHEEL_STEP;
    } else if (d == ScrollView::Direction::Horizontal) {
        offset.x += steps * WHEEL_STEP;
    } else {
        return false;
    }
    view->setInnerContainerPosition(offset);
    return true;
}

}  // namespace sugar
