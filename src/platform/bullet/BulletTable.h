#pragma once
// The physical table: a rigid-body world that mirrors the scene's bodies and
// steps them at the World's fixed step.
//
// Every active, enabled RigidBody in the scene is a body. New ones are found
// beside known bodies (a ball launched next to the others) at the next step,
// anywhere else within kFullScanSteps steps.
// - A body whose object shows no mesh, or a round one, is a sphere of the
//   RigidBody's radius (a ball). Other bodies take their colliders from the
//   meshes of their object and of everything below it, down to objects that
//   are bodies of their own: boxes and panels are boxes, cylinders stand
//   upright, spheres are spheres; rings are drawn only. Colliders are read
//   when the body is made; moving a group of them later (the ring of panels
//   turned at a reset) is followed, and a destroyed one is taken away.
// - A dynamic body is moved by the physics and its position is written back to
//   its object after every step. When the game moves the object between steps,
//   the body travels that way during the next step (the move over the step is
//   its horizontal velocity, so a carry keeps its momentum when it ends); a
//   move longer than kTeleportDistance puts the body there at rest. A change
//   of the RigidBody's mass is followed at the next step.
// - A kinematic body follows its object's world transform each step, so a
//   turning parent (or a new parent) turns it.
// The first contact of a dynamic body with another collider (closer than
// kContactDistance) raises OnCollisionEnter on both objects' components; a
// collider that stays in touch raises nothing more until it has let go.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/World.h"

namespace eggspin {

class RigidBody;

class BulletTable final : public IPhysics {
public:
    // Gravity along -y, in world units per second squared.
    static constexpr float kGravity = 9.81f;
    // Bodies report contacts only when their surfaces are this close: the
    // physics keeps contact records while bounding boxes merely overlap.
    static constexpr float kContactDistance = 0.01f;
    // A game move of a dynamic body longer than this (per step) is a teleport.
    static constexpr float kTeleportDistance = 0.5f;
    static constexpr uint64_t kFullScanSteps = 100;

    BulletTable();
    ~BulletTable() override;
    BulletTable(const BulletTable&) = delete;
    BulletTable& operator=(const BulletTable&) = delete;

    void Step(World& world, float dt) override;
    void OnBodyDestroyed(SceneObject& object) override;

    // What the physics holds now (for tests and diagnostics).
    size_t BodyCount() const;
    size_t DynamicBodyCount() const;
    bool HasBody(const SceneObject& object) const;
    bool IsDynamic(const SceneObject& object) const;
    // The physics library's version, as "major.minor".
    static std::string LibraryVersion();
    // Heap blocks the physics library has taken in this process so far.
    static size_t PhysicsAllocations();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eggspin
