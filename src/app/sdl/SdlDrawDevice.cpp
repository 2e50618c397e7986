#include "app/sdl/SdlDrawDevice.h"

#include "app/draw/PixelLayers.h"
#include "app/draw/SoftRaster.h"
#include "app/sdl/TextureLayers.h"

namespace eggspin {

SdlDrawDevice::SdlDrawDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

DrawDevice::Output SdlDrawDevice::BeginFrame() {
    frame_ = {};
    SDL_GetRendererOutputSize(renderer_, &frame_.width, &frame_.height);
    SDL_RenderGetLogicalSize(renderer_, &frame_.logicalWidth, &frame_.logicalHeight);
    SDL_RenderGetScale(renderer_, &frame_.scaleX, &frame_.scaleY);
    // Drawn in output pixels: the logical size is set aside until the end of the frame.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    sender_.ResetCalls();
    return frame_;
}

void SdlDrawDevice::EndFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_.logicalWidth > 0 && frame_.logicalHeight > 0)
        SDL_RenderSetLogicalSize(renderer_, frame_.logicalWidth, frame_.logicalHeight);
    else
        SDL_RenderSetScale(renderer_, frame_.scaleX, frame_.scaleY);
}

std::unique_ptr<LayerStore> SdlDrawDevice::MakeLayers() {
    if (software_) return std::make_unique<PixelLayers>(*this);
    return std::make_unique<TextureLayers>(renderer_, sender_);
}

void SdlDrawDevice::DrawAll(const DrawList& list) {
    if (software_) {
        const RasterImage out = LockOutput();
        if (out.Empty()) return;
        SoftRaster::Fill(out, {0, 0, out.width, out.height}, 0xFF000000u);
        PixelLayers::Paint(list, nullptr, nullptr, out);
        ShowOutput();
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    sender_.SendAll(renderer_, list);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlDrawDevice::Upload(Texture& texture, const uint32_t* straightArgb) {
    auto* t = static_cast<SDL_Texture*>(texture.native);
    if (!t) {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texture.width,
                              texture.height);
        if (!t) return false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        texture.native = t;
    }
    return SDL_UpdateTexture(t, nullptr, straightArgb, texture.width * 4) == 0;
}

void SdlDrawDevice::Release(Texture& texture) noexcept {
    SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.native));
    texture.native = nullptr;
}

bool SdlDrawDevice::PaintPixels(const DrawList& list, int width, int height, uint32_t* premultiplied) {
    if (software_) return false;
    if (!canvas_ || canvasWidth_ != width || canvasHeight_ != height) {
        canvas_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
        if (!canvas_) return false;
        SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
        canvasWidth_ = width;
        canvasHeight_ = height;
    }
    SDL_Texture* output = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, canvas_.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    sender_.SendAll(renderer_, list);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, premultiplied, width * 4);
    SDL_SetRenderTarget(renderer_, output);
    return read == 0;
}

RasterImage SdlDrawDevice::LockOutput() {
    const int w = frame_.width, h = frame_.height;
    if (w <= 0 || h <= 0) return {};
    int tw = 0, th = 0;
    if (!output_ || SDL_QueryTexture(output_.get(), nullptr, nullptr, &tw, &th) != 0 || tw != w || th != h) {
        output_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
        if (!output_) return {};
        SDL_SetTextureBlendMode(output_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(output_.get(), SDL_ScaleModeNearest);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(output_.get(), nullptr, &pixels, &pitch) != 0) return {};
    return {static_cast<uint32_t*>(pixels), w, h, pitch / 4, true};
}

void SdlDrawDevice::ShowOutput() {
    SDL_UnlockTexture(output_.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, output_.get(), nullptr, nullptr);
}

}  // namespace eggspin
