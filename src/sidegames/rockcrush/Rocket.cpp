/*
 * The tap only sets a flag, and Update does the moving; nothing here clears the flag again.
 */
#include "sidegames/rockcrush/Rocket.h"

#include "platform/ParticleSystem.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace eggspin {

void Rocket::OnClick() {
    started = true;
    if (SceneObject* flame = gameObject().child(0))
        if (auto* particles = flame->GetComponent<ParticleSystem>()) particles->Play();
}

void Rocket::Update() {
    if (!started) return;
    SceneObject& o = gameObject();
    const Vec3 up = o.WorldRotation().Rotate({0, 1, 0});
    // Scaled by frame time: a frame of 0.05 seconds moves the rocket 0.4 units.
    const float distance = SPEED * static_cast<float>(world().Time().deltaTime);
    o.SetWorldPosition(o.WorldPosition() + up * distance);
}

}  // namespace eggspin
