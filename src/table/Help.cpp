/*
 * Opens the help window with a short bounce and closes it on the next key or touch. ShowHelp and
 * Update each record the frame they acted in and check the other's record, so the result does not
 * depend on which runs first. The bounce chains three PopPhase runs, scaling 1 to 1.02 to 0.98 and
 * back to 1 over physics steps.
 */
#include "table/Help.h"

#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/World.h"

namespace eggspin {

void Help::ShowHelp() {
    const uint64_t frame = world().Time().frameCount;
    if (IsShown(HelpPart) || closedFrame_ == frame) return;
    Show(HelpPart);
    openedFrame_ = frame;
    // Closing the window does not stop the bounce, so a quick reopening could otherwise leave two
    // sequences setting the same scale.
    StopSequence("ShowHelpAnimation");
    StartSequence(ShowHelpAnimation(), "ShowHelpAnimation");
}

void Help::CloseHelp() { Hide(HelpPart); }

Sequence Help::ShowHelpAnimation() {
    constexpr float targetSize = 1.0f;
    constexpr float maxSize = 1.02f;
    constexpr float minSize = 0.98f;
    co_await PopPhase(targetSize, maxSize);
    co_await PopPhase(maxSize, minSize);
    co_await PopPhase(minSize, targetSize);
}

Sequence Help::PopPhase(float fromSize, float toSize) {
    // i = 0, 0.2, ... 1.0 in single precision: six steps a phase.
    for (float i = 0; i <= 1; i += 0.2f) {
        if (HelpPart) {
            // Going from 1.02 to 0.98, i = 0.4 gives a size of 1.004.
            const float size = fromSize + (toSize - fromSize) * i;
            HelpPart->localScale = {size, size, size};
        }
        co_await NextPhysicsStep();
    }
}

void Help::Update() {
    const uint64_t frame = world().Time().frameCount;
    if (!world().InputState().AnyKeyOrTouch() || frame == openedFrame_) return;
    // Read before CloseHelp hides the window. Recording unrelated keys too would make ShowHelp
    // refuse to open in that frame.
    if (IsShown(HelpPart)) closedFrame_ = frame;
    CloseHelp();
}

bool Help::TakesThisFrameInput() const {
    return IsShown(HelpPart) || closedFrame_ == world().Time().frameCount;
}

}  // namespace eggspin
