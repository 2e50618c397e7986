#include "app/draw/SpriteCanvas.h"

#include <cstdint>

namespace eggspin {

RgbaImage SpriteCanvas::ToImage() const {
    RgbaImage out(width_, height_);
    const size_t count = static_cast<size_t>(width_) * height_;
    std::vector<float> rgb(count * 3, 0.0f);
    std::vector<uint8_t> known(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const float a = px_[i * 4 + 3];
        if (a > 0.002f) {
            for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = std::clamp(px_[i * 4 + c] / a, 0.0f, 1.0f);
            known[i] = 1;
        }
    }
    // The unknown pixels next to a known one: the only ones a pass of growing can reach.
    auto forEachNeighbour = [this](size_t i, auto&& visit) {
        const int x = static_cast<int>(i % static_cast<size_t>(width_)), y = static_cast<int>(i / width_);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if ((dx || dy) && nx >= 0 && ny >= 0 && nx < width_ && ny < height_)
                    visit(static_cast<size_t>(ny) * width_ + nx);
            }
    };
    std::vector<uint8_t> queued(count, 0);
    std::vector<size_t> frontier;
    for (size_t i = 0; i < count; ++i) {
        if (!known[i]) continue;
        forEachNeighbour(i, [&](size_t j) {
            if (!known[j] && !queued[j]) {
                queued[j] = 1;
                frontier.push_back(j);
            }
        });
    }
    // A few passes of growing the known colours outwards are enough for bilinear sampling of the mip levels.
    std::vector<size_t> next;
    for (int pass = 0; pass < 6 && !frontier.empty(); ++pass) {
        for (size_t i : frontier) {
            float sum[3] = {0, 0, 0};
            int n = 0;
            forEachNeighbour(i, [&](size_t j) {
                if (!known[j]) return;  // pixels grown in this pass are no source yet
                for (int c = 0; c < 3; ++c) sum[c] += rgb[j * 3 + c];
                ++n;
            });
            for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = sum[c] / static_cast<float>(n);
        }
        next.clear();
        for (size_t i : frontier) known[i] = 1;
        for (size_t i : frontier) {
            forEachNeighbour(i, [&](size_t j) {
                if (!known[j] && !queued[j]) {
                    queued[j] = 1;
                    next.push_back(j);
                }
            });
        }
        frontier.swap(next);
    }
    // Values are in 0..1, so adding a half and truncating rounds them.
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) out.pixels[i * 4 + c] = static_cast<uint8_t>(rgb[i * 3 + c] * 255.0f + 0.5f);
        out.pixels[i * 4 + 3] = static_cast<uint8_t>(std::clamp(px_[i * 4 + 3], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    return out;
}

}  // namespace eggspin
