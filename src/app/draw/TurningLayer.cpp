#include "app/draw/TurningLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

#include "app/draw/PixelLayers.h"
#include "app/draw/StraightAlpha.h"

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

TurningLayer::TurningLayer(DrawDevice& device, RasterWorkers* workers) : device_(device), workers_(workers) {}

bool TurningLayer::EnsureTextures(int width, int height) {
    if (picture_ && width == width_ && height == height_) return true;
    if (device_.DrawsInMemory()) {
        // Painted straight into the picture the raster reads: no second buffer of its size.
        picture_ = std::make_unique<Texture>(&device_, width, height);
        picture_->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        picture_->image = {picture_->pixels.data(), width, height, width, true};
    } else {
        pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        picture_ = device_.MakeTexture(width, height, pixels_.data());
    }
    if (!picture_) return false;
    width_ = width;
    height_ = height;
    return true;
}

uint32_t* TurningLayer::Canvas() { return device_.DrawsInMemory() ? picture_->pixels.data() : pixels_.data(); }

bool TurningLayer::PaintParts(DrawList& parts) {
    uint32_t* canvas = Canvas();
    std::fill_n(canvas, static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u);
    if (device_.PaintPixels(parts, width_, height_, canvas)) return true;
    const RasterImage image{canvas, width_, height_, width_, true};
    if (!workers_) {
        PixelLayers::Paint(parts, nullptr, nullptr, image);
        return true;
    }
    // Bands of rows apart, each painted with every item in order: the same pixels as one pass.
    constexpr int kBandRows = 32;
    workers_->Run((height_ + kBandRows - 1) / kBandRows, [&](int band) {
        const PixelRect rows{0, band * kBandRows, width_, std::min(kBandRows, height_ - band * kBandRows)};
        PixelLayers::Paint(parts, nullptr, &rows, image);
    });
    return true;
}

bool TurningLayer::Paint(DrawList& parts, PointF pivot, uint64_t frame) {
    lastFrame_ = frame;
    if (frame < restUntil_) return false;
    const auto& items = parts.Items();
    if (items.empty()) return false;
    uint64_t signature = 0x84222325CBF29CE4ull;
    uint32_t pivotWords[2];
    std::memcpy(pivotWords, &pivot, sizeof pivotWords);
    signature = Mix(Mix(signature, pivotWords[0]), pivotWords[1]);
    PixelRect bounds = items.front().bounds;
    for (const DrawList::Item& item : items) {
        signature = Mix(signature, item.signature);
        bounds = Union(bounds, item.bounds);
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

    // How far from the pivot the paint goes: its solid part, and any of it at all.
    const float px = pivot.x - static_cast<float>(bounds.x), py = pivot.y - static_cast<float>(bounds.y);
    const uint32_t* canvas = Canvas();
    float farthest = 0, farthestAny = 0;
    auto solid = [](uint32_t pixel) { return (pixel >> 24) >= kFaint; };
    auto any = [](uint32_t pixel) { return pixel != 0; };
    auto farther = [&](const uint32_t* row, const uint32_t* at, float dy, float& most) {
        const float dx = static_cast<float>(at - row) + 0.5f - px;
        most = std::max(most, dx * dx + dy * dy);
    };
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = canvas + static_cast<size_t>(y) * static_cast<size_t>(width_);
        const uint32_t* end = row + width_;
        // Along a row the farthest pixel of a kind is its first or its last one; the solid ones
        // lie within the painted ones, so each pixel is looked at about once.
        const uint32_t* first = std::find_if(row, end, any);
        if (first == end) continue;
        const uint32_t* last =
            std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first), any).base() - 1;
        const float dy = static_cast<float>(y) + 0.5f - py;
        farther(row, first, dy, farthestAny);
        farther(row, last, dy, farthestAny);
        const uint32_t* firstSolid = std::find_if(first, last + 1, solid);
        if (firstSolid == last + 1) continue;
        const auto rightmost =
            std::find_if(std::make_reverse_iterator(last + 1), std::make_reverse_iterator(firstSolid), solid);
        const uint32_t* lastSolid = rightmost.base() - 1;
        farther(row, firstSolid, dy, farthest);
        farther(row, lastSolid, dy, farthest);
    }
    if (!device_.DrawsInMemory()) {
        // A device's textures are made from plain colours; the painted pixels are not needed after.
        ToStraightAlpha(pixels_.data(), pixels_.size());
        if (!device_.Update(*picture_, pixels_.data())) return false;
    }
    place_ = {static_cast<float>(bounds.x), static_cast<float>(bounds.y), static_cast<float>(bounds.w),
              static_cast<float>(bounds.h)};
    // Texel centres, as footprints are exact shapes: what only touches the picture's rim counts as apart.
    // Turned, the next texel is blended in as well.
    reach_ = std::sqrt(farthest) + 1.0f;
    extent_ = std::sqrt(farthestAny);
    signature_ = signature;
    lastPainted_ = frame;
    ++version_;
    ++paintings_;
    return true;
}

}  // namespace eggspin
