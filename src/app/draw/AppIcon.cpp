/*
 * Paints the icon in layers on a square canvas, back to front: night background, disk, panels,
 * egg, ball. Each shape is a signed distance function, negative inside, filled with a flat colour
 * or a colour function. Measures go through P and L, so the layout does not depend on the pixel
 * size.
 */
#include "app/draw/AppIcon.h"

#include <cmath>

#include "app/draw/SdfShapes.h"
#include "app/draw/SpriteCanvas.h"

namespace eggspin {
namespace {

// The picture is laid out on a 256-point square; the canvas's unit is half its side.
constexpr float P(float points) { return (points - 128.0f) / 128.0f; }
constexpr float L(float points) { return points / 128.0f; }

// A radial gradient through its stops, from `at` out to `radius`.
Rgba Radial(float x, float y, float cx, float cy, float radius, std::initializer_list<std::pair<float, Rgba>> stops) {
    // Points beyond the radius clamp to 1 and take the last stop's colour.
    const float t = std::clamp(sdf::Length(x - cx, y - cy) / radius, 0.0f, 1.0f);
    const auto* prev = stops.begin();
    // Stops must be in rising order. With the egg's stops 0, 0.45 and 1, t = 0.6 passes 0.45 and
    // mixes gold1 into gold2 by 0.15 / 0.55, about 0.27.
    for (const auto* s = stops.begin() + 1; s != stops.end(); prev = s, ++s)
        if (t <= s->first) return Rgba::Mix(prev->second, s->second, (t - prev->first) / (s->first - prev->first));
    return prev->second;
}

// A rounded tile with a dark edge, as the disk's panels are drawn.
void Tile(SpriteCanvas& c, float cx, float cy, float hw, float hh, float turn, Rgba colour) {
    const float cs = std::cos(turn), sn = std::sin(turn);
    auto shape = [=](float x, float y) {
        // Turns the point back into the tile's own axes, so the rectangle itself can stay upright
        // at the origin.
        const float dx = x - cx, dy = y - cy;
        return sdf::RoundRect(dx * cs + dy * sn, -dx * sn + dy * cs, 0, 0, hw, hh, L(5));
    };
    // Subtracting 1 point from the distance grows the shape; drawn first, it shows only as a rim
    // around the coloured fill.
    c.Fill([&](float x, float y) { return shape(x, y) - L(1); }, Rgba::Bytes(26, 26, 42));
    c.Fill(shape, colour);
}

}  // namespace

RgbaImage AppIcon::Paint(int size) {
    SpriteCanvas c(size, size);
    const Rgba night0 = Rgba::Bytes(74, 58, 154), night1 = Rgba::Bytes(22, 18, 50);
    c.Fill([](float x, float y) { return sdf::RoundRect(x, y, 0, 0, L(120), L(120), L(52)); },
           [&](float x, float y) {
               return Radial(x, y, 0, P(104), L(168), {{0, night0}, {1, night1}});
           });

    // The disk on its dark rim.
    c.Fill([](float x, float y) { return sdf::Circle(x, y, 0, P(136), L(96)); }, Rgba::Bytes(42, 42, 68));
    const Rgba green0 = Rgba::Bytes(63, 174, 110), green1 = Rgba::Bytes(29, 92, 58);
    c.Fill([](float x, float y) { return sdf::Circle(x, y, 0, P(136), L(90)); },
           [&](float x, float y) {
               return Radial(x, y, P(113.6f), P(114.4f), L(117), {{0, green0}, {1, green1}});
           });

    const Rgba red = Rgba::Bytes(232, 74, 60), blue = Rgba::Bytes(60, 110, 232);
    Tile(c, 0, P(60), L(12), L(10), 0, red);
    Tile(c, 0, P(212), L(12), L(10), 0, red);
    Tile(c, P(52), P(138), L(10), L(12), 0, red);
    Tile(c, P(204), P(138), L(10), L(12), 0, red);
    constexpr float kQuarterTurn = 0.7853982f;
    for (float sx : {-1.0f, 1.0f})
        for (float cy : {P(83), P(189)}) Tile(c, sx * L(57), cy, L(11), L(11), kQuarterTurn, blue);

    // The golden egg with its red band and a gleam.
    auto egg = [](float x, float y) { return sdf::Egg(x, y, 0, P(134), L(40.6f), L(56)); };
    c.Shadow(egg, L(3), L(5), 0.06f * c.unit(), 0.35f);
    c.Fill([&](float x, float y) { return egg(x, y) - L(1.5f); }, Rgba::Bytes(122, 74, 8));
    const Rgba gold0 = Rgba::Bytes(255, 242, 168), gold1 = Rgba::Bytes(247, 192, 46), gold2 = Rgba::Bytes(185, 120, 16);
    c.Fill(egg, [&](float x, float y) {
        return Radial(x, y, P(115.4f), P(111.6f), L(80), {{0, gold0}, {0.45f, gold1}, {1, gold2}});
    });
    auto band = [&](float x, float y) {
        // u is 0 in the middle and 1 at 37 points out, where both edges have shifted by 6 points
        // (the top from 146 to 140), so the band bends around the egg.
        const float u = (x - 0) / L(37);
        const float top = P(146) - L(6) * u * u, bottom = P(162) - L(6) * u * u;
        // Adding 2 points to the distance shrinks the egg, which keeps the band clear of its
        // outline.
        return sdf::Intersect(egg(x, y) + L(2), std::max(top - y, y - bottom));
    };
    c.Fill(band, Rgba::Bytes(216, 64, 46, 217));
    const float gleamTurn = 0.349f;
    const float gs = std::cos(gleamTurn), gn = std::sin(gleamTurn);
    c.Fill(
        [&](float x, float y) {
            const float dx = x - P(110), dy = y - P(108);
            return sdf::Ellipse(dx * gs + dy * gn, -dx * gn + dy * gs, 0, 0, L(9), L(16));
        },
        Rgba(1, 1, 1, 0.6f));

    // A ball at rest on the rim.
    c.Fill([](float x, float y) { return sdf::Circle(x, y, P(196), P(218), L(13)); }, Rgba::Bytes(96, 96, 112));
    // Two points smaller than the dark disc beneath, which leaves a rim.
    c.Fill([](float x, float y) { return sdf::Circle(x, y, P(196), P(218), L(11)); }, Rgba::Bytes(242, 242, 246));
    c.Fill([](float x, float y) { return sdf::Circle(x, y, P(192), P(214), L(4)); }, Rgba(1, 1, 1));
    return c.ToImage();
}

}  // namespace eggspin
