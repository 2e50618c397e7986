/*
 * Renders text to ARGB pixels through one SDL_ttf face that is switched between sizes and looks as
 * texts ask for them. The constructor starts the library and opens the face, which decides whether
 * Render can work at all. Render then has Font set the face, lets SDL_ttf draw the text and copies
 * the result into the caller's image.
 */
#include "app/sdl/TtfRasteriser.h"

#include <cstring>

namespace eggspin {

TtfRasteriser::TtfRasteriser(std::string fontPath) : path_(std::move(fontPath)) {
    if (TTF_Init() != 0) {
        error_ = std::string("TTF_Init failed: ") + TTF_GetError();
        return;
    }
    // Kept apart from ready_: when the font does not open, the library is still running and the
    // destructor has to shut it down.
    started_ = true;
    ready_ = true;
    if (!Font(32, false, 0)) {
        error_ = "cannot open the font " + path_ + ": " + TTF_GetError();
        ready_ = false;
    }
}

TtfRasteriser::~TtfRasteriser() {
    // The face must be closed while SDL_ttf is still running.
    font_.reset();
    if (started_) TTF_Quit();
}

// The fields mirror what the face is set to, so a setter is called just for what differs. If a
// size is refused, size_ keeps its old value and the next call compares against that.
TTF_Font* TtfRasteriser::Font(int size, bool bold, int outlinePx) {
    if (!font_) {
        font_.reset(TTF_OpenFontIndex(path_.c_str(), size, 0));
        if (!font_) return nullptr;
        TTF_SetFontHinting(font_.get(), TTF_HINTING_LIGHT);
        size_ = size;
        bold_ = false;
        outlinePx_ = 0;
    }
    TTF_Font* font = font_.get();
    if (size != size_ && TTF_SetFontSize(font, size) != 0) return nullptr;
    size_ = size;
    if (bold != bold_) TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    bold_ = bold;
    if (outlinePx != outlinePx_) TTF_SetFontOutline(font, outlinePx);
    outlinePx_ = outlinePx;
    return font;
}

bool TtfRasteriser::Render(std::string_view text, int pixelSize, bool bold, int outlinePx, TextAlign align,
                           ArgbImage& out) {
    TTF_Font* font = ready_ ? Font(pixelSize, bold, outlinePx) : nullptr;
    if (!font) return false;
    scratch_.assign(text);  // SDL_ttf wants a terminated string
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    // Wrap length 0: lines break only at newlines.
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    // The copy below takes four bytes a pixel in this channel order.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) {
        error_ = TTF_GetError();
        return false;
    }
    out.width = surface->w;
    out.height = surface->h;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    // Row by row, since a surface's pitch may include padding: at width 5 a row copies 20 bytes,
    // however far apart the rows start.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width),
                    static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                    static_cast<size_t>(out.width) * 4);
    return true;
}

}  // namespace eggspin
