#pragma once
// Drawing onto clear pixels with ordinary blending leaves each colour multiplied
// by its alpha; dividing it out again gives pixels that blend as the drawing did.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace eggspin {

// ARGB8888 pixels, in place.
inline void ToStraightAlpha(uint32_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            pixels[i] = 0;
            continue;
        }
        auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        pixels[i] =
            (a << 24) | (straight((p >> 16) & 0xFF) << 16) | (straight((p >> 8) & 0xFF) << 8) | straight(p & 0xFF);
    }
}

}  // namespace eggspin
