#include "table/BettingError.h"

#include "platform/SceneObject.h"
#include "platform/SceneOps.h"

namespace eggspin {

void BettingError::Awake() {
    // Hidden until start is pressed without a stake. A popup that is opened before
    // it has woken (its object was built inactive) stays open.
    if (!opened_) Hide(&gameObject());
}

Sequence BettingError::ShowBettingError() {
    opened_ = true;
    constexpr float targetSize = 1.0f;
    constexpr float maxSize = 1.05f;
    constexpr float minSize = 0.95f;
    co_await PopPhase(targetSize, maxSize);
    co_await PopPhase(maxSize, minSize);
    co_await PopPhase(minSize, targetSize);
}

Sequence BettingError::PopPhase(float fromSize, float toSize) {
    // i = 0, 0.2, ... 1.0 in single precision: six steps a phase.
    for (float i = 0; i <= 1; i += 0.2f) {
        const float size = fromSize + (toSize - fromSize) * i;
        gameObject().localScale = {size, size, size};
        co_await NextPhysicsStep();
    }
}

}  // namespace eggspin
