/*
 * Adds the same angle on every update, without wrapping at 360 degrees.
 */
#include "effects/Rotate2.h"

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace eggspin {

void Rotate2::Update() { gameObject().localEulerAngles.z += fSpeed * World::kFixedDeltaTime; }

}  // namespace eggspin
