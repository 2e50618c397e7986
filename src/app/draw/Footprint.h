#pragma once
// The output pixels a drawing command can change, as a convex quad (any quad
// drawn with an affine mapping), a circle (a round picture, whichever way it is
// turned) or a box. Telling whether two drawings overlap by their footprints
// rather than their bounding boxes keeps a turning disk from claiming the
// corners of its square. Shapes that meet by less than half a pixel are apart.
#include "app/draw/Pixels.h"

namespace eggspin {

struct Footprint {
    enum class Shape : unsigned char { Box, Quad, Circle };
    Shape shape = Shape::Box;
    RectF box{0, 0, 0, 0};  // always the bounding box
    PointF corner[4]{};     // Quad: in order round the edge
    PointF centre{0, 0};    // Circle
    float radius = 0;

    static Footprint OfBox(float x0, float y0, float x1, float y1);
    static Footprint OfQuad(const PointF corners[4]);
    static Footprint OfCircle(PointF centre, float radius);

    static bool Overlap(const Footprint& a, const Footprint& b);
};

}  // namespace eggspin
