#pragma once
// Blinks its image between two alphas every fSpeed seconds, and hides the
// object after fFinish seconds.
#include <array>

#include "platform/Component.h"

namespace eggspin {

class Shine1 : public Cloneable<Shine1> {
public:
    float fSpeed = 0.2f;
    float fFinish = 2.0f;
    std::array<float, 2> iAlpha{1.0f, 0.3f};
    int iIndex = 0;

    void Start() override;
    void Effect1();
    void Finish();

private:
    Sequence Blink();
};

}  // namespace eggspin
