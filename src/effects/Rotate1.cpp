#include "effects/Rotate1.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace eggspin {

void Rotate1::FixedUpdate() {
    const float way = direction ? static_cast<float>(*direction) : 1.0f;
    Vec3& angles = gameObject().localEulerAngles;
    angles.y += World::kFixedDeltaTime * fSpeed * way;
    // The same turn, kept small: a float angle that grew for hours would lose the step.
    angles.y = std::fmod(angles.y, 360.0f);
}

}  // namespace eggspin
