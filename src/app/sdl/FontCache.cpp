/*
 * Renders label text to textures and keeps them by text, size step and flags. Get looks a text up
 * and, on a miss, has Render draw it with a handle from Font, then stores it and returns a pointer
 * into the table. EndFrame advances the frame counter that Get stamps on texts, and drops old ones
 * when the table is too full. A pointer from Get is good until an EndFrame erases its entry, so it
 * should be fetched again in a later frame.
 */
#include "app/sdl/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "app/sdl/SoftRaster.h"

namespace eggspin {
namespace {

constexpr size_t kMaxTexts = 600;
// Must stay in ascending order, as SizeStep takes the first entry that is large enough.
constexpr std::array<int, 24> kSteps = {8,  10, 12, 14, 16, 18, 20,  24,  28,  32,  36,  40,
                                        48, 56, 64, 72, 80, 96, 112, 128, 144, 160, 192, 224};

int AlignFlag(TextAlign a) { return a == TextAlign::Left ? 0 : a == TextAlign::Right ? 2 : 1; }

}  // namespace

// 33 gives 36, and zero or less gives 8. Above 224 the answer stays 224, so such text has to be
// scaled up when drawn.
int FontCache::SizeStep(float pixelSize) {
    for (int s : kSteps)
        if (static_cast<float>(s) >= pixelSize) return s;
    return kSteps.back();
}

FontCache::FontCache(SDL_Renderer* renderer, ILog& log, std::string fontPath)
    : renderer_(renderer), log_(log), path_(std::move(fontPath)) {
    SDL_RendererInfo info{};
    keepPixels_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (TTF_Init() != 0) {
        log_.Error(std::string("FontCache: TTF_Init failed: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    ready_ = true;
    // Opening once up front reports a missing font at start-up rather than at the first label.
    if (!Font(32, false, 0)) {
        log_.Error("FontCache: cannot open the font " + path_ + ": " + TTF_GetError());
        ready_ = false;
    }
}

// Fonts have to be closed before TTF_Quit, and members would be destroyed only after this body,
// hence the explicit clearing.
FontCache::~FontCache() {
    texts_.clear();
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* FontCache::Font(int size, bool bold, int outlinePx) {
    const auto key = std::make_tuple(size, bold, outlinePx);
    // Style and outline are set on the handle itself, so they are part of the key. A failed open
    // is not stored, and the next call tries again.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    // The .ttc holds several faces; face 0 has Latin and CJK glyphs.
    FontPtr font(TTF_OpenFontIndex(path_.c_str(), size, 0));
    if (!font) return nullptr;
    TTF_SetFontStyle(font.get(), bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font.get(), outlinePx);
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    TTF_Font* raw = font.get();
    fonts_.emplace(key, std::move(font));
    return raw;
}

bool FontCache::Render(Text& out, std::string_view text, int size, bool bold, bool outline, TextAlign align) {
    scratch_.assign(text);  // SDL_ttf wants a terminated string
    const int wrapAlign = align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                          : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                      : TTF_WRAPPED_ALIGN_CENTER;
    const SDL_Color white{255, 255, 255, 255};
    auto draw = [&](TTF_Font* font, std::vector<uint32_t>& kept) -> TexturePtr {
        if (!font) return nullptr;
        // Set before each render, because labels with different alignments share one font handle.
        TTF_SetFontWrappedAlign(font, wrapAlign);
        // Wrap length 0: lines break only at newlines.
        SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), white, 0));
        if (!surface) return nullptr;
        // The copy below assumes four bytes per pixel. If the conversion fails, the surface
        // becomes null and the next check catches it.
        if (keepPixels_ && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
            surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!surface) return nullptr;
        TexturePtr t(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (t) {
            SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
            if (keepPixels_) {
                kept.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
                // Copied row by row, since the surface pitch may be wider than its pixels.
                for (int y = 0; y < surface->h; ++y)
                    std::memcpy(
                        kept.data() + static_cast<size_t>(y) * static_cast<size_t>(surface->w),
                        static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                        static_cast<size_t>(surface->w) * 4);
                // Only the kept copy is premultiplied; the texture was already made from the
                // surface with straight alpha.
                SoftRaster::Premultiply(kept.data(), kept.size());
            }
        }
        return t;
    };
    out.fill = draw(Font(size, bold, 0), out.fillPixels);
    if (!out.fill) return false;
    SDL_QueryTexture(out.fill.get(), nullptr, nullptr, &out.width, &out.height);
    out.pixelSize = size;
    if (outline) {
        out.outlinePx = OutlineFor(size);
        out.outline = draw(Font(size, bold, out.outlinePx), out.outlinePixels);
        // A failed outline is not an error: the text is kept with its fill alone.
        if (!out.outline) out.outlinePx = 0;
    }
    return true;
}

const FontCache::Text* FontCache::Get(std::string_view text, float pixelSize, bool bold, bool outline,
                                      TextAlign align) {
    if (!ready_ || text.empty()) return nullptr;
    const int size = SizeStep(pixelSize);
    // Bold is bit 0, outline bit 1 and alignment bits 2 and 3, so bold, outlined, centred text
    // gives 1 + 2 + 4 = 7.
    const int flags = (bold ? 1 : 0) | (outline ? 2 : 0) | (AlignFlag(align) << 2);
    if (auto it = texts_.find(KeyView{text, size, flags}); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    Text t;
    if (!Render(t, text, size, bold, outline, align)) {
        if (!warnedRender_) {
            log_.Warning(std::string("FontCache: cannot render text: ") + TTF_GetError());
            warnedRender_ = true;
        }
        return nullptr;
    }
    t.lastUsed = frame_;
    t.serial = ++rendered_;
    auto [it, inserted] = texts_.emplace(Key{std::string(text), size, flags}, std::move(t));
    Text& kept = it->second;
    // Where the text now lives for good (the table's nodes do not move): the raster reads it there.
    auto attach = [](SDL_Texture* texture, std::vector<uint32_t>& pixels, RasterImage& image) {
        int w = 0, h = 0;
        if (!texture || pixels.empty() || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return;
        image = {pixels.data(), w, h, w, true};
        RasterImage::Attach(texture, &image);
    };
    attach(kept.fill.get(), kept.fillPixels, kept.fillImage);
    attach(kept.outline.get(), kept.outlinePixels, kept.outlineImage);
    return &kept;
}

void FontCache::EndFrame() {
    // Counted up first, so texts used in the frame just ended have lastUsed + 1 == frame_ and
    // escape the erase below.
    ++frame_;
    if (texts_.size() <= kMaxTexts) return;
    // Keep the newest three quarters; texts drawn this frame are always among them.
    std::vector<uint64_t> stamps;
    stamps.reserve(texts_.size());
    for (const auto& [k, t] : texts_) stamps.push_back(t.lastUsed);
    // With 610 texts this is 610 - 450 = 160, and the stamp at that place in sorted order becomes
    // the cutoff. Texts that share the cutoff stamp stay, so more than 450 may remain.
    const size_t drop = texts_.size() - kMaxTexts * 3 / 4;
    std::nth_element(stamps.begin(), stamps.begin() + static_cast<long>(drop), stamps.end());
    const uint64_t cutoff = stamps[drop];
    for (auto it = texts_.begin(); it != texts_.end();)
        it = it->second.lastUsed < cutoff && it->second.lastUsed + 1 < frame_ ? texts_.erase(it) : std::next(it);
}

}  // namespace eggspin
