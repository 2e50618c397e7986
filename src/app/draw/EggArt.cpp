/*
 * Paints one egg from distance functions, which are negative inside a shape and zero on its edge.
 * Paint lays down the shadow, then the body, the pattern of the kind, the rim and the highlight,
 * each over the last. Patterns go through Decorate or DecorateMetal, which cut them to the egg's
 * outline and shade them with the same centre and radii as the body, so they seem to lie on its
 * surface. Coordinates are centred on the canvas, with y growing downwards.
 */
#include "app/draw/EggArt.h"

#include <cmath>

#include "app/draw/SdfShapes.h"
#include "app/draw/Shade.h"

namespace eggspin {
namespace {

constexpr float kCx = 0.0f, kCy = 0.07f, kRx = 0.84f, kRy = 1.2f;

float EggShape(float x, float y) { return sdf::Egg(x, y, kCx, kCy, kRx, kRy); }

// Stays within 0 to 1 for negative input too (-0.3 gives 0.7), so repeating patterns run on across
// zero without mirroring.
float Fract(float v) { return v - std::floor(v); }

// Paints a pattern clipped to the egg, lit like the egg.
template <class Pattern>
void Decorate(SpriteCanvas& c, Pattern&& pattern, Rgba colour) {
    c.Fill([&](float x, float y) { return sdf::Intersect(EggShape(x, y), pattern(x, y)); },
           [&](float x, float y) { return Shade::Round(colour, x, y, kCx, kCy, kRx, kRy, 0.3f); });
}
template <class Pattern>
void DecorateMetal(SpriteCanvas& c, Pattern&& pattern, Rgba colour) {
    c.Fill([&](float x, float y) { return sdf::Intersect(EggShape(x, y), pattern(x, y)); },
           [&](float x, float y) { return Shade::Metal(colour, x, y, kCx, kCy, kRx, kRy); });
}

// Unlike the patterns, a sparkle is neither cut to the egg nor shaded, so its points may stick out
// past the outline.
void Sparkle(SpriteCanvas& c, float cx, float cy, float r) {
    c.Fill([&](float x, float y) { return sdf::Star(x, y, cx, cy, r, r * 0.22f, 4); }, Rgba(1, 1, 1, 0.95f));
}

struct EggLook {
    Rgba base;
    bool metal;
};

// Indexed by kind, so the order matters. The base colours the body and, darkened, the rim; the
// rainbow egg takes only its rim from here, and the last kind has a gold rim of its own.
constexpr EggLook kLooks[14] = {
    {Rgba::Bytes(250, 246, 236), false},  // white
    {Rgba::Bytes(184, 118, 66), false},   // brown
    {Rgba::Bytes(206, 212, 224), true},   // silver
    {Rgba::Bytes(250, 196, 48), true},    // gold
    {Rgba::Bytes(112, 206, 110), false},  // Lv1 green, zigzag
    {Rgba::Bytes(84, 164, 244), false},   // Lv2 blue, dots
    {Rgba::Bytes(246, 128, 182), false},  // Lv3 pink, stripes
    {Rgba::Bytes(146, 88, 214), false},   // Lv4 purple, stars
    {Rgba::Bytes(252, 152, 46), false},   // Lv5 orange, waves
    {Rgba::Bytes(36, 178, 176), false},   // Lv6 teal, diamonds
    {Rgba::Bytes(222, 48, 62), false},    // Lv7 red, jewelled band
    {Rgba::Bytes(255, 255, 255), false},  // Lv8 rainbow
    {Rgba::Bytes(150, 228, 255), false},  // Lv9 crystal
    {Rgba::Bytes(46, 32, 74), false},     // Lv10 night with gold
};

}  // namespace

void EggArt::Paint(SpriteCanvas& c, int kind) {
    // An unknown kind becomes the plain white egg, which also keeps the table lookup in range.
    if (kind < 0 || kind > 13) kind = 0;
    const EggLook look = kLooks[kind];
    const float u = c.unit();

    c.Shadow(EggShape, 0.04f, 0.07f, 0.12f * u, 0.30f);

    if (kind == 11) {
        // Rainbow bands across the egg.
        c.Fill(EggShape, [&](float x, float y) {
            // Bands are 0.42 high and a sixth of the hue apart: y = 0 gives 1.25 / 0.42 = 2.98, so
            // band 2 and hue 2 / 6 + 0.98 = 1.31.
            const float band = std::floor((y + 1.25f) / 0.42f);
            return Shade::Round(Shade::Hue(band / 6.0f + 0.98f).Scaled(0.95f), x, y, kCx, kCy, kRx, kRy);
        });
    } else if (kind == 12) {
        // Crystal facets: sectors of alternating brightness.
        c.Fill(EggShape, [&](float x, float y) {
            const float a = std::atan2(y - 0.1f, x + 0.05f);
            // Eight sectors of 45 degrees. An angle of exactly pi gives sector 8, which is even
            // like sector 0 on the other side of that line, so no seam shows.
            const int sector = static_cast<int>(std::floor((a + sdf::kPi) / (sdf::kPi / 4)));
            const float r = sdf::Length(x, y - 0.1f);
            float k = sector % 2 == 0 ? 1.0f : 0.82f;
            // The middle is a brighter round facet that overrides the sectors.
            if (r < 0.32f) k = 1.08f;
            return Shade::Round(look.base.Scaled(k), x, y, kCx, kCy, kRx, kRy, 0.8f);
        });
    } else if (look.metal) {
        c.Fill(EggShape, [&](float x, float y) { return Shade::Metal(look.base, x, y, kCx, kCy, kRx, kRy); });
    } else {
        c.Fill(EggShape, [&](float x, float y) { return Shade::Round(look.base, x, y, kCx, kCy, kRx, kRy); });
    }

    const Rgba white = Rgba::Bytes(255, 255, 250);
    switch (kind) {
        case 1:  // speckles
            for (int i = 0; i < 14; ++i) {
                // Sine and cosine of the index scatter the speckles but give the same places on
                // every run. The first lies at (0, 0.95), and the radii cycle through 0.035, 0.055
                // and 0.075.
                const float sx = std::sin(i * 12.9898f) * 0.6f, sy = std::cos(i * 78.233f) * 0.95f;
                Decorate(
                    c, [&](float x, float y) { return sdf::Circle(x, y, sx, sy, 0.035f + 0.02f * (i % 3)); },
                    Rgba::Bytes(120, 70, 36));
            }
            break;
        case 2:
        case 3:
            // Silver and gold share one band, 0.1 thick and slightly tilted: its middle is at y =
            // 0.48 for x = 0 and at 0.44 for x = 0.8.
            DecorateMetal(
                c, [](float x, float y) { return std::fabs(y - 0.48f + 0.05f * x) - 0.05f; },
                kind == 2 ? Rgba::Bytes(150, 160, 190) : Rgba::Bytes(230, 140, 30));
            break;
        case 4:  // zigzag band
            Decorate(
                c,
                [](float x, float y) {
                    // A triangle wave between -0.11 and 0.11 that repeats every 1 / 2.4 = 0.42; at
                    // x = 0 it is at its peak of 0.11.
                    const float zig = (std::fabs(Fract(x * 2.4f) - 0.5f) * 4 - 1) * 0.11f;
                    // On the slanted edges the value grows faster than the real distance, since
                    // the wave's slope is 2.4 * 4 * 0.11 = 1.06. Scaling it by 0.75 evens out the
                    // edge without moving it, because zero stays zero.
                    return (std::fabs(y - 0.12f - zig) - 0.1f) * 0.75f;
                },
                white);
            break;
        case 5:  // polka dots
            Decorate(
                c,
                [](float x, float y) {
                    const float s = 0.46f;
                    const float row = std::floor(y / s);
                    // Every other row is shifted by half a cell. Negative rows work as well: -1 %
                    // 2 is -1, which is not zero, so row -1 is shifted like row 1.
                    const float ox = (static_cast<int>(row) % 2 == 0) ? 0.0f : s * 0.5f;
                    // Position measured from the middle of the cell, from -0.23 to 0.23. The dot's
                    // radius of 0.1 stays well inside, so no dot is cut at a cell border.
                    const float lx = Fract((x + ox) / s) * s - s / 2, ly = Fract(y / s) * s - s / 2;
                    return sdf::Length(lx, ly) - 0.1f;
                },
                white);
            break;
        case 6:  // two stripes
            Decorate(
                c, [](float, float y) { return std::fabs(y + 0.3f) - 0.1f; }, white);
            Decorate(
                c, [](float, float y) { return std::fabs(y - 0.36f) - 0.1f; }, Rgba::Bytes(255, 224, 90));
            break;
        case 7:  // stars
            Decorate(
                c, [](float x, float y) { return sdf::Star(x, y, -0.3f, -0.25f, 0.26f, 0.11f, 5); },
                Rgba::Bytes(255, 222, 70));
            Decorate(
                c, [](float x, float y) { return sdf::Star(x, y, 0.32f, 0.22f, 0.24f, 0.1f, 5, 0.3f); },
                Rgba::Bytes(255, 222, 70));
            Decorate(
                c, [](float x, float y) { return sdf::Star(x, y, -0.18f, 0.78f, 0.2f, 0.085f, 5, -0.2f); },
                Rgba::Bytes(255, 222, 70));
            break;
        case 8:  // waves
            // The factor 0.8 makes up for the wave's slope (0.09 * 7.5 = 0.68), as in the zigzag.
            for (float y0 : {-0.28f, 0.42f})
                Decorate(
                    c,
                    [y0](float x, float y) { return (std::fabs(y - y0 - 0.09f * std::sin(x * 7.5f)) - 0.08f) * 0.8f; },
                    Rgba::Bytes(214, 48, 40));
            break;
        case 9:  // a row of diamonds between two dotted rows
            Decorate(
                c,
                [](float x, float y) {
                    const float s = 0.42f;
                    // The half-cell shift puts a diamond at x = 0; the dotted rows below have
                    // none, so their dots sit at 0.15 on either side.
                    const float lx = Fract((x + s / 2) / s) * s - s / 2, ly = y - 0.1f;
                    // The sum is a ratio that reaches 1 on the edge, 0.15 across and 0.22 up.
                    // Multiplying by 0.12 brings it back to roughly canvas distance, so the edge
                    // is as soft as that of other shapes.
                    return (std::fabs(lx) / 0.15f + std::fabs(ly) / 0.22f - 1) * 0.12f;
                },
                white);
            for (float y0 : {-0.32f, 0.52f})
                Decorate(
                    c,
                    [y0](float x, float y) {
                        const float s = 0.3f;
                        const float lx = Fract(x / s) * s - s / 2;
                        return sdf::Length(lx, y - y0) - 0.06f;
                    },
                    Rgba::Bytes(255, 236, 120));
            break;
        case 10:  // gold band with blue jewels
            DecorateMetal(
                c, [](float, float y) { return std::fabs(y - 0.12f) - 0.17f; }, Rgba::Bytes(250, 200, 60));
            // Painted after the band, which spans y from -0.05 to 0.29; the jewels reach from 0.02
            // to 0.22 and so stay within it.
            for (float jx : {-0.52f, 0.0f, 0.52f})
                Decorate(
                    c, [jx](float x, float y) { return sdf::Circle(x, y, jx, 0.12f, 0.1f); },
                    Rgba::Bytes(70, 130, 255));
            break;
        case 12:
            Sparkle(c, -0.38f, -0.42f, 0.2f);
            Sparkle(c, 0.42f, 0.4f, 0.14f);
            break;
        case 13: {  // gold rims and a crown
            for (float y0 : {-0.62f, 0.72f})
                DecorateMetal(
                    c, [y0](float, float y) { return std::fabs(y - y0) - 0.06f; }, Rgba::Bytes(250, 204, 70));
            const sdf::P crown[] = {{-0.42f, 0.3f}, {-0.48f, -0.2f}, {-0.22f, 0.02f}, {0.0f, -0.32f},
                                    {0.22f, 0.02f}, {0.48f, -0.2f},  {0.42f, 0.3f}};
            // Subtracting 0.02 grows the outline by that much and rounds the crown's points.
            DecorateMetal(
                c, [&](float x, float y) { return sdf::Polygon(x, y, crown) - 0.02f; }, Rgba::Bytes(255, 210, 70));
            Decorate(
                c, [](float x, float y) { return sdf::Circle(x, y, 0.0f, 0.12f, 0.08f); }, Rgba::Bytes(230, 40, 70));
            Sparkle(c, 0.45f, -0.55f, 0.16f);
            Sparkle(c, -0.5f, 0.55f, 0.12f);
            break;
        }
        default:
            break;
    }

    // A darker rim keeps the egg readable on light and dark backgrounds.
    const Rgba rim = kind == 13 ? Rgba::Bytes(250, 200, 70, 200) : look.base.Scaled(0.55f).WithAlpha(0.55f);
    // The ring runs from 0.042 inside the outline to 0.002 outside it, so the rim hardly widens
    // the egg. It comes after the pattern to cover the pattern's cut ends.
    c.Fill([](float x, float y) { return std::fabs(EggShape(x, y) + 0.02f) - 0.022f; }, rim);
    // Soft highlight on the upper left.
    c.Fill([](float x, float y) { return sdf::Ellipse(x, y, -0.34f, -0.5f, 0.16f, 0.3f); }, Rgba(1, 1, 1, 0.5f),
           0.1f * u);
}

}  // namespace eggspin
