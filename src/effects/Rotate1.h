#pragma once
// Turns its object about the vertical axis once per physics step, the way the
// round says (the disk turns the other way after every game).
#include "platform/Component.h"

namespace eggspin {

class RoundHost;

class Rotate1 : public Cloneable<Rotate1> {
public:
    float fSpeed = 0;           // degrees per second
    RoundHost* host = nullptr;  // its direction; none: the default way

    void FixedUpdate() override;
};

}  // namespace eggspin
