#pragma once
// A part of the table that turns as one piece (the disk and all that is fixed on
// it): painted once as it stands unturned, then shown each frame as one turned
// copy rather than dozens of turned parts. It is painted again when its parts
// change; a part that keeps changing makes it step aside for a while.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/sdl/DrawList.h"
#include "app/sdl/RasterImage.h"
#include "app/sdl/SdlDeleter.h"

namespace eggspin {

class TurningLayer {
public:
    explicit TurningLayer(SDL_Renderer* renderer);

    // Makes the picture of `parts` (recorded unturned, in output pixels), to be turned about
    // `pivot`. False when the parts are better drawn one by one this frame (they changed in the
    // last frame too, or there is no texture to paint into).
    bool Paint(DrawList& parts, SDL_FPoint pivot, uint64_t frame);

    SDL_Texture* Picture() const { return picture_.get(); }
    uint64_t Version() const { return version_; }      // changes whenever the picture does
    const SDL_FRect& Place() const { return place_; }  // the unturned picture, output pixels
    float Reach() const { return reach_; }             // pixels from the pivot its paint reaches
    int Paintings() const { return paintings_; }
    uint64_t LastFrame() const { return lastFrame_; }

    // Frames a layer stays aside once its parts changed two frames running.
    static constexpr uint64_t kRestFrames = 30;

private:
    bool EnsureTextures(int width, int height);
    bool PaintParts(DrawList& parts);

    SDL_Renderer* renderer_;
    bool raster_ = false;           // painted by the software raster rather than the renderer
    TexturePtr canvas_;             // the renderer draws the parts into this
    TexturePtr picture_;            // and their pixels, with straight alpha again, are shown from this
    std::vector<uint32_t> pixels_;  // as painted: colours times alpha
    std::vector<uint32_t> straight_;
    RasterImage image_;  // the picture for the raster
    int width_ = 0, height_ = 0;
    uint64_t signature_ = 0;
    uint64_t version_ = 0;
    uint64_t lastPainted_ = 0;
    uint64_t restUntil_ = 0;
    uint64_t lastFrame_ = 0;
    int paintings_ = 0;
    SDL_FRect place_{0, 0, 0, 0};
    float reach_ = 0;
};

}  // namespace eggspin
