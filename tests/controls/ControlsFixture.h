#pragma once
// A bare world with a canvas, for the controls over the table: advance frames,
// physics steps or real time, tap a canvas point, press a key.
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace eggspin::testing {

struct ControlsFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60;

    World world;
    SceneObject* canvas = world.CreateObject("Canvas");

    void Frame() { world.Step(kFrame); }
    // One frame of exactly one physics step of real time.
    void PhysicsFrame() { world.Step(World::kFixedDeltaTime); }
    void RunReal(double seconds) { world.RunFor(seconds); }

    // Press and release in one frame: the click runs before the frame's ticks.
    void Tap(Vec2 at) {
        world.InputState().PointerDown(at);
        world.InputState().PointerUp(at);
        Frame();
    }
    // Press in one frame, release in the next, as a finger does.
    void SlowTap(Vec2 at) {
        world.InputState().PointerDown(at);
        Frame();
        world.InputState().PointerUp(at);
        Frame();
    }
    void PressKey(Key key) {
        world.InputState().KeyDown(key);
        Frame();
    }

    // A plain button on the canvas that counts its clicks.
    Button* MakeCountingButton(const char* name, Vec2 at, int* clicks) {
        SceneObject* o = world.CreateObject(name, canvas);
        o->localPosition = {at.x, at.y, 0};
        auto* b = o->AddComponent<Button>();
        b->size = {120, 80};
        b->onClick = [clicks] { ++*clicks; };
        return b;
    }
};

}  // namespace eggspin::testing
