#pragma once
// The page's canvas where the browser would draw WebGL on the CPU: the frames are painted in
// memory by the shared software raster, through its layers (only what changed is painted
// again), and only the changed areas are put on a 2D canvas. Such a browser also lays a WebGL
// canvas into the page on the CPU, reading every frame's pixels back and waiting for them on the
// page's thread; a 2D canvas it lays in as it is.
#include <cstdint>
#include <vector>

#include "app/web/PageDrawDevice.h"

namespace eggspin {

class WebCanvas2dDevice final : public PageDrawDevice {
public:
    WebCanvas2dDevice(float canvasWidth, float canvasHeight);

    bool Open(const char* canvasSelector) override;
    bool DrawsOnCpu() const override { return true; }
    void SetOutputSize(int width, int height) override;

    bool DrawsInMemory() const override { return true; }
    Output BeginFrame() override;
    void EndFrame() override {}
    std::unique_ptr<LayerStore> MakeLayers() override;
    void DrawAll(const DrawList& list) override;
    bool Upload(Texture&, const uint32_t*) override { return false; }
    void Release(Texture&) noexcept override {}
    bool PaintPixels(const DrawList&, int, int, uint32_t*) override { return false; }
    RasterImage LockOutput() override;
    bool OutputKept() const override { return kept_; }
    void ShowOutput(const std::vector<PixelRect>* areas) override;

private:
    // One area of the frame onto the canvas, its colours in the order the canvas takes them.
    void Put(const PixelRect& area);

    std::vector<uint32_t> frame_;  // what the raster paints (ARGB words)
    std::vector<uint32_t> rgba_;   // the same pixels as the canvas reads them (R, G, B, A bytes)
    bool shown_ = false;           // the canvas holds the last frame at this size
    bool kept_ = false;
};

}  // namespace eggspin
