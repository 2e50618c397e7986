#pragma once
// The shared drawing code on an SDL renderer: a GPU one draws the recorded
// lists and keeps the layers as its textures; the software one has the frames
// drawn in memory and only shows them.
#include <SDL.h>

#include <vector>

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
    bool OutputKept() const override { return kept_; }
    void ShowOutput(const std::vector<PixelRect>* areas) override;

    // Frames drawn in memory go straight into the pixels of the window's own surface (which the
    // software renderer draws on too), and only the areas that changed are sent to the screen;
    // or, with no window, into the surface the renderer draws on. Such an output keeps what was
    // shown, so a frame paints only what changed. False when the surface's pixels are not ours.
    bool DrawStraightInto(SDL_Window* window, SDL_Surface* surface);
    // Shows its frames itself: the caller does not present the renderer.
    bool PresentsItself() const { return straightWindow_ != nullptr; }

    // Lost textures (a device reset): the output is made again.
    void Invalidate() {
        output_.reset();
        shown_ = {};
    }

private:
    SDL_Renderer* renderer_;
    bool software_ = false;
    SdlListSender sender_;
    Output frame_;
    TexturePtr output_;  // in memory: the shown frame, written each frame
    TexturePtr canvas_;  // on a GPU: what lists are painted into before being read back
    int canvasWidth_ = 0, canvasHeight_ = 0;
    // Drawing straight into a surface.
    SDL_Window* straightWindow_ = nullptr;
    SDL_Surface* straightSurface_ = nullptr;
    bool straight_ = false;
    RasterImage locked_, shown_;  // the output as locked this frame, and as last shown
    bool kept_ = false;
    std::vector<SDL_Rect> rects_;
};

}  // namespace eggspin
