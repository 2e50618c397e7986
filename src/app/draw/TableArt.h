#pragma once
// Shapes of the 3D table seen from above: boxes, panels, the disk, rings, balls,
// their shadows and the glow of the LED bars. White so materials tint them.
#include "app/draw/SpriteCanvas.h"

namespace eggspin {

class TableArt {
public:
    static void Box(SpriteCanvas& c);
    static void Panel(SpriteCanvas& c);
    static void Disk(SpriteCanvas& c);
    static void Ring(SpriteCanvas& c);
    static void Sphere(SpriteCanvas& c);
    static void Shadow(SpriteCanvas& c);
    // Bright along the middle row, fading to nothing at the top and bottom.
    static void GlowLine(SpriteCanvas& c);
};

}  // namespace eggspin
