// A check box: selected or not, toggled by a click (a touch that ends on it), reporting each
// toggle made by the player to its event callback. setSelected from code changes the state
// without an event. Frames for the box and the check mark are plain data for a renderer.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Widget.h"

namespace sugar {

class CheckBox : public Widget {
public:
    enum class EventType { Selected, Unselected };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static RefPtr<CheckBox> create(const std::string& backgroundFrame = "", const std::string& crossFrame = "");
    bool init() override;

    // Takes the background frame's size as content size.
    void loadTextures(const std::string& backgroundFrame, const std::string& crossFrame);
    const std::string& getBackgroundFrame() const { return backgroundFrame_; }
    const std::string& getCrossFrame() const { return crossFrame_; }

    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

protected:
    // The touch and click callbacks have run and seen the old state; now toggle and report.
    void onReleasedInside() override;

private:
    std::string backgroundFrame_;
    std::string crossFrame_;
    bool selected_ = false;
    EventCallback eventCallback_;
};

}  // namespace sugar
