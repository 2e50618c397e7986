#pragma once
// Something drawn on the canvas: colour with alpha, drawing depth, size.
// The renderer draws widgets in order of depth, then of the scene tree.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

class Widget : public Cloneable<Widget> {
public:
    Color color = Color::White();
    int depth = 0;
    float width = 100;
    float height = 100;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace eggspin
