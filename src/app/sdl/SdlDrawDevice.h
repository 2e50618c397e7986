#pragma once
// The shared drawing code on an SDL renderer: a GPU one draws the recorded
// lists and keeps the layers as its textures; the software one has the frames
// drawn in memory and only shows them.
#include <SDL.h>

#include "app/draw/DrawDevice.h"
#include "app/sdl/SdlDeleter.h"
#include "app/sdl/SdlListSender.h"

namespace eggspin {

class SdlDrawDevice final : public DrawDevice {
public:
    explicit SdlDrawDevice(SDL_Renderer* renderer);

    bool DrawsInMemory() const override { return software_; }
    Output BeginFrame() override;
    void EndFrame() override;
    std::unique_ptr<LayerStore> MakeLayers() override;
    void DrawAll(const DrawList& list) override;
    int CallsSent() const override { return sender_.Calls(); }
    bool Upload(Texture& texture, const uint32_t* straightArgb) override;
    void Release(Texture& texture) noexcept override;
    bool PaintPixels(const DrawList& list, int width, int height, uint32_t* premultiplied) override;
    RasterImage LockOutput() override;
    void ShowOutput() override;

    // Lost textures (a device reset): the output is made again.
    void Invalidate() { output_.reset(); }

private:
    SDL_Renderer* renderer_;
    bool software_ = false;
    SdlListSender sender_;
    Output frame_;
    TexturePtr output_;  // in memory: the shown frame, written each frame
    TexturePtr canvas_;  // on a GPU: what lists are painted into before being read back
    int canvasWidth_ = 0, canvasHeight_ = 0;
};

}  // namespace eggspin
