// pro::Util: small static helpers: number and time texts for labels, calendar-day arithmetic in
// local time, the main direction of a drag, node-space conversions and child searches on the
// engine's nodes, and the press animation every button plays before its action.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "pro/Direction.h"
#include "pro/List.h"

namespace sugar {
class Node;
class Timeline;
class Widget;
}  // namespace sugar

namespace pro {

class Util {
public:
    static constexpr float BUTTON_CLICKANIMTIME = 0.06f;  // seconds per half of the press animation
    static constexpr float BUTTON_CLICKSCALETO = 1.08f;   // scale factor at the top of the press

    // n printed with "%d".
    static std::string getString(int n);
    // Thousands grouping with `separator` between groups, each group after the first padded to
    // three digits: 999 -> "999", 1005 -> "1,005", 1234567 -> "1,234,567". Negative values keep
    // their sign on the first group.
    static std::string getCommaString(int n, const char* separator);
    // Above 3599 s "h:mm:ss" (hours never padded); otherwise "mm:ss" when padMinutes, else
    // "m:ss". Negative durations print as 0.
    static std::string getTimeString(int seconds, bool padMinutes);

    // True when both times (seconds since the epoch) fall on the same local calendar day.
    static bool isSameDay(std::time_t t1, std::time_t t2);
    // True when t2 falls on the local day after t1 (isSameDay(t1 + 86400, t2)).
    static bool isNextDay(std::time_t t1, std::time_t t2);
    // Seconds from now to the next local midnight.
    static std::time_t getTodayRemainTime(std::time_t now);

    // Main direction of a drag vector in screen coordinates (y up); vertical wins ties; DIR_NONE
    // for the zero vector.
    static Direction getDirection(const sugar::Vec2& v);

    // The node's position in world space (its parent's conversion); the plain position without
    // a parent. Null gives ZERO.
    static sugar::Vec2 getWorldPosition(const sugar::Node* node);
    // A point of the node's space in world space, and back.
    static sugar::Vec2 getWorldPosition(const sugar::Node* node, const sugar::Vec2& point);
    static sugar::Vec2 getLocalPosition(const sugar::Node* node, const sugar::Vec2& worldPoint);
    // A point of the node's space (default: its anchor point in points) in its parent's space,
    // by the node-to-parent transform. The parent argument names the space and is not needed for
    // the computation.
    static sugar::Vec2 convertToParentSpace(const sugar::Node* node);
    static sugar::Vec2 convertToParentSpace(const sugar::Node* node, const sugar::Vec2& point,
                                            const sugar::Node* parent = nullptr);
    // Exchanges the positions of two nodes.
    static void swapPosition(sugar::Node* a, sugar::Node* b);
    // Content size times the node's x and y scale.
    static sugar::Size getRealSize(const sugar::Node* node);
    // Scales the node so that its content covers `size` (x and y separately); a zero content
    // width or height leaves that scale alone.
    static void setScaleForSize(sugar::Node* node, const sugar::Size& size);
    // Moves a node to another parent, keeping it alive (and its actions running) in between.
    static void changeParent(sugar::Node* node, sugar::Node* newParent);
    // The direct child of that name, else the first match of a depth-first search; null if none.
    static sugar::Node* getChildByName(const sugar::Node* node, const std::string& name);
    // Appends every descendant of that name, depth first (below a match too); returns how many.
    static int getAllChildrenByName(const sugar::Node* node, const std::string& name, List<sugar::Node*>& out);

    // Scale to 1.08 x the current scale in 0.06 s (sine ease-out), back in 0.06 s (back
    // ease-out), then the callback when one is given.
    static sugar::RefPtr<sugar::FiniteTimeAction> getButtonClickAction(const sugar::Node* node,
                                                                       std::function<void()> callback = nullptr);
    // The press of a button: the widget is disabled while the click action runs on it, then
    // enabled again and the callback runs. Without a widget the callback runs at once.
    static void doButtonClick(sugar::Widget* widget, std::function<void()> callback);

    // Creates the node tree of an editor layout file and passes it to the callback (when given);
    // returns it. Null, without calling the callback, when the file is missing or malformed.
    static sugar::RefPtr<sugar::Node> loadCsb(const std::string& file,
                                              const std::function<void(sugar::Node*)>& callback = nullptr);
    // Also starts the file's timeline on the node: the named animation when the name is given
    // and the timeline has it, otherwise the whole timeline from frame 0; loop as given. The
    // callback receives the node and its timeline.
    static sugar::RefPtr<sugar::Node> loadCsb(
        const std::string& file, const std::string& animation, bool loop,
        const std::function<void(sugar::Node*, sugar::Timeline*)>& callback = nullptr);
    // Seconds of a named animation: (end frame - start frame) / (time speed x 60); 0 for an
    // unknown animation or no timeline.
    static float getAnimLength(const sugar::Timeline* timeline, const std::string& animation);
};

}  // namespace pro
