#pragma once
// The page's canvas as a draw device: frames are drawn in memory by the shared
// software raster, then shown through WebGL as one texture on one quad (the
// raster's bytes go up as they are, only the rows that changed; the shader reads
// them in their order).
#include <cstdint>
#include <vector>

#include "app/draw/DrawDevice.h"

namespace eggspin {

class WebDrawDevice final : public DrawDevice {
public:
    WebDrawDevice(float canvasWidth, float canvasHeight);
    ~WebDrawDevice() override;
    WebDrawDevice(const WebDrawDevice&) = delete;
    WebDrawDevice& operator=(const WebDrawDevice&) = delete;

    // A WebGL context on the canvas element; false (and said in Error) without one.
    bool Open(const char* canvasSelector);
    const char* Error() const { return error_; }
    // The canvas's size in device pixels, set before each frame.
    void SetOutputSize(int width, int height);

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
    bool MakeProgram();

    int logicalWidth_, logicalHeight_;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
    bool kept_ = false;  // the pixels (and the texture) hold the last frame shown
    std::vector<PixelRect> bands_;
    int context_ = 0;
    unsigned program_ = 0, texture_ = 0, quad_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;
    const char* error_ = "";
};

}  // namespace eggspin
