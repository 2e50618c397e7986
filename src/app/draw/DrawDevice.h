#pragma once
// What the shared drawing code needs of the place it draws to: the output's
// size, textures, the layers of the layer cache and, for a GPU, drawing a list
// itself. A device either draws frames in memory with the software raster and
// only shows the finished pixels (the desktop's software renderer), or hands the
// recorded geometry to a GPU (the desktop's GPU renderer, the browser's WebGL).
#include <cstdint>
#include <memory>
#include <vector>

#include "app/draw/DrawList.h"
#include "app/draw/LayerStore.h"
#include "app/draw/RasterImage.h"
#include "app/draw/Texture.h"

namespace eggspin {

class DrawDevice {
public:
    // Where a frame goes: the output in pixels, and the logical size the canvas is letterboxed
    // to (none: the canvas is drawn at `scale` output pixels a canvas unit).
    struct Output {
        int width = 0;
        int height = 0;
        int logicalWidth = 0;
        int logicalHeight = 0;
        float scaleX = 1;
        float scaleY = 1;
    };

    virtual ~DrawDevice() = default;

    // Frames are drawn in memory by the software raster; the device only shows them.
    virtual bool DrawsInMemory() const = 0;
    // A frame starts (the device draws in output pixels from now on) and ends.
    virtual Output BeginFrame() = 0;
    virtual void EndFrame() = 0;
    // The layers for the layer cache; nullptr when this device cannot keep them.
    virtual std::unique_ptr<LayerStore> MakeLayers() = 0;
    // The whole list straight onto the output, over black (when there are no layers).
    virtual void DrawAll(const DrawList& list) = 0;
    // Calls sent to a GPU since the frame began (none when drawing in memory).
    virtual int CallsSent() const { return 0; }

    // The device's own copy of the texture from straight-alpha ARGB pixels; false when it
    // cannot make one. Only asked for when not drawing in memory.
    virtual bool Upload(Texture& texture, const uint32_t* straightArgb) = 0;
    virtual void Release(Texture& texture) noexcept = 0;
    // The list drawn by the device into clear pixels (premultiplied ARGB, w x h); false when it
    // cannot, and the raster paints them instead.
    virtual bool PaintPixels(const DrawList& list, int width, int height, uint32_t* premultiplied) = 0;

    // In memory: the output's pixels to draw the frame into, then shown.
    virtual RasterImage LockOutput() { return {}; }
    // The output just locked still holds the last frame shown, as it was: only what changes
    // needs drawing.
    virtual bool OutputKept() const { return false; }
    // Shows the locked output; `areas` are where it changed (null: anywhere).
    virtual void ShowOutput(const std::vector<PixelRect>* areas = nullptr) { (void)areas; }

    // A texture of straight-alpha ARGB pixels: kept for the raster, or uploaded to the device.
    TextureRef MakeTexture(int width, int height, const uint32_t* straightArgb);
    // A texture of pixels already premultiplied, taken as they are (no copy), for a device
    // that draws in memory; another gets them back in plain colours.
    TextureRef AdoptTexture(int width, int height, std::vector<uint32_t> premultiplied);
    // New pixels of the same size for a texture made here.
    bool Update(Texture& texture, const uint32_t* straightArgb);

protected:
    // The texture's pixels kept for the software raster as well (premultiplied).
    static void KeepForRaster(Texture& texture, const uint32_t* straightArgb);
};

}  // namespace eggspin
