/*
 * Checks PngWriter in three steps: its checksums against fixed values, its encoding through an
 * in-memory round trip, and its file handling on disk. The fixed values matter to the other two,
 * since DecodePng verifies files with the writer's own checksum functions and a mistake there
 * would cancel out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "PngReader.h"
#include "app/draw/PngWriter.h"

namespace eggspin {
namespace {

std::span<const uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(PngWriter, ChecksumsMatchTheirStandardCheckValues) {
    EXPECT_EQ(PngWriter::Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(PngWriter::Adler32(Bytes("Wikipedia")), 0x11E60398u);
    EXPECT_EQ(PngWriter::Adler32({}), 1u);
}

TEST(PngWriter, RoundTripsPixelsAcrossSeveralDeflateBlocks) {
    // 200 x 150 RGB is 90 150 bytes of scanlines: two stored blocks.
    RgbaImage image(200, 150);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = image.At(x, y);
            // Each channel gets its own pattern, so swapped channels or axes show up. The sum
            // wraps: 199 + 149 = 348 is stored as 92.
            p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = static_cast<uint8_t>(x ^ y);
            p[3] = static_cast<uint8_t>(x + y);
        }
    for (bool alpha : {false, true}) {
        const auto decoded = test::DecodePng(PngWriter::Encode(image, alpha));
        ASSERT_TRUE(decoded) << "alpha " << alpha;
        ASSERT_EQ(decoded->width, 200);
        ASSERT_EQ(decoded->height, 150);
        for (int y = 0; y < image.height; y += 7)
            for (int x = 0; x < image.width; x += 3)
                for (int c = 0; c < (alpha ? 4 : 3); ++c)
                    ASSERT_EQ(decoded->At(x, y)[c], image.At(x, y)[c]) << x << "," << y << " channel " << c;
    }
}

TEST(PngWriter, FailsCleanlyWhereItCannotWrite) {
    RgbaImage image(4, 4);
    const std::string dir = ::testing::TempDir() + "/eggspin_no_such_dir_for_png";
    // A directory left by an earlier run would let the write succeed.
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(PngWriter::Write(dir + "/shot.png", image));
    EXPECT_FALSE(std::filesystem::exists(dir + "/shot.png.part"));
    EXPECT_FALSE(PngWriter::Write(::testing::TempDir() + "/empty.png", RgbaImage{}));

    const std::string ok = ::testing::TempDir() + "/eggspin_png_ok.png";
    // The same image now succeeds, which ties the first failure to its path.
    ASSERT_TRUE(PngWriter::Write(ok, image));
    EXPECT_TRUE(test::ReadPng(ok));
    EXPECT_FALSE(std::filesystem::exists(ok + ".part"));
}

}  // namespace
}  // namespace eggspin
