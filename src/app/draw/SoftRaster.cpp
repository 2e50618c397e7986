#include "app/draw/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__GNUC__)
#define EGGSPIN_INLINE inline __attribute__((always_inline))
#else
#define EGGSPIN_INLINE inline
#endif

namespace eggspin {
namespace {

constexpr uint32_t kLow = 0x00FF00FFu;  // red and blue; (p >> 8) & kLow is alpha and green

// Two ARGB pixels mixed, `w` of 256 towards b; two channels at a time.
[[maybe_unused]] EGGSPIN_INLINE uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t keep = 256 - w;
    const uint32_t rb = (((a & kLow) * keep + (b & kLow) * w) >> 8) & kLow;
    const uint32_t ag = (((a >> 8) & kLow) * keep + ((b >> 8) & kLow) * w) & ~kLow;
    return rb | ag;
}

// All four channels times k / 256.
EGGSPIN_INLINE uint32_t Scale(uint32_t p, uint32_t k) {
    return (((p & kLow) * k >> 8) & kLow) | ((((p >> 8) & kLow) * k) & ~kLow);
}

#if defined(__SSE2__)
// A pixel's four channels as 16-bit lanes (blue, green, red, alpha), and back.
EGGSPIN_INLINE __m128i Widen(uint32_t p) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128());
}
EGGSPIN_INLINE uint32_t Narrow(__m128i v) { return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v))); }
// a + (b - a) * w / 128 in each lane.
EGGSPIN_INLINE __m128i Lerp(__m128i a, __m128i b, __m128i w) {
    return _mm_add_epi16(a, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b, a), w), 7));
}
#endif

// A premultiplied source over the pixel: the source, and what shows through it.
EGGSPIN_INLINE void Over(uint32_t& d, uint32_t s) {
    const uint32_t sa = s >> 24;
    if (sa == 0) return;
    if (sa == 255) {
        d = s;
        return;
    }
#if defined(__SSE2__)
    const __m128i through = _mm_set1_epi16(static_cast<short>(256 - sa - (sa >> 7)));
    d = Narrow(_mm_add_epi16(Widen(s), _mm_srli_epi16(_mm_mullo_epi16(Widen(d), through), 8)));
#else
    d = s + Scale(d, 256 - sa - (sa >> 7));
#endif
}

// A tint times a premultiplied colour: each channel by its own factor (of 256).
struct Tint {
    uint32_t a = 256, r = 256, g = 256, b = 256;
    bool none = true;

    static Tint Of(Rgba8 c) {
        Tint t;
        t.none = c.a == 255 && c.r == 255 && c.g == 255 && c.b == 255;
        // The tint's own colour goes in premultiplied, like the texels it multiplies.
        auto factor = [](uint32_t v) { return v + (v >> 7); };
        t.a = factor(c.a);
        t.r = factor(c.r) * t.a >> 8;
        t.g = factor(c.g) * t.a >> 8;
        t.b = factor(c.b) * t.a >> 8;
        return t;
    }
    EGGSPIN_INLINE uint32_t Apply(uint32_t p) const {
        if (none) return p;
#if defined(__SSE2__)
        const __m128i factors = _mm_setr_epi16(static_cast<short>(b), static_cast<short>(g), static_cast<short>(r),
                                               static_cast<short>(a), 0, 0, 0, 0);
        return Narrow(_mm_srli_epi16(_mm_mullo_epi16(Widen(p), factors), 8));
#else
        return (((p >> 24) * a >> 8) << 24) | ((((p >> 16) & 0xFF) * r >> 8) << 16) |
               ((((p >> 8) & 0xFF) * g >> 8) << 8) | ((p & 0xFF) * b >> 8);
#endif
    }
    // The tint alone, as a premultiplied colour.
    uint32_t Plain() const {
        auto to = [](uint32_t f) { return std::min<uint32_t>(255, f * 255 >> 8); };
        return (to(a) << 24) | (to(r) << 16) | (to(g) << 8) | to(b);
    }
};

// Texel columns x0 and x0 + 1 (clamped to the picture) and the weight between them.
struct Between {
    int x0, x1;
    uint32_t w;
};
EGGSPIN_INLINE Between At(int32_t fixed, int size) {
    int x0 = fixed >> 16;
    const auto w = static_cast<uint32_t>((fixed >> 8) & 0xFF);
    int x1 = x0 + 1;
    x0 = x0 < 0 ? 0 : (x0 >= size ? size - 1 : x0);
    x1 = x1 < 0 ? 0 : (x1 >= size ? size - 1 : x1);
    return {x0, x1, w};
}

// Four texels: (x0, x1) on row r0 and on row r1, weighted wx (of 256) across and wy down.
EGGSPIN_INLINE uint32_t Bilinear(const uint32_t* r0, const uint32_t* r1, int x0, int x1, uint32_t wx, uint32_t wy) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r0[x0])), _mm_cvtsi32_si128(static_cast<int>(r0[x1]))),
        zero);
    const __m128i bottom = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r1[x0])), _mm_cvtsi32_si128(static_cast<int>(r1[x1]))),
        zero);
    const __m128i down = Lerp(top, bottom, _mm_set1_epi16(static_cast<short>(wy >> 1)));
    return Narrow(Lerp(down, _mm_srli_si128(down, 8), _mm_set1_epi16(static_cast<short>(wx >> 1))));
#else
    return Mix(Mix(r0[x0], r0[x1], wx), Mix(r1[x0], r1[x1], wx), wy);
#endif
}

// Texels c and c + 1 of rows r0 and r1 (all inside the picture), weighted wx across and wy down,
// into `p`; false, with nothing worked out, when all four are clear.
EGGSPIN_INLINE bool BilinearPair(const uint32_t* r0, const uint32_t* r1, uint32_t wx, uint32_t wy, uint32_t& p) {
    uint64_t top, bottom;
    std::memcpy(&top, r0, sizeof top);
    std::memcpy(&bottom, r1, sizeof bottom);
    if ((top | bottom) == 0) return false;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i t = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(top)), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(bottom)), zero);
    const __m128i down = Lerp(t, b, _mm_set1_epi16(static_cast<short>(wy >> 1)));
    p = Narrow(Lerp(down, _mm_srli_si128(down, 8), _mm_set1_epi16(static_cast<short>(wx >> 1))));
#else
    p = Mix(Mix(static_cast<uint32_t>(top), static_cast<uint32_t>(top >> 32), wx),
            Mix(static_cast<uint32_t>(bottom), static_cast<uint32_t>(bottom >> 32), wx), wy);
#endif
    return true;
}

#if defined(__SSE2__)
// Two premultiplied colours (16-bit lanes, a pixel a half) tinted and laid over two pixels.
EGGSPIN_INLINE void TintedPairOver(uint32_t* out, __m128i s, const Tint& tint) {
    const __m128i zero = _mm_setzero_si128();
    if (!tint.none) {
        const auto b = static_cast<short>(tint.b), g = static_cast<short>(tint.g), r = static_cast<short>(tint.r),
                   a = static_cast<short>(tint.a);
        s = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_setr_epi16(b, g, r, a, b, g, r, a)), 8);
    }
    // Each pixel's alpha in all its lanes; what shows through it, as Over works it out.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    // Both solid (inside the disk, most of a picture): nothing shows through, what was there is not read.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(alpha, _mm_set1_epi16(255))) == 0xFFFF) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(s, s));
        return;
    }
    const __m128i clear = _mm_cmpeq_epi16(alpha, zero);
    if (_mm_movemask_epi8(clear) == 0xFFFF) return;
    const __m128i through = _mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(256), alpha), _mm_srli_epi16(alpha, 7));
    const __m128i was = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
    __m128i now = _mm_add_epi16(s, _mm_srli_epi16(_mm_mullo_epi16(was, through), 8));
    now = _mm_or_si128(_mm_and_si128(clear, was), _mm_andnot_si128(clear, now));  // a clear pixel leaves it be
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(now, now));
}
#endif

#if defined(__SSE2__)
// Two neighbouring pixels at once, each sampled between its four texels (first..second on its top
// row, first + 1..second + 1 below, all inside the picture), weighted wx across and wy down, tinted
// and laid over what is there: the same sums as one pixel at a time.
struct TexelQuad {
    const uint32_t* top;
    const uint32_t* bottom;
    uint32_t wx, wy;
};
EGGSPIN_INLINE void PairOver(uint32_t* out, const TexelQuad& first, const TexelQuad& second, const Tint& tint) {
    const __m128i zero = _mm_setzero_si128();
    auto load = [](const uint32_t* at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)); };
    const __m128i top0 = load(first.top), bottom0 = load(first.bottom);
    const __m128i top1 = load(second.top), bottom1 = load(second.bottom);
    // Clear all round, both: nothing to draw.
    const __m128i any = _mm_or_si128(_mm_unpacklo_epi64(top0, top1), _mm_unpacklo_epi64(bottom0, bottom1));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) return;
    auto weight = [](uint32_t w) { return _mm_set1_epi16(static_cast<short>(w >> 1)); };
    const __m128i d0 = Lerp(_mm_unpacklo_epi8(top0, zero), _mm_unpacklo_epi8(bottom0, zero), weight(first.wy));
    const __m128i d1 = Lerp(_mm_unpacklo_epi8(top1, zero), _mm_unpacklo_epi8(bottom1, zero), weight(second.wy));
    const auto w0 = static_cast<short>(first.wx >> 1), w1 = static_cast<short>(second.wx >> 1);
    TintedPairOver(
        out,
        Lerp(_mm_unpacklo_epi64(d0, d1), _mm_unpackhi_epi64(d0, d1), _mm_setr_epi16(w0, w0, w0, w0, w1, w1, w1, w1)),
        tint);
}

// Two texels straight onto two pixels, one to one: the sums of PairOver with no weights.
EGGSPIN_INLINE void TexelPairOver(uint32_t* out, const uint32_t* texels, const Tint& tint) {
    const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(pair, _mm_setzero_si128())) == 0xFFFF) return;
    TintedPairOver(out, _mm_unpacklo_epi8(pair, _mm_setzero_si128()), tint);
}
#endif

#if defined(__SSE2__)
// Two pixels a and b, each between its four texels (its top-left one and the next across, on its
// top row and the row below), weighted `wx` across and `wy` down (of 128, a pixel's in its four
// lanes): the left texels of both down, the right ones down, then across, tinted and laid over
// the two pixels. The sums of PairOver, with the pixels side by side in the lanes throughout.
struct TexelPairs {
    const uint32_t *topA, *topB, *bottomA, *bottomB;
};
EGGSPIN_INLINE void PairOfFourTexels(uint32_t* out, const TexelPairs& at, __m128i wx, __m128i wy, const Tint& tint) {
    auto load = [](const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
    // (a left, b left, a right, b right) after the unpack.
    const __m128i top = _mm_unpacklo_epi32(load(at.topA), load(at.topB));
    const __m128i bottom = _mm_unpacklo_epi32(load(at.bottomA), load(at.bottomB));
    const __m128i zero = _mm_setzero_si128();
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(top, bottom), zero)) == 0xFFFF) return;
    const __m128i left = Lerp(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero), wy);
    const __m128i right = Lerp(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero), wy);
    TintedPairOver(out, Lerp(left, right, wx), tint);
}

// The weights across of four pixels (16.16 texel columns side by side), a pixel's in its four lanes:
// the first two pixels' in `first`, the last two's in `second`.
EGGSPIN_INLINE void WeightsOfFour(__m128i fixed, __m128i& first, __m128i& second) {
    const __m128i seven = _mm_and_si128(_mm_srli_epi32(fixed, 9), _mm_set1_epi32(0x7F));
    const __m128i w = _mm_packs_epi32(seven, seven);
    const __m128i each = _mm_unpacklo_epi16(w, w);
    first = _mm_unpacklo_epi32(each, each);
    second = _mm_unpackhi_epi32(each, each);
}

// Four neighbouring pixels of a turned picture along a row, their texel coordinates (16.16) side by
// side in the lanes: offsets and weights worked out for all four at once, then blended a pair at a
// time with the sums of PairOver. Every pixel's four texels lie inside the picture.
class TurnedSteps {
public:
    TurnedSteps(int32_t u, int32_t v, int32_t uStep, int32_t vStep, ptrdiff_t pitch)
        : u_(_mm_add_epi32(_mm_set1_epi32(u), _mm_setr_epi32(0, uStep, 2 * uStep, 3 * uStep))),
          v_(_mm_add_epi32(_mm_set1_epi32(v), _mm_setr_epi32(0, vStep, 2 * vStep, 3 * vStep))),
          uStep4_(_mm_set1_epi32(4 * uStep)),
          vStep4_(_mm_set1_epi32(4 * vStep)),
          across_(_mm_set1_epi32(static_cast<int>((pitch << 16) | 1))),
          pitch_(pitch) {}

    // The four pixels from `out` on, then steps four pixels on.
    EGGSPIN_INLINE void Next(uint32_t* out, const uint32_t* texels) {
        // Column and row of each top-left texel as 16-bit pairs, times (1, pitch): the offset.
        const __m128i whole = _mm_packs_epi32(_mm_srai_epi32(u_, 16), _mm_srai_epi32(v_, 16));
        const __m128i at = _mm_madd_epi16(_mm_unpacklo_epi16(whole, _mm_srli_si128(whole, 8)), across_);
        // Weights of 128 (the texel weight's top seven bits), each copied over a pixel's four lanes.
        __m128i wx01, wx23, wy01, wy23;
        WeightsOfFour(u_, wx01, wx23);
        WeightsOfFour(v_, wy01, wy23);
        const uint32_t* t0 = texels + _mm_cvtsi128_si32(at);
        const uint32_t* t1 = texels + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, 0x55));
        const uint32_t* t2 = texels + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, 0xAA));
        const uint32_t* t3 = texels + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, 0xFF));
        PairOfFourTexels(out, {t0, t1, t0 + pitch_, t1 + pitch_}, wx01, wy01, Tint{});
        PairOfFourTexels(out + 2, {t2, t3, t2 + pitch_, t3 + pitch_}, wx23, wy23, Tint{});
        u_ = _mm_add_epi32(u_, uStep4_);
        v_ = _mm_add_epi32(v_, vStep4_);
    }

private:
    __m128i u_, v_, uStep4_, vStep4_, across_;
    ptrdiff_t pitch_;
};
#endif

EGGSPIN_INLINE uint32_t Sample(const RasterImage& t, int32_t x, int32_t y) {
    if (!t.smooth) {
        const int tx = std::clamp((x + 0x8000) >> 16, 0, t.width - 1);
        const int ty = std::clamp((y + 0x8000) >> 16, 0, t.height - 1);
        return t.Row(ty)[tx];
    }
    const Between bx = At(x, t.width), by = At(y, t.height);
    return Bilinear(t.Row(by.x0), t.Row(by.x1), bx.x0, bx.x1, bx.w, by.w);
}

bool Same(Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Pixel rows or columns whose centres lie in [from, to), within [low, high).
void Span(float from, float to, int low, int high, int& first, int& end) {
    first = std::max(low, static_cast<int>(std::ceil(from - 0.5f)));
    end = std::min(high, static_cast<int>(std::ceil(to - 0.5f)));
}

// 16.16, rounded half away from zero as std::lround does, without its library call.
int32_t Fixed(double v) {
    const double scaled = v * 65536.0;
    return static_cast<int32_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

// A quad lying square to the pixels with its picture square to it, all one tint: drawn row by row.
bool SquareQuad(const RasterImage& target, const PixelRect& clip, const Vertex* q, const RasterImage* texture) {
    float x0 = q[0].position.x, x1 = x0, y0 = q[0].position.y, y1 = y0;
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, q[k].position.x), x1 = std::max(x1, q[k].position.x);
        y0 = std::min(y0, q[k].position.y), y1 = std::max(y1, q[k].position.y);
        if (!Same(q[k].color, q[0].color)) return false;
    }
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    for (int k = 0; k < 4; ++k) {
        const PointF p = q[k].position, uv = q[k].tex_coord;
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
        (p.x == x0 ? u0 : u1) = uv.x;
        (p.y == y0 ? v0 : v1) = uv.y;
    }
    // The picture must not turn: u may change only across, v only down.
    for (int k = 0; k < 4; ++k) {
        const PointF p = q[k].position, uv = q[k].tex_coord;
        if (uv.x != (p.x == x0 ? u0 : u1) || uv.y != (p.y == y0 ? v0 : v1)) return false;
    }
    if (x1 <= x0 || y1 <= y0) return true;
    int cx0, cx1, cy0, cy1;
    Span(x0, x1, clip.x, clip.x + clip.w, cx0, cx1);
    Span(y0, y1, clip.y, clip.y + clip.h, cy0, cy1);
    if (cx0 >= cx1 || cy0 >= cy1) return true;

    const Tint tint = Tint::Of(q[0].color);
    if (!texture) {
        const uint32_t s = tint.Plain();
        for (int y = cy0; y < cy1; ++y) {
            uint32_t* row = target.Row(y);
            for (int x = cx0; x < cx1; ++x) Over(row[x], s);
        }
        return true;
    }
    // Texel coordinates of pixel centres, 16.16: texel centres at whole numbers.
    const double du = (u1 - u0) / (x1 - x0) * texture->width, dv = (v1 - v0) / (y1 - y0) * texture->height;
    const double tx0 = u0 * texture->width - 0.5 + (cx0 + 0.5 - x0) * du;
    const double ty0 = v0 * texture->height - 0.5 + (cy0 + 0.5 - y0) * dv;
    const int32_t stepX = Fixed(du), startX = Fixed(tx0);
    const int width = cx1 - cx0;
    for (int y = cy0; y < cy1; ++y) {
        uint32_t* row = target.Row(y) + cx0;
        const int32_t ty = Fixed(ty0 + (y - cy0) * dv);
        int32_t tx = startX;
        if (!texture->smooth) {
            for (int x = 0; x < width; ++x, tx += stepX) Over(row[x], tint.Apply(Sample(*texture, tx, ty)));
            continue;
        }
        // The two texel rows stay the same along the row; inside the picture no column needs clamping.
        const Between by = At(ty, texture->height);
        const uint32_t* r0 = texture->Row(by.x0);
        const uint32_t* r1 = texture->Row(by.x1);
        int x = 0;
        for (; x < width && (tx < 0 || (tx >> 16) > texture->width - 2); ++x, tx += stepX) {
            const Between bx = At(tx, texture->width);
            const uint32_t p = Bilinear(r0, r1, bx.x0, bx.x1, bx.w, by.w);
            if (p >> 24) Over(row[x], tint.Apply(p));
        }
        const int64_t last = (static_cast<int64_t>(texture->width - 1) << 16) - 1;
        int inside = width;
        if (stepX > 0)
            inside = static_cast<int>(std::min<int64_t>(width, x + (last - tx) / stepX + 1));
        else if (stepX < 0)
            inside = static_cast<int>(std::min<int64_t>(width, x + tx / -stepX + 1));
#if defined(__SSE2__)
        if (stepX == 0x10000 && (tx & 0xFFFF) == 0 && by.w == 0) {
            // One texel a pixel, on texel centres (a picture laid on as painted): no weights to work.
            const uint32_t* texel = r0 + (tx >> 16);
            for (; x + 1 < inside; x += 2, texel += 2, tx += 2 * stepX) TexelPairOver(row + x, texel, tint);
        }
        {
            // Four pixels at a time, their weights across side by side; down, one weight for the row.
            const __m128i wy = _mm_set1_epi16(static_cast<short>(by.w >> 1));
            const __m128i step4 = _mm_set1_epi32(4 * stepX);
            __m128i fixed = _mm_add_epi32(_mm_set1_epi32(tx), _mm_setr_epi32(0, stepX, 2 * stepX, 3 * stepX));
            for (; x + 3 < inside; x += 4, tx += 4 * stepX, fixed = _mm_add_epi32(fixed, step4)) {
                const int c0 = tx >> 16, c1 = (tx + stepX) >> 16, c2 = (tx + 2 * stepX) >> 16,
                          c3 = (tx + 3 * stepX) >> 16;
                __m128i wx01, wx23;
                WeightsOfFour(fixed, wx01, wx23);
                PairOfFourTexels(row + x, {r0 + c0, r0 + c1, r1 + c0, r1 + c1}, wx01, wy, tint);
                PairOfFourTexels(row + x + 2, {r0 + c2, r0 + c3, r1 + c2, r1 + c3}, wx23, wy, tint);
            }
        }
        for (; x + 1 < inside; x += 2, tx += 2 * stepX) {
            const int32_t next = tx + stepX;
            PairOver(row + x, {r0 + (tx >> 16), r1 + (tx >> 16), static_cast<uint32_t>((tx >> 8) & 0xFF), by.w},
                     {r0 + (next >> 16), r1 + (next >> 16), static_cast<uint32_t>((next >> 8) & 0xFF), by.w}, tint);
        }
#endif
        for (; x < inside; ++x, tx += stepX) {
            const int col = tx >> 16;
            uint32_t p;
            if (BilinearPair(r0 + col, r1 + col, static_cast<uint32_t>((tx >> 8) & 0xFF), by.w, p) && (p >> 24))
                Over(row[x], tint.Apply(p));
        }
        for (; x < width; ++x, tx += stepX) {
            const Between bx = At(tx, texture->width);
            const uint32_t p = Bilinear(r0, r1, bx.x0, bx.x1, bx.w, by.w);
            if (p >> 24) Over(row[x], tint.Apply(p));
        }
    }
    return true;
}

// A triangle, or a parallelogram (a quad whose picture lies on it without bending): the texel
// coordinates and tint follow its first three corners.
void Convex(const RasterImage& target, const PixelRect& clip, const Vertex* const* corners, int n,
            const RasterImage* texture) {
    const Vertex* v[4] = {corners[0], corners[1], corners[2], n > 3 ? corners[3] : nullptr};
    float area = (v[1]->position.x - v[0]->position.x) * (v[2]->position.y - v[0]->position.y) -
                 (v[1]->position.y - v[0]->position.y) * (v[2]->position.x - v[0]->position.x);
    if (area == 0) return;
    if (area < 0) {
        // Round the other way, so inside is where every edge function is positive.
        std::reverse(v, v + n);
        area = -area;
    }
    const Vertex *a = v[0], *b = v[1], *c = v[2];
    float minX = a->position.x, maxX = minX, minY = a->position.y, maxY = minY;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, v[i]->position.x), maxX = std::max(maxX, v[i]->position.x);
        minY = std::min(minY, v[i]->position.y), maxY = std::max(maxY, v[i]->position.y);
    }
    int x0, x1, y0, y1;
    Span(minX, maxX + 1, clip.x, clip.x + clip.w, x0, x1);
    Span(minY, maxY + 1, clip.y, clip.y + clip.h, y0, y1);
    if (x0 >= x1 || y0 >= y1) return;

    // Edge functions, one per edge, positive inside.
    float ex[4], ey[4], e0[4];
    bool owned[4];
    // Each edge also from its lower end (the same for both shapes sharing it), so the two
    // compute the very same value there, of opposite signs.
    PointF from[4], to[4];
    float sign[4];
    for (int i = 0; i < n; ++i) {
        const PointF p = v[i]->position, q = v[(i + 1) % n]->position;
        ex[i] = -(q.y - p.y);
        ey[i] = q.x - p.x;
        e0[i] = (q.y - p.y) * p.x - (q.x - p.x) * p.y;
        // A pixel centre right on an edge two triangles share goes to one of them only.
        owned[i] = ex[i] > 0 || (ex[i] == 0 && ey[i] > 0);
        const bool forward = p.x < q.x || (p.x == q.x && p.y < q.y);
        from[i] = forward ? p : q;
        to[i] = forward ? q : p;
        sign[i] = forward ? 1.0f : -1.0f;
    }
    auto inside = [&](float cx, float cy) {
        for (int i = 0; i < n; ++i) {
            const float e =
                sign[i] * ((to[i].x - from[i].x) * (cy - from[i].y) - (to[i].y - from[i].y) * (cx - from[i].x));
            if (!(e > 0 || (e == 0 && owned[i]))) return false;
        }
        return true;
    };
    // A value at each vertex, spread across: per pixel step right, per step down, at the origin.
    struct Plane {
        float dx, dy, at;
    };
    // The weight of corner k is the edge function of the triangle's edge facing it (k + 1 to k + 2).
    float fx[3], fy[3], f0[3];
    for (int k = 0; k < 3; ++k) {
        const PointF p = v[(k + 1) % 3]->position, q = v[(k + 2) % 3]->position;
        fx[k] = -(q.y - p.y) / area;
        fy[k] = (q.x - p.x) / area;
        f0[k] = ((q.y - p.y) * p.x - (q.x - p.x) * p.y) / area;
    }
    auto plane = [&](float fa, float fb, float fc) {
        const float f[3] = {fa, fb, fc};
        Plane p{0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            p.dx += f[k] * fx[k];
            p.dy += f[k] * fy[k];
            p.at += f[k] * f0[k];
        }
        return p;
    };
    const float tw = texture ? static_cast<float>(texture->width) : 1;
    const float th = texture ? static_cast<float>(texture->height) : 1;
    const Plane pu = plane(a->tex_coord.x * tw - 0.5f, b->tex_coord.x * tw - 0.5f, c->tex_coord.x * tw - 0.5f);
    const Plane pv = plane(a->tex_coord.y * th - 0.5f, b->tex_coord.y * th - 0.5f, c->tex_coord.y * th - 0.5f);
    const bool oneTint = Same(a->color, b->color) && Same(a->color, c->color);
    const Tint tint = Tint::Of(a->color);
    Plane channel[4] = {};
    if (!oneTint) {
        auto of = [&](int k, const Vertex* vx) {
            const Rgba8 col = vx->color;
            return static_cast<float>(k == 0 ? col.a : k == 1 ? col.r : k == 2 ? col.g : col.b);
        };
        for (int k = 0; k < 4; ++k) channel[k] = plane(of(k, a), of(k, b), of(k, c));
    }
    // Untextured, its colours changing only downwards (a backdrop's gradient): the same along a row.
    const bool flatRows =
        !texture && !oneTint && channel[0].dx == 0 && channel[1].dx == 0 && channel[2].dx == 0 && channel[3].dx == 0;

    const int32_t ux = Fixed(pu.dx), vx = Fixed(pv.dx);
    for (int y = y0; y < y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        // Where along the row the centres are inside every edge, a pixel wider each way for rounding.
        float spanFrom = static_cast<float>(x0), spanTo = static_cast<float>(x1);
        for (int i = 0; i < n; ++i) {
            const float rest = ey[i] * cy + e0[i];
            if (ex[i] > 0)
                spanFrom = std::max(spanFrom, -rest / ex[i] - 1.5f);
            else if (ex[i] < 0)
                spanTo = std::min(spanTo, -rest / ex[i] + 1.5f);
            else if (rest < 0)
                spanTo = spanFrom;
        }
        const int first = std::max(x0, static_cast<int>(spanFrom)), end = std::min(x1, static_cast<int>(spanTo));
        if (first >= end) continue;
        uint32_t* row = target.Row(y);
        const float cx0 = static_cast<float>(first) + 0.5f;
        // The span is at most two pixels and a half too wide each way: only its ends need the edges tested.
        const int sureFrom = first + 3, sureTo = end - 3;
        if (flatRows) {
            // One colour the whole row: worked out once, laid on every pixel inside.
            auto at = [&](int k) {
                const float value = channel[k].dx * cx0 + channel[k].dy * cy + channel[k].at;
                return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
            };
            const uint32_t colour = Tint::Of({at(1), at(2), at(3), at(0)}).Plain();
            int x = first;
            for (; x < end && (x < sureFrom || x >= sureTo); ++x)
                if (inside(static_cast<float>(x) + 0.5f, cy)) Over(row[x], colour);
            const int middle = std::max(x, std::min(end, sureTo));
            if (colour >> 24 == 255)
                std::fill(row + x, row + middle, colour);
            else
                for (int m = x; m < middle; ++m) Over(row[m], colour);
            for (x = middle; x < end; ++x)
                if (inside(static_cast<float>(x) + 0.5f, cy)) Over(row[x], colour);
            continue;
        }
        int32_t u = Fixed((pu.dx * cx0 + pu.dy * cy + pu.at)), w = Fixed((pv.dx * cx0 + pv.dy * cy + pv.at));
        for (int x = first; x < end; ++x, u += ux, w += vx) {
            if ((x < sureFrom || x >= sureTo) && !inside(static_cast<float>(x) + 0.5f, cy)) continue;
            Tint local = tint;
            if (!oneTint) {
                const float cx = static_cast<float>(x) + 0.5f;
                auto at = [&](int k) {
                    const float value = channel[k].dx * cx + channel[k].dy * cy + channel[k].at;
                    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
                };
                local = Tint::Of({at(1), at(2), at(3), at(0)});
            }
            if (!texture) {
                Over(row[x], local.Plain());
                continue;
            }
            const uint32_t p = Sample(*texture, u, w);
            if (p >> 24) Over(row[x], local.Apply(p));
        }
    }
}

// Opposite sides equal, in place and in the picture, and one tint: the picture lies on it flat.
bool Parallelogram(const Vertex* q) {
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-3f * (1 + std::fabs(a) + std::fabs(b)); };
    for (int k = 1; k < 4; ++k)
        if (!Same(q[k].color, q[0].color)) return false;
    return near(q[0].position.x + q[2].position.x, q[1].position.x + q[3].position.x) &&
           near(q[0].position.y + q[2].position.y, q[1].position.y + q[3].position.y) &&
           near(q[0].tex_coord.x + q[2].tex_coord.x, q[1].tex_coord.x + q[3].tex_coord.x) &&
           near(q[0].tex_coord.y + q[2].tex_coord.y, q[1].tex_coord.y + q[3].tex_coord.y);
}

bool Clipped(const RasterImage& target, const PixelRect& area, PixelRect& out) {
    const PixelRect whole{0, 0, target.width, target.height};
    return Intersect(area, whole, out);
}

}  // namespace

void SoftRaster::Draw(const RasterImage& target, const PixelRect& clip, const Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount, const RasterImage* texture) {
    PixelRect inside;
    if (target.Empty() || !Clipped(target, clip, inside)) return;
    if (texture && texture->Empty()) texture = nullptr;
    auto valid = [&](int i) { return i >= 0 && i < vertexCount; };
    for (int i = 0; i + 2 < indexCount;) {
        // Two triangles making a quad square to the pixels go row by row.
        if (i + 5 < indexCount) {
            const int* k = indices + i;
            const int base = k[0];
            if (k[1] == base + 1 && k[2] == base + 2 && k[3] == base && k[4] == base + 2 && k[5] == base + 3 &&
                valid(base) && valid(base + 3)) {
                const Vertex* q = vertices + base;
                if (SquareQuad(target, inside, q, texture)) {
                    i += 6;
                    continue;
                }
                // Turned, but flat: one shape rather than two triangles.
                if (Parallelogram(q)) {
                    const Vertex* corners[4] = {q, q + 1, q + 2, q + 3};
                    Convex(target, inside, corners, 4, texture);
                    i += 6;
                    continue;
                }
            }
        }
        if (valid(indices[i]) && valid(indices[i + 1]) && valid(indices[i + 2])) {
            const Vertex* corners[3] = {vertices + indices[i], vertices + indices[i + 1], vertices + indices[i + 2]};
            Convex(target, inside, corners, 3, texture);
        }
        i += 3;
    }
}

void SoftRaster::Fill(const RasterImage& target, const PixelRect& area, uint32_t argb) {
    PixelRect r;
    if (target.Empty() || !Clipped(target, area, r)) return;
    for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(target.Row(y) + r.x, r.w, argb);
}

void SoftRaster::Copy(const RasterImage& target, const RasterImage& source, const PixelRect& area) {
    PixelRect r;
    if (target.Empty() || source.Empty() || !Clipped(target, area, r) || !Clipped(source, r, r)) return;
    for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(target.Row(y) + r.x, source.Row(y) + r.x, static_cast<size_t>(r.w) * sizeof(uint32_t));
}

void SoftRaster::Over(const RasterImage& target, const RasterImage& source, const PixelRect& area) {
    PixelRect r;
    if (target.Empty() || source.Empty() || !Clipped(target, area, r) || !Clipped(source, r, r)) return;
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* d = target.Row(y) + r.x;
        const uint32_t* s = source.Row(y) + r.x;
        for (int x = 0; x < r.w; ++x) eggspin::Over(d[x], s[x]);
    }
}

void SoftRaster::Premultiply(uint32_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i], a = p >> 24;
        if (a == 255) continue;
        pixels[i] = (p & 0xFF000000u) | (Scale(p, a + (a >> 7)) & 0x00FFFFFFu);
    }
}

}  // namespace eggspin

namespace eggspin {

void SoftRaster::DrawTurned(const RasterImage& target, const PixelRect& clip, const RasterImage& picture,
                            const RectF& to, double degrees, PointF pivot, float extent) {
    PixelRect inside;
    if (target.Empty() || picture.Empty() || to.w <= 0 || to.h <= 0 || !Clipped(target, clip, inside)) return;
    // Each pixel centre turned back about the pivot, then into texel coordinates (texel centres at
    // whole numbers): both are linear in the pixel, so a step across or down adds a constant.
    const double a = degrees * 3.14159265358979 / 180.0, c = std::cos(a), s = std::sin(a);
    const double kx = picture.width / static_cast<double>(to.w), ky = picture.height / static_cast<double>(to.h);
    const double px = to.x + pivot.x, py = to.y + pivot.y;
    const double uX = c * kx, uY = s * kx, vX = -s * ky, vY = c * ky;
    const double uAt = (px - to.x) * kx - 0.5 - (px * uX + py * uY);
    const double vAt = (py - to.y) * ky - 0.5 - (px * vX + py * vY);
    const double uEnd = picture.width - 0.5, vEnd = picture.height - 0.5;
    const int32_t uStep = Fixed(uX), vStep = Fixed(vX);
    const int lastX = picture.width - 1, lastY = picture.height - 1;
    // Kept apart from the picture: the pixels written could otherwise be its fields, for the compiler.
    const uint32_t* const texels = picture.pixels;
    const ptrdiff_t pitch = picture.pitch;
#if defined(__SSE2__)
    // Four pixels' texel offsets are worked out at once in 16-bit halves: the picture must fit them.
    const bool fourAtOnce = picture.pitch < 32768 && picture.width < 32768 && picture.height < 32768;
#endif
    // Where along the row a coordinate starting at `at` and growing by `step` stays in [low, high).
    auto narrow = [](double at, double step, double low, double high, double& from, double& until) {
        if (step == 0) {
            if (at < low || at >= high) until = from;
            return;
        }
        const double t0 = (low - at) / step, t1 = (high - at) / step;
        // Kept within the row before they become whole numbers: a step of almost nothing gives huge ones.
        from = std::clamp(std::min(t0, t1), from, until);
        until = std::clamp(std::max(t0, t1), from, until);
    };
    // Pixels farther from the pivot than the paint, the four texels a pixel blends included (and a
    // pixel for the fixed-point steps), draw nothing: a round picture's corners are never visited.
    const double round = extent > 0 ? (extent + 1.5) / std::min(kx, ky) + 1.0 : 0;
    // Where along each row pixels are drawn at all, and where their four texels need no clamping
    // (only the picture's rim does): worked out once a row, for rows a few dozen at a time.
    struct RowSpan {
        int first, end;            // pixels drawn
        int innerFirst, innerEnd;  // of them, those read without clamping
    };
    constexpr int kRowsAtOnce = 64;
    RowSpan spans[kRowsAtOnce];
    const int left = inside.x, right = inside.x + inside.w;
    auto spanOf = [&](int y) {
        const double cy = y + 0.5, cx = left + 0.5;
        const double u0 = uAt + cx * uX + cy * uY, v0 = vAt + cx * vX + cy * vY;
        const double width = right - left;
        double from = 0, until = width;
        if (round > 0) {
            const double dy = cy - py;
            if (dy * dy >= round * round) return RowSpan{0, 0, 0, 0};
            const double half = std::sqrt(round * round - dy * dy);
            from = std::clamp(px - half - 1 - left, 0.0, width);
            until = std::clamp(px + half + 1 - left, from, width);
        }
        narrow(u0, uX, -0.5, uEnd, from, until);
        narrow(v0, vX, -0.5, vEnd, from, until);
        RowSpan span;
        span.first = left + std::max(0, static_cast<int>(std::ceil(from)));
        span.end = left + std::min(right - left, static_cast<int>(std::ceil(until)));
        // Kept off the last texels by more than the fixed-point steps can drift along a block
        // (a 65536th a step, rounding included), and a pixel short of the picture's rim each way.
        constexpr double kDrift = 1.0 / 256;
        double innerFrom = from, innerUntil = until;
        narrow(u0, uX, kDrift, lastX - kDrift, innerFrom, innerUntil);
        narrow(v0, vX, kDrift, lastY - kDrift, innerFrom, innerUntil);
        span.innerFirst = left + static_cast<int>(std::ceil(innerFrom)) + (innerFrom > 0 ? 1 : 0);
        span.innerEnd = left + static_cast<int>(std::floor(innerUntil)) - (innerUntil < width ? 1 : 0);
        span.innerFirst = std::clamp(span.innerFirst, span.first, std::max(span.first, span.end));
        span.innerEnd = std::clamp(span.innerEnd, span.innerFirst, std::max(span.innerFirst, span.end));
        return span;
    };
    // In blocks of columns: a block's pixels, row after row, read a small patch of the picture that
    // stays in the cache, where whole rows of a turned picture would each read all over it.
    constexpr int kBlock = 64;
    for (int top = inside.y; top < inside.y + inside.h; top += kRowsAtOnce) {
        const int rows = std::min(kRowsAtOnce, inside.y + inside.h - top);
        for (int r = 0; r < rows; ++r) spans[r] = spanOf(top + r);
        for (int bx = inside.x; bx < inside.x + inside.w; bx += kBlock) {
            const int bw = std::min(kBlock, inside.x + inside.w - bx);
            for (int y = top; y < top + rows; ++y) {
                const RowSpan& span = spans[y - top];
                const int first = std::max(span.first, bx) - bx, end = std::min(span.end, bx + bw) - bx;
                if (first >= end) continue;
                const int innerFirst = std::clamp(span.innerFirst - bx, first, end);
                const int innerEnd = std::clamp(span.innerEnd - bx, innerFirst, end);
                const double cy = y + 0.5, cx = bx + 0.5;
                const double u0 = uAt + cx * uX + cy * uY, v0 = vAt + cx * vX + cy * vY;
                uint32_t* row = target.Row(y) + bx;
                // Stepped from the block's first column, wherever the row starts: the same weights for a pixel
                // however much of the row is skipped.
                int32_t u = Fixed(u0) + first * uStep, v = Fixed(v0) + first * vStep;
                auto rim = [&](int at, int32_t tu, int32_t tv) {
                    const int tx = tu >> 16, ty = tv >> 16;
                    const int x0 = std::clamp(tx, 0, lastX), x1 = std::clamp(tx + 1, 0, lastX);
                    const int y0 = std::clamp(ty, 0, lastY), y1 = std::clamp(ty + 1, 0, lastY);
                    const uint32_t p =
                        Bilinear(picture.Row(y0), picture.Row(y1), x0, x1, static_cast<uint32_t>((tu >> 8) & 0xFF),
                                 static_cast<uint32_t>((tv >> 8) & 0xFF));
                    if (p >> 24) eggspin::Over(row[at], p);
                };
                int x = first;
                for (; x < innerFirst; ++x, u += uStep, v += vStep) rim(x, u, v);
#if defined(__SSE2__)
                auto texelsAt = [&](int32_t tu, int32_t tv) {
                    const uint32_t* r0 = texels + static_cast<ptrdiff_t>(tv >> 16) * pitch + (tu >> 16);
                    return TexelQuad{r0, r0 + pitch, static_cast<uint32_t>((tu >> 8) & 0xFF),
                                     static_cast<uint32_t>((tv >> 8) & 0xFF)};
                };
                if (fourAtOnce) {
                    TurnedSteps steps(u, v, uStep, vStep, pitch);
                    for (; x + 3 < innerEnd; x += 4, u += 4 * uStep, v += 4 * vStep) steps.Next(row + x, texels);
                }
                for (; x + 1 < innerEnd; x += 2, u += 2 * uStep, v += 2 * vStep)
                    PairOver(row + x, texelsAt(u, v), texelsAt(u + uStep, v + vStep), Tint{});
#endif
                for (; x < innerEnd; ++x, u += uStep, v += vStep) {
                    const uint32_t* r0 = texels + static_cast<ptrdiff_t>(v >> 16) * pitch + (u >> 16);
                    uint32_t p;
                    if (!BilinearPair(r0, r0 + pitch, static_cast<uint32_t>((u >> 8) & 0xFF),
                                      static_cast<uint32_t>((v >> 8) & 0xFF), p))
                        continue;  // clear all round: nothing to draw
                    if (p >> 24) eggspin::Over(row[x], p);
                }
                for (; x < end; ++x, u += uStep, v += vStep) rim(x, u, v);
            }
        }
    }
}

}  // namespace eggspin
