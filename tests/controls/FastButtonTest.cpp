/*
 * Presses, pauses, shows and closes the speed button, then reads the world's time scale, the fast
 * text, the flash and the image's opacity. The rule under test is that isFast keeps the player's
 * choice, while double speed, text and flash appear only when that choice is on, the button is
 * shown and no pause holds. The button's fade is counted in physics steps, the flash and the pause
 * notice in real seconds, because they run on different clocks. A test has to call ShowFastButton
 * before a press, since a closed button ignores it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "controls/ControlsFixture.h"
#include "platform/Label.h"
#include "platform/SceneOps.h"
#include "platform/TextureWidget.h"
#include "scene/ControlsScene.h"
#include "table/FastButton.h"

namespace eggspin {
namespace {

struct SpeedButton : testing::ControlsFixture {
    FastButton* fast = scene::BuildFastButton(canvas);
    SpeedButton() { Frame(); }

    // The fade and the flash both write this one alpha, so a test that measures one must see to it
    // that the other is not running.
    float ImageOpacity() const { return fast->image->color.a; }
    float PauseOpacity() const { return fast->pauseInfo->gameObject().alpha; }
    bool FastTextShown() const { return IsShown(fast->fastNowTxtObj); }
    Vec2 ButtonPoint() const {
        const Vec3 p = fast->gameObject().WorldPosition();
        return {p.x, p.y};
    }
};

TEST_F(SpeedButton, TapTogglesFastModeDuringTheWaves) {
    fast->ShowFastButton();
    RunReal(0.5);  // faded in
    Tap(ButtonPoint());
    EXPECT_TRUE(fast->isFast);
    EXPECT_EQ(world.TimeScale(), 2.0f);
    EXPECT_TRUE(FastTextShown());
    EXPECT_TRUE(fast->IsFlashing());

    Tap(ButtonPoint());
    EXPECT_FALSE(fast->isFast);
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_FALSE(FastTextShown());
    EXPECT_FALSE(fast->IsFlashing());
    // The flash can leave the image at any opacity, so switching off has to put back full white.
    EXPECT_EQ(fast->image->color, Color::White());
}

TEST_F(SpeedButton, PressWhileMenuHoldsTimeAtZeroChangesNothing) {
    fast->ShowFastButton();
    world.SetTimeScale(0);
    // The press is dropped whole at scale 0: the choice is not remembered for later either.
    fast->SetIsFast();
    EXPECT_FALSE(fast->isFast);
    EXPECT_EQ(world.TimeScale(), 0.0f);
    EXPECT_FALSE(FastTextShown());
    EXPECT_FALSE(fast->IsFlashing());
}

TEST_F(SpeedButton, FastModeReturnsNextRoundAndNormalSpeedAtTheEighthLanding) {
    fast->ShowFastButton();
    fast->SetIsFast();
    RunReal(1);

    fast->CloseFastButton();
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_FALSE(FastTextShown());
    EXPECT_FALSE(fast->IsFlashing());
    EXPECT_FALSE(fast->canPushButton);
    // Between rounds the button is dead and the choice is kept.
    fast->SetIsFast();
    // Still true, so the press was ignored; a working toggle would have made it false.
    EXPECT_TRUE(fast->isFast);
    EXPECT_EQ(world.TimeScale(), 1.0f);
    RunReal(1);
    EXPECT_EQ(ImageOpacity(), 0.0f);

    fast->ShowFastButton();
    EXPECT_EQ(world.TimeScale(), 2.0f);
    EXPECT_TRUE(FastTextShown());
    EXPECT_TRUE(fast->IsFlashing());
    EXPECT_TRUE(fast->canPushButton);
}

TEST_F(SpeedButton, PressDuringPauseTogglesChoiceButKeepsNormalSpeed) {
    fast->ShowFastButton();
    fast->SetIsFast();
    fast->SetIsPause(true);
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_FALSE(FastTextShown());
    EXPECT_FALSE(fast->IsFlashing());

    fast->SetIsFast();  // off
    EXPECT_FALSE(fast->isFast);
    fast->SetIsFast();  // on again, but the pause holds
    EXPECT_TRUE(fast->isFast);
    // Two presses flipped the choice twice while the scale stayed at 1; only the end of the pause
    // below applies it.
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_FALSE(FastTextShown());
    EXPECT_FALSE(fast->IsFlashing());
    EXPECT_EQ(fast->image->color, Color::White());

    fast->SetIsPause(false);
    EXPECT_EQ(world.TimeScale(), 2.0f);
    EXPECT_TRUE(FastTextShown());
    EXPECT_TRUE(fast->IsFlashing());
}

TEST_F(SpeedButton, UnpauseWithoutFastModeStaysAtNormalSpeed) {
    fast->ShowFastButton();
    fast->SetIsPause(true);
    fast->SetIsPause(false);
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_FALSE(fast->IsFlashing());
}

TEST_F(SpeedButton, FadesInAndOutOnePhysicsStepAtATime) {
    fast->ShowFastButton();
    EXPECT_EQ(ImageOpacity(), 0.0f);
    for (int i = 0; i < 10; ++i) PhysicsFrame();
    // Ten steps of about 0.05 each give 0.5; the tolerance allows one step early or late.
    EXPECT_NEAR(ImageOpacity(), 0.5f, 0.051f);
    // Physics stands still while game time does: the fade waits.
    world.SetTimeScale(0);
    RunReal(1);
    EXPECT_NEAR(ImageOpacity(), 0.5f, 0.051f);
    world.SetTimeScale(1);
    for (int i = 0; i < 12; ++i) PhysicsFrame();
    EXPECT_EQ(ImageOpacity(), 1.0f);

    fast->CloseFastButton();
    EXPECT_EQ(ImageOpacity(), 1.0f);
    for (int i = 0; i < 10; ++i) PhysicsFrame();
    EXPECT_NEAR(ImageOpacity(), 0.5f, 0.051f);
    for (int i = 0; i < 12; ++i) PhysicsFrame();
    EXPECT_EQ(ImageOpacity(), 0.0f);
}

TEST_F(SpeedButton, CloseRightAfterShowEndsTransparent) {
    fast->ShowFastButton();
    PhysicsFrame();
    // The fade in has run for one step only and has to give way, or two fades would pull the alpha
    // both ways.
    fast->CloseFastButton();
    RunReal(1);
    EXPECT_EQ(ImageOpacity(), 0.0f);
}

TEST_F(SpeedButton, FlashPulsesInRealTimeEvenWithGameTimeStopped) {
    fast->ShowFastButton();
    fast->SetIsFast();
    RunReal(0.5);  // let the fade in finish
    // Restarts the flash so that the first sample is the start of a pulse. The old sequence is
    // stopped first, as two would write the same alpha.
    fast->StopSequence(fast->flashCol);
    fast->flashCol = fast->StartSequence(fast->FlashAnimation());
    world.SetTimeScale(0);  // as the menu does
    std::vector<float> seen;
    for (int i = 0; i < 84; ++i) {
        world.Step(0.02);
        seen.push_back(ImageOpacity());
    }
    const auto low = std::min_element(seen.begin(), seen.end());
    EXPECT_LT(*low, 0.06f);
    // Falls for about 21 steps of 0.02 s, then rises again.
    EXPECT_NEAR(static_cast<double>(low - seen.begin()), 20, 2);
    EXPECT_TRUE(std::is_sorted(seen.begin(), low, std::greater<float>()));
    // Stops at sample 40, because a rise as long as the fall ends near 42 and the next fall would
    // break the order.
    EXPECT_TRUE(std::is_sorted(low, seen.begin() + 40));
    EXPECT_GT(*std::max_element(low, seen.end()), 0.94f);
}

TEST_F(SpeedButton, PauseNoticeFadesInRealTime) {
    fast->ShowFastButton();
    fast->SetIsPause(true);
    world.SetTimeScale(0);
    RunReal(0.2);
    EXPECT_GT(PauseOpacity(), 0.3f);
    EXPECT_LT(PauseOpacity(), 0.7f);
    RunReal(0.3);
    EXPECT_EQ(PauseOpacity(), 1.0f);

    world.SetTimeScale(1);
    fast->SetIsPause(false);
    RunReal(0.5);
    EXPECT_EQ(PauseOpacity(), 0.0f);
}

TEST_F(SpeedButton, UnpauseRightAfterPauseEndsWithNoticeHidden) {
    fast->ShowFastButton();
    fast->SetIsPause(true);
    Frame();
    fast->SetIsPause(false);
    RunReal(1);
    EXPECT_EQ(PauseOpacity(), 0.0f);
}

TEST_F(SpeedButton, SlowRestoresDoubleSpeedOnlyInFastModeWhileActive) {
    fast->ShowFastButton();
    world.SetTimeScale(1);
    fast->SetIsSlow();
    EXPECT_EQ(world.TimeScale(), 1.0f);
    fast->SetIsFast();
    // Puts the scale back by hand; SetIsSlow returns it to 2 because isFast is on. After the close
    // below isFast is still on, yet the scale stays at 1.
    world.SetTimeScale(1);
    fast->SetIsSlow();
    EXPECT_EQ(world.TimeScale(), 2.0f);
    fast->CloseFastButton();
    fast->SetIsSlow();
    EXPECT_EQ(world.TimeScale(), 1.0f);
}

}  // namespace
}  // namespace eggspin
