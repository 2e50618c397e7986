/*
 * Checks that an untapped rocket stays put with its flame off, and that a tap starts the flame and
 * moves it along its rotated up axis.
 */
#include <gtest/gtest.h>

#include "platform/ParticleSystem.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "sidegames/rockcrush/Rocket.h"

namespace eggspin {
namespace {

TEST(RocketComponent, ATapLightsItsFlameAndSendsItAlongItsOwnUpAxis) {
    World world;
    SceneObject* o = world.CreateObject("Rocket");
    o->localPosition = {100, 50, 0};
    o->localEulerAngles = {0, 0, 90};  // its up axis points left
    auto* flame = world.CreateObject("Flame", o)->AddComponent<ParticleSystem>();
    flame->loop = true;
    auto* rocket = o->AddComponent<Rocket>();
    world.AwakePending();

    world.RunFor(1.0);
    EXPECT_EQ(o->localPosition, (Vec3{100, 50, 0})) << "waits for the tap";
    EXPECT_FALSE(flame->IsPlaying());

    rocket->OnClick();
    EXPECT_TRUE(rocket->started);
    EXPECT_TRUE(flame->IsPlaying());
    // At scale 2, RunFor(1.0) covers two game seconds, so 8 units per second takes x from 100 to
    // 84.
    world.SetTimeScale(2);
    world.RunFor(1.0);
    EXPECT_NEAR(o->localPosition.x, 100 - 16, 0.3f) << "8 units per second of game time";
    EXPECT_NEAR(o->localPosition.y, 50, 1e-3f);
}

}  // namespace
}  // namespace eggspin
