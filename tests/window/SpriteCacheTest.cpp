// The painted sprites kept between runs: read back as written, and a file that
// does not match what is asked for (other recipes, cut short) is not taken.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/draw/SpriteCache.h"

namespace eggspin {
namespace {

struct CacheFile {
    CacheFile() {
        dir = std::filesystem::temp_directory_path() / ("eggspin-sprites-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        file = SpriteCache::FileIn(dir.string());
    }
    ~CacheFile() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string file;
};

PaintedSprite Painted(int w, int h, uint32_t seed) {
    PaintedSprite s;
    for (int k = 0; w > 0 && h > 0; ++k, w /= 2, h /= 2) {
        PaintedSprite::Level level{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
        for (size_t i = 0; i < level.argb.size(); ++i) level.argb[i] = seed * 2654435761u + static_cast<uint32_t>(i);
        s.levels.push_back(std::move(level));
        s.reach.push_back(0.25f * static_cast<float>(k));
    }
    return s;
}

TEST(SpriteCache, WhatIsWrittenIsReadBackAndAFileForOtherArtIsNotTaken) {
    const SpriteRecipe recipes[] = {{"egg", 8, 12, 0, 0, SpriteFillStyle::Horizontal, nullptr, 0},
                                    {"panel", 16, 16, 4, 10, SpriteFillStyle::Horizontal, nullptr, 0}};
    const std::vector<PaintedSprite> painted = {Painted(8, 12, 1), Painted(16, 16, 2)};
    CacheFile cache;
    std::vector<PaintedSprite> read;
    EXPECT_FALSE(SpriteCache::Load(cache.file, recipes, read)) << "nothing written yet";
    ASSERT_TRUE(SpriteCache::Save(cache.file, recipes, painted));
    ASSERT_TRUE(SpriteCache::Load(cache.file, recipes, read));
    ASSERT_EQ(read.size(), 2u);
    for (size_t i = 0; i < read.size(); ++i) {
        ASSERT_EQ(read[i].levels.size(), painted[i].levels.size());
        EXPECT_EQ(read[i].reach, painted[i].reach);
        for (size_t k = 0; k < read[i].levels.size(); ++k) EXPECT_EQ(read[i].levels[k].argb, painted[i].levels[k].argb);
    }

    // Recipes that are not the ones the file was written for: another name, another size, one more.
    const SpriteRecipe renamed[] = {recipes[0], {"frame", 16, 16, 4, 10, SpriteFillStyle::Horizontal, nullptr, 0}};
    const SpriteRecipe resized[] = {recipes[0], {"panel", 32, 16, 4, 10, SpriteFillStyle::Horizontal, nullptr, 0}};
    const SpriteRecipe more[] = {recipes[0], recipes[1], recipes[0]};
    EXPECT_FALSE(SpriteCache::Load(cache.file, renamed, read));
    EXPECT_FALSE(SpriteCache::Load(cache.file, resized, read));
    EXPECT_FALSE(SpriteCache::Load(cache.file, more, read));
    EXPECT_TRUE(read.empty());

    // Cut short (a full disk, a crash while another copy wrote it): not taken either.
    std::filesystem::resize_file(cache.file, std::filesystem::file_size(cache.file) - 10);
    EXPECT_FALSE(SpriteCache::Load(cache.file, recipes, read));
}

}  // namespace
}  // namespace eggspin
