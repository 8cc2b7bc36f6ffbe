// TargetItem: one target icon of the top bar or of a dialog's target list, on nodes of a layout:
// "centerCandy" (the target's picture), "lbl_count" (pieces still to collect), "mark_done" (the
// tick once nothing remains) and "mark_fail" (a target left when the level was lost). It only
// shows; the level keeps the counts.
#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace sugar {
class Node;
}

class TargetItem {
public:
    // The picture of a target code (0-34) in the target atlas; "" for any other code.
    static std::string getTargetFrameName(int code);

    // Binds the item to `root` (not owned, null allowed: then the item does nothing).
    void initWithType(int code, int count, bool failed, sugar::Node* root);
    void setCount(int count);
    // Shows the count, the tick or the failure mark by the count and the failed flag.
    void updateState();
    // Scales the icon by `factor` over the scale that fits it in its layout box.
    void ajScaleTo(float factor);

    int getCount() const { return count; }
    bool isFailed() const { return failed; }
    sugar::Node* getRoot() const { return root; }
    sugar::Node* getIcon() const { return icon; }

private:
    int code = 0;
    int count = 0;
    bool failed = false;
    float fitScale = 1.0f;  // the icon's scale that fits it in its box
    sugar::Node* root = nullptr;
    sugar::Node* icon = nullptr;
};

// Lays the boxes "<prefix>1".."<prefix>4" under `box` out for the level's targets, centred with
// `spacing` design units between them; unused boxes are hidden. With two targets the icons are
// 1.3 times larger, with one 1.5 times. `items` receives one bound item per target.
class Level;
int layoutTargetList(Level* level, sugar::Node* box, const std::string& prefix, float spacing, TargetItem* items,
                     bool markFailed);
