/*
 * Drives a factor between 0 and 1 with frame time, bends it through a curve and writes the blend
 * of start and end value into the owning object or its widget. The play calls just set direction
 * and the enabled flag; the movement happens in Update, which ends in Sample. Sample keeps no
 * state, so it can also pose the object while the tween is off.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Widget.h"
#include "platform/World.h"

namespace eggspin {
namespace {

// Each curve maps 0 to 0 and 1 to 1. Overshoot passes 1 on the way: t = 0.5 gives u = -0.5 and
// 0.25 * 0.35079 + 1, about 1.088.
float shape(TweenCurve curve, float t) {
    switch (curve) {
        case TweenCurve::Linear: return t;
        case TweenCurve::EaseInOut: return t * t * (3 - 2 * t);
        case TweenCurve::EaseOut: return 1 - (1 - t) * (1 - t);
        case TweenCurve::Overshoot: {
            const float s = 1.70158f;
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
    }
    return t;
}

}  // namespace

void Tween::ResetToBeginning() {
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    delayLeft_ = delay;
    Sample(factor_);
}

void Tween::PlayForward() {
    direction_ = 1;
    // A tween already under way keeps its remaining delay, so a repeated call does not hold it up
    // again.
    if (!enabled()) delayLeft_ = delay;
    SetEnabled(true);
}

void Tween::PlayReverse() {
    direction_ = -1;
    SetEnabled(true);
}

void Tween::Sample(float factor) {
    const float t = shape(curve, std::clamp(factor, 0.0f, 1.0f));
    SceneObject& o = gameObject();
    switch (kind) {
        case TweenKind::Position: o.localPosition = Vec3::Lerp(from, to, t); break;
        case TweenKind::Scale: o.localScale = Vec3::Lerp(from, to, t); break;
        case TweenKind::Rotation: o.localEulerAngles = Vec3::Lerp(from, to, t); break;
        case TweenKind::Alpha: o.alpha = from.x + (to.x - from.x) * t; break;
        case TweenKind::Color:
            if (auto* w = o.GetComponent<Widget>()) w->color = Color::Lerp(fromColor, toColor, t);
            break;
        case TweenKind::Fill:
            if (auto* s = o.GetComponent<Sprite>()) s->fillAmount = from.x + (to.x - from.x) * t;
            break;
    }
}

void Tween::Update() {
    const auto& time = world().Time();
    float dt = static_cast<float>(ignoreTimeScale ? time.realDeltaTime : time.deltaTime);
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // The part of the frame beyond the delay counts as playing time: 0.010 left and a frame of
        // 0.016 leave 0.006 to play.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    // A duration of zero avoids the division and covers the whole range in one frame.
    const float step = duration > 0 ? dt / duration : 1.0f;
    factor_ += step * direction_;
    bool finished = false;
    if (style == TweenStyle::Once) {
        if ((direction_ > 0 && factor_ >= 1) || (direction_ < 0 && factor_ <= 0)) {
            factor_ = std::clamp(factor_, 0.0f, 1.0f);
            finished = true;
        }
    } else if (style == TweenStyle::Loop) {
        // Wraps and keeps the excess: 1.25 becomes 0.25, and -0.25 becomes 0.75.
        if (factor_ > 1) factor_ -= std::floor(factor_);
        if (factor_ < 0) factor_ += 1 + std::floor(-factor_);
    } else {
        // Reflects the excess at the end it crossed: 1.1 becomes 0.9, now moving down.
        if (factor_ > 1) {
            factor_ = 2 - factor_;
            direction_ = -direction_;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            direction_ = -direction_;
        }
    }
    Sample(factor_);
    // Switched off after Sample, so the clamped end value has been written.
    if (finished) SetEnabled(false);
}

Tween* GetTween(const SceneObject& object, TweenKind kind, int index) {
    int seen = 0;
    for (const auto& c : object.components()) {
        auto* t = dynamic_cast<Tween*>(c.get());
        // The counter rises on matches of this kind alone, so index 1 means the second such tween
        // whatever sits between.
        if (t && t->kind == kind && seen++ == index) return t;
    }
    return nullptr;
}

// Position, scale and rotation start with both ends at the present value, so the caller need set
// just the end that differs.
Tween* AddTween(SceneObject& object, TweenKind kind, float duration) {
    Tween* t = object.AddComponent<Tween>(kind);
    t->duration = duration;
    switch (kind) {
        case TweenKind::Position: t->from = t->to = object.localPosition; break;
        case TweenKind::Scale: t->from = t->to = object.localScale; break;
        case TweenKind::Rotation: t->from = t->to = object.localEulerAngles; break;
        case TweenKind::Alpha: t->SetFromTo(0, 1); break;
        case TweenKind::Fill: t->SetFromTo(0, 1); break;
        case TweenKind::Color: break;
    }
    return t;
}

}  // namespace eggspin
