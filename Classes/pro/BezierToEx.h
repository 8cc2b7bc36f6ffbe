// pro::BezierToEx: the engine's cubic Bezier move (points in the target's parent space) that also
// turns the node to face its direction of travel, used by the flying plane piece. When another
// action moves the node at the same time, the curve is carried along by that shift.
#pragma once

#include "engine/core/IntervalActions.h"

namespace pro {

class BezierToEx : public sugar::BezierTo {
public:
    // Null when the duration is refused (negative or not finite).
    static sugar::RefPtr<BezierToEx> create(float duration, const sugar::BezierConfig& config);

    sugar::RefPtr<sugar::FiniteTimeAction> clone() const override;
    void startWithTarget(sugar::Node* target) override;
    void update(float t) override;

private:
    sugar::Vec2 start_;
    sugar::Vec2 previous_;
};

}  // namespace pro
