/*
 * Paints each shape as a stack of fills from back to front, in greys close to white with shading
 * worked out per pixel. Later fills blend over earlier ones, so their order decides what stays
 * visible. No state is kept between calls and the canvas is not cleared first. The shapes are
 * placed for a square canvas, where both axes run from -1 to 1; GlowLine alone adapts to the
 * canvas height.
 */
#include "app/draw/TableArt.h"

#include <cmath>

#include "app/draw/SdfShapes.h"
#include "app/draw/Shade.h"

namespace eggspin {

void TableArt::Box(SpriteCanvas& c) {
    // A soft bevel only: boxes often tile a surface (the track, the cone), and hard rims would read as seams.
    c.Fill([](float x, float y) { return sdf::RoundRect(x, y, 0, 0, 0.99f, 0.99f, 0.06f); }, Rgba(0.84f, 0.84f, 0.87f));
    // The gradient runs along y + 0.3x, which tilts the shading a little. The wide feather of 3
    // pixels blurs this layer into the one below.
    c.Fill(
        [](float x, float y) { return sdf::RoundRect(x, y, -0.01f, -0.01f, 0.93f, 0.93f, 0.05f); },
        [](float x, float y) { return Shade::Vertical(Rgba(1, 1, 1), Rgba(0.9f, 0.9f, 0.92f), y + x * 0.3f, -1, 1); },
        3);
}

void TableArt::Panel(SpriteCanvas& c) {
    c.Fill([](float x, float y) { return sdf::RoundRect(x, y, 0, 0, 0.98f, 0.98f, 0.22f); }, Rgba(0.58f, 0.58f, 0.62f));
    // Set slightly upwards, so more of the darker base shows below than above and the panel looks
    // raised.
    c.Fill([](float x, float y) { return sdf::RoundRect(x, y, 0, -0.03f, 0.88f, 0.86f, 0.16f); },
           [](float, float y) { return Shade::Vertical(Rgba(1, 1, 1), Rgba(0.84f, 0.84f, 0.86f), y, -0.9f, 0.9f); });
    c.Fill([](float x, float y) { return sdf::RoundRect(x, y, 0, -0.5f, 0.74f, 0.3f, 0.14f); }, Rgba(1, 1, 1, 0.28f),
           3);
}

void TableArt::PanelLit(SpriteCanvas& c) {
    // Bright all round its edge and lit from the middle: it reads as light, not only as a colour.
    c.Fill([](float x, float y) { return sdf::RoundRect(x, y, 0, 0, 0.98f, 0.98f, 0.22f); }, Rgba(1, 1, 1));
    c.Fill([](float x, float y) { return sdf::RoundRect(x, y, 0, 0, 0.8f, 0.8f, 0.14f); },
           [](float x, float y) {
               // Falls from 0.95 in the middle to 0.65 at a distance of 0.9 and stays there out to
               // the corners.
               const float k = 0.95f - 0.3f * std::min(1.0f, sdf::Length(x, y) / 0.9f);
               return Rgba(k, k, k);
           });
    c.Fill([](float x, float y) { return std::fabs(sdf::RoundRect(x, y, 0, 0, 0.89f, 0.89f, 0.18f)) - 0.025f; },
           Rgba(1, 1, 1, 0.9f), 2);
}

void TableArt::PanelHit(SpriteCanvas& c) {
    c.Fill([](float x, float y) { return sdf::RoundRect(x, y, 0, 0, 0.98f, 0.98f, 0.22f); }, Rgba(0.55f, 0.55f, 0.58f));
    c.Fill([](float x, float y) { return sdf::RoundRect(x, y, 0, -0.03f, 0.88f, 0.86f, 0.16f); },
           [](float x, float y) {
               // Broad diagonal stripes: a hit panel is striped whatever its colour looks like.
               const float band = std::fmod(x + y + 4.0f, 0.5f);
               // Each stripe is half of a 0.5 period. The 4 added above keeps fmod's argument
               // positive: at x + y = -0.1 it gives 0.4, a dark stripe, where a negative remainder
               // would always count as bright.
               const float k = band < 0.25f ? 1.0f : 0.68f;
               return Rgba(k, k, k);
           });
}

void TableArt::PanelGoal(SpriteCanvas& c) {
    // The panel goes first, as its opaque layers would cover the mark.
    Panel(c);
    c.Fill([](float x, float y) { return sdf::Ring(x, y, 0, 0, 0.7f, 0.07f); }, Rgba(0.35f, 0.35f, 0.38f), 2);
}

void TableArt::PanelDotted(SpriteCanvas& c) {
    Panel(c);
    for (float cx : {-0.62f, 0.62f})
        for (float cy : {-0.62f, 0.62f})
            c.Fill([cx, cy](float x, float y) { return sdf::Circle(x, y, cx, cy, 0.14f); }, Rgba(0.3f, 0.3f, 0.33f), 2);
}

void TableArt::Disk(SpriteCanvas& c) {
    c.Fill([](float x, float y) { return sdf::Circle(x, y, 0, 0, 0.995f); },
           [](float x, float y) {
               const float r = sdf::Length(x, y);
               // Rim, face with faint grooves, and a hub.
               if (r > 0.93f) return Rgba(0.5f, 0.5f, 0.55f);
               if (r > 0.9f) return Rgba(0.92f, 0.92f, 0.95f);
               // The face darkens outwards; the two grooves subtract from that, while the hub
               // replaces it.
               float k = 0.98f - 0.16f * r;
               if (std::fabs(r - 0.36f) < 0.006f || std::fabs(r - 0.62f) < 0.006f) k -= 0.08f;
               if (r < 0.13f) k = r < 0.1f ? 0.72f : 0.9f;
               // Light from the upper left, since y points down: the point (-0.6, -0.8) gains
               // 0.06.
               k += 0.06f * (-x * 0.6f - y * 0.8f);
               return Rgba(k, k, k * 1.02f);
           });
}

void TableArt::Ring(SpriteCanvas& c) {
    c.Fill([](float x, float y) { return sdf::Ring(x, y, 0, 0, 0.86f, 0.12f); },
           [](float x, float y) {
               // Brightest along the middle of the band, like a rounded tube.
               const float t = (sdf::Length(x, y) - 0.86f) / 0.12f;
               // 1 in the middle of the band and 0.6 at its edges, before the slight tilt of the
               // light. Soft edge pixels can lie just past the band, where the root of a negative
               // number would be NaN.
               const float k = 0.6f + 0.4f * std::sqrt(std::max(0.0f, 1 - t * t)) + 0.05f * (-x - y);
               return Rgba(k, k, k);
           });
}

void TableArt::Sphere(SpriteCanvas& c) {
    c.Fill([](float x, float y) { return sdf::Circle(x, y, 0, 0, 0.97f); },
           [](float x, float y) { return Shade::Round(Rgba(1, 1, 1), x, y, 0, 0, 0.97f, 0.97f, 0.85f); });
}

void TableArt::Shadow(SpriteCanvas& c) {
    c.Fill([](float x, float y) { return sdf::Circle(x, y, 0, 0, 1.0f); },
           [](float x, float y) {
               // Squared below, so the shadow thins quickly: 0.55 at the centre, about 0.14
               // halfway out. Without the floor at 0, edge pixels beyond the radius would darken
               // again.
               const float t = std::max(0.0f, 1 - sdf::Length(x, y));
               return Rgba(0, 0, 0, 0.55f * t * t);
           });
}

void TableArt::GlowLine(SpriteCanvas& c) {
    // A constant negative distance counts every pixel as inside, so the whole canvas is painted.
    c.Fill([](float, float) { return -1.0f; },
           [&](float, float y) {
               // From -1 at the top to 1 at the bottom whatever the canvas's proportions; at
               // either end the alpha is down to about 0.007.
               const float t = y / c.halfHeight();
               return Rgba(1, 1, 1, std::exp(-t * t * 5.0f));
           });
}

}  // namespace eggspin
