/*
 * Turns a recorded draw list into SDL calls while keeping the list's painting order. Send has the
 * list hand its commands to Queue one at a time; Queue gathers vertices and indices into one
 * batch, and Submit sends that batch when a command cannot join it or the list ends. The renderer
 * is left with the clip of the last call, so callers reset it.
 */
#include "app/sdl/SdlListSender.h"

#include <cstddef>

namespace eggspin {

// The recorded geometry goes to SDL as it is.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, color) == offsetof(SDL_Vertex, color) &&
              offsetof(Vertex, tex_coord) == offsetof(SDL_Vertex, tex_coord));
// ToSdl casts a PixelRect pointer to an SDL_Rect pointer, so the two must be laid out alike.
static_assert(sizeof(PixelRect) == sizeof(SDL_Rect) && offsetof(PixelRect, w) == offsetof(SDL_Rect, w));
static_assert(sizeof(RectF) == sizeof(SDL_FRect) && sizeof(PointF) == sizeof(SDL_FPoint));

namespace {

bool SameRect(const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

void SdlListSender::Send(SDL_Renderer* renderer, const DrawList& list, const std::vector<int>* items,
                         const PixelRect* area) {
    batchVertices_.clear();
    batchIndices_.clear();
    auto queue = [&](const DrawList::Command& command, const PixelRect& clip, const Vertex* vertices,
                     const int* indices) { Queue(renderer, command, clip, vertices, indices); };
    if (items)
        list.Visit(*items, area, queue);
    else
        list.VisitAll(area, queue);
    // The last batch has no following command to push it out.
    Submit(renderer);
}

void SdlListSender::SendAll(SDL_Renderer* renderer, const DrawList& list) { Send(renderer, list, nullptr, nullptr); }

void SdlListSender::Queue(SDL_Renderer* renderer, const DrawList::Command& command, const PixelRect& clip,
                          const Vertex* vertices, const int* indices) {
    SDL_Texture* texture = NativeOf(command.texture);
    // A pending batch goes out before a command that cannot join it, or that command could be
    // painted under earlier geometry. With an empty batch the texture and clip left from the one
    // before do not matter.
    if (!batchIndices_.empty() && (command.turned || texture != batchTexture_ || !SameRect(clip, batchClip_)))
        Submit(renderer);
    if (command.turned) {
        SDL_RenderSetClipRect(renderer, ToSdl(&clip));
        const SDL_FRect to{command.to.x, command.to.y, command.to.w, command.to.h};
        const SDL_FPoint pivot{command.pivot.x, command.pivot.y};
        SDL_RenderCopyExF(renderer, texture, nullptr, &to, command.degrees, &pivot, SDL_FLIP_NONE);
        ++calls_;
        return;
    }
    batchTexture_ = texture;
    batchClip_ = clip;
    // Indices count from their own command's first vertex: with 4 vertices already gathered, index
    // 2 becomes 6.
    const int base = static_cast<int>(batchVertices_.size());
    const auto* first = reinterpret_cast<const SDL_Vertex*>(vertices);
    batchVertices_.insert(batchVertices_.end(), first, first + command.vertexCount);
    for (int k = 0; k < command.indexCount; ++k) batchIndices_.push_back(base + indices[k]);
}

void SdlListSender::Submit(SDL_Renderer* renderer) {
    if (batchIndices_.empty()) return;
    SDL_RenderSetClipRect(renderer, ToSdl(&batchClip_));
    SDL_RenderGeometry(renderer, batchTexture_, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    ++calls_;
    batchVertices_.clear();
    batchIndices_.clear();
}

}  // namespace eggspin
