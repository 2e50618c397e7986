#pragma once
// Draws the renderer's geometry into pixels in memory, as the GPU would: a pixel
// is drawn when its centre lies inside a triangle (the edge two triangles share
// belongs to one of them), textures are sampled between texels, tinted by the
// vertex colours and blended over what is there. Pixels are kept premultiplied
// (colours times alpha), which makes both filtering and blending a few
// multiplies. Used in place of SDL's software renderer, whose tinted and turned
// copies cost many times more per pixel.
#include <cstddef>
#include <cstdint>

#include "app/draw/Pixels.h"
#include "app/draw/RasterImage.h"

namespace eggspin {

class SoftRaster {
public:
    // Triangles (each three indices) within `clip`; `texture` null draws plain colour.
    static void Draw(const RasterImage& target, const PixelRect& clip, const Vertex* vertices, int vertexCount,
                     const int* indices, int indexCount, const RasterImage* texture);
    // The whole of `picture` onto `to`, turned clockwise by `degrees` about `pivot` (from the
    // corner of `to`), within `clip`: what a quad of its turned corners draws, in one pass. With an
    // `extent`, the picture's texels that are not clear have their centres within that many texels
    // of the pivot, and the clear corners of a round picture are not visited.
    static void DrawTurned(const RasterImage& target, const PixelRect& clip, const RasterImage& picture,
                           const RectF& to, double degrees, PointF pivot, float extent = 0);
    // `area` set to one colour as it stands (no blending).
    static void Fill(const RasterImage& target, const PixelRect& area, uint32_t argb);
    // `area` of `source` onto the same place of `target`, as it stands.
    static void Copy(const RasterImage& target, const RasterImage& source, const PixelRect& area);
    // `area` of `source` blended over the same place of `target`.
    static void Over(const RasterImage& target, const RasterImage& source, const PixelRect& area);
    // ARGB pixels with plain colours made premultiplied, in place.
    static void Premultiply(uint32_t* pixels, size_t count);
};

}  // namespace eggspin
