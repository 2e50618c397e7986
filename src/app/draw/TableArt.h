#pragma once
// Shapes of the 3D table seen from above: boxes, panels, the disk, rings, balls,
// their shadows and the glow of the LED bars. White so materials tint them.
#include "app/draw/SpriteCanvas.h"

namespace eggspin {

class TableArt {
public:
    static void Box(SpriteCanvas& c);
    static void Panel(SpriteCanvas& c);
    // The same panel marked for its state, so that no state is told by hue alone.
    static void PanelLit(SpriteCanvas& c);     // a bright rim, lit from inside
    static void PanelHit(SpriteCanvas& c);     // diagonal stripes
    static void PanelGoal(SpriteCanvas& c);    // a ring inside the edge
    static void PanelDotted(SpriteCanvas& c);  // a dot in each corner
    static void Disk(SpriteCanvas& c);
    static void Ring(SpriteCanvas& c);
    static void Sphere(SpriteCanvas& c);
    static void Shadow(SpriteCanvas& c);
    // Bright along the middle row, fading to nothing at the top and bottom.
    static void GlowLine(SpriteCanvas& c);
};

}  // namespace eggspin
