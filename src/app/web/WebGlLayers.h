#pragma once
// The layer cache's layers as the page's GPU textures: the under, over and frame
// layers are drawn into by WebGL and put together there, so a frame only sends
// what changed and what moves. The over layer keeps its colours multiplied by
// alpha and is blended on as such.
#include <vector>

#include "app/draw/LayerStore.h"
#include "app/web/WebDrawDevice.h"

namespace eggspin {

class WebGlLayers final : public LayerStore {
public:
    explicit WebGlLayers(WebDrawDevice& device) : device_(device) {}
    ~WebGlLayers() override { Invalidate(); }
    WebGlLayers(const WebGlLayers&) = delete;
    WebGlLayers& operator=(const WebGlLayers&) = delete;

    bool Ensure(int width, int height) override;
    bool EnsureOver() override;
    bool HasOver() const override { return over_.texture != 0; }
    void Invalidate() override;
    void PaintUnder(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) override;
    void PaintOver(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) override;
    void Compose(DrawList& list, const std::vector<int>& between, const std::vector<PixelRect>& areas) override;
    void Show(DrawList& list, const std::vector<int>& moving, const std::vector<PixelRect>& changed) override;

private:
    // Each area of the layer cleared to black of that alpha and painted with the items in it.
    void PaintAreas(const WebDrawDevice::Layer& layer, float clearAlpha, DrawList& list, const std::vector<int>& items,
                    const std::vector<PixelRect>& areas);

    WebDrawDevice& device_;
    WebDrawDevice::Layer under_, over_, frame_;
    int width_ = 0, height_ = 0;
};

}  // namespace eggspin
