/*
 * Draws lists through an SDL renderer in one of two ways, chosen at construction: with a software
 * renderer the raster writes the output's pixels, otherwise sender_ passes the commands to SDL. A
 * frame runs from BeginFrame, which measures the output and sets the logical size aside, to
 * EndFrame, which puts it back. On the software way LockOutput comes before ShowOutput; they share
 * locked_ and shown_, by which kept_ tells whether the pixels still hold the last frame.
 */
#include "app/sdl/SdlDrawDevice.h"

#include "app/draw/PixelLayers.h"
#include "app/draw/SoftRaster.h"
#include "app/sdl/TextureLayers.h"

namespace eggspin {

SdlDrawDevice::SdlDrawDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // If the renderer cannot be queried, it is treated as not software.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

DrawDevice::Output SdlDrawDevice::BeginFrame() {
    frame_ = {};
    SDL_GetRendererOutputSize(renderer_, &frame_.width, &frame_.height);
    SDL_RenderGetLogicalSize(renderer_, &frame_.logicalWidth, &frame_.logicalHeight);
    // Read before the logical size is cleared, which also resets the scale.
    SDL_RenderGetScale(renderer_, &frame_.scaleX, &frame_.scaleY);
    // Drawn in output pixels: the logical size is set aside until the end of the frame.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    sender_.ResetCalls();
    return frame_;
}

void SdlDrawDevice::EndFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A logical size brings its own scale with it, so the saved scale is put back only when there
    // was none.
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
        // Nothing was locked, so ShowOutput must not be called.
        if (out.Empty()) return;
        SoftRaster::Fill(out, {0, 0, out.width, out.height}, 0xFF000000u);
        PixelLayers::Paint(list, nullptr, nullptr, out);
        ShowOutput(nullptr);
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    sender_.SendAll(renderer_, list);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// The texture is created on the first upload and reused after that, so its size must not change
// until Release. Rows are taken as tightly packed: 100 pixels wide means 400 bytes each.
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
    // Cleared so that a later Upload creates a new texture.
    texture.native = nullptr;
}

bool SdlDrawDevice::PaintPixels(const DrawList& list, int width, int height, uint32_t* premultiplied) {
    if (software_) return false;
    // The canvas is kept between calls and remade only for another size.
    if (!canvas_ || canvasWidth_ != width || canvasHeight_ != height) {
        canvas_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
        if (!canvas_) return false;
        SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
        canvasWidth_ = width;
        canvasHeight_ = height;
    }
    SDL_Texture* output = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, canvas_.get());
    // Starting from clear pixels, blending leaves colours multiplied by alpha: white at alpha 128
    // ends up as about 128 in each channel.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    sender_.SendAll(renderer_, list);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Reads the current target, so it has to come before the old target is put back, which happens
    // even when reading fails.
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, premultiplied, width * 4);
    SDL_SetRenderTarget(renderer_, output);
    return read == 0;
}

namespace {

// The surface's pixels as ours: 32 bits with red, green and blue where ours are (alpha unused or ours).
RasterImage PixelsOf(SDL_Surface* surface) {
    // An empty image means the pixels cannot be used directly. The raster counts pitch in pixels,
    // so the bytes must divide by 4.
    if (!surface || !surface->format || SDL_MUSTLOCK(surface) || surface->pitch % 4 != 0) return {};
    const Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return {};
    return {static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4, true};
}

// Compares address and shape, not the pixels' contents.
bool SameImage(const RasterImage& a, const RasterImage& b) {
    return a.pixels == b.pixels && a.width == b.width && a.height == b.height && a.pitch == b.pitch;
}

}  // namespace

// The window takes precedence over the surface; null for both turns straight drawing off.
bool SdlDrawDevice::DrawStraightInto(SDL_Window* window, SDL_Surface* surface) {
    if (!software_) return false;
    straightWindow_ = window;
    straightSurface_ = surface;
    // Looked at now: a surface that is not ours to write leaves the output as it was.
    straight_ = !PixelsOf(window ? SDL_GetWindowSurface(window) : surface).Empty();
    if (!straight_) straightWindow_ = nullptr, straightSurface_ = nullptr;
    // Forgets the last image shown, so the next frame does not count as kept.
    shown_ = {};
    return straight_;
}

RasterImage SdlDrawDevice::LockOutput() {
    const int w = frame_.width, h = frame_.height;
    if (w <= 0 || h <= 0) return {};
    if (straight_) {
        // Looked up each frame: a resized window has a new surface.
        locked_ = PixelsOf(straightWindow_ ? SDL_GetWindowSurface(straightWindow_) : straightSurface_);
        // A surface that does not match the size measured in BeginFrame is not drawn into.
        if (locked_.width != w || locked_.height != h) locked_ = {};
        // True only if this very memory was the last one shown; a new surface after a resize has
        // to be painted whole.
        kept_ = !locked_.Empty() && SameImage(locked_, shown_);
        return locked_;
    }
    // Locked texture memory need not hold the previous frame, so it never counts as kept.
    kept_ = false;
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

void SdlDrawDevice::ShowOutput(const std::vector<PixelRect>* areas) {
    if (straight_) {
        // Recorded for the comparison in the next LockOutput.
        shown_ = locked_;
        // A plain surface already has its pixels; only a window must be told to update.
        if (!straightWindow_) return;
        rects_.clear();
        // Null stands for the whole output, while an empty list updates nothing.
        if (areas)
            for (const PixelRect& a : *areas) rects_.push_back({a.x, a.y, a.w, a.h});
        else
            rects_.push_back({0, 0, locked_.width, locked_.height});
        if (!rects_.empty())
            SDL_UpdateWindowSurfaceRects(straightWindow_, rects_.data(), static_cast<int>(rects_.size()));
        return;
    }
    // The pixels reach the texture on unlocking, so this comes before the copy. The clip is lifted
    // so the copy covers the whole output.
    SDL_UnlockTexture(output_.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, output_.get(), nullptr, nullptr);
}

}  // namespace eggspin
