/*
 * Builds each frame in memory from an under layer, an optional over layer and a frame layer that
 * joins them, then writes it to the output. Ensure must succeed before anything is painted,
 * because the sizes, buffers and streaming texture come from it. PaintUnder and PaintOver refresh
 * the kept layers, Compose merges them into frame_, and Show adds the moving items on the way out.
 * All four cut their areas into bands for the workers, sharing bands_, so one such pass must not
 * start inside another.
 */
#include "app/sdl/PixelLayers.h"

#include "app/sdl/SoftRaster.h"

namespace eggspin {

// A surface that fails the checks leaves the image empty, and Show then goes through the streaming
// texture. The pitch is kept in pixels: 2560 bytes a row become 640.
void PixelLayers::SetOutput(SDL_Surface* surface) {
    const Uint32 format = surface && surface->format ? surface->format->format : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    RasterImage image;
    if ((format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) && surface->pitch % 4 == 0 &&
        !SDL_MUSTLOCK(surface))
        image = {static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4, true};
    // New memory or a new shape cannot hold the last frame, so the next Show repaints it whole.
    // Passing the same surface again leaves the flag alone.
    if (image.pixels != direct_.pixels || image.width != direct_.width || image.height != direct_.height ||
        image.pitch != direct_.pitch)
        directFresh_ = true;
    direct_ = image;
}

void PixelLayers::Invalidate() {
    directFresh_ = true;
    output_.reset();
    under_ = {};
    over_ = {};
    frame_ = {};
    hasOver_ = false;
    width_ = height_ = 0;
}

// Takes the size from width_ and height_, so these must be set first. The image points into the
// vector and has to be renewed with it, since assign may move the storage.
void PixelLayers::Make(Buffer& buffer, uint32_t fill) {
    buffer.pixels.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
    buffer.image = {buffer.pixels.data(), width_, height_, width_, true};
}

bool PixelLayers::Ensure(int width, int height) {
    // output_ stands for the whole set: it is null after Invalidate or a failed attempt, so the
    // next call builds everything again.
    if (output_ && width == width_ && height == height_) return true;
    Invalidate();
    if (width <= 0 || height <= 0) return false;
    output_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!output_) return false;
    SDL_SetTextureBlendMode(output_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(output_.get(), SDL_ScaleModeNearest);
    width_ = width;
    height_ = height;
    whole_.assign(1, {0, 0, width, height});
    Make(under_, 0xFF000000u);
    Make(frame_, 0xFF000000u);
    return true;
}

// Sized by the last Ensure, which drops this layer whenever it rebuilds the others.
bool PixelLayers::EnsureOver() {
    if (!hasOver_) {
        Make(over_, 0);
        hasOver_ = true;
    }
    return true;
}

void PixelLayers::Paint(const DrawList& list, const std::vector<int>* items, const SDL_Rect* area,
                        const RasterImage& target) {
    auto draw = [&](const DrawList::Command& command, const SDL_Rect& clip, const SDL_Vertex* vertices,
                    const int* indices) {
        // Null for a texture with no raster image attached. Vertices are still drawn then, but a
        // turned image has nothing to read and is skipped.
        const RasterImage* texture = RasterImage::Of(command.texture);
        if (vertices) {
            SoftRaster::Draw(target, clip, vertices, command.vertexCount, indices, command.indexCount, texture);
            return;
        }
        if (texture) SoftRaster::DrawTurned(target, clip, *texture, command.to, command.degrees, command.pivot);
    };
    if (items) {
        list.Visit(*items, area, draw);
    } else {
        std::vector<int> all(list.Items().size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
        list.Visit(all, area, draw);
    }
}

template <class PaintBand>
void PixelLayers::InBands(const std::vector<SDL_Rect>& areas, PaintBand&& paint) {
    // An area at y 10 with 70 rows gives bands at 10, 42 and 74 with 32, 32 and 6 rows. paint may
    // run for several bands at once, so it must write only inside its own.
    bands_.clear();
    for (const SDL_Rect& area : areas)
        for (int y = area.y; y < area.y + area.h; y += kBandRows)
            bands_.push_back({area.x, y, area.w, std::min(kBandRows, area.y + area.h - y)});
    // Bands are apart, and each is painted with the items in the same order: the same pixels as one pass.
    workers_.Run(static_cast<int>(bands_.size()), [&](int i) { paint(bands_[static_cast<size_t>(i)]); });
}

void PixelLayers::PaintUnder(DrawList& list, const std::vector<int>& items, const std::vector<SDL_Rect>& areas) {
    InBands(areas, [&](const SDL_Rect& band) {
        // From black, as the whole layer started, so what is painted does not depend on what was there.
        SoftRaster::Fill(under_.image, band, 0xFF000000u);
        Paint(list, &items, &band, under_.image);
    });
}

void PixelLayers::PaintOver(DrawList& list, const std::vector<int>& items, const std::vector<SDL_Rect>& areas) {
    // Painted onto clear pixels, colours end up multiplied by alpha: Compose blends them as such.
    InBands(areas, [&](const SDL_Rect& band) {
        SoftRaster::Fill(over_.image, band, 0);
        Paint(list, &items, &band, over_.image);
    });
}

void PixelLayers::Compose(DrawList& list, const std::vector<int>& between, const std::vector<SDL_Rect>& areas) {
    InBands(areas, [&](const SDL_Rect& band) {
        // The copy comes first to wipe the restless items of the previous frame; the over layer
        // comes last to cover the new ones.
        SoftRaster::Copy(frame_.image, under_.image, band);
        Paint(list, &between, &band, frame_.image);
        if (hasOver_) SoftRaster::Over(frame_.image, over_.image, band);
    });
}

const std::vector<SDL_Rect>& PixelLayers::Show(DrawList& list, const std::vector<int>& moving,
                                               const std::vector<SDL_Rect>& changed) {
    // Used only when the surface and the layers agree in size, since areas and rows are copied one
    // to one.
    if (direct_.width == width_ && direct_.height == height_) {
        // The output still holds the last frame: only where it changes is painted again.
        shown_ = directFresh_ ? whole_ : changed;
        directFresh_ = false;
        InBands(shown_, [&](const SDL_Rect& band) {
            SoftRaster::Copy(direct_, frame_.image, band);
            Paint(list, &moving, &band, direct_);
        });
        return shown_;
    }
    // Left empty, this tells the caller that the output was drawn whole; a failed lock returns the
    // same.
    shown_.clear();
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(output_.get(), nullptr, &pixels, &pitch) != 0) return shown_;
    const RasterImage out{static_cast<uint32_t*>(pixels), width_, height_, pitch / 4, true};
    // A locked streaming texture need not hold its earlier pixels, so every row is written,
    // whatever `changed` says.
    InBands(whole_, [&](const SDL_Rect& band) {
        SoftRaster::Copy(out, frame_.image, band);
        Paint(list, &moving, &band, out);
    });
    SDL_UnlockTexture(output_.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, output_.get(), nullptr, nullptr);
    return shown_;
}

}  // namespace eggspin
