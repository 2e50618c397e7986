#include "app/web/WebGlLayers.h"

namespace eggspin {

void WebGlLayers::Invalidate() {
    for (WebDrawDevice::Layer* layer : {&under_, &over_, &frame_}) device_.FreeLayer(*layer);
    width_ = height_ = 0;
}

bool WebGlLayers::Ensure(int width, int height) {
    if (under_.texture && frame_.texture && width == width_ && height == height_) return true;
    Invalidate();
    if (width <= 0 || height <= 0 || !device_.MakeLayer(under_, width, height) ||
        !device_.MakeLayer(frame_, width, height)) {
        Invalidate();
        return false;
    }
    width_ = width;
    height_ = height;
    // Black, as the layer cache takes them to start.
    for (const WebDrawDevice::Layer* layer : {&under_, &frame_}) {
        device_.DrawInto(layer);
        device_.Clear({0, 0, width, height}, 1);
    }
    device_.DrawInto(nullptr);
    return true;
}

bool WebGlLayers::EnsureOver() {
    if (over_.texture) return true;
    if (!device_.MakeLayer(over_, width_, height_)) return false;
    device_.DrawInto(&over_);
    device_.Clear({0, 0, width_, height_}, 0);
    device_.DrawInto(nullptr);
    return true;
}

void WebGlLayers::PaintAreas(const WebDrawDevice::Layer& layer, float clearAlpha, DrawList& list,
                             const std::vector<int>& items, const std::vector<PixelRect>& areas) {
    device_.DrawInto(&layer);
    for (const PixelRect& area : areas) {
        // From the layer's empty state, so what is painted does not depend on what was there.
        device_.Clear(area, clearAlpha);
        device_.Send(list, items, &area);
    }
    device_.DrawInto(nullptr);
}

void WebGlLayers::PaintUnder(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) {
    PaintAreas(under_, 1, list, items, areas);
}

void WebGlLayers::PaintOver(DrawList& list, const std::vector<int>& items, const std::vector<PixelRect>& areas) {
    PaintAreas(over_, 0, list, items, areas);
}

void WebGlLayers::Compose(DrawList& list, const std::vector<int>& between, const std::vector<PixelRect>& areas) {
    device_.DrawInto(&frame_);
    for (const PixelRect& area : areas) {
        device_.Copy(under_, area, false);
        device_.Send(list, between, &area);
        if (over_.texture) device_.Copy(over_, area, true);
    }
    device_.DrawInto(nullptr);
}

void WebGlLayers::Show(DrawList& list, const std::vector<int>& moving, const std::vector<PixelRect>&) {
    // Drawn whole: the browser hands the page a fresh canvas each frame, and on a GPU the copy
    // of the frame layer costs next to nothing.
    device_.DrawInto(nullptr);
    device_.Copy(frame_, {0, 0, width_, height_}, false);
    device_.Send(list, moving, nullptr);
}

}  // namespace eggspin
