#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/draw/DrawDevice.h"
#include "app/draw/FontCache.h"
#include "platform/Log.h"

namespace eggspin {
namespace {

// Text as a block of its size, with every render counted.
class CountingRasteriser final : public TextRasteriser {
public:
    bool Ready() const override { return true; }
    bool Render(std::string_view text, int pixelSize, bool, int outlinePx, TextAlign, ArgbImage& out) override {
        renders.emplace_back(std::string(text), pixelSize);
        out.width = pixelSize * static_cast<int>(text.size()) + 2 * outlinePx;
        out.height = pixelSize + 2 * outlinePx;
        out.pixels.assign(static_cast<size_t>(out.width * out.height), 0xFFFFFFFFu);
        return true;
    }
    std::string Error() const override { return {}; }
    std::vector<std::pair<std::string, int>> renders;
};

class MemoryDevice final : public DrawDevice {
public:
    bool DrawsInMemory() const override { return true; }
    Output BeginFrame() override { return {}; }
    void EndFrame() override {}
    std::unique_ptr<LayerStore> MakeLayers() override { return nullptr; }
    void DrawAll(const DrawList&) override {}
    bool Upload(Texture&, const uint32_t*) override { return false; }
    void Release(Texture&) noexcept override {}
    bool PaintPixels(const DrawList&, int, int, uint32_t*) override { return false; }
};

class QuietLog final : public ILog {
public:
    void Write(LogLevel, std::string_view) override {}
};

struct Fonts {
    CountingRasteriser text;
    MemoryDevice device;
    QuietLog log;
    FontCache cache{device, text, log};
    Fonts() { cache.BorrowWhileMoving(true); }

    // One frame of `owner` drawing `text` at `px`: the size it was given.
    int Draw(const void* owner, std::string_view s, float px) {
        const FontCache::Text* t = cache.Get(s, px, true, true, TextAlign::Center, owner);
        cache.EndFrame();
        return t ? t->pixelSize : 0;
    }
};

TEST(FontCache, ALabelOnTheMoveBorrowsItsTextAtHandAndIsRenderedSharpOnceItHoldsStill) {
    Fonts f;
    const int label = 0, other = 0;
    EXPECT_EQ(f.Draw(&label, "START", 90), 96);  // nothing at hand: rendered at once
    ASSERT_EQ(f.text.renders.size(), 2u);        // fill and outline

    // A pop from big back down: every size borrowed, nothing rendered.
    for (float px : {220.0f, 200.0f, 150.0f, 120.0f, 100.0f}) EXPECT_EQ(f.Draw(&label, "START", px), 96);
    EXPECT_EQ(f.text.renders.size(), 2u);

    // Held at one new size: borrowed until it has settled, then rendered once at its own size.
    for (int frame = 0; frame < FontCache::kSettleFrames; ++frame) EXPECT_EQ(f.Draw(&label, "START", 150), 96);
    EXPECT_EQ(f.Draw(&label, "START", 150), 160);
    EXPECT_EQ(f.Draw(&label, "START", 150), 160);
    EXPECT_EQ(f.text.renders.size(), 4u);

    // Smaller than both: the smallest larger one is borrowed (drawn smaller, it stays sharp).
    EXPECT_EQ(f.Draw(&label, "START", 60), 96);
    // Text never rendered has nothing to borrow; nor does a caller with no owner wait.
    EXPECT_EQ(f.Draw(&other, "WIN", 200), 224);
    EXPECT_EQ(f.cache.Get("START", 30, true, true, TextAlign::Center),
              f.cache.Get("START", 32, true, true, TextAlign::Center));
    EXPECT_EQ(f.text.renders.back(), std::make_pair(std::string("START"), 32));

    // Not borrowing (a single picture of the screen): every size as asked.
    f.cache.BorrowWhileMoving(false);
    EXPECT_EQ(f.Draw(&label, "START", 220), 224);
}

TEST(FontCache, ALabelShownAgainAtAnotherSizeSettlesAfresh) {
    Fonts f;
    const int label = 0;
    for (int frame = 0; frame <= FontCache::kSettleFrames; ++frame) f.Draw(&label, "990", 40);
    // Hidden for a while (no draws), then shown bigger: it borrows 40 before settling on 48.
    for (int frame = 0; frame < 5; ++frame) f.cache.EndFrame();
    EXPECT_EQ(f.Draw(&label, "990", 44), 40);
    for (int frame = 1; frame < FontCache::kSettleFrames; ++frame) f.Draw(&label, "990", 44);
    EXPECT_EQ(f.Draw(&label, "990", 44), 48);
}

}  // namespace
}  // namespace eggspin
