#include "platform/WindowFeel.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace eggspin {

void WindowFeel::OnEnable() {
    openedAt_ = world().RealNow();
    openedFrame_ = world().Time().frameCount;
    closedAt_ = -1;
}

void WindowFeel::OnDisable() {
    // A window put away in the frame it came up in (the scene setting itself up) was never seen.
    if (openedAt_ >= 0 && world().Time().frameCount > openedFrame_ + 1) closedAt_ = world().RealNow();
}

bool WindowFeel::Closing() const {
    return closedAt_ >= 0 && !gameObject().activeInHierarchy() && world().RealNow() - closedAt_ < kSeconds;
}

float WindowFeel::Openness() const {
    const double now = world().RealNow();
    if (gameObject().activeInHierarchy()) {
        if (openedAt_ < 0) return 1;
        return static_cast<float>(std::clamp((now - openedAt_) / kSeconds, 0.0, 1.0));
    }
    if (closedAt_ < 0) return 0;
    return static_cast<float>(std::clamp(1 - (now - closedAt_) / kSeconds, 0.0, 1.0));
}

float WindowFeel::ScaleAt(float t) {
    // Eases out past full size a little and settles: a soft pop.
    const float c = 1.7f, u = t - 1;
    const float back = 1 + (c + 1) * u * u * u + c * u * u;
    return 0.88f + 0.12f * back;
}

float WindowFeel::AlphaAt(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace eggspin
