#include "effects/LedEffect.h"

#include "core/TransformUtils.h"
#include "platform/GlowLine.h"
#include "platform/SceneObject.h"

namespace eggspin {

std::string LedEffect::BarName(int position, int ringNumber) {
    return "LED" + std::to_string(position) + "_" + std::to_string(ringNumber);
}

void LedEffect::initLedAction() {
    StopSequence("runLedAction");
    StartSequence(runLedAction(), "runLedAction");
}

SceneObject* LedEffect::Bar(int position, int ringIndex) const {
    if (!LedList) return nullptr;
    const int ring = ((ringIndex % kRings) + kRings) % kRings;
    return LedList->Find(BarName(position, LedNumbers[ring]));
}

SceneObject* LedEffect::Paint(int position, int ringIndex, int colorIndex) const {
    SceneObject* bar = Bar(position, ringIndex);
    if (!bar) return nullptr;
    if (auto* line = TransformUtils::GetChild<GlowLine>(bar)) {
        line->color = colors[((colorIndex % 5) + 5) % 5];
        line->LineWidth = LineWidth;
        line->LightSaberFactor = LightSaberFactor;
    }
    return bar;
}

}  // namespace eggspin
