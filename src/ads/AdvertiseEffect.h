#pragma once
// The sparkle ring of an offer window: fifty sparkles sweep round a circle,
// each fading in and out on its own radius and speed, over and over while the
// window is open.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Random.h"

namespace eggspin {

class SceneObject;

class AdvertiseEffect : public Component {
public:
    static constexpr const char* TypeName = "AdvertiseEffect";
    static constexpr int32_t kSparkleCount = 50;
    static constexpr int32_t kSparkleDepth = 12;  // above the window it decorates

    // In declaration order, as the ring keeps them.
    SceneObject* effectTemplate = nullptr;  // a textured widget, copied per sparkle
    std::vector<SceneObject*> effectObj;
    std::vector<float> effectRange;  // circle radius per sparkle
    std::vector<float> startAngle;   // in units of pi
    std::vector<float> speed;        // angular speed factor
    std::vector<float> value;        // progress 0..1

    // The drawing depth the window sits at; sparkles are drawn kSparkleDepth above it.
    int baseDepth = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Whole ring passes since the window opened (one per fade-in and out of the last sparkle).
    int32_t Passes() const { return passes_; }

private:
    Sequence Ring();
    void ClearSparkles();

    Pcg32Random random_;  // its own draws: the sparkles must not shift the game's
    int32_t active_ = 0;
    int32_t passes_ = 0;
};

}  // namespace eggspin
