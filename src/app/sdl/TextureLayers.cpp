/*
 * Keeps the still parts of a picture in textures, so that a frame redraws just the areas that
 * changed and the moving items. Ensure makes the under and frame layers, and EnsureOver adds the
 * over layer when one is wanted. PaintUnder and PaintOver refresh areas of their layers, Compose
 * stacks under, the items between and over into the frame layer, and Show draws that with the
 * moving items on top. Painting into a layer switches the render target, and the caller's target
 * is put back afterwards.
 */
#include "app/sdl/TextureLayers.h"

#include "app/draw/StraightAlpha.h"

namespace eggspin {
namespace {

// Without blending, a copy of a layer replaces what is below it, alpha included. Null when the
// texture cannot be made.
TexturePtr MakeTarget(SDL_Renderer* renderer, int width, int height, SDL_BlendMode blend) {
    TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (t) {
        SDL_SetTextureBlendMode(t.get(), blend);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    }
    return t;
}

// Clears the whole texture and puts the caller's target back; the renderer's draw colour stays
// changed.
void ClearTarget(SDL_Renderer* renderer, SDL_Texture* texture, Uint8 alpha) {
    SDL_Texture* output = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, alpha);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, output);
}

}  // namespace

void TextureLayers::Invalidate() {
    under_.reset();
    overCanvas_.reset();
    over_.reset();
    frame_.reset();
}

// True with the layers untouched when the size is the same. A new size drops all four textures,
// the over layer too, so EnsureOver and the painting have to follow again. After a failure under_
// is null, so the next call tries afresh.
bool TextureLayers::Ensure(int width, int height) {
    if (under_ && frame_ && width == width_ && height == height_) return true;
    Invalidate();
    if (!SDL_RenderTargetSupported(renderer_) || width <= 0 || height <= 0) return false;
    under_ = MakeTarget(renderer_, width, height, SDL_BLENDMODE_NONE);
    frame_ = MakeTarget(renderer_, width, height, SDL_BLENDMODE_NONE);
    if (!under_ || !frame_) {
        Invalidate();
        return false;
    }
    width_ = width;
    height_ = height;
    ClearTarget(renderer_, under_.get(), 255);
    ClearTarget(renderer_, frame_.get(), 255);
    return true;
}

// Takes its size from the last successful Ensure, which must come first.
bool TextureLayers::EnsureOver() {
    if (overCanvas_ && over_) return true;
    overCanvas_ = MakeTarget(renderer_, width_, height_, SDL_BLENDMODE_NONE);
    over_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_));
    if (!overCanvas_ || !over_) {
        overCanvas_.reset();
        over_.reset();
        return false;
    }
    SDL_SetTextureBlendMode(over_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(over_.get(), SDL_ScaleModeNearest);
    // Room for the whole layer, which PaintOver reuses for each area it reads back. Here the zeros
    // make over_ see-through, as a new texture's pixels are undefined.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    SDL_UpdateTexture(over_.get(), nullptr, pixels_.data(), width_ * 4);
    ClearTarget(renderer_, overCanvas_.get(), 0);
    return true;
}

// Fills a rectangle rather than using SDL_RenderClear, which would wipe the whole target. The clip
// left by the last Send has to go first, and blending is off so that alpha 0 is really written
// instead of leaving the old pixels.
void TextureLayers::Clear(const PixelRect& area, Uint8 alpha) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, alpha);
    SDL_RenderFillRect(renderer_, ToSdl(&area));
    SDL_SetRenderDrawBlendMode(renderer_, mode);
}

void TextureLayers::PaintAreas(SDL_Texture* target, Uint8 clearAlpha, DrawList& list, const std::vector<int>& items,
                               const std::vector<PixelRect>& areas) {
    // The target stays bound on return: PaintOver reads from it, and the callers restore the
    // output.
    SDL_SetRenderTarget(renderer_, target);
    for (const PixelRect& area : areas) {
        // From the layer's empty state, so what is painted does not depend on what was there.
        Clear(area, clearAlpha);
        sender_.Send(renderer_, list, &items, &area);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void TextureLayers::PaintUnder(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) {
    SDL_Texture* output = SDL_GetRenderTarget(renderer_);
    PaintAreas(under_.get(), 255, list, items, areas);  // opaque black, as the whole layer started
    SDL_SetRenderTarget(renderer_, output);
}

void TextureLayers::PaintOver(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) {
    SDL_Texture* output = SDL_GetRenderTarget(renderer_);
    PaintAreas(overCanvas_.get(), 0, list, items, areas);  // see-through
    for (const PixelRect& area : areas) {
        // Rows are packed to the area's width: an area of 100 x 20 uses the first 2000 entries,
        // 400 bytes a row. Areas must therefore lie within the layer.
        if (SDL_RenderReadPixels(renderer_, ToSdl(&area), SDL_PIXELFORMAT_ARGB8888, pixels_.data(), area.w * 4) != 0)
            continue;
        ToStraightAlpha(pixels_.data(), static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
        SDL_UpdateTexture(over_.get(), ToSdl(&area), pixels_.data(), area.w * 4);
    }
    SDL_SetRenderTarget(renderer_, output);
}

// The over items are not needed here, as their layer already holds them painted.
void TextureLayers::Compose(DrawList& list, const std::vector<int>& between, const std::vector<int>&,
                            const std::vector<PixelRect>& areas) {
    SDL_Texture* output = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_.get());
    for (const PixelRect& area : areas) {
        // Send leaves its last command's clip set, which would cut off the copy for the next area.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, under_.get(), ToSdl(&area), ToSdl(&area));
        sender_.Send(renderer_, list, &between, &area);
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Blended, unlike the under copy, so the items between show through its clear parts.
        if (over_) SDL_RenderCopy(renderer_, over_.get(), ToSdl(&area), ToSdl(&area));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, output);
}

// Draws into whatever target is bound, without switching. The frame layer's copy replaces what was
// there, so moving items leave no trail from the last frame.
void TextureLayers::Show(DrawList& list, const std::vector<int>& moving, const std::vector<PixelRect>&) {
    // Drawn whole: on a GPU the copy of the frame layer costs next to nothing.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_.get(), nullptr, nullptr);
    sender_.Send(renderer_, list, &moving, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace eggspin
