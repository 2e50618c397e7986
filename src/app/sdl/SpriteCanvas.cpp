/*
 * Turns float pixels, whose colours are stored multiplied by alpha, into an 8-bit image with
 * straight alpha. Colours are divided out where there is enough alpha, then spread into the
 * unpainted pixels around them, so that filtering at a sprite's edge does not mix in black. Alpha
 * itself is not spread.
 */
#include "app/sdl/SpriteCanvas.h"

#include <cstdint>

namespace eggspin {

RgbaImage SpriteCanvas::ToImage() const {
    RgbaImage out(width_, height_);
    std::vector<float> rgb(static_cast<size_t>(width_) * height_ * 3, 0.0f);
    std::vector<uint8_t> known(static_cast<size_t>(width_) * height_, 0);
    for (size_t i = 0; i < known.size(); ++i) {
        const float a = px_[i * 4 + 3];
        if (a > 0.002f) {
            // Colour 0.25 at alpha 0.5 comes out as 0.5, stored as 128.
            for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = std::clamp(px_[i * 4 + c] / a, 0.0f, 1.0f);
            known[i] = 1;
        }
    }
    // A few passes of growing the known colours outwards are enough for bilinear sampling of the mip levels.
    std::vector<uint8_t> next = known;
    // Each pass reaches one pixel further, diagonals included. New pixels are marked in next, not
    // in known, so a pass averages just what earlier passes settled and the scan direction does
    // not matter.
    for (int pass = 0; pass < 6; ++pass) {
        bool grew = false;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const size_t i = static_cast<size_t>(y) * width_ + x;
                if (known[i]) continue;
                float sum[3] = {0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const size_t j = static_cast<size_t>(ny) * width_ + nx;
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += rgb[j * 3 + c];
                        ++n;
                    }
                if (n == 0) continue;
                for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = sum[c] / n;
                next[i] = 1;
                grew = true;
            }
        known = next;
        // Either no gap is left or there was no colour to grow from.
        if (!grew) break;
    }
    for (size_t i = 0; i < known.size(); ++i) {
        for (int c = 0; c < 3; ++c) out.pixels[i * 4 + c] = static_cast<uint8_t>(std::lround(rgb[i * 3 + c] * 255.0f));
        out.pixels[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(px_[i * 4 + 3], 0.0f, 1.0f) * 255.0f));
    }
    return out;
}

}  // namespace eggspin
