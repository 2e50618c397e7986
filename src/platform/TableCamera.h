#pragma once
// Looks down on the 3D table (world x to the right, world z up the screen) and
// shows it in a rectangle of the canvas, drawn at `depth` among the widgets.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

class TableCamera : public Component {
public:
    Vec2 canvasCenter{0, 0};
    float unitsPerWorld = 40;   // canvas units per world unit
    Vec2 viewSize{700, 700};    // canvas rectangle it may draw into
    int depth = 5;
    // Normalised viewport (x, y, width, height) set by the camera fit.
    float viewport[4] = {0, 0, 1, 1};
};

}  // namespace eggspin
