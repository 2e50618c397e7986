#pragma once
// LED board pattern: Concentric rings in five colours that step outwards every 0.2 s.
#include "effects/LedEffect.h"

namespace eggspin {

class LedEffectOne : public LedEffect {
public:
protected:
    Sequence runLedAction() override;
};

}  // namespace eggspin
