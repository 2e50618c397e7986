/*
 * Swaps a widget's alpha between two values in an endless sequence, while a delayed call hides the
 * object.
 */
#include "effects/Shine1.h"

#include "platform/SceneOps.h"
#include "platform/Widget.h"

namespace eggspin {

void Shine1::Start() {
    StartSequence(Blink(), "Effect1");
    Invoke("Finish", fFinish, [this] { Finish(); });
}

Sequence Shine1::Blink() {
    for (;;) {
        Effect1();
        // A zero or negative fSpeed falls back to 0.02, so the wait is positive.
        co_await Wait(fSpeed > 0 ? fSpeed : 0.02f);
    }
}

void Shine1::Effect1() {
    if (auto* w = gameObject().GetComponent<Widget>()) w->color.a = iAlpha[iIndex];
    iIndex = 1 - iIndex;
}

void Shine1::Finish() { Hide(&gameObject()); }

}  // namespace eggspin
