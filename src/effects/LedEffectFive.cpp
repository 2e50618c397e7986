/*
 * Colours each position by a running counter plus a step offset, and gives the first child of each
 * bar a matching panel material.
 */
#include "effects/LedEffectFive.h"

#include "platform/SceneObject.h"

namespace eggspin {

Sequence LedEffectFive::runLedAction() {
    co_await Wait(0.5f);
    int c = 0, s = 0;
    for (;;) {
        for (int p = 0; p < kPositions; ++p) {
            for (int k = 0; k < kRings; ++k) {
                const int colour = (c + s) % 5;
                SceneObject* bar = Paint(p, k, colour);
                if (!bar || !bar->child(0)) continue;
                // Red and blue have panel materials of their own; the rest share green.
                const Material* m = colour == 2 ? RedPanelMaterial : colour == 0 ? BluePanelMaterial : GreenPanelMaterial;
                if (auto* r = bar->child(0)->GetComponent<MeshRenderer>()) r->SetMaterial(m);
            }
            c = (c + 1) % 5;
        }
        // A pass moves c on by 48, which is 3 modulo 5, and s adds 1. Position 0 therefore shows
        // colours 0, 4, 3, and the band moves up one position per pass.
        s = (s + 1) % 5;
        co_await Wait(0.2f);
    }
}

}  // namespace eggspin
