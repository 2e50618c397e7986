/*
 * Switches game time between normal and double pace and runs the fades and the flash that go with
 * it. The player's choice in isFast outlives a round; canPushButton, isPause and keptPace_ decide
 * whether that choice is in force. ShowFastButton opens the button for the ball waves, and one of
 * the two closing methods ends it. After CloseFastButtonKeepingPace the double pace stays until
 * EndKeptPace or a plain close.
 */
#include "table/FastButton.h"

#include <utility>

#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/TextureWidget.h"
#include "platform/World.h"

namespace eggspin {
namespace {
// Names of the fades, so that a fade in and a fade out never run at once.
constexpr const char* kShowFast = "ShowFast";
constexpr const char* kCloseFast = "CloseFast";
constexpr const char* kShowPauseInfo = "ShowPauseInfo";
constexpr const char* kClosePauseInfo = "ClosePauseInfo";
}  // namespace

void FastButton::Awake() {
    if (!image) image = gameObject().GetComponent<TextureWidget>();
}

void FastButton::ShowFastButton() {
    StopSequence(kCloseFast);
    StartSequence(ShowFast(), kShowFast);
    canPushButton = true;
    if (isFast) {
        world().SetTimeScale(kFastScale);
        Show(fastNowTxtObj);
        StartFlash();
    }
}

void FastButton::CloseFastButton() {
    if (IsFlashing()) {
        Hide(fastNowTxtObj);
        StopFlash();
    }
    SetImageOpacity(1);
    StopSequence(kShowFast);
    StartSequence(CloseFast(), kCloseFast);
    canPushButton = false;
    keptPace_ = false;
    world().SetTimeScale(1);
}

void FastButton::CloseFastButtonKeepingPace() {
    // Read before closing, because CloseFastButton clears canPushButton and keptPace_ and sets the
    // scale to 1. With fast mode in force this holds 2, which is then put back and marked as kept.
    const float pace = Pace();
    CloseFastButton();
    keptPace_ = pace > 1;
    world().SetTimeScale(pace);
}

void FastButton::EndKeptPace() {
    // The exchange clears the mark as it reads it, so a call with no kept pace leaves the time
    // scale alone.
    if (!std::exchange(keptPace_, false)) return;
    world().SetTimeScale(1);
}

void FastButton::SetIsFast() {
    // The menu holds game time at 0; the button is dead outside the ball waves.
    if (world().TimeScale() < 1 || !canPushButton) return;
    const bool wasFast = isFast;
    isFast = !isFast;
    // A press during a pause still flips isFast but leaves the pace at 1; SetIsPause(false)
    // applies the new choice later.
    if (wasFast || isPause) {
        world().SetTimeScale(1);
        Hide(fastNowTxtObj);
        if (IsFlashing()) StopFlash();
        // The flash may have been stopped halfway through a fade, so full opacity is set again.
        SetImageOpacity(1);
    } else {
        world().SetTimeScale(kFastScale);
        Show(fastNowTxtObj);
        StartFlash();
    }
}

// Sets the double pace again, not a slower one, and does nothing unless fast mode is chosen and
// the button is live.
void FastButton::SetIsSlow() {
    if (isFast && canPushButton) world().SetTimeScale(kFastScale);
}

void FastButton::SetIsPause(bool value) {
    // isFast is left as it is, so that the end of the pause can bring the double pace back.
    isPause = value;
    if (value) {
        world().SetTimeScale(1);
        if (IsFlashing()) {
            Hide(fastNowTxtObj);
            StopFlash();
        }
        StopSequence(kClosePauseInfo);
        StartSequence(ShowPauseInfo(), kShowPauseInfo);
        SetImageOpacity(1);
    } else {
        if (isFast) {
            world().SetTimeScale(kFastScale);
            Show(fastNowTxtObj);
            StartFlash();
        }
        StopSequence(kShowPauseInfo);
        StartSequence(ClosePauseInfo(), kClosePauseInfo);
    }
}

Sequence FastButton::ShowFast() {
    float i = 0;
    while (i <= 1) {
        SetImageOpacity(i);
        co_await NextPhysicsStep();
        i += kFadeStep;
    }
    // Twenty additions of 0.05 can land just above 1 and end the loop near 0.95, so the end value
    // is set outright.
    SetImageOpacity(1);
}

Sequence FastButton::CloseFast() {
    float i = 0;
    while (i <= 1) {
        SetImageOpacity(1 - i);
        co_await NextPhysicsStep();
        i += kFadeStep;
    }
    SetImageOpacity(0);
}

// Never ends by itself: StopFlash has to stop it. Each half takes about 21 waits of 0.02 s, some
// 0.4 s.
Sequence FastButton::FlashAnimation() {
    for (;;) {
        float i = 0;
        while (i <= 1) {
            SetImageOpacity(1 - i);
            co_await WaitReal(kRealStepSeconds);
            i += kFadeStep;
        }
        i = 0;
        while (i <= 1) {
            SetImageOpacity(i);
            co_await WaitReal(kRealStepSeconds);
            i += kFadeStep;
        }
    }
}

Sequence FastButton::ShowPauseInfo() {
    float i = 0;
    while (i <= 1) {
        SetPauseInfoOpacity(i);
        co_await WaitReal(kRealStepSeconds);
        i += kFadeStep;
    }
    SetPauseInfoOpacity(1);
}

Sequence FastButton::ClosePauseInfo() {
    float i = 0;
    while (i <= 1) {
        SetPauseInfoOpacity(1 - i);
        co_await WaitReal(kRealStepSeconds);
        i += kFadeStep;
    }
    SetPauseInfoOpacity(0);
}

void FastButton::StartFlash() {
    // One flash at a time: a second start would make two loops fight over the image.
    StopFlash();
    flashCol = StartSequence(FlashAnimation(), "FlashAnimation");
}

void FastButton::StopFlash() {
    StopSequence(flashCol);
    flashCol = {};
}

void FastButton::SetImageOpacity(float opacity) {
    if (image) image->color = Color(1, 1, 1, opacity);
}

void FastButton::SetPauseInfoOpacity(float opacity) {
    // On the notice's object, so its backing band fades with the text.
    if (pauseInfo) pauseInfo->gameObject().alpha = opacity;
}

}  // namespace eggspin
