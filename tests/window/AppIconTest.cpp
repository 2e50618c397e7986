/*
 * Paints the icon at three sizes and samples the same few spots in each, scaled from a 256-pixel
 * layout, to check corner, egg and rim colours; then it compares a small and a large painting
 * point by point.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/draw/AppIcon.h"

namespace eggspin {
namespace {

// The window's icon is painted small and the installed one large: the same picture at both.
TEST(AppIcon, IsOnePictureAtEverySize) {
    for (int size : {32, 128, 256}) {
        const RgbaImage icon = AppIcon::Paint(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        EXPECT_EQ(icon.At(0, 0)[3], 0) << size << ": the rounded corner is clear";
        const uint8_t* egg = icon.At(size / 2, size * 120 / 256);
        EXPECT_GT(egg[0], 200) << size;
        EXPECT_GT(egg[1], 150) << size;
        EXPECT_LT(egg[2], 140) << size << ": the middle is the golden egg";
        // Integer division rounds the row down: 14 at size 256, 7 at 128 and 1 at 32.
        const uint8_t* edge = icon.At(size / 2, size * 14 / 256);
        EXPECT_EQ(edge[3], 255) << size;
        EXPECT_LT(edge[0] + edge[1], edge[2] * 2) << size << ": night blue round the disk";
    }
    const RgbaImage small = AppIcon::Paint(128), large = AppIcon::Paint(256);
    // Points are given for the 128 icon and doubled for the 256 one, so (64, 60) meets (128, 120).
    for (auto [x, y] : {std::pair{64, 60}, std::pair{64, 30}, std::pair{26, 69}, std::pair{98, 109}})
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(small.At(x, y)[k], large.At(2 * x, 2 * y)[k], 24) << x << "," << y;
}

}  // namespace
}  // namespace eggspin
