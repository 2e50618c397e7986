/*
 * Renders short texts with a real font file and inspects the alpha of the pictures, since the
 * colour is white throughout. Each test makes its own rasteriser and checks Ready before drawing.
 * Plain renderings are the reference: alignment, boldness and outlines are judged by how a second
 * rendering differs from one, and the outline is also recomputed pixel by pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/draw/StbTextRasteriser.h"

namespace eggspin {
namespace {

const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Counts pixels more than half opaque, so the faint fringe of anti-aliasing does not add to the
// weight of the text. Alpha is the top byte of the packed value.
int Painted(const ArgbImage& image) {
    int n = 0;
    for (uint32_t p : image.pixels) n += (p >> 24) > 128;
    return n;
}

uint32_t AlphaAt(const ArgbImage& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y * image.width + x)] >> 24;
}

// The column of the first well-painted pixel in the rows from `top` down.
int FirstColumn(const ArgbImage& image, int top) {
    // Columns are the outer loop, so the first hit is the leftmost one whatever row it is in. An
    // empty area gives -1.
    for (int x = 0; x < image.width; ++x)
        for (int y = top; y < image.height; ++y)
            if (AlphaAt(image, x, y) > 128) return x;
    return -1;
}

TEST(StbTextRasteriser, DrawsLatinAndCjkWhiteOnClearWithLinesAndAlignment) {
    StbTextRasteriser text(kFont);
    ASSERT_TRUE(text.Ready()) << text.Error();
    ArgbImage one, two, ball;
    ASSERT_TRUE(text.Render("88", 32, false, 0, TextAlign::Center, one));
    ASSERT_TRUE(text.Render("88\n8", 32, false, 0, TextAlign::Right, two));
    ASSERT_TRUE(text.Render("\xE7\x90\x83", 32, false, 0, TextAlign::Center, ball));  // the ball sign
    EXPECT_GT(Painted(ball), 40);
    // Holds for clear pixels too: they have to be white with alpha 0, not black.
    for (uint32_t p : one.pixels) ASSERT_EQ(p & 0xFFFFFFu, 0xFFFFFFu);
    // The widest line sets the width, and here that is the same "88" in both pictures.
    EXPECT_EQ(two.width, one.width);
    EXPECT_GT(two.height, one.height * 3 / 2);
    // The short second line sits at the right.
    ArgbImage left;
    ASSERT_TRUE(text.Render("88\n8", 32, false, 0, TextAlign::Left, left));
    // Looking from just below the middle skips the first line. The lone 8 is about half as wide as
    // "88", so aligned right it has to start well to the right of where it starts aligned left.
    EXPECT_GT(FirstColumn(two, two.height / 2 + 2), FirstColumn(left, left.height / 2 + 2) + 8);
}

TEST(StbTextRasteriser, BoldIsWiderAndTheOutlineCoversTheTextGrownOnEverySide) {
    StbTextRasteriser text(kFont);
    ASSERT_TRUE(text.Ready());
    ArgbImage plain, bold, outline;
    ASSERT_TRUE(text.Render("START", 48, false, 0, TextAlign::Center, plain));
    ASSERT_TRUE(text.Render("START", 48, true, 0, TextAlign::Center, bold));
    ASSERT_TRUE(text.Render("START", 48, false, 4, TextAlign::Center, outline));
    EXPECT_GT(bold.width, plain.width);
    EXPECT_GT(Painted(bold), Painted(plain));
    // An outline of 4 adds 4 pixels on each side, so the text's pixel (x, y) lies at (x + 4, y +
    // 4) in the outlined picture.
    ASSERT_EQ(outline.width, plain.width + 8);
    ASSERT_EQ(outline.height, plain.height + 8);
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) ASSERT_GE(AlphaAt(outline, x + 4, y + 4), AlphaAt(plain, x, y));
}

TEST(StbTextRasteriser, TheOutlineIsTheTextGrownByADiscOfItsRadius) {
    StbTextRasteriser text(kFont);
    ASSERT_TRUE(text.Ready());
    ArgbImage plain, outline;
    ASSERT_TRUE(text.Render("W8", 40, true, 0, TextAlign::Center, plain));
    for (int r : {1, 3, 7}) {
        ASSERT_TRUE(text.Render("W8", 40, true, r, TextAlign::Center, outline));
        ASSERT_EQ(outline.width, plain.width + 2 * r);
        for (int y = 0; y < outline.height; ++y)
            for (int x = 0; x < outline.width; ++x) {
                // The slow, plain way to grow a shape: the strongest alpha of the text found
                // anywhere in a disc around this pixel. The rendering has to match it exactly,
                // soft edges included.
                uint32_t best = 0;
                for (int dy = -r; dy <= r; ++dy) {
                    // Half the disc's width in this row, rounded to the nearest pixel. For radius
                    // 3 it is 3 in the middle row, 3 one row away, 2 two rows away and 0 at the
                    // top and bottom.
                    const int reach = static_cast<int>(std::sqrt(static_cast<float>(r * r - dy * dy)) + 0.5f);
                    for (int dx = -reach; dx <= reach; ++dx) {
                        // Takes off the outline's margin to get back to the plain picture's
                        // pixels; places outside that picture count as clear.
                        const int px = x - r + dx, py = y - r + dy;
                        if (px >= 0 && py >= 0 && px < plain.width && py < plain.height)
                            best = std::max(best, AlphaAt(plain, px, py));
                    }
                }
                ASSERT_EQ(AlphaAt(outline, x, y), best) << "radius " << r << " at " << x << "," << y;
            }
    }
}

// A font that cannot be opened is reported through Ready and Error, and Render then returns false
// instead of drawing.
TEST(StbTextRasteriser, AMissingFontIsSaidAndDrawsNothing) {
    StbTextRasteriser text("/nonexistent/font.ttf");
    EXPECT_FALSE(text.Ready());
    EXPECT_NE(text.Error().find("/nonexistent/font.ttf"), std::string::npos);
    ArgbImage out;
    EXPECT_FALSE(text.Render("x", 20, false, 0, TextAlign::Center, out));
}

}  // namespace
}  // namespace eggspin
