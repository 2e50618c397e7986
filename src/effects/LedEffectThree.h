#pragma once
// LED board pattern: One colour wiped around the circle from position 47 down to 0, then the next.
#include "effects/LedEffect.h"

namespace eggspin {

class LedEffectThree : public LedEffect {
public:
protected:
    Sequence runLedAction() override;
};

}  // namespace eggspin
