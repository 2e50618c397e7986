/*
 * Maps canvas positions to pixels of one stored frame and returns averaged colours or pixel counts
 * for tests to judge. The scale is fixed once from the image's width and serves both axes, so
 * positions are right only when the image has the canvas's proportions. The Near overloads compare
 * such an average with an expected colour.
 */
#pragma once
// Reads colours off a captured frame at canvas positions (y up, origin at the centre).
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <utility>

#include "app/draw/RgbaImage.h"
#include "platform/Math.h"

namespace eggspin::test {

struct Rgb {
    float r = 0, g = 0, b = 0;
    float Luma() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
    friend std::ostream& operator<<(std::ostream& o, const Rgb& c) {
        return o << "(" << std::lround(c.r) << ", " << std::lround(c.g) << ", " << std::lround(c.b) << ")";
    }
};

class ImageProbe {
public:
    explicit ImageProbe(RgbaImage image, float canvasWidth = 720, float canvasHeight = 1280)
        : image_(std::move(image)),
          scale_(image_.width / canvasWidth),
          halfW_(canvasWidth / 2),
          halfH_(canvasHeight / 2) {}

    // Average over a small square (about 3 canvas units across).
    Rgb At(Vec2 canvas) const {
        const int cx = static_cast<int>(std::lround((canvas.x + halfW_) * scale_));
        // Image rows grow downwards, hence the subtraction: on an image 360 pixels wide the scale
        // is 0.5 and canvas (100, 200) lands on pixel (230, 220).
        const int cy = static_cast<int>(std::lround((halfH_ - canvas.y) * scale_));
        Rgb sum;
        int n = 0;
        for (int y = cy - 1; y <= cy + 1; ++y)
            for (int x = cx - 1; x <= cx + 1; ++x) {
                if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) continue;
                const uint8_t* p = image_.At(x, y);
                sum.r += p[0], sum.g += p[1], sum.b += p[2];
                ++n;
            }
        // A square wholly off the image leaves n at 0 and gives black.
        if (n) sum.r /= n, sum.g /= n, sum.b /= n;
        return sum;
    }
    // Pixels in a canvas rectangle (centre, half sizes) that pass the test.
    int Count(Vec2 centre, Vec2 half, const std::function<bool(const uint8_t*)>& test) const {
        const int x0 = std::max(0, static_cast<int>((centre.x - half.x + halfW_) * scale_));
        // Both ends are inclusive, so the clamp stops at the last column.
        const int x1 = std::min(image_.width - 1, static_cast<int>((centre.x + half.x + halfW_) * scale_));
        const int y0 = std::max(0, static_cast<int>((halfH_ - centre.y - half.y) * scale_));
        const int y1 = std::min(image_.height - 1, static_cast<int>((halfH_ - centre.y + half.y) * scale_));
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += test(image_.At(x, y)) ? 1 : 0;
        return n;
    }

private:
    // Must stay declared before scale_, whose initialiser reads image_.width.
    RgbaImage image_;
    float scale_;
    float halfW_;
    float halfH_;
};

// Color channels are scaled by 255 to match Rgb; the tolerance is on that scale, per channel.
inline bool Near(Rgb c, Color expected, float tolerance) {
    return std::fabs(c.r - expected.r * 255) <= tolerance && std::fabs(c.g - expected.g * 255) <= tolerance &&
           std::fabs(c.b - expected.b * 255) <= tolerance;
}
inline bool Near(Rgb a, Rgb b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

}  // namespace eggspin::test
