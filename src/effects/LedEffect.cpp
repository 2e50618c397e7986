/*
 * Gives the patterns their access to the board and starts their sequence. Bars are found by name
 * and kept in a flat table that Bar and Paint both read through Ref.
 */
#include "effects/LedEffect.h"

#include "platform/GlowLine.h"
#include "platform/SceneObject.h"

namespace eggspin {

std::string LedEffect::BarName(int position, int ringNumber) {
    return "LED" + std::to_string(position) + "_" + std::to_string(ringNumber);
}

void LedEffect::initLedAction() {
    // Stopping by name first makes a repeated call restart the pattern.
    StopSequence("runLedAction");
    StartSequence(runLedAction(), "runLedAction");
}

const LedEffect::BarRef& LedEffect::Ref(int position, int ringIndex) const {
    static const BarRef none;
    if (!LedList || position < 0 || position >= kPositions) return none;
    // The table is refilled only when the board pointer changes, so bars added to the same board
    // later stay unseen.
    if (barsOf_ != LedList) {
        barsOf_ = LedList;
        for (int p = 0; p < kPositions; ++p)
            for (int r = 0; r < kRings; ++r) {
                SceneObject* o = LedList->Find(BarName(p, LedNumbers[r]));
                bars_[p * kRings + r] = {o, o ? o->GetComponent<GlowLine>() : nullptr};
            }
    }
    // Adding kRings before the second modulo brings negative indexes into range: -1 becomes 5.
    const int ring = ((ringIndex % kRings) + kRings) % kRings;
    return bars_[position * kRings + ring];
}

SceneObject* LedEffect::Bar(int position, int ringIndex) const { return Ref(position, ringIndex).object; }

SceneObject* LedEffect::Paint(int position, int ringIndex, int colorIndex) const {
    const BarRef& ref = Ref(position, ringIndex);
    SceneObject* bar = ref.object;
    // Only a missing bar gives null; one without a GlowLine is returned unpainted, so callers can
    // still reach its children.
    if (!bar) return nullptr;
    if (GlowLine* line = ref.line) {
        line->color = colors[((colorIndex % 5) + 5) % 5];
        line->LineWidth = LineWidth;
        line->LightSaberFactor = LightSaberFactor;
    }
    return bar;
}

}  // namespace eggspin
