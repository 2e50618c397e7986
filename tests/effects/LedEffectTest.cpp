/*
 * Runs the LED effects on a board of named bars and reads colours or materials back at set times.
 * Start() attaches an effect, gives it the board, wakes it and starts it, in that order; the tests
 * then advance time and look up bars by position and ring. The last test covers the builder that
 * makes such bars from templates.
 */
#include <gtest/gtest.h>

#include "effects/LEDControl.h"
#include "effects/LedEffectFive.h"
#include "effects/LedEffectFour.h"
#include "effects/LedEffectOne.h"
#include "effects/LedEffectThree.h"
#include "platform/GlowLine.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"

namespace eggspin {
namespace {

// A board of 48 positions x 6 rings, each bar with a first child carrying a mesh.
struct Board : ::testing::Test {
    World world;
    SceneObject* board = world.CreateObject("Board");
    Board() {
        for (int p = 0; p < 48; ++p)
            for (int r = 0; r < 6; ++r) {
                // Names use even ring numbers, 0 to 10, so a ring index is doubled here and in
                // At().
                SceneObject* bar = world.CreateObject(LedEffect::BarName(p, 2 * r), board);
                bar->AddComponent<GlowLine>();
                world.CreateObject("Cap", bar)->AddComponent<MeshRenderer>();
            }
    }
    Color At(int p, int ringIndex) {
        return board->Find(LedEffect::BarName(p, 2 * ringIndex))->GetComponent<GlowLine>()->color;
    }
    template <class E>
    E* Start() {
        auto* e = board->AddComponent<E>();
        e->LedList = board;
        world.AwakePending();
        e->initLedAction();
        return e;
    }
    void Run(double s) { world.RunFor(s, 100); }
};

const Color kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

TEST_F(Board, ThreeWipesFromTheLastPositionDownwards) {
    Start<LedEffectThree>();
    Run(0.51);
    EXPECT_EQ(At(47, 0), kBlue);
    EXPECT_EQ(At(46, 3), Color()) << "not painted yet";
    Run(0.1);
    EXPECT_EQ(At(46, 5), kBlue);
    // Position 0 lies 47 steps after position 47, and one of those steps has already run.
    Run(0.1 * 47);
    EXPECT_EQ(At(0, 0), kBlue);
    Run(0.1);
    EXPECT_EQ(At(47, 0), kGreen) << "the next colour starts again at 47";
}

TEST_F(Board, FourTakesTwentyFiveStepsPerColour) {
    Start<LedEffectFour>();
    // The first step has run by 0.51 s and 24 more make 25, the last one in blue. One step later
    // both ends of the board are green, so a colour starts from positions 0 and 47 together.
    Run(0.51 + 0.1 * 24);
    EXPECT_EQ(At(24, 0), kBlue);
    EXPECT_EQ(At(23, 0), kBlue);
    EXPECT_EQ(At(0, 0), kBlue);
    Run(0.1);
    EXPECT_EQ(At(0, 0), kGreen);
    EXPECT_EQ(At(47, 2), kGreen);
}

TEST_F(Board, OneStepsItsRingsThroughThePalette) {
    Start<LedEffectOne>();
    Run(0.51);
    // Ring r gets colour (r + pass) mod 5, both counted from 0: ring 5 on pass 0 gives colour 0,
    // and ring 0 on pass 1 gives colour 1.
    EXPECT_EQ(At(10, 0), kBlue);
    EXPECT_EQ(At(10, 1), kGreen);
    EXPECT_EQ(At(10, 5), kBlue) << "six rings, five colours: ring 5 wraps to the first";
    Run(0.2);
    EXPECT_EQ(At(10, 0), kGreen) << "the second pass starts ring 0 one colour on";
}

TEST_F(Board, FiveGivesYellowAndWhiteBarsTheGreenMaterial) {
    Material blue{"b"}, red{"r"}, green{"g"}, normal{"n"};
    // Not done through Start(), so that the four materials are set before the effect wakes.
    auto* five = board->AddComponent<LedEffectFive>();
    five->LedList = board;
    five->BluePanelMaterial = &blue;
    five->RedPanelMaterial = &red;
    five->GreenPanelMaterial = &green;
    five->NormalPanelMaterial = &normal;
    world.AwakePending();
    five->initLedAction();
    Run(0.51);
    auto material = [&](int p) {
        // The mesh sits on the bar's first child, the cap, not on the bar.
        return board->Find(LedEffect::BarName(p, 0))->child(0)->GetComponent<MeshRenderer>()->material();
    };
    // Position p has colour p mod 5 on the first pass: blue, green, red, white, yellow.
    EXPECT_EQ(material(0), &blue);
    EXPECT_EQ(material(1), &green);
    EXPECT_EQ(material(2), &red);
    EXPECT_EQ(material(3), &green);
    EXPECT_EQ(material(4), &green);
}

TEST(LedControl, BuildsFourTimesMaxLinePositionsFromEveryThirdTemplate) {
    World world;
    SceneObject* builder = world.CreateObject("Builder");
    auto* control = builder->AddComponent<LEDControl>();
    for (int j = 0; j < 4; ++j) {
        // Kept under the world's templates rather than the builder, so they do not add to the
        // builder's child count.
        SceneObject* t = world.CreateObject("T" + std::to_string(j), &world.Templates());
        t->localPosition = {2.0f + static_cast<float>(j), 1, 0};
        control->templates.push_back(t);
    }
    control->iMaxLine = 2;
    world.AwakePending();
    world.Step(0.02);
    EXPECT_EQ(builder->childCount(), 8u * 2u) << "templates 0 and 3, eight positions";
    // Position 2 of template 3, which stands at (5, 1, 0), so its distance is sqrt(25 + 1) =
    // sqrt(26).
    SceneObject* led = builder->Find("LED2_3");
    ASSERT_NE(led, nullptr);
    const Vec3 p = led->WorldPosition();
    // The template's distance from the origin (height included) becomes the ring's radius.
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), std::sqrt(26.0f), 1e-4);
    EXPECT_NEAR(p.y, 1.1f, 1e-5);
}

}  // namespace
}  // namespace eggspin
