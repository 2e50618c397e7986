#pragma once
// Sends a recorded draw list to an SDL renderer: neighbouring commands with the
// same texture and clip go as one geometry call, turned copies as one copy each.
#include <SDL.h>

#include <vector>

#include "app/draw/DrawList.h"

namespace eggspin {

inline const SDL_Rect* ToSdl(const PixelRect* r) { return reinterpret_cast<const SDL_Rect*>(r); }
inline SDL_Texture* NativeOf(const Texture* t) { return t ? static_cast<SDL_Texture*>(t->native) : nullptr; }

class SdlListSender {
public:
    // Items in the order given (null: all of them), only within `area` when there is one.
    void Send(SDL_Renderer* renderer, const DrawList& list, const std::vector<int>* items, const PixelRect* area);
    void SendAll(SDL_Renderer* renderer, const DrawList& list);
    int Calls() const { return calls_; }
    void ResetCalls() { calls_ = 0; }

private:
    void Queue(SDL_Renderer* renderer, const DrawList::Command& command, const PixelRect& clip, const Vertex* vertices,
               const int* indices);
    void Submit(SDL_Renderer* renderer);

    SDL_Texture* batchTexture_ = nullptr;
    PixelRect batchClip_{0, 0, 0, 0};
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    int calls_ = 0;
};

}  // namespace eggspin
