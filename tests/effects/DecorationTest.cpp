/*
 * Checks small visual effects by stepping a world by hand and looking at what they changed. The
 * chase tests record the renderers' materials after a change and compare the sequence. The others
 * step through a set number of frames or call the camera fit functions directly.
 */
#include <gtest/gtest.h>

#include "effects/AddiveAnim.h"
#include "effects/CameraFit.h"
#include "effects/MaterialChase.h"
#include "effects/Rotate2.h"
#include "platform/Sprite.h"
#include "platform/World.h"

namespace eggspin {
namespace {

struct Chase : ::testing::Test {
    World world;
    Material m0{"m0"}, m1{"m1"};
    std::vector<MeshRenderer*> renderers;
    void Make(int count) {
        for (int i = 0; i < count; ++i)
            renderers.push_back(world.CreateObject("r" + std::to_string(i))->AddComponent<MeshRenderer>());
    }
    std::string Materials() {
        std::string s;
        // A renderer without a material prints as "- ", so "m0 - - " means one of three is
        // coloured.
        for (auto* r : renderers) s += r->material() ? r->material()->name + " " : std::string("- ");
        return s;
    }
    // The materials after each of the first `count` changes, over at most 200 physics steps.
    std::vector<std::string> Changes(size_t count) {
        std::vector<std::string> seen;
        // The limit of 200 steps ends the loop if an effect stalls. The result may then be shorter
        // than count, so callers check its size before indexing.
        for (int i = 0; i < 200 && seen.size() < count; ++i) {
            const std::string before = Materials();
            world.Step(0.02);
            if (Materials() != before) seen.push_back(Materials());
        }
        return seen;
    }
};

TEST_F(Chase, Rotate4RecoloursOneRendererPerChangeThenTheNextMaterial) {
    Make(3);
    auto* chase = world.CreateObject("chase")->AddComponent<Rotate4>();
    chase->CurMatList = renderers;
    chase->NewMatList = {&m0, &m1};
    // Longer than two 0.02 s steps, so changes come steps apart and are recorded one by one.
    chase->fAniTime = 0.05f;
    const std::vector<std::string> seen = Changes(7);
    ASSERT_GE(seen.size(), 6u);
    // With three renderers, entry 3 * k + r shows material k on the first r + 1 of them: entry 2
    // completes m0 and entry 3 starts m1.
    EXPECT_EQ(seen[0], "m0 - - ");
    EXPECT_EQ(seen[2], "m0 m0 m0 ");
    EXPECT_EQ(seen[3], "m1 m0 m0 ");
    EXPECT_EQ(seen[5], "m1 m1 m1 ");
}

TEST_F(Chase, Rotate5RecoloursPairsAndTheOddOneAlone) {
    Make(5);
    auto* chase = world.CreateObject("chase")->AddComponent<Rotate5>();
    chase->CurMatList = renderers;
    chase->NewMatList = {&m0, &m1};
    chase->fAniTime = 0.05f;
    const std::vector<std::string> seen = Changes(4);
    ASSERT_EQ(seen.size(), 4u);
    // Five renderers take three changes per material, as 2 + 2 + 1, so m1 begins at entry 3.
    EXPECT_EQ(seen[0], "m0 m0 - - - ");
    EXPECT_EQ(seen[1], "m0 m0 m0 m0 - ");
    EXPECT_EQ(seen[2], "m0 m0 m0 m0 m0 ");
    EXPECT_EQ(seen[3], "m1 m1 m0 m0 m0 ");
}

TEST(Decoration, AddiveAnimIsBrightestAfterTenStepsThenRests) {
    World world;
    SceneObject* o = world.CreateObject("glow");
    auto* sprite = o->AddComponent<Sprite>();
    o->AddComponent<AddiveAnim>();
    world.AwakePending();
    world.Step(0);
    float peak = 0;
    int peakStep = 0;
    for (int step = 1; step <= 20; ++step) {
        world.Step(0.02);
        if (sprite->color.a > peak) {
            peak = sprite->color.a;
            peakStep = step;
        }
    }
    EXPECT_EQ(peakStep, 10);
    EXPECT_NEAR(peak, 1.0f, 1e-4);
    for (int step = 0; step < 100; ++step) world.Step(0.02);
    EXPECT_EQ(sprite->color.a, 0.0f) << "resting between pulses";
}

TEST(Decoration, Rotate2TurnsByAPhysicsStepEachFrame) {
    World world;
    SceneObject* o = world.CreateObject("spin");
    o->AddComponent<Rotate2>()->fSpeed = 50;
    world.AwakePending();
    world.Step(0.001);
    world.Step(0.001);
    world.Step(0.001);
    // The turn is 50 * 0.02 = 1 degree a frame; by the frames' own length it would be 0.15 after
    // three.
    EXPECT_NEAR(o->localEulerAngles.z, 3.0f, 1e-5) << "three short frames, a step's worth (1 degree) each";
}

TEST(Decoration, CameraFits) {
    const Viewport v = AspectFix::Fit(1280, 720, 2400, 1080);
    // The screen is 2.222 times as wide as high and the design 1.778, so the picture takes 1.778 /
    // 2.222 = 0.8 of the width, with 0.1 left on either side.
    EXPECT_NEAR(v.width, 0.8f, 1e-6);
    EXPECT_NEAR(v.height, 1.0f, 1e-6);
    EXPECT_NEAR(v.x, 0.1f, 1e-6);
    EXPECT_NEAR(v.y, 0.0f, 1e-6);
    EXPECT_EQ(BgCameraFix::Match(1080, 1920), 0.0f) << "exactly 9:16 matches width";
    EXPECT_EQ(BgCameraFix::Match(1080, 2400), 1.0f);
}

}  // namespace
}  // namespace eggspin
