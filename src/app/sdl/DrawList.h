#pragma once
// One frame's drawing, recorded rather than sent at once: items (what one
// component draws) made of commands (geometry, or a turned copy of a picture,
// with one texture and one clip rectangle), each item with the output pixels it
// may touch (a box, and footprints) and a signature of everything that decides
// those pixels. Two frames with equal signatures for an item draw it the same,
// which is what lets the layer cache skip it.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/sdl/Footprint.h"

namespace eggspin {

class DrawList {
public:
    struct Command {
        SDL_Texture* texture;
        SDL_Rect clip;  // output pixels; always set, at least to the canvas
        int firstVertex;
        int vertexCount;
        int firstIndex;  // indices count from firstVertex
        int indexCount;
        // A turned copy instead of geometry: the whole texture onto `to`, turned clockwise about `pivot`.
        bool turned = false;
        SDL_FRect to{0, 0, 0, 0};
        double degrees = 0;
        SDL_FPoint pivot{0, 0};  // from the corner of `to`
    };
    struct Item {
        uint64_t key;        // who draws it, the same from frame to frame
        uint64_t signature;  // what it draws
        int firstCommand;
        int commandCount;
        SDL_Rect bounds;  // output pixels it may touch, within its clips; empty when none
        int firstPart;
        int partCount;  // footprints of its commands, within `bounds`
    };

    DrawList();
    void Clear();
    // Later commands belong to a new item; an item without commands is dropped.
    void BeginItem(uint64_t key);
    // Geometry in output pixels, indices counting from its first vertex. `reach` > 0 says the
    // texture's painted pixels lie within that distance of its centre (in texture widths), so a
    // single quad showing all of it only reaches that far, whichever way it is turned.
    void Add(SDL_Texture* texture, uint64_t textureId, const SDL_Rect& clip, const SDL_Vertex* vertices,
             int vertexCount, const int* indices, int indexCount, float reach = 0);
    // The whole texture onto `to`, turned clockwise by `degrees` about `pivot` (from the corner of `to`);
    // its painted pixels lie within `reach` pixels of the pivot.
    void AddTurned(SDL_Texture* texture, uint64_t textureId, const SDL_Rect& clip, const SDL_FRect& to, double degrees,
                   SDL_FPoint pivot, float reach);
    // Moves everything recorded by (dx, dy) pixels (to draw it into a texture of its own).
    void Translate(int dx, int dy);

    const std::vector<Item>& Items() const { return items_; }
    const Footprint* Parts(const Item& item) const { return parts_.data() + item.firstPart; }

    // Sends items to the renderer in the order given, only within `area` when there is one;
    // neighbouring commands with the same texture and clip go as one call.
    void Send(SDL_Renderer* renderer, const std::vector<int>& items, const SDL_Rect* area);
    void SendAll(SDL_Renderer* renderer);
    int CallsSent() const { return calls_; }  // since Clear

    // Calls draw(command, clip, vertices, indices) for the commands of `items` in order, clipped
    // to `area` when there is one (vertices null for a turned copy).
    template <class Draw>
    void Visit(const std::vector<int>& items, const SDL_Rect* area, Draw&& draw) const {
        for (int i : items) {
            const Item& item = items_[static_cast<size_t>(i)];
            SDL_Rect seen;
            if (area && SDL_IntersectRect(&item.bounds, area, &seen) != SDL_TRUE) continue;
            for (int c = item.firstCommand; c < item.firstCommand + item.commandCount; ++c) {
                const Command& command = commands_[static_cast<size_t>(c)];
                SDL_Rect clip = command.clip;
                if (area && SDL_IntersectRect(&command.clip, area, &clip) != SDL_TRUE) continue;
                if (command.turned)
                    draw(command, clip, static_cast<const SDL_Vertex*>(nullptr), static_cast<const int*>(nullptr));
                else
                    draw(command, clip, vertices_.data() + command.firstVertex, indices_.data() + command.firstIndex);
            }
        }
    }

private:
    void AddCommand(const Command& command, const SDL_Rect& bounds, uint64_t signature);
    void Queue(SDL_Renderer* renderer, const Command& command, const SDL_Rect& clip);
    void Submit(SDL_Renderer* renderer);

    std::vector<Item> items_;
    std::vector<Command> commands_;
    std::vector<Footprint> parts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool open_ = false;

    // The call being gathered by Send.
    SDL_Texture* batchTexture_ = nullptr;
    SDL_Rect batchClip_{};
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<int> everything_;
    int calls_ = 0;
};

}  // namespace eggspin
