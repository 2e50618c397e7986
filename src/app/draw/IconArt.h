#pragma once
// The generic interface shapes. They are drawn in white and light greys so a
// widget's colour tints them.
#include "app/draw/SpriteCanvas.h"

namespace eggspin {

class IconArt {
public:
    // Rounded rectangles for nine-slice drawing; the corner radius is in pixels.
    static void Panel(SpriteCanvas& c, float radiusPx);
    static void Frame(SpriteCanvas& c, float radiusPx);
    static void Button(SpriteCanvas& c, float radiusPx);
    static void Square(SpriteCanvas& c, float radiusPx);
    // A rounded rectangle fading out over a wide edge, tinted dark under a window.
    static void Shadow(SpriteCanvas& c, float radiusPx);

    static void Circle(SpriteCanvas& c);
    static void Ring(SpriteCanvas& c);
    static void Star(SpriteCanvas& c);
    static void Glow(SpriteCanvas& c);
    static void Arrow(SpriteCanvas& c, int direction);  // 0 up, 1 down, 2 left, 3 right
    static void Lock(SpriteCanvas& c);
    static void Hand(SpriteCanvas& c);
    static void Speaker(SpriteCanvas& c, bool on);
    static void Gear(SpriteCanvas& c);
    static void Question(SpriteCanvas& c);
    static void Close(SpriteCanvas& c);
    static void Fast(SpriteCanvas& c);
};

}  // namespace eggspin
