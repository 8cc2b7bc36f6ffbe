/*
 * Builds a touchable box sized by its background frame and flips its state when a touch is
 * released inside it.
 */
#include "engine/core/CheckBox.h"

#include "engine/core/SpriteFactory.h"

namespace sugar {

RefPtr<CheckBox> CheckBox::create(const std::string& backgroundFrame, const std::string& crossFrame) {
    RefPtr<CheckBox> box = makeInit<CheckBox>();
    if (box && !backgroundFrame.empty()) box->loadTextures(backgroundFrame, crossFrame);
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& backgroundFrame, const std::string& crossFrame) {
    backgroundFrame_ = backgroundFrame;
    crossFrame_ = crossFrame;
    setContentSize(pictureSizeOrDefault(backgroundFrame));
}

void CheckBox::onReleasedInside() {
    // The flip comes before the callback, so a listener that asks isSelected gets the state named
    // by the event.
    selected_ = !selected_;
    // Calling a copy keeps the function alive if the listener replaces itself while running.
    EventCallback callback = eventCallback_;
    if (callback) callback(this, selected_ ? EventType::Selected : EventType::Unselected);
}

}  // namespace sugar
