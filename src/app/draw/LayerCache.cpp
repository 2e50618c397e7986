#include "app/draw/LayerCache.h"

#include <algorithm>

namespace eggspin {
namespace {

uint64_t MixTile(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0x100000001B3ull;
}

}  // namespace

LayerCache::LayerCache(std::unique_ptr<LayerStore> store) : store_(std::move(store)) {
    supported_ = store_ != nullptr;
    history_.reserve(4096);
    for (auto* band : {&underItems_, &betweenItems_, &overItems_, &movingItems_}) band->reserve(2048);
    areas_.reserve(512);
}

void LayerCache::Invalidate() {
    if (store_) store_->Invalidate();
    tilesX_ = tilesY_ = 0;
}

bool LayerCache::EnsureLayers(int width, int height) {
    if (width <= 0 || height <= 0) return false;  // nothing to show (a minimised window): draw as before
    const bool fresh = tilesX_ == 0 || width != width_ || height != height_;
    if (fresh) store_->Invalidate();
    if (!store_->Ensure(width, height)) {
        // Without layers to keep, every frame is drawn whole as before.
        supported_ = false;
        return false;
    }
    if (!fresh) return true;
    fresh_ = true;
    firstTile_ = 0;
    width_ = width;
    height_ = height;
    tilesX_ = (width + kTile - 1) / kTile;
    tilesY_ = (height + kTile - 1) / kTile;
    const auto tiles = static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_);
    // Black layers, and every tile's hash that of no items at all.
    for (TileHashes* t : {&underTiles_, &betweenTiles_, &overTiles_}) {
        t->shown.assign(tiles, 0);
        t->next.assign(tiles, 0);
    }
    for (CoverageGrid* g : {&movingGrid_, &betweenGrid_, &overGrid_}) g->Reset(width, height);
    movedNow_.assign(tiles, 0);
    movedBefore_.assign(tiles, 0);
    return true;
}

LayerCache::Change LayerCache::ChangeOf(const DrawList::Item& item) {
    auto [it, inserted] = history_.try_emplace(item.key);
    History& h = it->second;
    if (inserted) {
        // New on screen is not a change: a window that opens is steady until it changes.
        h.signature = item.signature;
    } else if (h.signature != item.signature) {
        if (h.changed != 0 && frameNumber_ - h.changed <= kMovingGap) h.movingUntil = frameNumber_ + kMovingHold;
        h.signature = item.signature;
        h.changed = frameNumber_;
    }
    h.seen = frameNumber_;
    if (frameNumber_ < h.movingUntil) return Change::Moving;
    if (h.changed != 0 && frameNumber_ - h.changed < kRestless) return Change::Restless;
    return Change::Steady;
}

bool LayerCache::Small(const DrawList::Item& item) {
    return static_cast<long>(item.bounds.w) * item.bounds.h <= kSmallArea;
}

void LayerCache::Hash(const DrawList& list, const std::vector<int>& band, TileHashes& tiles) {
    std::fill(tiles.next.begin(), tiles.next.end(), 0);
    const auto& items = list.Items();
    for (int i : band) {
        const DrawList::Item& item = items[static_cast<size_t>(i)];
        const PixelRect& r = item.bounds;
        const int x0 = std::max(0, r.x / kTile), x1 = std::min(tilesX_ - 1, (r.x + r.w - 1) / kTile);
        const int y0 = std::max(0, r.y / kTile), y1 = std::min(tilesY_ - 1, (r.y + r.h - 1) / kTile);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                uint64_t& h = tiles.next[static_cast<size_t>(y * tilesX_ + x)];
                h = MixTile(h, item.signature);
            }
    }
}

void LayerCache::MarkTiles(const DrawList& list, const std::vector<int>& band, std::vector<uint8_t>& tiles) {
    std::fill(tiles.begin(), tiles.end(), 0);
    const auto& items = list.Items();
    for (int i : band) {
        const PixelRect& r = items[static_cast<size_t>(i)].bounds;
        if (r.w <= 0 || r.h <= 0) continue;
        const int x0 = std::max(0, r.x / kTile), x1 = std::min(tilesX_ - 1, (r.x + r.w - 1) / kTile);
        const int y0 = std::max(0, r.y / kTile), y1 = std::min(tilesY_ - 1, (r.y + r.h - 1) / kTile);
        for (int y = y0; y <= y1; ++y)
            std::fill_n(tiles.begin() + static_cast<ptrdiff_t>(y * tilesX_ + x0), x1 - x0 + 1, uint8_t{1});
    }
}

void LayerCache::PutOffBeyondShare() {
    if (fresh_) return;
    const size_t tiles = underTiles_.next.size();
    const long share = static_cast<long>(kMostRepaintShare * static_cast<double>(width_) * height_);
    long painted = 0;
    size_t putOff = tiles;  // the first tile put off
    for (size_t k = 0; k < tiles; ++k) {
        const size_t t = (firstTile_ + k) % tiles;
        const bool under = underTiles_.Changed(t), over = store_->HasOver() && overTiles_.Changed(t);
        const bool frame = under || over || betweenTiles_.Changed(t);
        if (!frame) continue;
        const int tx = static_cast<int>(t % static_cast<size_t>(tilesX_)),
                  ty = static_cast<int>(t / static_cast<size_t>(tilesX_));
        const long pixels =
            static_cast<long>(std::min(kTile, width_ - tx * kTile)) * std::min(kTile, height_ - ty * kTile);
        painted += pixels * (static_cast<long>(under) + static_cast<long>(over) + 1);
        if (painted <= share) continue;
        if (putOff == tiles) putOff = t;
        // As it is shown: still changed next frame, when it is painted in its turn.
        for (TileHashes* h : {&underTiles_, &betweenTiles_, &overTiles_}) h->next[t] = h->shown[t];
    }
    // What was put off goes first next frame, so a table that keeps changing still gets all of it.
    firstTile_ = putOff == tiles ? 0 : putOff;
}

template <class Dirty>
void LayerCache::CollectAreas(Dirty dirty, bool repainted) {
    // Dirty tiles gathered into rectangles: runs along each row, each joined to an equal run just above.
    areas_.clear();
    for (int y = 0; y < tilesY_; ++y) {
        const auto row = static_cast<size_t>(y * tilesX_);
        for (int x = 0; x < tilesX_;) {
            if (!dirty(row + static_cast<size_t>(x))) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < tilesX_ && dirty(row + static_cast<size_t>(end))) ++end;
            const PixelRect run{x * kTile, y * kTile, std::min(end * kTile, width_) - x * kTile,
                                std::min((y + 1) * kTile, height_) - y * kTile};
            auto above = std::find_if(areas_.begin(), areas_.end(), [&](const PixelRect& a) {
                return a.x == run.x && a.w == run.w && a.y + a.h == run.y;
            });
            if (above != areas_.end())
                above->h += run.h;
            else
                areas_.push_back(run);
            x = end;
        }
    }
    if (!repainted) return;
    for (const PixelRect& area : areas_) {
        ++stats_.repaintedAreas;
        stats_.repaintedPixels += static_cast<long>(area.w) * area.h;
    }
}

void LayerCache::Forget() {
    // Items not drawn for a while are gone; their histories would only grow the table.
    for (auto it = history_.begin(); it != history_.end();)
        it = frameNumber_ - it->second.seen > 256 ? history_.erase(it) : std::next(it);
}

bool LayerCache::Show(DrawList& list, int outputWidth, int outputHeight) {
    stats_ = {};
    ++frameNumber_;
    if (!supported_ || !EnsureLayers(outputWidth, outputHeight)) return false;

    for (CoverageGrid* g : {&movingGrid_, &betweenGrid_, &overGrid_}) g->Clear();
    for (auto* band : {&underItems_, &betweenItems_, &overItems_, &movingItems_}) band->clear();
    const auto& items = list.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawList::Item& item = items[i];
        if (item.commandCount == 0) continue;  // drew nothing after all
        const Change change = ChangeOf(item);
        const Footprint* parts = list.Parts(item);
        const int count = item.partCount;
        const int index = static_cast<int>(i);
        // Each item goes where it is drawn after everything it overlaps that comes before it.
        if (change == Change::Moving || movingGrid_.Overlaps(parts, count)) {
            movingItems_.push_back(index);
            movingGrid_.Add(parts, count);
        } else if (overGrid_.Overlaps(parts, count) ||
                   (change == Change::Steady && !Small(item) && betweenGrid_.Overlaps(parts, count))) {
            overItems_.push_back(index);
            overGrid_.Add(parts, count);
        } else if (change == Change::Restless || betweenGrid_.Overlaps(parts, count)) {
            // A small steady thing amid restless ones (a cap on a lamp) is cheaper drawn with them
            // than kept over them, where the lamps after it would have to follow.
            betweenItems_.push_back(index);
            betweenGrid_.Add(parts, count);
        } else {
            underItems_.push_back(index);
        }
    }
    if (!overItems_.empty() && !store_->EnsureOver()) {
        // No over layer to keep: what would go in it is drawn every frame instead.
        movingItems_.insert(movingItems_.end(), overItems_.begin(), overItems_.end());
        std::sort(movingItems_.begin(), movingItems_.end());
        overItems_.clear();
    }
    stats_.movingItems = static_cast<int>(movingItems_.size());
    stats_.restlessItems = static_cast<int>(betweenItems_.size());
    stats_.steadyItems = static_cast<int>(underItems_.size() + overItems_.size());
    Hash(list, underItems_, underTiles_);
    Hash(list, betweenItems_, betweenTiles_);
    Hash(list, overItems_, overTiles_);
    PutOffBeyondShare();
    fresh_ = false;

    CollectAreas([this](size_t t) { return underTiles_.Changed(t); });
    if (!areas_.empty()) store_->PaintUnder(list, underItems_, areas_);
    if (store_->HasOver()) {
        CollectAreas([this](size_t t) { return overTiles_.Changed(t); });
        if (!areas_.empty()) store_->PaintOver(list, overItems_, areas_);
    }
    CollectAreas(
        [this](size_t t) { return underTiles_.Changed(t) || betweenTiles_.Changed(t) || overTiles_.Changed(t); });
    if (!areas_.empty()) store_->Compose(list, betweenItems_, overItems_, areas_);
    // The output changes where the frame layer did, and where something moves now or moved before.
    MarkTiles(list, movingItems_, movedNow_);
    CollectAreas(
        [this](size_t t) {
            return underTiles_.Changed(t) || betweenTiles_.Changed(t) || overTiles_.Changed(t) || movedNow_[t] ||
                   movedBefore_[t];
        },
        false);
    movedBefore_.swap(movedNow_);
    for (TileHashes* t : {&underTiles_, &betweenTiles_, &overTiles_}) t->shown.swap(t->next);
    store_->Show(list, movingItems_, areas_);
    if (frameNumber_ % 256 == 0) Forget();
    return true;
}

}  // namespace eggspin
