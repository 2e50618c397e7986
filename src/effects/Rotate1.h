#pragma once
// Turns its object about the vertical axis once per physics step, the way the
// round says (the disk turns the other way after every game).
#include <cstdint>

#include "platform/Component.h"

namespace eggspin {

class Rotate1 : public Cloneable<Rotate1> {
public:
    float fSpeed = 0;  // degrees per second
    // The round's direction, +1 or -1 (wired by the scene builder); none: the default way.
    const int32_t* direction = nullptr;

    void FixedUpdate() override;
};

}  // namespace eggspin
