#pragma once
// A slow pulse of a texture: 20 physics steps of light, then 180 of rest.
#include "platform/Component.h"

namespace eggspin {

class AddiveAnim : public Cloneable<AddiveAnim> {
public:
    float counter = 0;
    void FixedUpdate() override;
};

}  // namespace eggspin
