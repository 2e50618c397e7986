/*
 * Gives each ring a single colour and repaints the whole board on every step.
 */
#include "effects/LedEffectOne.h"

#include "platform/SceneObject.h"

namespace eggspin {

Sequence LedEffectOne::runLedAction() {
    co_await Wait(0.5f);
    int c = 0;
    for (;;) {
        for (int k = 0; k < kRings; ++k) {
            for (int p = 0; p < kPositions; ++p) Paint(p, k, c);
            // Six advances per pass leave c one further on: ring 0 shows colour 0, then 1.
            c = (c + 1) % 5;
        }
        co_await Wait(0.2f);
    }
}

}  // namespace eggspin
