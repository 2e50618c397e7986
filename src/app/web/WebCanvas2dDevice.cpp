/*
 * Paints frames into frame_ as ARGB words, converts the areas to be shown into rgba_, and copies
 * those onto the page's 2D canvas. A caller either lets DrawAll paint and show a whole frame, or
 * calls LockOutput, paints, and then calls ShowOutput with the changed areas. The shown_ flag
 * links the frames: a resize clears it, ShowOutput sets it, and LockOutput copies it to kept_ to
 * tell the painter whether the old picture still stands.
 */
#include "app/web/WebCanvas2dDevice.h"

#include <emscripten/emscripten.h>
#include <wasm_simd128.h>

#include <algorithm>

#include "app/draw/PixelLayers.h"
#include "app/draw/SoftRaster.h"

namespace eggspin {
namespace {

// clang-format off
EM_JS(int, eggspin_canvas2d_open, (const char* selector), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const context = canvas && canvas.getContext('2d', {alpha: false});
    if (!context) return 0;
    Module.eggspinCanvas2d = {context: context, image: null, at: 0};
    return 1;
});

// The frame's pixels are read where they lie in the game's memory (seen anew once the memory
// grew or the frame moved): one rectangle of them is copied onto the canvas, nothing allocated.
EM_JS(void, eggspin_canvas2d_put, (const void* rgba, int width, int height, int x, int y, int w, int h), {
    const c = Module.eggspinCanvas2d;
    if (!c.image || c.image.data.buffer !== HEAPU8.buffer || c.at !== rgba || c.image.width !== width || c.image.height !== height) {
        // The array is a view over the wasm memory, so later pixels show through without making it
        // again. Memory growth detaches the old buffer, which is why the buffer is compared as
        // well as the address and size.
        c.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
        c.at = rgba;
    }
    c.context.putImageData(c.image, 0, 0, x, y, w, h);
});
// clang-format on

// ARGB words (in memory B, G, R, A) to the canvas's R, G, B, A bytes, always opaque.
void ToCanvasOrder(const uint32_t* from, uint32_t* to, int count) {
    const v128_t opaque = wasm_i32x4_splat(static_cast<int32_t>(0xFF000000u));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const v128_t v = wasm_v128_load(from + i);
        wasm_v128_store(
            to + i,
            wasm_v128_or(wasm_i8x16_shuffle(v, v, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15), opaque));
    }
    // The one to three pixels left after the groups of four: a count of 10 leaves 2. For example
    // 0xAA112233 becomes 0xFF332211, which lies in memory as 11, 22, 33, FF.
    for (; i < count; ++i) {
        const uint32_t p = from[i];
        to[i] = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
}

}  // namespace

WebCanvas2dDevice::WebCanvas2dDevice(float canvasWidth, float canvasHeight)
    : PageDrawDevice(static_cast<int>(canvasWidth), static_cast<int>(canvasHeight)) {}

bool WebCanvas2dDevice::Open(const char* canvasSelector) {
    if (eggspin_canvas2d_open(canvasSelector)) return true;
    error_ = "this browser gives the page no 2D canvas";
    return false;
}

void WebCanvas2dDevice::SetOutputSize(int width, int height) {
    // Returning early keeps shown_, so a repeated call with the same size does not force a whole
    // repaint.
    if (width == width_ && height == height_) return;
    // A canvas given a new size is cleared: the next frame is put on whole.
    width_ = width;
    height_ = height;
    shown_ = false;
}

DrawDevice::Output WebCanvas2dDevice::BeginFrame() { return Framed(); }

std::unique_ptr<LayerStore> WebCanvas2dDevice::MakeLayers() { return std::make_unique<PixelLayers>(*this); }

void WebCanvas2dDevice::DrawAll(const DrawList& list) {
    const RasterImage out = LockOutput();
    if (out.Empty()) return;
    SoftRaster::Fill(out, {0, 0, out.width, out.height}, 0xFF000000u);
    PixelLayers::Paint(list, nullptr, nullptr, out);
    ShowOutput(nullptr);
}

RasterImage WebCanvas2dDevice::LockOutput() {
    if (width_ <= 0 || height_ <= 0) return {};
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    // Only the pixel count is compared: turning 300 by 200 into 200 by 300 keeps both buffers, and
    // shown_ is then already false through SetOutputSize.
    if (frame_.size() != count) {
        frame_.assign(count, 0xFF000000u);
        rgba_.assign(count, 0xFF000000u);
        shown_ = false;
    }
    // Taken here because ShowOutput sets shown_ for the frame now being painted, while OutputKept
    // must speak of the one before.
    kept_ = shown_;
    return {frame_.data(), width_, height_, width_, true};
}

void WebCanvas2dDevice::ShowOutput(const std::vector<PixelRect>* areas) {
    // Null means the whole frame; an empty list puts nothing, which suits a frame where nothing
    // changed.
    if (!areas) {
        Put({0, 0, width_, height_});
    } else {
        for (const PixelRect& area : *areas) Put(area);
    }
    shown_ = true;
}

void WebCanvas2dDevice::Put(const PixelRect& area) {
    // Clipped to the frame so the row offsets stay inside both buffers: x -5 with width 20 gives
    // columns 0 to 14. An area wholly outside is dropped.
    const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
    const int x1 = std::min(width_, area.x + area.w), y1 = std::min(height_, area.y + area.h);
    if (x1 <= x0 || y1 <= y0) return;
    for (int y = y0; y < y1; ++y) {
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x0);
        ToCanvasOrder(frame_.data() + at, rgba_.data() + at, x1 - x0);
    }
    // The start of the whole buffer is passed, not of the area, so the page's cached image still
    // matches from one area to the next.
    eggspin_canvas2d_put(rgba_.data(), width_, height_, x0, y0, x1 - x0, y1 - y0);
}

}  // namespace eggspin
