#pragma once
// Layers kept as pixels in memory and drawn by the software raster: for a device
// that draws in memory, which is then only asked to show the finished frame.
#include <cstdint>
#include <vector>

#include "app/draw/DrawDevice.h"
#include "app/draw/LayerStore.h"
#include "app/draw/RasterImage.h"
#include "app/draw/RasterWorkers.h"

namespace eggspin {

class PixelLayers final : public LayerStore {
public:
    explicit PixelLayers(DrawDevice& device) : device_(device) {}

    bool Ensure(int width, int height) override;
    bool EnsureOver() override;
    // Its items are drawn as the frame is put together: a window-sized layer fewer to keep.
    bool HasOver() const override { return false; }
    void Invalidate() override;
    void PaintUnder(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) override;
    void PaintOver(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) override;
    void Compose(DrawList& list, const std::vector<int>& between, const std::vector<int>& over,
                 const std::vector<PixelRect>& areas) override;
    void Show(DrawList& list, const std::vector<int>& moving, const std::vector<PixelRect>& changed) override;

    // The list's items (all when `items` is null) drawn into `target`, within `area` when there is one.
    static void Paint(const DrawList& list, const std::vector<int>* items, const PixelRect* area,
                      const RasterImage& target);

private:
    struct Buffer {
        std::vector<uint32_t> pixels;
        RasterImage image;
    };
    void Make(Buffer& buffer, uint32_t fill);
    // Each area cut into bands of rows, paint(band) called for each band on the workers.
    template <class PaintBand>
    void InBands(const std::vector<PixelRect>& areas, PaintBand&& paint);

    static constexpr int kBandRows = 32;
    // Damage painted on the calling thread alone: one core paints this much in a couple of
    // milliseconds, well within a frame, and waking the workers for it would cost more CPU than
    // it saves (the turning disk and what moves on it, every frame). Only the frame a round
    // starts, with much of the window to paint again, is shared out.
    static constexpr long kSmallDamage = 640 * 1024;

    DrawDevice& device_;
    Buffer under_, frame_;
    int width_ = 0, height_ = 0;
    RasterWorkers workers_;
    std::vector<PixelRect> bands_;
    std::vector<PixelRect> whole_;  // the one area of the whole output
};

}  // namespace eggspin
