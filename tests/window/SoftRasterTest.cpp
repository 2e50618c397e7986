// The software raster and the footprints the layer cache tells overlaps by:
// which pixels a shape covers, that a quad's two triangles draw each pixel
// once, how textures are sampled, tinted and blended.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/draw/Footprint.h"
#include "app/draw/SoftRaster.h"

namespace eggspin {
namespace {

struct Canvas {
    Canvas(int w, int h, uint32_t fill = 0xFF000000u)
        : pixels(static_cast<size_t>(w) * h, fill), image{pixels.data(), w, h, w, true} {}
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * image.width + x]; }
    static int Red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
    std::vector<uint32_t> pixels;
    RasterImage image;
};

const int kQuad[6] = {0, 1, 2, 0, 2, 3};

void Quad(Canvas& c, const PointF corner[4], Rgba8 colour, const RasterImage* texture = nullptr) {
    const PointF uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vertex v[4];
    for (int k = 0; k < 4; ++k) v[k] = {corner[k], colour, uv[k]};
    SoftRaster::Draw(c.image, {0, 0, c.image.width, c.image.height}, v, 4, kQuad, 6, texture);
}

TEST(SoftRaster, AQuadCoversThePixelsWhoseCentresItHoldsAndEachOnlyOnce) {
    // Square to the pixels: from (2, 1) to (5, 3) holds the centres of x 2..4, y 1..2.
    Canvas square(8, 6);
    const PointF box[4] = {{2, 1}, {5, 1}, {5, 3}, {2, 3}};
    Quad(square, box, {255, 255, 255, 255});
    int covered = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x <= 4 && y >= 1 && y <= 2;
            EXPECT_EQ(Canvas::Red(square.At(x, y)), inside ? 255 : 0) << x << "," << y;
            covered += inside;
        }
    EXPECT_EQ(covered, 6);

    // Turned, half see-through: a pixel on the diagonal the two triangles share is blended once, not twice.
    Canvas turned(64, 64);
    PointF diamond[4];
    for (int k = 0; k < 4; ++k) {
        const double a = 0.5 + k * 3.14159265358979 / 2;
        diamond[k] = {static_cast<float>(32 + 24 * std::cos(a)), static_cast<float>(32 + 24 * std::sin(a))};
    }
    Quad(turned, diamond, {255, 255, 255, 128});
    int half = 0;
    for (uint32_t p : turned.pixels) {
        const int r = Canvas::Red(p);
        EXPECT_TRUE(r == 0 || std::abs(r - 128) <= 2) << r;
        half += r > 0;
    }
    // The area of the diamond, give or take its rim.
    EXPECT_NEAR(half, 2 * 24 * 24, 2 * 24 * 4);

    // Its picture turned a quarter, a square quad goes as two triangles whose shared edge runs right
    // through pixel centres: still each pixel once, and all of them.
    std::vector<uint32_t> white(4, 0xFFFFFFFFu);
    const RasterImage plain{white.data(), 2, 2, 2, true};
    Canvas diagonal(16, 16);
    const Vertex v[4] = {{{0, 0}, {255, 255, 255, 128}, {0, 1}},
                         {{16, 0}, {255, 255, 255, 128}, {0, 0}},
                         {{16, 16}, {255, 255, 255, 128}, {1, 0}},
                         {{0, 16}, {255, 255, 255, 128}, {1, 1}}};
    SoftRaster::Draw(diagonal.image, {0, 0, 16, 16}, v, 4, kQuad, 6, &plain);
    for (uint32_t p : diagonal.pixels) EXPECT_NEAR(Canvas::Red(p), 128, 2);
}

TEST(SoftRaster, TexturesAreSampledBetweenTexelsTintedAndBlended) {
    // Black and white texels stretched over 40 pixels: black at the left, white at the right, grey between.
    std::vector<uint32_t> texels = {0xFF000000u, 0xFFFFFFFFu};
    const RasterImage ramp{texels.data(), 2, 1, 2, true};
    Canvas c(40, 4);
    const PointF wide[4] = {{0, 0}, {40, 0}, {40, 4}, {0, 4}};
    Quad(c, wide, {255, 255, 255, 255}, &ramp);
    EXPECT_LE(Canvas::Red(c.At(2, 2)), 2);
    EXPECT_GE(Canvas::Red(c.At(37, 2)), 253);
    EXPECT_NEAR(Canvas::Red(c.At(20, 2)), 128, 10);
    for (int x = 1; x < 40; ++x) EXPECT_GE(Canvas::Red(c.At(x, 2)), Canvas::Red(c.At(x - 1, 2)));

    struct Case {
        Rgba8 tint;
        uint32_t under;
        int red, green;
    };
    // White texels tinted, over what is there: colour by alpha plus what shows through.
    const Case cases[] = {
        {{255, 0, 0, 255}, 0xFF0000FFu, 255, 0},
        {{255, 0, 0, 128}, 0xFF000000u, 128, 0},
        {{255, 255, 255, 64}, 0xFF00FF00u, 64, 255},
        {{0, 0, 0, 0}, 0xFF00FF00u, 0, 255},
    };
    std::vector<uint32_t> white(16, 0xFFFFFFFFu);
    const RasterImage plain{white.data(), 4, 4, 4, true};
    for (const Case& k : cases) {
        Canvas over(8, 8, k.under);
        const PointF all[4] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
        Quad(over, all, k.tint, &plain);
        const uint32_t p = over.At(4, 4);
        EXPECT_NEAR(Canvas::Red(p), k.red, 2);
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), k.green, 2);
    }
}

TEST(Footprint, OverlapsByShapeNotByBox) {
    const PointF turned[4] = {{10, 0}, {20, 10}, {10, 20}, {0, 10}};  // a diamond in the box (0, 0)-(20, 20)
    const Footprint diamond = Footprint::OfQuad(turned);
    struct Case {
        const char* what;
        Footprint other;
        bool overlaps;
    };
    const Case cases[] = {
        {"a box in the diamond's corner of its box", Footprint::OfBox(0, 0, 3, 3), false},
        {"a box across its middle", Footprint::OfBox(8, 8, 12, 12), true},
        {"a circle beside its edge", Footprint::OfCircle({18, 18}, 3), false},
        {"a circle over its edge", Footprint::OfCircle({15, 15}, 3), true},
        {"a box just beside its top corner", Footprint::OfBox(10.2f, 0, 30, 0.1f), false},
        {"a box far away", Footprint::OfBox(40, 40, 50, 50), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Footprint::Overlap(diamond, c.other), c.overlaps) << c.what;
        EXPECT_EQ(Footprint::Overlap(c.other, diamond), c.overlaps) << c.what << " (the other way)";
    }
    // A round picture turning in place: its circle, not its square, is what it covers.
    EXPECT_FALSE(Footprint::Overlap(Footprint::OfCircle({0, 0}, 10), Footprint::OfBox(8, 8, 12, 12)));
    EXPECT_TRUE(Footprint::Overlap(Footprint::OfCircle({0, 0}, 10), Footprint::OfCircle({15, 0}, 6)));
}

// The one-pass turned copy draws what the quad of the turned corners draws, at every kind of angle,
// clipped by bands as the layers paint it, and half see-through texels blended over what is there.
TEST(SoftRaster, ATurnedCopyDrawsWhatItsTurnedQuadDraws) {
    Canvas picture(40, 30, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const auto r = static_cast<uint32_t>(x * 6), g = static_cast<uint32_t>(y * 8);
            const bool half = (x + y) % 7 == 0;
            picture.pixels[static_cast<size_t>(y) * 40 + x] =
                half ? 0x80000000u | (r / 2 << 16) | (g / 2 << 8) : 0xFF000000u | (r << 16) | (g << 8) | 90;
        }
    const RectF to{20, 25, 40, 30};
    const PointF pivot{17, 12};
    for (double degrees : {0.0, 7.5, 45.0, 90.0, 133.0, 180.0, 271.0, -20.0}) {
        Canvas quad(96, 96, 0xFF203040u), turned(96, 96, 0xFF203040u);
        const double a = degrees * 3.14159265358979 / 180.0;
        const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        const float px = to.x + pivot.x, py = to.y + pivot.y;
        const float xs[4] = {to.x, to.x + to.w, to.x + to.w, to.x}, ys[4] = {to.y, to.y, to.y + to.h, to.y + to.h};
        PointF corners[4];
        for (int k = 0; k < 4; ++k)
            corners[k] = {px + (xs[k] - px) * c - (ys[k] - py) * s, py + (xs[k] - px) * s + (ys[k] - py) * c};
        Quad(quad, corners, {255, 255, 255, 255}, &picture.image);
        for (int y = 0; y < 96; y += 13)
            SoftRaster::DrawTurned(turned.image, {0, y, 96, 13}, picture.image, to, degrees, pivot);
        int differ = 0, drawn = 0;
        for (size_t i = 0; i < quad.pixels.size(); ++i) {
            drawn += quad.pixels[i] != 0xFF203040u;
            int largest = 0;
            for (int shift : {0, 8, 16, 24})
                largest = std::max(largest, std::abs(static_cast<int>((quad.pixels[i] >> shift) & 0xFF) -
                                                     static_cast<int>((turned.pixels[i] >> shift) & 0xFF)));
            // Stepping in fixed point may land a texel weight one step apart; a centre right on the rim may go either
            // way.
            differ += largest > 3;
        }
        EXPECT_GT(drawn, 1000) << degrees;
        EXPECT_LE(differ, 8) << "at " << degrees << " degrees";
    }
}


// A round picture turned with its extent draws exactly what it draws without one: the corners it
// skips held nothing, its faint rim included, at any angle, scale and band the layers paint in.
TEST(SoftRaster, ARoundPictureTurnedWithinItsExtentDrawsTheSamePixels) {
    constexpr int kSide = 60;
    Canvas picture(kSide, kSide, 0);
    const float centre = kSide / 2.0f;
    float extent = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            if (d > 27.5f) continue;
            // Solid inside, a faint ring at the rim: the last paint is barely there.
            const uint32_t a = d > 26.5f ? 3 : 255;
            picture.pixels[static_cast<size_t>(y) * kSide + x] = (a << 24) | (a * (x * 4 % 256) / 255 << 16) | a / 2;
            extent = std::max(extent, d);
        }
    struct Case {
        double degrees;
        RectF to;
    };
    const Case cases[] = {{0.0, {18, 20, 60, 60}},   {12.5, {18, 20, 60, 60}}, {45.0, {18, 20, 60, 60}},
                          {200.0, {18, 20, 60, 60}}, {33.0, {10, 12, 90, 90}}, {-71.0, {30, 30, 40, 40}}};
    for (const Case& c : cases) {
        const PointF pivot{c.to.w / 2, c.to.h / 2};
        Canvas plain(100, 100, 0xFF102030u), round(100, 100, 0xFF102030u);
        for (int y = 0; y < 100; y += 13) {
            SoftRaster::DrawTurned(plain.image, {0, y, 100, 13}, picture.image, c.to, c.degrees, pivot);
            SoftRaster::DrawTurned(round.image, {0, y, 100, 13}, picture.image, c.to, c.degrees, pivot, extent);
        }
        int differ = 0;
        for (size_t i = 0; i < plain.pixels.size(); ++i) differ += plain.pixels[i] != round.pixels[i];
        EXPECT_EQ(differ, 0) << "at " << c.degrees << " degrees onto " << c.to.w;
    }
}

// A turned copy whose texel coordinate sits a hair inside the picture's last row or column, where
// fixed point rounds it onto the rim, still reads only the picture's own texels (the sanitizer build
// tells a read past them) and draws the picture as it is.
TEST(SoftRaster, ATurnedCopyAHairInsideItsRimReadsOnlyItsPicture) {
    constexpr int kSide = 8;
    Canvas picture(kSide, kSide, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            picture.pixels[static_cast<size_t>(y) * kSide + x] = 0xFF000000u | static_cast<uint32_t>(x * 30 + y);
    constexpr float kHair = 1e-7f;
    struct Case {
        const char* what;
        double degrees;
        RectF to;
    };
    const Case cases[] = {
        {"upright, its last row a hair above a texel", 0.0, {0, kHair, kSide, kSide}},
        {"upright, its last column a hair left of a texel", 0.0, {kHair, 0, kSide, kSide}},
        {"a quarter turn, its rows on the columns", 90.0, {kHair, kHair, kSide, kSide}},
    };
    for (const Case& c : cases) {
        Canvas turned(kSide, kSide, 0xFF000000u);
        SoftRaster::DrawTurned(turned.image, {0, 0, kSide, kSide}, picture.image, c.to, c.degrees,
                               {kSide / 2.0f, kSide / 2.0f});
        if (c.degrees != 0) continue;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                EXPECT_EQ(turned.At(x, y), picture.At(x, y)) << c.what << " at " << x << ", " << y;
    }
}

}  // namespace
}  // namespace eggspin
