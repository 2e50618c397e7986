#pragma once
// LED board pattern: A five-colour band rolling around the circle, with panel materials on the bars.
#include "effects/LedEffect.h"

namespace eggspin {

class LedEffectFive : public LedEffect {
public:
    const Material* BluePanelMaterial = nullptr;
    const Material* RedPanelMaterial = nullptr;
    const Material* NormalPanelMaterial = nullptr;
    const Material* GreenPanelMaterial = nullptr;

protected:
    Sequence runLedAction() override;
};

}  // namespace eggspin
