#include "app/draw/PixelLayers.h"

#include <cmath>

#include "app/draw/SoftRaster.h"

namespace eggspin {

void PixelLayers::Invalidate() {
    under_ = {};
    over_ = {};
    frame_ = {};
    hasOver_ = false;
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
    Make(under_, 0xFF000000u);
    Make(frame_, 0xFF000000u);
    return true;
}

bool PixelLayers::EnsureOver() {
    if (!hasOver_) {
        Make(over_, 0);
        hasOver_ = true;
    }
    return true;
}

void PixelLayers::Paint(const DrawList& list, const std::vector<int>* items, const PixelRect* area,
                        const RasterImage& target) {
    auto draw = [&](const DrawList::Command& command, const PixelRect& clip, const Vertex* vertices,
                    const int* indices) {
        const RasterImage* texture = command.texture ? command.texture->Raster() : nullptr;
        if (vertices) {
            SoftRaster::Draw(target, clip, vertices, command.vertexCount, indices, command.indexCount, texture);
            return;
        }
        // A turned copy: the rectangle's corners turned clockwise about the pivot.
        const double a = command.degrees * 3.14159265358979 / 180.0;
        const auto c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        const RectF& to = command.to;
        const float px = to.x + command.pivot.x, py = to.y + command.pivot.y;
        const float xs[4] = {to.x, to.x + to.w, to.x + to.w, to.x}, ys[4] = {to.y, to.y, to.y + to.h, to.y + to.h};
        const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        Vertex corners[4];
        for (int k = 0; k < 4; ++k) {
            const float dx = xs[k] - px, dy = ys[k] - py;
            corners[k] = {{px + dx * c - dy * s, py + dx * s + dy * c}, {255, 255, 255, 255}, {us[k], vs[k]}};
        }
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        SoftRaster::Draw(target, clip, corners, 4, quad, 6, texture);
    };
    if (items) {
        list.Visit(*items, area, draw);
    } else {
        std::vector<int> all(list.Items().size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
        list.Visit(all, area, draw);
    }
}

void PixelLayers::PaintUnder(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) {
    for (const PixelRect& area : areas) {
        // From black, as the whole layer started, so what is painted does not depend on what was there.
        SoftRaster::Fill(under_.image, area, 0xFF000000u);
        Paint(list, &items, &area, under_.image);
    }
}

void PixelLayers::PaintOver(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) {
    // Painted onto clear pixels, colours end up multiplied by alpha: Compose blends them as such.
    for (const PixelRect& area : areas) {
        SoftRaster::Fill(over_.image, area, 0);
        Paint(list, &items, &area, over_.image);
    }
}

void PixelLayers::Compose(DrawList& list, const std::vector<int>& between, const std::vector<PixelRect>& areas) {
    for (const PixelRect& area : areas) {
        SoftRaster::Copy(frame_.image, under_.image, area);
        Paint(list, &between, &area, frame_.image);
        if (hasOver_) SoftRaster::Over(frame_.image, over_.image, area);
    }
}

void PixelLayers::Show(DrawList& list, const std::vector<int>& moving) {
    const RasterImage out = device_.LockOutput();
    if (out.Empty() || out.width != width_ || out.height != height_) return;
    SoftRaster::Copy(out, frame_.image, {0, 0, width_, height_});
    Paint(list, &moving, nullptr, out);
    device_.ShowOutput();
}

}  // namespace eggspin
