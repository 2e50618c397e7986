/*
 * Paints mirrored pairs of positions, s and 47 - s, across all rings every 0.1 seconds.
 */
#include "effects/LedEffectFour.h"

#include "platform/SceneObject.h"

namespace eggspin {

Sequence LedEffectFour::runLedAction() {
    co_await Wait(0.5f);
    int c = 0, s = 0;
    for (;;) {
        // Tested before painting, so the first pair of a new wipe already has the next colour.
        if (s > 24) {
            c = (c + 1) % 5;
            s = 0;
        }
        for (int k = 0; k < kRings; ++k) {
            Paint(s, k, c);
            Paint(kPositions - 1 - s, k, c);
        }
        ++s;
        co_await Wait(0.1f);
    }
}

}  // namespace eggspin
