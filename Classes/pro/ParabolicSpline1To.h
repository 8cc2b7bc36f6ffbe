// pro::ParabolicSpline1To: a jump along a parabola y = b + k (x - xv)^2 from a start to an end
// point whose vertex lies at the chosen apex height b, used for coins and rewards flying to their
// counters and for pieces thrown off the board. A vertical jump (equal x) goes straight up to b
// and back down at one speed. The apex must lie beyond both end heights on the same side; for an
// apex that cannot make such a parabola the node moves along the straight line instead.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Vec2.h"

namespace pro {

class ParabolicSpline1To : public sugar::ActionInterval {
public:
    // Null when the duration is refused (negative or not finite).
    static sugar::RefPtr<ParabolicSpline1To> create(float duration, const sugar::Vec2& from, const sugar::Vec2& to,
                                                    float apex);
    bool initWithDuration(float duration, const sugar::Vec2& from, const sugar::Vec2& to, float apex);

    sugar::RefPtr<sugar::FiniteTimeAction> clone() const override;
    // From `to` back to `from` with the same apex: the same curve backwards.
    sugar::RefPtr<sugar::FiniteTimeAction> reverse() const override;
    void startWithTarget(sugar::Node* target) override;
    void update(float t) override;

    // The position at normalised time t (0..1), as update(t) sets it.
    sugar::Vec2 positionAt(float t) const;

private:
    sugar::Vec2 from_;
    sugar::Vec2 to_;
    float apex_ = 0.0f;    // b: height of the vertex
    bool vertical_ = false;
    float k_ = 0.0f;       // curvature; for a vertical move it holds y0
    float xv_ = 0.0f;      // x of the vertex; for a vertical move it holds y1
    bool straight_ = false;  // the apex allows no parabola: move along the line
};

}  // namespace pro
