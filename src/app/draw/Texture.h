#pragma once
// A picture the drawing code draws with. When frames are drawn in memory its
// pixels are kept here for the software raster; a GPU keeps its own copy
// (`native`), which the device that made it frees.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/draw/RasterImage.h"

namespace eggspin {

class DrawDevice;

struct Texture {
    Texture(DrawDevice* owner, int w, int h) : device(owner), width(w), height(h) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The pixels for the raster, or nullptr when only the device has them.
    const RasterImage* Raster() const { return image.Empty() ? nullptr : &image; }

    DrawDevice* device;
    int width;
    int height;
    std::vector<uint32_t> pixels;  // premultiplied ARGB, behind `image`
    RasterImage image;
    void* native = nullptr;  // the device's own texture
};

using TextureRef = std::unique_ptr<Texture>;

}  // namespace eggspin
