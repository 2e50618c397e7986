#pragma once
// A part of the table that turns as one piece (the disk and all that is fixed on
// it): painted once as it stands unturned, then shown each frame as one turned
// copy rather than dozens of turned parts. It is painted again when its parts
// change; a part that keeps changing makes it step aside for a while. A part of
// the canvas that fades is kept the same way, and laid on at its alpha.
#include <cstdint>
#include <vector>

#include "app/draw/DrawDevice.h"
#include "app/draw/DrawList.h"
#include "app/draw/RasterImage.h"
#include "app/draw/RasterWorkers.h"

namespace eggspin {

class TurningLayer {
public:
    // With workers, the raster paints the picture in bands on them.
    explicit TurningLayer(DrawDevice& device, RasterWorkers* workers = nullptr);

    // Makes the picture of `parts` (recorded unturned, in output pixels), to be turned about
    // `pivot`. False when the parts are better drawn one by one this frame (they changed in the
    // last frame too, or there is no texture to paint into).
    bool Paint(DrawList& parts, PointF pivot, uint64_t frame);

    const Texture* Picture() const { return picture_.get(); }
    uint64_t Version() const { return version_; }  // changes whenever the picture does
    const RectF& Place() const { return place_; }  // the unturned picture, output pixels
    float Reach() const { return reach_; }         // pixels from the pivot its paint reaches
    float Extent() const { return extent_; }       // pixel centres from the pivot its faintest paint lies at
    int Paintings() const { return paintings_; }
    uint64_t LastFrame() const { return lastFrame_; }

    // Frames a layer stays aside once its parts changed two frames running.
    static constexpr uint64_t kRestFrames = 30;

private:
    bool EnsureTextures(int width, int height);
    bool PaintParts(DrawList& parts);
    uint32_t* Canvas();  // where the parts are painted

    DrawDevice& device_;
    RasterWorkers* workers_;
    TextureRef picture_;            // the parts' pixels, shown turned
    std::vector<uint32_t> pixels_;  // as painted (colours times alpha), for a device that keeps its own copy
    int width_ = 0, height_ = 0;
    uint64_t signature_ = 0;
    uint64_t version_ = 0;
    uint64_t lastPainted_ = 0;
    uint64_t restUntil_ = 0;
    uint64_t lastFrame_ = 0;
    int paintings_ = 0;
    RectF place_{0, 0, 0, 0};
    float reach_ = 0;
    float extent_ = 0;
};

}  // namespace eggspin
