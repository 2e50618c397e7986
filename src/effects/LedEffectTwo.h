#pragma once
// LED board pattern: A red and blue half-and-half spiral that spins.
#include "effects/LedEffect.h"

namespace eggspin {

class LedEffectTwo : public LedEffect {
public:
protected:
    Sequence runLedAction() override;
};

}  // namespace eggspin
