/*
 * Splits each frame's items, in draw order, into settled and moving ones and keeps the settled
 * ones painted in a render-target texture between frames. Show drives it: it sorts the items by
 * their history and overlaps, folds the settled signatures into one hash per tile, repaints the
 * tiles whose hash differs from the last, then copies the layer to the caller's target and sends
 * the moving items over it. The tile hashes stand for what the layer holds, so the two must change
 * together. Frames count from 1, which leaves 0 free to mean no earlier change.
 */
#include "app/sdl/LayerCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eggspin {
namespace {

// Each step depends on the hash so far, so the same signatures in another order give a different
// result. That matters because draw order decides which item ends up on top.
uint64_t MixTile(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0x100000001B3ull;
}

}  // namespace

// These are starting capacities that spare early reallocations, not limits.
LayerCache::LayerCache(SDL_Renderer* renderer) : renderer_(renderer) {
    history_.reserve(4096);
    settled_.reserve(2048);
    moving_.reserve(2048);
    areas_.reserve(256);
    movingParts_.reserve(4096);
}

// After Invalidate the layer is null, so it is made anew here even at an unchanged size. An empty
// output only fails this frame and is tried again, while a failed texture creation turns the cache
// off for good.
bool LayerCache::EnsureLayer(int width, int height) {
    if (layer_ && width == width_ && height == height_) return true;
    if (!SDL_RenderTargetSupported(renderer_) || width <= 0 || height <= 0) return false;
    layer_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!layer_) {
        // Without a texture to keep, every frame is drawn whole as before.
        supported_ = false;
        return false;
    }
    // The copy to the output must replace what is there, not blend with it.
    SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(layer_.get(), SDL_ScaleModeNearest);
    width_ = width;
    height_ = height;
    // Rounded up so a partial tile or cell at the edge is still covered: a width of 100 gives 4
    // tiles of 32 and 7 cells of 16.
    tilesX_ = (width + kTile - 1) / kTile;
    tilesY_ = (height + kTile - 1) / kTile;
    cellsX_ = (width + kCell - 1) / kCell;
    cellsY_ = (height + kCell - 1) / kCell;
    const auto tiles = static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_);
    // A black layer, and every tile's hash that of no items at all.
    tileHash_.assign(tiles, 0);
    newTileHash_.assign(tiles, 0);
    dirty_.assign(tiles, 0);
    movingCells_.assign(static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsY_), 0);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, layer_.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    return true;
}

// Updates the item's history as well as answering, so it must run exactly once per item and frame.
bool LayerCache::Moving(const DrawList::Item& item) {
    auto [it, inserted] = history_.try_emplace(item.key);
    History& h = it->second;
    if (inserted) {
        h.signature = item.signature;
        h.changed = frame_;
    } else if (h.signature != item.signature) {
        h.signature = item.signature;
        h.changedBefore = h.changed;
        h.changed = frame_;
    }
    h.seen = frame_;
    // The change before the last one decides, and first appearing counts as a change. An item
    // first seen in frame 10 that changes in frame 12 is moving in 12 and 13 (2 and 3 frames after
    // 10) and settles in 14, where the distance reaches 4. One that changes every frame stays at
    // distance 1, and one that never changed is settled from the start.
    return h.changedBefore != 0 && frame_ - h.changedBefore < kSettleFrames;
}

bool LayerCache::CoversMoving(const DrawList& list, const DrawList::Item& item) const {
    // The grid rules out most items at once; the footprints decide the rest.
    const SDL_Rect& r = item.bounds;
    // The last cell comes from the last pixel inside the box, hence the -1: x 30 with width 4 ends
    // at pixel 33 and spans cells 1 to 2. Clamping keeps boxes that stick out of the output within
    // the grid.
    const int x0 = std::max(0, r.x / kCell), x1 = std::min(cellsX_ - 1, (r.x + r.w - 1) / kCell);
    const int y0 = std::max(0, r.y / kCell), y1 = std::min(cellsY_ - 1, (r.y + r.h - 1) / kCell);
    bool near = false;
    for (int y = y0; y <= y1 && !near; ++y)
        for (int x = x0; x <= x1 && !near; ++x) near = movingCells_[static_cast<size_t>(y * cellsX_ + x)] != 0;
    if (!near) return false;
    const Footprint* parts = list.Parts(item);
    for (int p = 0; p < item.partCount; ++p)
        for (const Footprint& m : movingParts_)
            if (Footprint::Overlap(parts[p], m)) {
                if (getenv("DBG_WHY") && frame_ % 300 == 2 && !strncmp(list.dbgNames[&item - list.Items().data()], "Track", 5)) {
                    fprintf(stderr, "WHY %s part shape %d box %f %f %f %f vs moving shape %d c %f %f r %f box %f %f %f %f\n", list.dbgNames[&item - list.Items().data()], (int)parts[p].shape, parts[p].box.x, parts[p].box.y, parts[p].box.w, parts[p].box.h, (int)m.shape, m.centre.x, m.centre.y, m.radius, m.box.x, m.box.y, m.box.w, m.box.h);
                    for (int k = 0; k < 4; ++k) fprintf(stderr, "   corner %f %f\n", parts[p].corner[k].x, parts[p].corner[k].y);
                }
                return true;
            }
    return false;
}

// Also called for items that are only moving because they cover one, so whatever overlaps those
// later in the list follows too. This relies on Show visiting items in draw order.
void LayerCache::MarkMoving(const DrawList& list, const DrawList::Item& item) {
    const SDL_Rect& r = item.bounds;
    const int x0 = std::max(0, r.x / kCell), x1 = std::min(cellsX_ - 1, (r.x + r.w - 1) / kCell);
    const int y0 = std::max(0, r.y / kCell), y1 = std::min(cellsY_ - 1, (r.y + r.h - 1) / kCell);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) movingCells_[static_cast<size_t>(y * cellsX_ + x)] = 1;
    const Footprint* parts = list.Parts(item);
    movingParts_.insert(movingParts_.end(), parts, parts + item.partCount);
}

// An item that starts moving drops out of the hashes of its tiles, so they differ and are
// repainted without it. When it settles again, they change back and it is painted in.
void LayerCache::HashSettled(const DrawList& list) {
    std::fill(newTileHash_.begin(), newTileHash_.end(), 0);
    const auto& items = list.Items();
    for (int i : settled_) {
        const DrawList::Item& item = items[static_cast<size_t>(i)];
        const SDL_Rect& r = item.bounds;
        const int x0 = std::max(0, r.x / kTile), x1 = std::min(tilesX_ - 1, (r.x + r.w - 1) / kTile);
        const int y0 = std::max(0, r.y / kTile), y1 = std::min(tilesY_ - 1, (r.y + r.h - 1) / kTile);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                uint64_t& h = newTileHash_[static_cast<size_t>(y * tilesX_ + x)];
                h = MixTile(h, item.signature);
            }
    }
}

void LayerCache::RepaintChangedTiles(DrawList& list) {
    // Changed tiles gathered into rectangles: runs along each row, each joined to an equal run just above.
    areas_.clear();
    for (int y = 0; y < tilesY_; ++y) {
        const size_t row = static_cast<size_t>(y * tilesX_);
        for (int x = 0; x < tilesX_;) {
            if (newTileHash_[row + x] == tileHash_[row + x]) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < tilesX_ && newTileHash_[row + end] != tileHash_[row + end]) ++end;
            // The last column and row may be cut short: at width 100, a run of all four tiles is
            // 100 pixels wide, not 128.
            const SDL_Rect run{x * kTile, y * kTile, std::min(end * kTile, width_) - x * kTile,
                               std::min((y + 1) * kTile, height_) - y * kTile};
            // Only an area of the same span that ends where this row begins can grow, so areas
            // stay rectangles and never overlap.
            auto above = std::find_if(areas_.begin(), areas_.end(), [&](const SDL_Rect& a) {
                return a.x == run.x && a.w == run.w && a.y + a.h == run.y;
            });
            if (above != areas_.end())
                above->h += run.h;
            else
                areas_.push_back(run);
            x = end;
        }
    }
    // The new hashes become the record of what the layer holds once the areas below are painted.
    // The old ones are left as scratch space, which HashSettled clears next frame.
    tileHash_.swap(newTileHash_);
    if (areas_.empty()) return;

    SDL_BlendMode drawMode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer_, &drawMode);
    for (const SDL_Rect& area : areas_) {
        // Start from black, as the whole layer did, so what is painted does not depend on what was there.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, drawMode);
        if (const char* sk = getenv("DBG_SKIPPAINT")) {
            static std::vector<int> kept; kept.clear();
            for (int i : settled_) { bool skip = false; for (const char* t = sk; *t;) { const char* e = strchr(t, ','); size_t n = e ? size_t(e - t) : strlen(t); if (n && !strncmp(list.dbgNames[i], t, n)) skip = true; t += n + (e ? 1 : 0); } if (!skip) kept.push_back(i); }
            list.Send(renderer_, kept, &area);
        } else
        list.Send(renderer_, settled_, &area);
        ++stats_.redrawnAreas;
        stats_.redrawnPixels += static_cast<long>(area.w) * area.h;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Show calls this every 256 frames, so an entry goes between 257 and 512 frames after its item was
// last seen. An item that returns later starts afresh as settled.
void LayerCache::Forget() {
    // Items not drawn for a while are gone; their histories would only grow the table.
    for (auto it = history_.begin(); it != history_.end();)
        it = frame_ - it->second.seen > 256 ? history_.erase(it) : std::next(it);
}

bool LayerCache::Show(DrawList& list, int outputWidth, int outputHeight) {
    stats_ = {};
    ++frame_;
    if (!supported_ || !EnsureLayer(outputWidth, outputHeight)) return false;

    std::fill(movingCells_.begin(), movingCells_.end(), 0);
    movingParts_.clear();
    settled_.clear();
    moving_.clear();
    const auto& items = list.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawList::Item& item = items[i];
        const uint64_t before = history_.count(item.key) ? history_[item.key].signature : 0;
        const bool moving = Moving(item);
        if (getenv("DBG_CHANGED") && before != item.signature && frame_ > 1100 && frame_ < 1240)
            fprintf(stderr, "CHANGED %llu %s %d,%d %dx%d moving=%d\n", (unsigned long long)frame_, list.dbgNames[i], item.bounds.x, item.bounds.y, item.bounds.w, item.bounds.h, moving);
        if (getenv("DBG_TRACE") && !strcmp(list.dbgNames[i], getenv("DBG_TRACE")) && frame_ > 200 && frame_ < 260)
            fprintf(stderr, "TRACE %llu %s changed=%d moving=%d bounds %d,%d\n", (unsigned long long)frame_, list.dbgNames[i], before != item.signature, moving, item.bounds.x, item.bounds.y);
        // Whatever lies above a moving item must be drawn after it, so it moves along.
        if (getenv("DBG_LAYER") && frame_ % 300 == 2 && (moving || CoversMoving(list, item)))
            fprintf(stderr, "DBG %s %s %d,%d %dx%d\n", moving ? "MOVING" : "covered", list.dbgNames[i], item.bounds.x, item.bounds.y, item.bounds.w, item.bounds.h);
        if (moving || CoversMoving(list, item)) {
            moving_.push_back(static_cast<int>(i));
            MarkMoving(list, item);
        } else {
            settled_.push_back(static_cast<int>(i));
        }
    }
    stats_.settledItems = static_cast<int>(settled_.size());
    stats_.movingItems = static_cast<int>(moving_.size());
    HashSettled(list);

    SDL_Texture* output = SDL_GetRenderTarget(renderer_);
    // Nothing has reached the output yet, so returning false here still lets the caller send the
    // whole list itself.
    if (SDL_SetRenderTarget(renderer_, layer_.get()) != 0) {
        supported_ = false;
        return false;
    }
    RepaintChangedTiles(list);
    // The caller's target has to be back before the copy, or the layer would be drawn onto itself.
    SDL_SetRenderTarget(renderer_, output);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, layer_.get(), nullptr, nullptr);
    // The moving items keep their order from the list, and anything settled that overlaps them was
    // recorded before them, so laying them over the layer gives the same stacking.
    list.Send(renderer_, moving_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % 256 == 0) Forget();
    return true;
}

}  // namespace eggspin
