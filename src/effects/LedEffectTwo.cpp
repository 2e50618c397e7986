/*
 * Paints three neighbouring rings red and the other three blue, shifted by position and step.
 */
#include "effects/LedEffectTwo.h"

#include "platform/SceneObject.h"

namespace eggspin {

Sequence LedEffectTwo::runLedAction() {
    co_await Wait(0.5f);
    int s = 0;
    for (;;) {
        // With s = 0, position 0 has red on rings 0 to 2 and position 1 on rings 1 to 3.
        for (int p = 0; p < kPositions; ++p)
            for (int i = 0; i < kRings; ++i) Paint(p, (i + p + s) % kRings, i < 3 ? 2 : 0);
        s = (s + 1) % kRings;
        co_await Wait(0.1f);
    }
}

}  // namespace eggspin
