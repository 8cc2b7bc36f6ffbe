// The basic interval actions: delay, move, scale, rotate, fade, tint and cubic Bezier moves.
// Every create() returns null for a refused (negative or non-finite) duration. Each action
// reaches its exact end value on its last frame. Moves are stackable: when something else
// moves the node meanwhile, the move carries that offset along instead of fighting it.
#pragma once

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace sugar {

// A colour or opacity channel from an interpolated value: clamped to [0, 255], then rounded
// half away from zero.
std::uint8_t roundedChannel(float value);

// The interval actions' straight blend from `from` to `to`: exactly `to` at t = 1. Flat actions
// that stand for nested ones blend with it to give the same values.
inline float intervalBlend(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }

class DelayTime final : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float seconds);
    // Only counts the time: a delay has nothing to apply, so its progress is never worked out.
    void step(float dt) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override { return clone(); }
};

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float seconds, const Vec2& delta);
    bool initWithDuration(float seconds, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

protected:
    Vec2 delta_;
    Vec2 startPosition_;
    Vec2 endPosition_;
    Vec2 previousPosition_;
    Vec2 stackOffset_;  // moves made by others since the start
};

class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float seconds, const Vec2& position);
    bool initWithDuration(float seconds, const Vec2& position);
    void startWithTarget(Node* target) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override { return nullptr; }

private:
    Vec2 toPosition_;
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float seconds, float scale) { return create(seconds, scale, scale); }
    static RefPtr<ScaleTo> create(float seconds, float scaleX, float scaleY);
    bool initWithDuration(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

protected:
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_ = 1.0f, endY_ = 1.0f;
};

// Multiplies the node's scale by the factors.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float seconds, float factor) { return create(seconds, factor, factor); }
    static RefPtr<ScaleBy> create(float seconds, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    float factorX_ = 1.0f, factorY_ = 1.0f;
};

// Turns to an absolute angle the short way round (degrees, clockwise positive); ends exactly at
// the given angle.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float seconds, float degrees);
    bool initWithDuration(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

private:
    float toAngle_ = 0.0f;
    float startAngle_ = 0.0f;
    float diff_ = 0.0f;
};

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float seconds, float deltaDegrees);
    bool initWithDuration(float seconds, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    float delta_ = 0.0f;
    float startAngle_ = 0.0f;
};

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float seconds, std::uint8_t opacity);
    bool initWithDuration(float seconds, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

protected:
    std::uint8_t toOpacity_ = 255;
    std::uint8_t fromOpacity_ = 255;
};

class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float seconds);
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float seconds);
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float seconds, const Color3B& color);
    bool initWithDuration(float seconds, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

private:
    Color3B to_;
    Color3B from_;
};

// A cubic Bezier curve: from the start through the two control points to the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// The cubic Bezier value at t for a curve starting at 0 (per component: the start term is zero).
Vec2 bezierOffsetAt(const BezierConfig& relative, float t);

// Points of the configuration relative to the start position.
class BezierBy : public ActionInterval {
public:
    static RefPtr<BezierBy> create(float seconds, const BezierConfig& config);
    bool initWithDuration(float seconds, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

    const BezierConfig& getConfig() const { return config_; }

protected:
    BezierConfig config_;  // relative to the start
    Vec2 initialPosition_;  // where the node was at the start
    Vec2 startPosition_;    // the start shifted by moves others made meanwhile
    Vec2 previousPosition_;
};

// Points of the configuration in the target's parent space.
class BezierTo : public BezierBy {
public:
    static RefPtr<BezierTo> create(float seconds, const BezierConfig& config);
    bool initWithDuration(float seconds, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override { return nullptr; }

    const BezierConfig& getAbsoluteConfig() const { return toConfig_; }

protected:
    BezierConfig toConfig_;  // absolute
};

}  // namespace sugar
