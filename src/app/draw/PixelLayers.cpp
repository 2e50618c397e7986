#include "app/draw/PixelLayers.h"

#include <algorithm>

#include "app/draw/SoftRaster.h"

namespace eggspin {

void PixelLayers::Invalidate() {
    under_ = {};
    frame_ = {};
    width_ = height_ = 0;
}

void PixelLayers::Make(Buffer& buffer, uint32_t fill) {
    buffer.pixels.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
    buffer.image = {buffer.pixels.data(), width_, height_, width_, true};
}

bool PixelLayers::Ensure(int width, int height) {
    if (width_ > 0 && width == width_ && height == height_) return true;
    Invalidate();
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    whole_.assign(1, {0, 0, width, height});
    Make(under_, 0xFF000000u);
    Make(frame_, 0xFF000000u);
    return true;
}

bool PixelLayers::EnsureOver() { return true; }

void PixelLayers::Paint(const DrawList& list, const std::vector<int>* items, const PixelRect* area,
                        const RasterImage& target) {
    auto draw = [&](const DrawList::Command& command, const PixelRect& clip, const Vertex* vertices,
                    const int* indices) {
        const RasterImage* texture = command.texture ? command.texture->Raster() : nullptr;
        if (vertices) {
            SoftRaster::Draw(target, clip, vertices, command.vertexCount, indices, command.indexCount, texture);
            return;
        }
        if (texture)
            SoftRaster::DrawTurned(target, clip, *texture, command.to, command.degrees, command.pivot, command.extent);
    };
    if (items)
        list.Visit(*items, area, draw);
    else
        list.VisitAll(area, draw);
}

template <class PaintBand>
void PixelLayers::InBands(const std::vector<PixelRect>& areas, PaintBand&& paint) {
    bands_.clear();
    long pixels = 0;
    for (const PixelRect& area : areas) {
        pixels += static_cast<long>(area.w) * area.h;
        for (int y = area.y; y < area.y + area.h; y += kBandRows)
            bands_.push_back({area.x, y, area.w, std::min(kBandRows, area.y + area.h - y)});
    }
    // Most frames' damage is painted here at once: waking the workers would cost more than it saves.
    if (pixels <= kSmallDamage) {
        for (const PixelRect& band : bands_) paint(band);
        return;
    }
    // Bands are apart, and each is painted with the items in the same order: the same pixels as one pass.
    workers_.Run(static_cast<int>(bands_.size()), [&](int i) { paint(bands_[static_cast<size_t>(i)]); });
}

void PixelLayers::PaintUnder(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) {
    InBands(areas, [&](const PixelRect& band) {
        // From black, as the whole layer started, so what is painted does not depend on what was there.
        SoftRaster::Fill(under_.image, band, 0xFF000000u);
        Paint(list, &items, &band, under_.image);
    });
}

void PixelLayers::PaintOver(DrawList&, const std::vector<int>&, const std::vector<PixelRect>&) {
    // No over layer: Compose draws its items.
}

void PixelLayers::Compose(DrawList& list, const std::vector<int>& between, const std::vector<int>& over,
                          const std::vector<PixelRect>& areas) {
    InBands(areas, [&](const PixelRect& band) {
        SoftRaster::Copy(frame_.image, under_.image, band);
        Paint(list, &between, &band, frame_.image);
        // The items over the restless ones, drawn again where the frame changed: as the plain redraw lays them on.
        Paint(list, &over, &band, frame_.image);
    });
}

void PixelLayers::Show(DrawList& list, const std::vector<int>& moving, const std::vector<PixelRect>& changed) {
    const RasterImage out = device_.LockOutput();
    if (out.Empty() || out.width != width_ || out.height != height_) return;
    // An output that still holds the last frame is painted again only where it changes.
    const bool kept = device_.OutputKept();
    InBands(kept ? changed : whole_, [&](const PixelRect& band) {
        SoftRaster::Copy(out, frame_.image, band);
        Paint(list, &moving, &band, out);
    });
    device_.ShowOutput(kept ? &changed : nullptr);
}

}  // namespace eggspin
