#pragma once
// Layers kept as pixels in memory and drawn by the software raster: for SDL's
// software renderer, which is then only asked to show the finished frame.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/sdl/LayerStore.h"
#include "app/sdl/RasterImage.h"
#include "app/sdl/RasterWorkers.h"
#include "app/sdl/SdlDeleter.h"

namespace eggspin {

class PixelLayers final : public LayerStore {
public:
    explicit PixelLayers(SDL_Renderer* renderer) : renderer_(renderer) {}

    bool Ensure(int width, int height) override;
    bool EnsureOver() override;
    bool HasOver() const override { return hasOver_; }
    void Invalidate() override;
    void PaintUnder(DrawList& list, const std::vector<int>& items, const std::vector<SDL_Rect>& areas) override;
    void PaintOver(DrawList& list, const std::vector<int>& items, const std::vector<SDL_Rect>& areas) override;
    void Compose(DrawList& list, const std::vector<int>& between, const std::vector<SDL_Rect>& areas) override;
    const std::vector<SDL_Rect>& Show(DrawList& list, const std::vector<int>& moving,
                                      const std::vector<SDL_Rect>& changed) override;
    // Straight into the surface when it holds 32-bit pixels with red, green and blue where ours are.
    void SetOutput(SDL_Surface* surface) override;
    bool KeepsOutput() const override { return !direct_.Empty(); }

    // The list's items (all when `items` is null) drawn into `target`, within `area` when there is one.
    static void Paint(const DrawList& list, const std::vector<int>* items, const SDL_Rect* area,
                      const RasterImage& target);

private:
    struct Buffer {
        std::vector<uint32_t> pixels;
        RasterImage image;
    };
    void Make(Buffer& buffer, uint32_t fill);
    // Each area cut into bands of rows, paint(band) called for each band on the workers.
    template <class PaintBand>
    void InBands(const std::vector<SDL_Rect>& areas, PaintBand&& paint);

    static constexpr int kBandRows = 32;

    SDL_Renderer* renderer_;
    Buffer under_, over_, frame_;
    TexturePtr output_;  // the shown frame, written each frame
    int width_ = 0, height_ = 0;
    bool hasOver_ = false;
    RasterWorkers workers_;
    std::vector<SDL_Rect> bands_;
    std::vector<SDL_Rect> whole_;  // the one area of the whole output
    RasterImage direct_;           // the output's own pixels, when drawn straight into
    bool directFresh_ = true;      // what they hold is not the last frame shown
    std::vector<SDL_Rect> shown_;
};

}  // namespace eggspin
