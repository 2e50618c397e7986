#pragma once
// A small painter for the procedural sprites: fills signed-distance shapes with
// anti-aliased edges into a float RGBA buffer. Units: the origin is the centre,
// y points down, one unit is half the shorter side.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/draw/RgbaImage.h"

namespace eggspin {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Rgba Bytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr Rgba Scaled(float k) const { return {r * k, g * k, b * k, a}; }
    constexpr Rgba WithAlpha(float na) const { return {r, g, b, na}; }
    static constexpr Rgba Mix(Rgba x, Rgba y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

class SpriteCanvas {
public:
    // Off only to check the tile skipping against a full pass.
    static inline bool cullTiles = true;

    SpriteCanvas(int width, int height)
        : width_(width),
          height_(height),
          unit_(std::min(width, height) * 0.5f),
          px_(static_cast<size_t>(width) * height * 4, 0.0f) {}

    int width() const { return width_; }
    int height() const { return height_; }
    float unit() const { return unit_; }
    float halfWidth() const { return width_ * 0.5f / unit_; }
    float halfHeight() const { return height_ * 0.5f / unit_; }

    // Paints where the distance is negative; `feather` widens the soft edge (in pixels).
    // Tiles far outside the shape are skipped on the distance at their centre alone.
    template <class Distance, class Paint>
    void Fill(Distance&& distance, Paint&& paint, float feather = 1.0f) {
        const float inv = 1.0f / unit_;
        // A pixel's distance differs from its tile centre's by at most the slope times the gap;
        // the art's distances are true or close to it, so a slope of 2 leaves a wide margin.
        const float skipBeyond = 0.5f * feather + 2.0f * kTileHalfDiagonal;
        for (int ty = 0; ty < height_; ty += kTile) {
            const int yEnd = std::min(height_, ty + kTile);
            for (int tx = 0; tx < width_; tx += kTile) {
                const int xEnd = std::min(width_, tx + kTile);
                bool whollyInside = false;
                if (cullTiles) {
                    const float cx = ((tx + xEnd) * 0.5f - width_ * 0.5f) * inv;
                    const float cy = ((ty + yEnd) * 0.5f - height_ * 0.5f) * inv;
                    const float centre = distance(cx, cy) * unit_;
                    if (centre > skipBeyond) continue;
                    whollyInside = centre < -skipBeyond;  // every pixel fully covered
                }
                for (int py = ty; py < yEnd; ++py) {
                    const float y = (py + 0.5f - height_ * 0.5f) * inv;
                    for (int px = tx; px < xEnd; ++px) {
                        const float x = (px + 0.5f - width_ * 0.5f) * inv;
                        const float d = whollyInside ? -feather : distance(x, y) * unit_;
                        const float cover = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
                        if (cover <= 0) continue;
                        Blend(static_cast<size_t>(py) * width_ + px, paint(x, y), cover);
                    }
                }
            }
        }
    }
    template <class Distance>
    void Fill(Distance&& distance, Rgba colour, float feather = 1.0f) {
        Fill(
            distance, [colour](float, float) { return colour; }, feather);
    }
    // A blurred dark copy of the shape, offset: lifts a sprite off any background.
    template <class Distance>
    void Shadow(Distance&& distance, float dx, float dy, float blurPx, float opacity) {
        Fill([&](float x, float y) { return distance(x - dx, y - dy); }, Rgba(0, 0, 0, opacity), blurPx);
    }

    // Straight-alpha bytes; colours bleed into transparent pixels so filtering shows no dark fringe.
    RgbaImage ToImage() const;

private:
    static constexpr int kTile = 8;
    static constexpr float kTileHalfDiagonal = 0.7072f * kTile;  // from a tile's centre to its far corner

    void Blend(size_t i, Rgba c, float cover) {
        float* d = &px_[i * 4];
        const float a = std::clamp(c.a * cover, 0.0f, 1.0f);
        d[0] = c.r * a + d[0] * (1 - a);
        d[1] = c.g * a + d[1] * (1 - a);
        d[2] = c.b * a + d[2] * (1 - a);
        d[3] = a + d[3] * (1 - a);
    }

    int width_;
    int height_;
    float unit_;
    std::vector<float> px_;  // premultiplied
};

}  // namespace eggspin
