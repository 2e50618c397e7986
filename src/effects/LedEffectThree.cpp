/*
 * Paints one position across all rings per step, counting down.
 */
#include "effects/LedEffectThree.h"

#include "platform/SceneObject.h"

namespace eggspin {

Sequence LedEffectThree::runLedAction() {
    co_await Wait(0.5f);
    int c = 0, s = kPositions - 1;
    for (;;) {
        // The wrap comes before painting, so s is a valid position by then and the next wipe
        // follows without a gap.
        if (s < 0) {
            c = (c + 1) % 5;
            s = kPositions - 1;
        }
        for (int k = 0; k < kRings; ++k) Paint(s, k, c);
        --s;
        co_await Wait(0.1f);
    }
}

}  // namespace eggspin
