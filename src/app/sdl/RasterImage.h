#pragma once
// Pixels the software raster reads or writes: 32-bit ARGB rows (alpha in the top
// byte, colours multiplied by it), `pitch` pixels apart. A texture that the
// raster may draw carries one as its user data (see Attach).
#include <SDL.h>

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

    // The texture's pixels for the raster; the image must live as long as the texture.
    static void Attach(SDL_Texture* texture, RasterImage* image) {
        if (texture) SDL_SetTextureUserData(texture, image);
    }
    static const RasterImage* Of(SDL_Texture* texture) {
        return texture ? static_cast<const RasterImage*>(SDL_GetTextureUserData(texture)) : nullptr;
    }
};

}  // namespace eggspin
