/*
 * Opens and closes the help window and plays a short pop when it opens. The pop runs three phases,
 * 1.0 to 1.02 to 0.98 and back to 1.0, setting the scale once per physics step.
 */
#include "table/Help.h"

#include "platform/SceneObject.h"
#include "platform/SceneOps.h"

namespace eggspin {

void Help::ShowHelp() {
    if (IsShown(HelpPart)) return;
    Show(HelpPart);
    // CloseHelp only hides the window, so an earlier pop may still be running; two at once would
    // both write the scale.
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
            const float size = fromSize + (toSize - fromSize) * i;
            HelpPart->localScale = {size, size, size};
        }
        co_await NextPhysicsStep();
    }
}

}  // namespace eggspin
