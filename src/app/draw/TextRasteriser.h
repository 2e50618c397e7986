#pragma once
// Turns text into pixels for the font cache: white text on clear pixels, lines
// broken only at newlines and aligned between them. The desktop and the browser
// each bring their own font library.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Label.h"

namespace eggspin {

// Straight-alpha ARGB pixels, rows packed.
struct ArgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

class TextRasteriser {
public:
    virtual ~TextRasteriser() = default;
    // False when the font could not be opened (said once in Error()).
    virtual bool Ready() const = 0;
    // `text` at `pixelSize`; with `outlinePx` > 0 its outline instead, that many pixels wide
    // (the picture larger by that on every side). False when it cannot be drawn.
    virtual bool Render(std::string_view text, int pixelSize, bool bold, int outlinePx, TextAlign align,
                        ArgbImage& out) = 0;
    virtual std::string Error() const = 0;
};

}  // namespace eggspin
