#pragma once
// A body for the physics step. Kinematic bodies are moved by the game (or by
// their parent), not by the physics.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

class RigidBody : public Cloneable<RigidBody> {
public:
    bool isKinematic = false;
    float mass = 1;  // may change while the body moves: it decides who gives way when two meet
    float radius = 0.5f;  // sphere collider
    Vec3 velocity;
    bool continuousCollision = true;
};

}  // namespace eggspin
