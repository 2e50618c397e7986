#pragma once
// Plays the LED board's patterns one after another, each for a while.
#include <vector>

#include "platform/Component.h"

namespace eggspin {

class LedEffect;

class LedShow : public Component {
public:
    std::vector<LedEffect*> effects;
    float secondsEach = 20;

    void Start() override;
    int Current() const { return current_; }

private:
    Sequence Cycle();
    int current_ = 0;
};

}  // namespace eggspin
