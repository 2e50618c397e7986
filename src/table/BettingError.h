#pragma once
// The popup that tells the player that start was pressed with no stake at all.
// It sits on the popup object itself; the round controller shows it and starts
// ShowBettingError, and the next key or touch hides it (its window takes that
// input: see ModalWindow).
#include "platform/Component.h"
#include "platform/Sequence.h"

namespace eggspin {

class BettingError : public Component {
public:
    static constexpr const char* TypeName = "BettingError";

    void Awake() override;

    Sequence ShowBettingError();

private:
    Sequence PopPhase(float fromSize, float toSize);

    bool opened_ = false;
};

}  // namespace eggspin
