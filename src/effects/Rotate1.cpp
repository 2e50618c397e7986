#include "effects/Rotate1.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {

void Rotate1::FixedUpdate() {
    const float direction =
        GeneralGameUIManager::ME ? static_cast<float>(GeneralGameUIManager::ME->directionOfRotation) : 1.0f;
    Vec3& angles = gameObject().localEulerAngles;
    angles.y += World::kFixedDeltaTime * fSpeed * direction;
    // The same turn, kept small: a float angle that grew for hours would lose the step.
    angles.y = std::fmod(angles.y, 360.0f);
}

}  // namespace eggspin
