/*
 * Draws the interface shapes by painting layers onto a canvas, each layer a signed distance
 * function with a flat colour or a colour function. Distances are negative inside a shape, so
 * subtracting a constant grows and rounds it, and the absolute value less a constant gives a line
 * along its edge. Later fills cover earlier ones, which makes the order of the calls part of each
 * picture. Coordinates are in canvas units with y growing downwards; sizes given in pixels are
 * divided by unit() first.
 */
#include "app/draw/IconArt.h"

#include <cmath>

#include "app/draw/SdfShapes.h"
#include "app/draw/Shade.h"

namespace eggspin {
namespace {

using sdf::P;

const Rgba kWhite(1, 1, 1, 1);
const Rgba kInk = Rgba::Bytes(52, 48, 70);
const Rgba kEdge = Rgba::Bytes(60, 56, 80, 150);

// The rounded rectangle filling the canvas less `inset` pixels, in units.
auto Box(const SpriteCanvas& c, float insetPx, float radiusPx) {
    // unit() is pixels per unit, so the division brings pixel sizes into the space of x and y. The
    // lambda captures copies because it outlives these locals.
    const float u = c.unit();
    const float hw = c.halfWidth() - insetPx / u, hh = c.halfHeight() - insetPx / u, r = radiusPx / u;
    return [=](float x, float y) { return sdf::RoundRect(x, y, 0, 0, hw, hh, r); };
}

}  // namespace

void IconArt::Panel(SpriteCanvas& c, float radiusPx) {
    // Captured by the colour function so that the gradient runs over the full height, whatever the
    // canvas size.
    const float hh = c.halfHeight();
    c.Fill(Box(c, 1, radiusPx),
           [hh](float, float y) { return Shade::Vertical(Rgba(1, 1, 1), Rgba(0.9f, 0.9f, 0.92f), y, -hh, hh); });
}

void IconArt::Shadow(SpriteCanvas& c, float radiusPx) {
    constexpr float kEdgePx = 20;  // the soft edge, inside the texture
    // The box is drawn in by the edge width on each side and the fill gets twice that width, 40
    // pixels, for its edge.
    c.Fill(Box(c, kEdgePx, radiusPx), Rgba(1, 1, 1), 2 * kEdgePx);
}

void IconArt::Frame(SpriteCanvas& c, float radiusPx) {
    const float hh = c.halfHeight();
    c.Fill(Box(c, 1, radiusPx),
           [hh](float, float y) { return Shade::Vertical(Rgba(1, 1, 1), Rgba(0.84f, 0.84f, 0.88f), y, -hh, hh); });
    // Going from inset 1 to inset 8 takes 7 off the radius, so the corners stay concentric and the
    // rim keeps one width round the bend: radius 24 becomes 17.
    c.Fill(Box(c, 8, radiusPx - 7), [hh](float, float y) {
        return Shade::Vertical(Rgba(0.7f, 0.7f, 0.76f), Rgba(0.84f, 0.84f, 0.9f), y, -hh, hh);
    });
    // The same rule again: 10 - 1 = 9 comes off the radius. This leaves the layer before it
    // showing as a 2 pixel groove.
    c.Fill(Box(c, 10, radiusPx - 9), [hh](float, float y) {
        return Shade::Vertical(Rgba(0.86f, 0.86f, 0.9f), Rgba(0.95f, 0.95f, 0.97f), y, -hh, hh);
    });
}

void IconArt::Button(SpriteCanvas& c, float radiusPx) {
    const float u = c.unit(), hh = c.halfHeight();
    auto outer = Box(c, 2, radiusPx);
    c.Fill(outer, Rgba(0.5f, 0.5f, 0.56f));
    // The face sits above a darker lip at the bottom.
    auto face = [&, hw = c.halfWidth() - 4 / u, fh = hh - 6 / u, r = (radiusPx - 2) / u](float x, float y) {
        return sdf::RoundRect(x, y, 0, -4 / u, hw, fh, r);
    };
    c.Fill(face,
           [hh](float, float y) { return Shade::Vertical(Rgba(1, 1, 1), Rgba(0.78f, 0.78f, 0.82f), y, -hh, hh); });
    // The gloss reaches from -0.88 to -0.12 of the half height, so it stays in the upper half of
    // the face.
    c.Fill([&, hw = c.halfWidth() - 10 / u, r = (radiusPx - 8) / u](
               float x, float y) { return sdf::RoundRect(x, y, 0, -hh * 0.5f, hw, hh * 0.38f, r); },
           Rgba(1, 1, 1, 0.45f), 2);
    c.Fill([&](float x, float y) { return std::fabs(outer(x, y)) - 0.8f / u; }, Rgba(0.3f, 0.3f, 0.36f, 0.6f));
}

void IconArt::Square(SpriteCanvas& c, float radiusPx) {
    const float u = c.unit(), hh = c.halfHeight();
    c.Fill(Box(c, 1, radiusPx), Rgba(0.62f, 0.62f, 0.68f));
    // Moved up by 3 and shortened by 7, the face leaves 3 pixels of rim at the top and sides and 9
    // at the bottom.
    auto face = [&, hw = c.halfWidth() - 4 / u, fh = hh - 7 / u, r = (radiusPx - 3) / u](float x, float y) {
        return sdf::RoundRect(x, y, 0, -3 / u, hw, fh, r);
    };
    c.Fill(face, [hh](float, float y) { return Shade::Vertical(Rgba(1, 1, 1), Rgba(0.88f, 0.88f, 0.9f), y, -hh, hh); });
}

void IconArt::Circle(SpriteCanvas& c) {
    c.Fill([](float x, float y) { return sdf::Circle(x, y, 0, 0, 0.97f); }, kWhite);
}

void IconArt::Ring(SpriteCanvas& c) {
    c.Fill([](float x, float y) { return sdf::Ring(x, y, 0, 0, 0.86f, 0.11f); }, kWhite);
}

void IconArt::Star(SpriteCanvas& c) {
    // Subtracting 0.04 rounds the points, which would otherwise be sharp.
    auto star = [](float x, float y) { return sdf::Star(x, y, 0, 0.06f, 0.92f, 0.4f, 5) - 0.04f; };
    c.Fill(star,
           [](float, float y) { return Shade::Vertical(Rgba(1, 1, 1), Rgba(0.86f, 0.86f, 0.86f), y, -0.9f, 0.9f); });
}

void IconArt::Glow(SpriteCanvas& c) {
    c.Fill([](float x, float y) { return sdf::Circle(x, y, 0, 0, 1.0f); },
           [](float x, float y) {
               // A smooth step from 1 at the centre through 0.5 at half the radius to 0 at the
               // rim. Without the clamp, points just past the rim would get a small positive alpha
               // again.
               const float t = std::max(0.0f, 1 - sdf::Length(x, y));
               return Rgba(1, 1, 1, t * t * (3 - 2 * t));
           });
}

void IconArt::Arrow(SpriteCanvas& c, int direction) {
    auto arrow = [direction](float x, float y) {
        float ax = x, ay = y;  // turn the point so the arrow always points up in (ax, ay)
        // Any direction other than 1, 2 or 3 leaves the arrow pointing up. For 2, the tip at (0,
        // -0.72) is reached from x = -0.72, y = 0, which is the left. Some of these turns are
        // mirrorings, which the symmetric arrow does not show.
        if (direction == 1) ay = -y;
        if (direction == 2) ax = y, ay = x;
        if (direction == 3) ax = y, ay = -x;
        const P tri[] = {{0, -0.72f},    {0.74f, 0.1f}, {0.3f, 0.1f},  {0.3f, 0.72f},
                         {-0.3f, 0.72f}, {-0.3f, 0.1f}, {-0.74f, 0.1f}};
        return sdf::Polygon(ax, ay, tri) - 0.08f;
    };
    c.Fill(arrow, kWhite);
    c.Fill([&](float x, float y) { return std::fabs(arrow(x, y)) - 0.012f; }, kEdge);
}

void IconArt::Lock(SpriteCanvas& c) {
    // With y downwards, the angles from -pi to 0 make the upper half of a circle. The two straight
    // legs go on from its ends down to y = 0, below the top of the body at -0.14.
    auto shackle = [](float x, float y) {
        return sdf::Union(sdf::Arc(x, y, 0, -0.28f, 0.38f, 0.1f, -sdf::kPi, 0),
                          sdf::Union(sdf::Segment(x, y, -0.38f, -0.28f, -0.38f, 0.0f, 0.1f),
                                     sdf::Segment(x, y, 0.38f, -0.28f, 0.38f, 0.0f, 0.1f)));
    };
    auto body = [](float x, float y) { return sdf::RoundRect(x, y, 0, 0.36f, 0.66f, 0.5f, 0.14f); };
    // Drawn before the body, which then hides the ends of the legs.
    c.Fill(shackle, Rgba(0.82f, 0.82f, 0.86f));
    c.Fill(body,
           [](float, float y) { return Shade::Vertical(Rgba(1, 1, 1), Rgba(0.82f, 0.82f, 0.86f), y, -0.1f, 0.86f); });
    c.Fill(
        [](float x, float y) {
            return sdf::Union(sdf::Circle(x, y, 0, 0.26f, 0.13f), sdf::Segment(x, y, 0, 0.3f, 0, 0.56f, 0.06f));
        },
        kInk);
    // The line follows the union of both parts, so none crosses the body where the shackle goes
    // in.
    c.Fill([&](float x, float y) { return std::fabs(sdf::Union(body(x, y), shackle(x, y))) - 0.012f; }, kEdge);
}

void IconArt::Hand(SpriteCanvas& c) {
    // The parts are joined into one distance, so the shadow, the fill and the ink line all follow
    // a single silhouette without seams between the fingers.
    auto hand = [](float x, float y) {
        float d = sdf::Segment(x, y, -0.12f, -0.78f, -0.12f, 0.0f, 0.17f);          // index finger
        d = sdf::Union(d, sdf::RoundRect(x, y, 0.1f, 0.42f, 0.48f, 0.42f, 0.24f));  // palm
        d = sdf::Union(d, sdf::Segment(x, y, 0.2f, 0.0f, 0.22f, 0.12f, 0.15f));     // folded fingers
        d = sdf::Union(d, sdf::Segment(x, y, 0.5f, 0.05f, 0.5f, 0.15f, 0.14f));
        d = sdf::Union(d, sdf::Segment(x, y, -0.42f, 0.36f, -0.66f, 0.02f, 0.14f));  // thumb
        return d;
    };
    c.Shadow(hand, 0.03f, 0.05f, 0.08f * c.unit(), 0.3f);
    c.Fill(hand, Rgba(1, 1, 1));
    c.Fill([&](float x, float y) { return std::fabs(hand(x, y)) - 0.03f; }, kInk);
    // A short crease inside the silhouette, drawn after the white fill so that it shows.
    c.Fill([](float x, float y) { return sdf::Segment(x, y, 0.2f, 0.1f, 0.3f, 0.1f, 0.02f); }, kInk);
}

void IconArt::Speaker(SpriteCanvas& c, bool on) {
    const P cone[] = {{-0.72f, -0.24f}, {-0.36f, -0.24f}, {0.04f, -0.62f},
                      {0.04f, 0.62f},   {-0.36f, 0.24f},  {-0.72f, 0.24f}};
    c.Fill([&](float x, float y) { return sdf::Polygon(x, y, cone) - 0.04f; }, kWhite);
    if (on) {
        // Angle 0 points right, so equal angles either side of it make waves that open away from
        // the cone. Both arcs share a centre on the mouth of the cone at x = 0.04.
        c.Fill([](float x, float y) { return sdf::Arc(x, y, 0.04f, 0, 0.36f, 0.07f, -0.85f, 0.85f); }, kWhite);
        c.Fill([](float x, float y) { return sdf::Arc(x, y, 0.04f, 0, 0.66f, 0.07f, -0.9f, 0.9f); }, kWhite);
    } else {
        c.Fill(
            [](float x, float y) {
                return sdf::Union(sdf::Segment(x, y, 0.32f, -0.26f, 0.82f, 0.26f, 0.08f),
                                  sdf::Segment(x, y, 0.32f, 0.26f, 0.82f, -0.26f, 0.08f));
            },
            Rgba::Bytes(255, 110, 110));
    }
}

void IconArt::Gear(SpriteCanvas& c) {
    auto gear = [](float x, float y) {
        float d = sdf::Circle(x, y, 0, 0, 0.62f);
        for (int k = 0; k < 8; ++k) {
            // Turning the point back by the tooth's angle lets one tooth on the x axis serve for
            // all eight. For k = 2 the point (0, 0.72) becomes (0.72, 0), the middle of the tooth.
            const float a = k * sdf::kPi / 4, ca = std::cos(a), sa = std::sin(a);
            const float lx = x * ca + y * sa, ly = -x * sa + y * ca;
            // The tooth starts at 0.72 - 0.2 = 0.52, inside the disk of radius 0.62, so no gap
            // opens at its root.
            d = sdf::Union(d, sdf::RoundRect(lx, ly, 0.72f, 0, 0.2f, 0.14f, 0.05f));
        }
        // The hole is cut after the teeth are joined on, so the edge line below follows it too.
        return sdf::Subtract(d, sdf::Circle(x, y, 0, 0, 0.26f));
    };
    c.Fill(gear,
           [](float, float y) { return Shade::Vertical(Rgba(1, 1, 1), Rgba(0.8f, 0.8f, 0.84f), y, -0.9f, 0.9f); });
    c.Fill([&](float x, float y) { return std::fabs(gear(x, y)) - 0.012f; }, kEdge);
}

void IconArt::Question(SpriteCanvas& c) {
    c.Fill([](float x, float y) { return sdf::Circle(x, y, 0, 0, 0.95f); }, kWhite);
    c.Fill(
        [](float x, float y) {
            // The hook runs from the left over the top to the lower right, ending near (0.19,
            // -0.01), where the next stroke begins. Moving the arc means moving that point as
            // well.
            float d = sdf::Arc(x, y, 0, -0.24f, 0.3f, 0.11f, -sdf::kPi * 1.05f, sdf::kPi * 0.28f);
            d = sdf::Union(d, sdf::Segment(x, y, 0.19f, -0.01f, 0.0f, 0.14f, 0.11f));
            d = sdf::Union(d, sdf::Segment(x, y, 0.0f, 0.14f, 0.0f, 0.24f, 0.11f));
            return sdf::Union(d, sdf::Circle(x, y, 0, 0.56f, 0.12f));
        },
        kInk);
}

void IconArt::Close(SpriteCanvas& c) {
    c.Fill([](float x, float y) { return sdf::Circle(x, y, 0, 0, 0.95f); }, kWhite);
    c.Fill(
        [](float x, float y) {
            return sdf::Union(sdf::Segment(x, y, -0.38f, -0.38f, 0.38f, 0.38f, 0.12f),
                              sdf::Segment(x, y, -0.38f, 0.38f, 0.38f, -0.38f, 0.12f));
        },
        kInk);
}

void IconArt::Fast(SpriteCanvas& c) {
    auto tri = [](float x, float y, float ox) {
        const P v[] = {{ox - 0.44f, -0.6f}, {ox + 0.44f, 0.0f}, {ox - 0.44f, 0.6f}};
        return sdf::Polygon(x, y, v) - 0.06f;
    };
    // The left tip at 0.04 passes the right base at -0.02, so the triangles overlap; the union
    // keeps the edge line from running through the overlap.
    auto both = [&](float x, float y) { return sdf::Union(tri(x, y, -0.4f), tri(x, y, 0.42f)); };
    c.Fill(both, kWhite);
    c.Fill([&](float x, float y) { return std::fabs(both(x, y)) - 0.012f; }, kEdge);
}

}  // namespace eggspin
