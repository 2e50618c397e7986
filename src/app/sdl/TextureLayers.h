#pragma once
// Layers kept as the renderer's own textures and drawn by the renderer: for a GPU.
// The over layer is drawn into a texture of its own and read back once painted,
// since blending onto clear pixels leaves colours multiplied by alpha.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/draw/LayerStore.h"
#include "app/sdl/SdlDeleter.h"
#include "app/sdl/SdlListSender.h"

namespace eggspin {

class TextureLayers final : public LayerStore {
public:
    TextureLayers(SDL_Renderer* renderer, SdlListSender& sender) : renderer_(renderer), sender_(sender) {}

    bool Ensure(int width, int height) override;
    bool EnsureOver() override;
    bool HasOver() const override { return over_ != nullptr; }
    void Invalidate() override;
    void PaintUnder(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) override;
    void PaintOver(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) override;
    void Compose(DrawList& list, const std::vector<int>& between, const std::vector<int>& over,
                 const std::vector<PixelRect>& areas) override;
    void Show(DrawList& list, const std::vector<int>& moving, const std::vector<PixelRect>& changed) override;

private:
    void Clear(const PixelRect& area, Uint8 alpha);
    // Clears each area of the target to black of that alpha and draws the items into it.
    void PaintAreas(SDL_Texture* target, Uint8 clearAlpha, DrawList& list, const std::vector<int>& items,
                    const std::vector<PixelRect>& areas);

    SDL_Renderer* renderer_;
    SdlListSender& sender_;
    TexturePtr under_, overCanvas_, over_, frame_;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace eggspin
