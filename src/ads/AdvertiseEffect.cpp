/*
 * Runs a ring of sparkles as one endless sequence, started on enable. The sequence first copies
 * the template into parallel lists, where one index stands for the same sparkle throughout, then
 * repeats passes that move and fade the copies at each physics step. Disabling destroys the copies
 * and empties the lists, and enabling does the same before it starts a new sequence.
 */
#include "ads/AdvertiseEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/SceneObject.h"
#include "platform/Widget.h"
#include "platform/World.h"

namespace eggspin {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStep = 0.02f;        // progress per physics step
constexpr int32_t kRisePerStep = 2;   // sparkles that join per physics step
constexpr float kRestSeconds = 1.0f;  // real time between passes

}  // namespace

void AdvertiseEffect::OnEnable() {
    ClearSparkles();
    passes_ = 0;
    StartSequence(Ring(), "Ring");
}

// A hidden window keeps no sparkles: the next opening makes its own anyway.
void AdvertiseEffect::OnDisable() { ClearSparkles(); }

void AdvertiseEffect::ClearSparkles() {
    // A sparkle may already have been destroyed elsewhere, so those are skipped. The lists are
    // cleared together to keep their indexes in step.
    for (SceneObject* sparkle : effectObj)
        if (sparkle && !sparkle->IsDestroyed()) world().Destroy(sparkle);
    effectObj.clear();
    effectRange.clear();
    startAngle.clear();
    speed.clear();
    value.clear();
}

Sequence AdvertiseEffect::Ring() {
    // Made at the first physics step rather than inside the enable, which may run while objects are waking.
    co_await NextPhysicsStep();
    // Without a template the sequence ends here, before the loop below reads value.back(), which
    // needs a filled list.
    if (!effectTemplate) co_return;

    random_.Seed(serial());
    for (int32_t i = 0; i < kSparkleCount; ++i) {
        SceneObject* sparkle = world().Instantiate(*effectTemplate, &gameObject(), gameObject().WorldPosition());
        sparkle->localPosition = effectTemplate->localPosition;
        if (auto* widget = sparkle->GetComponent<Widget>()) widget->depth = baseDepth + kSparkleDepth;
        const float s = random_.RangeF(0.08f, 0.4f);
        sparkle->localScale = {s, s, 0};
        sparkle->localEulerAngles = {0, 0, random_.RangeF(0, 360)};
        effectObj.push_back(sparkle);
        effectRange.push_back(random_.RangeF(70.7f, 90.5f));
        // Spreads the starts evenly round the circle in units of pi: sparkle 25 of 50 gets 1.0,
        // half a turn from sparkle 0.
        startAngle.push_back(2.0f * static_cast<float>(i) / static_cast<float>(kSparkleCount));
        value.push_back(0);
        speed.push_back(random_.RangeF(0.5f, 0.9f));
    }

    const auto count = static_cast<int32_t>(effectObj.size());
    for (;;) {
        std::fill(value.begin(), value.end(), 0.0f);
        active_ = 0;
        // The last sparkle joins last, so the pass is over when it finishes. Two join per step, so
        // it starts at step 25 and needs about 50 more.
        while (value.back() < 1.0f) {
            co_await NextPhysicsStep();
            if (active_ < count) active_ = std::min(count, active_ + kRisePerStep);
            for (int32_t i = 0; i < active_; ++i) {
                if (value[i] > 1.0f) continue;
                value[i] += kStep;
                const float p = value[i];
                // With a start of 1.0, a speed of 0.5 and p at 0.5, the angle is 1.25 pi, or 225
                // degrees. The sine below makes the sparkle most opaque at that halfway point.
                const float theta = (startAngle[i] + p * speed[i]) * kPi;
                effectObj[i]->localPosition = {effectRange[i] * std::cos(theta), effectRange[i] * std::sin(theta), 0};
                if (auto* widget = effectObj[i]->GetComponent<Widget>())
                    widget->color = Color(1, 1, 1, std::sin(p * kPi));
            }
        }
        ++passes_;
        co_await WaitReal(kRestSeconds);
    }
}

}  // namespace eggspin
