/*
 * Turns UTF-8 text into a white ARGB image whose alpha is the glyph coverage. Both constructors
 * end in Open, which sets font_ or leaves it null with a message in error_, and Render and Covers
 * refuse to work without it. Render measures the lines, draws them into coverage_ and, for an
 * outline, has GrowByDisc spread that into grown_ before the pixels are packed. Measuring and
 * drawing take the same steps through NextCodePoint and Find, so a change to one pass needs the
 * same change in the other. The working buffers are members reused between calls, so one object
 * cannot render on two threads at once.
 */
#include "app/draw/StbTextRasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace eggspin {

struct StbTextRasteriser::Font {
    // Holds pointers into the font's bytes, not a copy: data_ must stay unchanged as long as font_
    // is used, and moreData_ as long as more_ is.
    stbtt_fontinfo info;
};

// A character's glyph and the font it is in.
struct StbTextRasteriser::Glyph {
    // Borrowed from font_ or more_. An index means something only together with its own font,
    // which is why both travel as a pair.
    const stbtt_fontinfo* info;
    // 0 is the font's glyph for a missing character.
    int index;
};

namespace {

// The next code point of UTF-8 text; a broken sequence reads as U+FFFD, one byte on.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of bytes that follow: 0xC3 >> 5 is 6, so one more.
    // A stray continuation byte matches no case and gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask drops the length bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 makes 0xE9.
    uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        // A following byte must start with the bits 10. Stepping on by one byte only lets the byte
        // that broke the sequence be read as a start of its own.
        if ((c >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

StbTextRasteriser::StbTextRasteriser(const std::string& fontPath) {
    // Plain C reads: the browser's download then carries no stream and locale code.
    if (FILE* in = std::fopen(fontPath.c_str(), "rb")) {
        unsigned char chunk[16384];
        // A file that cannot be opened or read leaves data_ empty, which Open then reports like
        // any other unusable font.
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
            data_.insert(data_.end(), chunk, chunk + got);
        std::fclose(in);
    }
    Open(fontPath);
}

StbTextRasteriser::StbTextRasteriser(std::vector<unsigned char> fontData, const std::string& name)
    : data_(std::move(fontData)) {
    // The name serves only for the error message.
    Open(name);
}

namespace {

std::unique_ptr<stbtt_fontinfo> FontIn(const std::vector<unsigned char>& data) {
    // Empty data gets the same -1 that stb returns for bytes it does not know as a font, so one
    // test below handles both.
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    auto info = std::make_unique<stbtt_fontinfo>();
    if (offset < 0 || !stbtt_InitFont(info.get(), data.data(), offset)) return nullptr;
    return info;
}

}  // namespace

void StbTextRasteriser::Open(const std::string& name) {
    auto info = FontIn(data_);
    if (!info) {
        error_ = "cannot open the font " + name;
        return;
    }
    // The copied info still points into data_. Being on the heap, it keeps its address for the
    // Glyphs that refer to it.
    font_ = std::make_unique<Font>(Font{*info});
}

bool StbTextRasteriser::AddMoreGlyphs(std::vector<unsigned char> fontData) {
    moreData_ = std::move(fontData);
    auto info = FontIn(moreData_);
    if (!info) return false;
    more_ = std::make_unique<Font>(Font{*info});
    return true;
}

// Needs font_ to be set, which the callers check. The second font is asked only when the first has
// no glyph; if neither has one, the result is glyph 0 of the first.
StbTextRasteriser::Glyph StbTextRasteriser::Find(uint32_t codePoint) const {
    const int index = stbtt_FindGlyphIndex(&font_->info, static_cast<int>(codePoint));
    if (index == 0 && more_) {
        if (const int other = stbtt_FindGlyphIndex(&more_->info, static_cast<int>(codePoint)))
            return {&more_->info, other};
    }
    return {&font_->info, index};
}

bool StbTextRasteriser::Covers(std::string_view text) const {
    if (!font_) return false;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodePoint(text, i);
        // Line breaks need no glyph because Render splits on them. A broken sequence needs one for
        // U+FFFD.
        if (cp != '\n' && Find(cp).index == 0) return false;
    }
    return true;
}

StbTextRasteriser::~StbTextRasteriser() = default;

bool StbTextRasteriser::Render(std::string_view text, int pixelSize, bool bold, int outlinePx, TextAlign align,
                               ArgbImage& out) {
    // On failure the output image is left untouched.
    if (!font_ || pixelSize <= 0) return false;
    const stbtt_fontinfo& info = font_->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Descent is negative in font units, so subtracting it adds. With ascent 900, descent -300,
    // gap 100 and scale 0.02, a line is 24 high, the next starts 26 lower and the baseline lies 18
    // down.
    const int lineHeight = static_cast<int>(std::ceil((ascent - descent) * scale));
    const int lineSkip = static_cast<int>(std::ceil((ascent - descent + gap) * scale));
    const int baseline = static_cast<int>(std::round(ascent * scale));
    // At least one pixel: size 20 widens by 1, size 48 by 2.
    const int embolden = bold ? std::max(1, pixelSize / 24) : 0;

    // Lines and their widths first, for the alignment.
    struct Line {
        std::string_view text;
        float width;
    };
    std::vector<Line> lines;
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        // Empty text still gives one empty line and a trailing line break adds another, so there
        // is at least one line for the height below.
        lines.push_back({text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), 0});
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    float widest = 0;
    for (Line& line : lines) {
        Glyph previous{nullptr, 0};
        for (size_t i = 0; i < line.text.size();) {
            const Glyph glyph = Find(NextCodePoint(line.text, i));
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(glyph.info, glyph.index, &advance, &bearing);
            // Kerning is looked up only between two real glyphs of the same font; indices from
            // different fonts cannot be paired.
            if (previous.index && previous.info == glyph.info)
                line.width += stbtt_GetGlyphKernAdvance(glyph.info, previous.index, glyph.index) * scale;
            line.width += advance * scale + static_cast<float>(embolden);
            previous = glyph;
        }
        widest = std::max(widest, line.width);
    }
    const int pad = std::max(0, outlinePx);
    // Text without any width still gets an image one pixel wide, and the outline has its room on
    // both sides.
    const int width = std::max(1, static_cast<int>(std::ceil(widest))) + 2 * pad;
    const int height = lineHeight + lineSkip * static_cast<int>(lines.size() - 1) + 2 * pad;
    coverage_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);

    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = static_cast<float>(pad);
        // With a widest line of 50 and this one 30, centring moves it by 10 and right alignment by
        // 20.
        if (align == TextAlign::Center) x += (widest - line.width) / 2;
        if (align == TextAlign::Right) x += widest - line.width;
        const int y = pad + static_cast<int>(l) * lineSkip + baseline;
        Glyph previous{nullptr, 0};
        for (size_t i = 0; i < line.text.size();) {
            const Glyph glyph = Find(NextCodePoint(line.text, i));
            // Counted in this pass only, so each character drawn counts once.
            if (glyph.index == 0) ++missed_;
            if (previous.index && previous.info == glyph.info)
                x += stbtt_GetGlyphKernAdvance(glyph.info, previous.index, glyph.index) * scale;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(glyph.info, glyph.index, &advance, &bearing);
            // The fraction goes into the glyph's rasterising and the whole part into its position:
            // x = 12.25 gives a shift of 0.25 and a left edge from 12.
            const float shift = x - std::floor(x);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(glyph.info, glyph.index, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            if (gw > 0 && gh > 0) {
                glyph_.assign(static_cast<size_t>(gw) * static_cast<size_t>(gh), 0);
                stbtt_MakeGlyphBitmapSubpixel(glyph.info, glyph_.data(), gw, gh, gw, scale, scale, shift, 0,
                                              glyph.index);
                const int left = static_cast<int>(std::floor(x)) + x0, top = y + y0;
                for (int gy = 0; gy < gh; ++gy) {
                    const int ty = top + gy;
                    // A glyph's box can reach past its advance or the line's height, so pixels
                    // outside the image are dropped here and below.
                    if (ty < 0 || ty >= height) continue;
                    for (int gx = 0; gx < gw; ++gx) {
                        const uint8_t c = glyph_[static_cast<size_t>(gy * gw + gx)];
                        if (!c) continue;
                        // Bold: the glyph laid again one pixel on, up to the widening.
                        for (int e = 0; e <= embolden; ++e) {
                            const int tx = left + gx + e;
                            if (tx < 0 || tx >= width) continue;
                            uint8_t& d = coverage_[static_cast<size_t>(ty * width + tx)];
                            // The larger value wins, as a sum could wrap past 255 where glyphs or
                            // the bold copies overlap.
                            d = std::max(d, c);
                        }
                    }
                }
            }
            x += advance * scale + static_cast<float>(embolden);
            previous = glyph;
        }
    }

    out.width = width;
    out.height = height;
    out.pixels.resize(coverage_.size());
    if (outlinePx > 0) {
        // The grown shape includes the letters themselves, so the image is a filled silhouette and
        // not a hollow rim.
        GrowByDisc(width, height, outlinePx);
        for (size_t i = 0; i < grown_.size(); ++i) out.pixels[i] = (static_cast<uint32_t>(grown_[i]) << 24) | 0xFFFFFFu;
        return true;
    }
    for (size_t i = 0; i < coverage_.size(); ++i)
        out.pixels[i] = (static_cast<uint32_t>(coverage_[i]) << 24) | 0xFFFFFFu;
    return true;
}

namespace {

// to[x] = max(to[x], from[x]) over a row: written plainly so the compiler does it many bytes at once.
void MaxInto(uint8_t* __restrict to, const uint8_t* __restrict from, size_t n) {
    // The two ranges must not overlap, as __restrict promises the compiler.
    for (size_t x = 0; x < n; ++x) to[x] = to[x] > from[x] ? to[x] : from[x];
}

}  // namespace

void StbTextRasteriser::GrowByDisc(int width, int height, int r) {
    // A disc is a stack of runs, one a row: each source row's maxima over runs of every half-width
    // (built up one pixel wider at a time) are laid on the rows the disc reaches from it.
    grown_.assign(coverage_.size(), 0);
    const auto w = static_cast<size_t>(width);
    std::vector<int> reach(static_cast<size_t>(2 * r + 1));
    // Half-width of the disc at each row offset, rounded: for r = 3 they are 0, 2, 3, 3, 3, 2, 0.
    for (int dy = -r; dy <= r; ++dy)
        reach[static_cast<size_t>(dy + r)] = static_cast<int>(std::sqrt(static_cast<float>(r * r - dy * dy)) + 0.5f);
    runs_.assign(static_cast<size_t>(r + 1) * w, 0);
    for (int sy = 0; sy < height; ++sy) {
        const uint8_t* row = coverage_.data() + static_cast<size_t>(sy) * w;
        // An empty row grows nothing.
        if (std::all_of(row, row + w, [](uint8_t c) { return c == 0; })) continue;
        // Row k of runs_ holds the maxima over x - k to x + k, so row 0 is the source row itself.
        std::copy(row, row + w, runs_.begin());
        for (int k = 1; k <= r; ++k) {
            const uint8_t* narrower = runs_.data() + static_cast<size_t>(k - 1) * w;
            uint8_t* wider = runs_.data() + static_cast<size_t>(k) * w;
            std::copy(narrower, narrower + w, wider);
            // The run reaches k further each way: the row shifted by k, both ways, where it lies.
            if (static_cast<size_t>(k) >= w) continue;
            // Only n pixels have a neighbour k away inside the row: with w = 5 and k = 2, pixels 2
            // to 4 take from 0 to 2, then 0 to 2 from 2 to 4.
            const size_t n = w - static_cast<size_t>(k);
            MaxInto(wider + k, row, n);
            MaxInto(wider, row + k, n);
        }
        for (int dy = -r; dy <= r; ++dy) {
            const int y = sy - dy;
            if (y < 0 || y >= height) continue;
            const uint8_t* run = runs_.data() + static_cast<size_t>(reach[static_cast<size_t>(dy + r)]) * w;
            // Rows reached from several source rows keep the largest value, so the order of the
            // source rows does not matter.
            MaxInto(grown_.data() + static_cast<size_t>(y) * w, run, w);
        }
    }
}

}  // namespace eggspin
