#pragma once
// LED board pattern: One colour wiped from both ends towards the middle, then the next.
#include "effects/LedEffect.h"

namespace eggspin {

class LedEffectFour : public LedEffect {
public:
protected:
    Sequence runLedAction() override;
};

}  // namespace eggspin
