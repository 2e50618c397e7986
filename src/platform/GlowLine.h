#pragma once
// A glowing bar (the LED boards): colour, width and glow factor.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

class GlowLine : public Cloneable<GlowLine> {
public:
    Color color = Color::White();
    float LineWidth = 1;
    float LightSaberFactor = 1;
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 1};
};

}  // namespace eggspin
