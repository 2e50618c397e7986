/*
 * Records drawing as commands grouped into items, then replays chosen items through SDL in few
 * calls. Add and AddTurned drop what misses the clip, store footprints, extend the open item's
 * signature and hand over to AddCommand. Send walks the items with Visit, and Queue gathers
 * neighbouring commands until a change of texture or clip makes Submit send them. An item's
 * commands and footprints lie side by side in shared vectors, so a first index and a count
 * describe them; this holds because only the last item grows.
 */
#include "app/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eggspin {
namespace {

constexpr uint64_t kPrime = 0x100000001B3ull;
// Bounding boxes keep a pixel of margin for renderers that round corners their own way; footprints
// are exact shapes (a pixel is drawn when its centre lies inside).
constexpr float kEdgePixels = 1.0f;
// Items of more quads than this (a burst of sparks) keep to their box.
constexpr int kMostQuadParts = 8;

// The result depends on the order of the values, so the same commands in another order give
// another signature.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * kPrime;
}

// Whole 32-bit words at a time: vertices are floats and bytes in fours.
uint64_t HashWords(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Bytes left over after the last whole word are not hashed, so callers pass sizes that are
    // multiples of 4. Bits are compared, not values: 0.0 and -0.0 differ.
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        uint32_t w;
        std::memcpy(&w, p + i, 4);
        h = (h ^ w) * kPrime;
    }
    return h;
}

// Right and bottom edges are exclusive: rectangles that merely touch do not intersect. `out` never
// gets a negative size.
bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return out.w > 0 && out.h > 0;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Whole pixels around a float box, with the edge margin.
SDL_Rect Reach(float x0, float y0, float x1, float y1) {
    // From 10.2 to 20.5 the margin gives 9.2 to 21.5, which rounds outwards to 9 and 22, a width
    // of 13.
    const int left = static_cast<int>(std::floor(x0 - kEdgePixels)),
              top = static_cast<int>(std::floor(y0 - kEdgePixels));
    return {left, top, static_cast<int>(std::ceil(x1 + kEdgePixels)) - left,
            static_cast<int>(std::ceil(y1 + kEdgePixels)) - top};
}

// Indices {b, b+1, b+2, b, b+2, b+3}: the two triangles of the quad at vertex b.
bool IsQuad(const int* idx, int& base) {
    // `base` is set either way but means a quad's first vertex only when the result is true. Two
    // triangles in any other index order count as no quad.
    base = idx[0];
    return idx[1] == base + 1 && idx[2] == base + 2 && idx[3] == base && idx[4] == base + 2 && idx[5] == base + 3;
}

float Distance(SDL_FPoint a, SDL_FPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// Clear empties these vectors but keeps their capacity, so once they have grown to fit a frame,
// similar frames need no new memory.
DrawList::DrawList() {
    items_.reserve(2048);
    commands_.reserve(4096);
    parts_.reserve(8192);
    vertices_.reserve(16384);
    indices_.reserve(24576);
    batchVertices_.reserve(16384);
    batchIndices_.reserve(24576);
    everything_.reserve(2048);
}

void DrawList::Clear() {
    items_.clear();
    commands_.clear();
    parts_.clear();
    vertices_.clear();
    indices_.clear();
    open_ = false;
    calls_ = 0;
}

void DrawList::BeginItem(uint64_t key) {
    // An item without commands has no footprints either, so removing it leaves the other items'
    // ranges intact.
    if (open_ && items_.back().commandCount == 0) items_.pop_back();
    items_.push_back({key,
                      Mix(0xCBF29CE484222325ull, key),
                      static_cast<int>(commands_.size()),
                      0,
                      {0, 0, 0, 0},
                      static_cast<int>(parts_.size()),
                      0});
    open_ = true;
}

// The footprints must already be in parts_, because the item's count is taken from its size here.
void DrawList::AddCommand(const Command& command, const SDL_Rect& bounds, uint64_t signature) {
    if (!open_) BeginItem(0);
    Item& item = items_.back();
    item.signature = signature;
    // The first command sets the box outright, so the placeholder at the origin plays no part in
    // the union.
    if (item.commandCount == 0)
        item.bounds = bounds;
    else
        SDL_UnionRect(&item.bounds, &bounds, &item.bounds);
    ++item.commandCount;
    item.partCount = static_cast<int>(parts_.size()) - item.firstPart;
    commands_.push_back(command);
}

void DrawList::Add(SDL_Texture* texture, uint64_t textureId, const SDL_Rect& clip, const SDL_Vertex* vertices,
                   int vertexCount, const int* indices, int indexCount, float reach) {
    if (vertexCount <= 0 || indexCount <= 0 || clip.w <= 0 || clip.h <= 0) return;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
        x0 = std::min(x0, vertices[i].position.x), x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y), y1 = std::max(y1, vertices[i].position.y);
    }
    SDL_Rect bounds;
    // Leaves before an item is opened or the signature touched, so geometry outside its clip
    // leaves no trace.
    if (!Intersect(Reach(x0, y0, x1, y1), clip, bounds)) return;
    if (!open_) BeginItem(0);

    // Footprints: each quad as it lies (round pictures as circles), anything else as its box.
    const size_t partsBefore = parts_.size();
    const int quads = indexCount / 6;
    bool allQuads = indexCount % 6 == 0 && quads <= kMostQuadParts;
    for (int q = 0; q < quads && allQuads; ++q) {
        int base = 0;
        // The range check comes before the corners are read, so all four lie within the caller's
        // vertices.
        allQuads = IsQuad(indices + q * 6, base) && base >= 0 && base + 3 < vertexCount;
        if (!allQuads) break;
        const SDL_Vertex* v = vertices + base;
        const SDL_FPoint corners[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
        // The whole picture: its four corners at the quad's four corners.
        float us = 0, vs = 0;
        bool full = true;
        for (int k = 0; k < 4 && full; ++k) {
            const SDL_FPoint uv = v[k].tex_coord;
            full = (uv.x == 0 || uv.x == 1) && (uv.y == 0 || uv.y == 1);
            us += uv.x, vs += uv.y;
        }
        // Two corners must have u = 1 and two u = 0, and likewise for v. A quad whose u stays 0
        // sums to 0 and is not taken for the whole picture.
        full = full && us == 2 && vs == 2;
        if (reach > 0 && full && quads == 1) {
            const SDL_FPoint centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
            // The longer side is used so that the circle is large enough for stretched pictures
            // too: 64 by 40 pixels with a reach of 0.5 gives a radius of 32.
            const float side = std::max(Distance(corners[0], corners[1]), Distance(corners[1], corners[2]));
            parts_.push_back(Footprint::OfCircle(centre, reach * side));
        } else {
            parts_.push_back(Footprint::OfQuad(corners));
        }
    }
    if (!allQuads) {
        // Drops the quads stored before the one that failed, so the single box stands for the
        // whole command.
        parts_.resize(partsBefore);
        parts_.push_back(Footprint::OfBox(static_cast<float>(bounds.x), static_cast<float>(bounds.y),
                                          static_cast<float>(bounds.x + bounds.w),
                                          static_cast<float>(bounds.y + bounds.h)));
    }

    // Continues from the item's earlier commands. The texture enters by its id and its pixels are
    // not looked at, so a picture whose content changes needs a new id for the signature to
    // change.
    uint64_t h = Mix(items_.back().signature, textureId);
    h = HashWords(h, &clip, sizeof clip);
    h = HashWords(h, vertices, sizeof(SDL_Vertex) * static_cast<size_t>(vertexCount));
    h = HashWords(h, indices, sizeof(int) * static_cast<size_t>(indexCount));
    // The first positions are the vectors' sizes before the insertion below, so the command must
    // be built ahead of it.
    Command command{texture,   clip, static_cast<int>(vertices_.size()), vertexCount, static_cast<int>(indices_.size()),
                    indexCount};
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    AddCommand(command, bounds, h);
}

// The circle about the pivot holds the picture at any angle, so the bounds do not depend on
// `degrees`. With `to` at (100, 50), a pivot of (20, 20) and a reach of 30, the centre is (120,
// 70) and the bounds start at (89, 39), 62 pixels a side before clipping.
void DrawList::AddTurned(SDL_Texture* texture, uint64_t textureId, const SDL_Rect& clip, const SDL_FRect& to,
                         double degrees, SDL_FPoint pivot, float reach) {
    const SDL_FPoint centre{to.x + pivot.x, to.y + pivot.y};
    SDL_Rect bounds;
    if (!texture ||
        !Intersect(Reach(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach), clip, bounds))
        return;
    if (!open_) BeginItem(0);
    parts_.push_back(Footprint::OfCircle(centre, reach));
    uint64_t h = Mix(items_.back().signature, textureId);
    h = HashWords(h, &clip, sizeof clip);
    h = HashWords(h, &to, sizeof to);
    h = HashWords(h, &degrees, sizeof degrees);
    h = HashWords(h, &pivot, sizeof pivot);
    Command command{texture, clip, 0, 0, 0, 0};
    command.turned = true;
    command.to = to;
    command.degrees = degrees;
    command.pivot = pivot;
    AddCommand(command, bounds, h);
}

// Positions, clips, bounds and footprints must move together, or culling and overlap tests would
// no longer fit the drawing. Signatures stay as they were and still describe the place where the
// items were recorded.
void DrawList::Translate(int dx, int dy) {
    const auto fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    for (SDL_Vertex& v : vertices_) v.position.x += fx, v.position.y += fy;
    for (Command& c : commands_) {
        c.clip.x += dx, c.clip.y += dy;
        c.to.x += fx, c.to.y += fy;
    }
    for (Item& item : items_) item.bounds.x += dx, item.bounds.y += dy;
    for (Footprint& f : parts_) {
        f.box.x += fx, f.box.y += fy;
        f.centre.x += fx, f.centre.y += fy;
        for (SDL_FPoint& p : f.corner) p.x += fx, p.y += fy;
    }
}

void DrawList::Send(SDL_Renderer* renderer, const std::vector<int>& items, const SDL_Rect* area) {
    batchVertices_.clear();
    batchIndices_.clear();
    Visit(items, area, [&](const Command& command, const SDL_Rect& clip, const SDL_Vertex*, const int*) {
        Queue(renderer, command, clip);
    });
    // Sends the last batch, which no later command would push out. The renderer keeps the last
    // clip rectangle set, so drawing done elsewhere afterwards has to set its own.
    Submit(renderer);
}

void DrawList::SendAll(SDL_Renderer* renderer) {
    everything_.clear();
    for (size_t i = 0; i < items_.size(); ++i) everything_.push_back(static_cast<int>(i));
    Send(renderer, everything_, nullptr);
}

void DrawList::Queue(SDL_Renderer* renderer, const Command& command, const SDL_Rect& clip) {
    // What was gathered goes out before anything that cannot join it, a turned copy included, so
    // later commands still paint over earlier ones.
    if (!batchIndices_.empty() && (command.turned || command.texture != batchTexture_ || !SameRect(clip, batchClip_)))
        Submit(renderer);
    if (command.turned) {
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_RenderCopyExF(renderer, command.texture, nullptr, &command.to, command.degrees, &command.pivot,
                          SDL_FLIP_NONE);
        ++calls_;
        return;
    }
    batchTexture_ = command.texture;
    batchClip_ = clip;
    const int base = static_cast<int>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), vertices_.begin() + command.firstVertex,
                          vertices_.begin() + command.firstVertex + command.vertexCount);
    // Recorded indices count from the command's own first vertex and are shifted to its place in
    // the batch: after 4 vertices, 0 1 2 0 2 3 becomes 4 5 6 4 6 7.
    for (int k = command.firstIndex; k < command.firstIndex + command.indexCount; ++k)
        batchIndices_.push_back(base + indices_[static_cast<size_t>(k)]);
}

void DrawList::Submit(SDL_Renderer* renderer) {
    if (batchIndices_.empty()) return;
    SDL_RenderSetClipRect(renderer, &batchClip_);
    SDL_RenderGeometry(renderer, batchTexture_, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    ++calls_;
    // Empty indices are how Queue knows that no batch is open and that it may take a new texture
    // and clip.
    batchVertices_.clear();
    batchIndices_.clear();
}

}  // namespace eggspin
