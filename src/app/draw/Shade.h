#pragma once
// Lighting helpers shared by the procedural art: one light from the upper left.
#include <algorithm>
#include <cmath>

#include "app/draw/SpriteCanvas.h"

namespace eggspin {

class Shade {
public:
    // A ball-like surface over the ellipse (cx, cy, rx, ry): diffuse light and a highlight.
    static Rgba Round(Rgba base, float x, float y, float cx, float cy, float rx, float ry, float shine = 0.55f) {
        const float nx = std::clamp((x - cx) / rx, -1.0f, 1.0f), ny = std::clamp((y - cy) / ry, -1.0f, 1.0f);
        const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
        constexpr float lx = -0.42f, ly = -0.58f, lz = 0.70f;
        const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
        // Reflection of the light about the normal, against a viewer straight in front.
        const float rz = 2 * diffuse * nz - lz;
        const float highlight = std::pow(std::max(0.0f, rz), 28.0f) * shine;
        const float k = 0.42f + 0.68f * diffuse;
        return {std::min(1.0f, base.r * k + highlight), std::min(1.0f, base.g * k + highlight),
                std::min(1.0f, base.b * k + highlight), base.a};
    }
    // A polished metal look: bright sky above a dark horizon, light ground below.
    static Rgba Metal(Rgba base, float x, float y, float cx, float cy, float rx, float ry) {
        const float ny = (y - cy) / ry, nx = (x - cx) / rx;
        const float t = ny + 0.08f * nx;
        float k;
        if (t < 0.0f)
            k = 1.25f - 0.35f * (t + 1.0f);
        else
            k = 0.55f + 0.55f * std::min(1.0f, t * 1.3f);
        const float rim = std::sqrt(std::clamp(1 - nx * nx - ny * ny, 0.0f, 1.0f));
        k *= 0.75f + 0.25f * rim;
        return {std::min(1.0f, base.r * k), std::min(1.0f, base.g * k), std::min(1.0f, base.b * k), base.a};
    }
    static Rgba Vertical(Rgba top, Rgba bottom, float y, float y0, float y1) {
        return Rgba::Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f));
    }
    // A colour wheel, for rainbow details.
    static Rgba Hue(float h) {
        h = h - std::floor(h);
        const float r = std::clamp(std::fabs(h * 6 - 3) - 1, 0.0f, 1.0f);
        const float g = std::clamp(2 - std::fabs(h * 6 - 2), 0.0f, 1.0f);
        const float b = std::clamp(2 - std::fabs(h * 6 - 4), 0.0f, 1.0f);
        return {r, g, b, 1};
    }
};

}  // namespace eggspin
