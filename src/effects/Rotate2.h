#pragma once
// Turns its object about the view axis every frame tick by a physics step's
// worth of its speed (so it turns faster at higher frame rates).
#include "platform/Component.h"

namespace eggspin {

class Rotate2 : public Cloneable<Rotate2> {
public:
    float fSpeed = 0;
    void Update() override;
};

// The same behaviour under a second name, as the scene uses both.
class Rotate3 : public Cloneable<Rotate3, Rotate2> {};

}  // namespace eggspin
