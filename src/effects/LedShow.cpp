/*
 * Runs one endless sequence that starts a pattern, waits, and stops it before starting the next.
 */
#include "effects/LedShow.h"

#include "effects/LedEffect.h"

namespace eggspin {

void LedShow::Start() {
    // Cycle indexes effects and takes a modulo by its size, so it must not run on an empty list.
    if (!effects.empty()) StartSequence(Cycle(), "Cycle");
}

Sequence LedShow::Cycle() {
    for (;;) {
        effects[current_]->initLedAction();
        co_await Wait(secondsEach);
        effects[current_]->stopLedAction();
        current_ = (current_ + 1) % static_cast<int>(effects.size());
    }
}

}  // namespace eggspin
