#pragma once
// Pixels the software raster reads or writes: 32-bit ARGB rows (alpha in the top
// byte, colours multiplied by it), `pitch` pixels apart.
#include <cstddef>
#include <cstdint>

namespace eggspin {

struct RasterImage {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    bool smooth = true;  // sampled between texels (false: the nearest one)

    bool Empty() const { return !pixels || width <= 0 || height <= 0; }
    uint32_t* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * pitch; }
};

}  // namespace eggspin
