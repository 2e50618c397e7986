/*
 * Makes and refills textures for both kinds of device. Pixels either stay in the texture,
 * premultiplied for the software raster, or go through Upload as straight alpha. MakeTexture and
 * Update share one path, which DrawsInMemory decides.
 */
#include "app/draw/DrawDevice.h"

#include <algorithm>

#include "app/draw/SoftRaster.h"
#include "app/draw/StraightAlpha.h"

namespace eggspin {

Texture::~Texture() {
    // Only a texture with a native copy calls back, so its device has to outlive it.
    if (native && device) device->Release(*this);
}

TextureRef DrawDevice::MakeTexture(int width, int height, const uint32_t* straightArgb) {
    if (width <= 0 || height <= 0) return nullptr;
    auto texture = std::make_unique<Texture>(this, width, height);
    if (!Update(*texture, straightArgb)) return nullptr;
    return texture;
}

TextureRef DrawDevice::AdoptTexture(int width, int height, std::vector<uint32_t> premultiplied) {
    if (width <= 0 || height <= 0 || premultiplied.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return nullptr;
    if (!DrawsInMemory()) {
        // Upload takes straight alpha, so the premultiplied pixels are converted back in place
        // first.
        ToStraightAlpha(premultiplied.data(), premultiplied.size());
        return MakeTexture(width, height, premultiplied.data());
    }
    auto texture = std::make_unique<Texture>(this, width, height);
    texture->pixels = std::move(premultiplied);
    // The image points into the texture's own vector, so it is set after the move.
    texture->image = {texture->pixels.data(), width, height, width, true};
    return texture;
}

bool DrawDevice::Update(Texture& texture, const uint32_t* straightArgb) {
    if (!DrawsInMemory()) return Upload(texture, straightArgb);
    KeepForRaster(texture, straightArgb);
    return true;
}

void DrawDevice::KeepForRaster(Texture& texture, const uint32_t* straightArgb) {
    const size_t count = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height);
    texture.pixels.assign(straightArgb, straightArgb + count);
    SoftRaster::Premultiply(texture.pixels.data(), count);
    // Set again on each update, because assign may have moved the pixels to new storage.
    texture.image = {texture.pixels.data(), texture.width, texture.height, texture.width, true};
}

}  // namespace eggspin
