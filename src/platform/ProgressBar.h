#pragma once
// A horizontal bar filled to `value` (0..1).
#include "platform/Widget.h"

namespace eggspin {

class ProgressBar : public Cloneable<ProgressBar, Widget> {
public:
    float value = 0;
    Color fillColor = Color::Rgba8(80, 200, 120);
};

}  // namespace eggspin
