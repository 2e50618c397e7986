#include "app/sdl/TurningLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/sdl/PixelLayers.h"
#include "app/sdl/StraightAlpha.h"

namespace eggspin {
namespace {

constexpr int kLargestSide = 2048;
// Pixels less than half painted do not count in how far the picture reaches: at the rim, where
// the disk's soft edge meets the track's, which of the two goes over the other does not show.
constexpr uint32_t kFaint = 128;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0x100000001B3ull;
}

}  // namespace

TurningLayer::TurningLayer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    raster_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool TurningLayer::EnsureTextures(int width, int height) {
    if (picture_ && (raster_ || canvas_) && width == width_ && height == height_) return true;
    if (!raster_)
        canvas_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    picture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
    if ((!raster_ && !canvas_) || !picture_) {
        canvas_.reset();
        picture_.reset();
        return false;
    }
    if (canvas_) SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture_.get(), SDL_ScaleModeLinear);
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    image_ = {pixels_.data(), width, height, width, true};
    if (raster_) RasterImage::Attach(picture_.get(), &image_);
    return true;
}

bool TurningLayer::PaintParts(DrawList& parts) {
    if (raster_) {
        std::fill(pixels_.begin(), pixels_.end(), 0);
        PixelLayers::Paint(parts, nullptr, nullptr, image_);
        return true;
    }
    SDL_Texture* output = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, canvas_.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    parts.SendAll(renderer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), width_ * 4);
    SDL_SetRenderTarget(renderer_, output);
    return read == 0;
}

bool TurningLayer::Paint(DrawList& parts, SDL_FPoint pivot, uint64_t frame) {
    lastFrame_ = frame;
    if (frame < restUntil_) return false;
    const auto& items = parts.Items();
    if (items.empty()) return false;
    uint64_t signature = 0x84222325CBF29CE4ull;
    uint32_t pivotWords[2];
    std::memcpy(pivotWords, &pivot, sizeof pivotWords);
    signature = Mix(Mix(signature, pivotWords[0]), pivotWords[1]);
    SDL_Rect bounds = items.front().bounds;
    for (const DrawList::Item& item : items) {
        signature = Mix(signature, item.signature);
        SDL_UnionRect(&bounds, &item.bounds, &bounds);
    }
    if (picture_ && signature == signature_) return true;
    if (lastPainted_ != 0 && lastPainted_ + 1 == frame) {
        // Changing every frame: painting would cost more than it saves.
        restUntil_ = frame + kRestFrames;
        signature_ = 0;
        return false;
    }
    if (bounds.w <= 0 || bounds.h <= 0 || bounds.w > kLargestSide || bounds.h > kLargestSide ||
        !EnsureTextures(bounds.w, bounds.h))
        return false;

    parts.Translate(-bounds.x, -bounds.y);
    const bool painted = PaintParts(parts);
    parts.Translate(bounds.x, bounds.y);
    if (!painted) return false;

    // How far from the pivot the paint goes.
    const float px = pivot.x - static_cast<float>(bounds.x), py = pivot.y - static_cast<float>(bounds.y);
    float farthest = 0;
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
        const float dy = static_cast<float>(y) + 0.5f - py;
        for (int x = 0; x < width_; ++x) {
            if ((row[x] >> 24) < kFaint) continue;
            const float dx = static_cast<float>(x) + 0.5f - px;
            farthest = std::max(farthest, dx * dx + dy * dy);
        }
    }
    // The raster reads the picture as painted; the renderer (should it ever draw it) blends plain colours.
    std::vector<uint32_t>& plain = raster_ ? straight_ : pixels_;
    if (raster_) plain.assign(pixels_.begin(), pixels_.end());
    ToStraightAlpha(plain.data(), plain.size());
    SDL_UpdateTexture(picture_.get(), nullptr, plain.data(), width_ * 4);
    place_ = {static_cast<float>(bounds.x), static_cast<float>(bounds.y), static_cast<float>(bounds.w),
              static_cast<float>(bounds.h)};
    // Texel centres, as footprints are exact shapes: what only touches the picture's rim counts as apart.
    // Turned, the next texel is blended in as well.
    reach_ = std::sqrt(farthest) + 1.0f;
    signature_ = signature;
    lastPainted_ = frame;
    ++version_;
    ++paintings_;
    return true;
}

}  // namespace eggspin
