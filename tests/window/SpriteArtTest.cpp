/*
 * Paints sprites from their recipes and judges them by their pixels, then checks the atlas that
 * hands them out as textures. The SpriteArt tests look a recipe up by name, paint it into an RGBA
 * image and measure it: its coverage, its soft edges, its pips, or a coarse thumbnail set against
 * those of its siblings. The SpriteAtlas tests halve plain images, then build atlases on a
 * software renderer and compare what lookups return, an eager atlas being the reference for a lazy
 * one. The limits are loose statistics, so art may change as long as it stays visible and
 * distinct.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/draw/SpriteArt.h"
#include "app/draw/SpriteAtlas.h"
#include "app/draw/SpriteCanvas.h"
#include "app/sdl/SdlDeleter.h"
#include "app/sdl/SdlDrawDevice.h"
#include "core/Global.h"
#include "platform/SpriteNames.h"

namespace eggspin {
namespace {

// Joins the hand-written list of fixed names with the egg, jackpot and colour-blast lists in
// Global. An entry added to one of those lists is tested without further work; a new fixed name
// has to be added here by hand.
std::vector<std::string_view> ContractNames() {
    namespace N = SpriteNames;
    std::vector<std::string_view> names = {
        N::Panel,     N::PanelFrame, N::Button,     N::Circle,    N::Ring,    N::Star,    N::Glow,       N::ArrowUp,
        N::ArrowDown, N::ArrowLeft,  N::ArrowRight, N::Lock,      N::Hand,    N::Speaker, N::SpeakerOff, N::Gear,
        N::Question,  N::Close,      N::Fast,       N::Coin,      N::Diamond, N::Ball,    N::Rock,       N::RcCoin,
        N::RcBomb,    N::RcRocket,   N::RcPresent,  N::Bulldozer, N::Bus,     N::Bubble,  N::Present,    N::Square};
    names.insert(names.end(), Global::EGG_SPRITE_NAME.begin(), Global::EGG_SPRITE_NAME.end());
    names.insert(names.end(), Global::JACKPOT_ITEM_SPRITE_NAME.begin(), Global::JACKPOT_ITEM_SPRITE_NAME.end());
    names.insert(names.end(), Global::COLORBLAST_ITEM_SPRITE_NAME.begin(), Global::COLORBLAST_ITEM_SPRITE_NAME.end());
    return names;
}

// A draw device on SDL's software renderer (it keeps every texture's pixels).
struct SoftwareDevice {
    // The order of these members matters: each is built from the one before, and they are
    // destroyed in reverse, so the renderer goes before the surface it draws into.
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    SdlDrawDevice device{renderer.get()};
};

// The image shrunk to a coarse grid of colours over a mid grey, for comparing looks.
std::vector<float> Thumbnail(const RgbaImage& img, int cols, int rows) {
    std::vector<float> out;
    for (int gy = 0; gy < rows; ++gy)
        for (int gx = 0; gx < cols; ++gx) {
            float sum[3] = {0, 0, 0};
            int n = 0;
            // Both bounds come from the same integer division, so neighbouring cells meet without
            // a gap or an overlap even when the size does not divide evenly: 100 rows in 8 cells
            // split at 0, 12, 25, 37 and so on.
            for (int y = gy * img.height / rows; y < (gy + 1) * img.height / rows; ++y)
                for (int x = gx * img.width / cols; x < (gx + 1) * img.width / cols; ++x, ++n) {
                    const uint8_t* p = img.At(x, y);
                    const float a = p[3] / 255.0f;
                    // Blending over 128 makes a clear pixel count as mid grey whatever colour it
                    // stores, so the outline shows in the result too. White at alpha 128 gives
                    // about 128 + 64 = 192.
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a + 128 * (1 - a);
                }
            // Each cell adds three values, red, green and blue. In an image smaller than the grid
            // some cells hold no pixel; dividing by at least 1 makes them 0 instead of NaN.
            for (float s : sum) out.push_back(s / static_cast<float>(std::max(n, 1)));
        }
    return out;
}

TEST(SpriteArt, DrawsEveryNameTheSceneUsesWithSoftEdges) {
    for (std::string_view name : ContractNames()) {
        const SpriteRecipe* recipe = SpriteArt::Find(name);
        // Has to stop the test rather than just record a failure, because the recipe is
        // dereferenced next.
        ASSERT_NE(recipe, nullptr) << name;
        const RgbaImage img = SpriteArt::Paint(*recipe);
        ASSERT_EQ(img.width, recipe->width);
        // Coverage counts half-clear pixels by halves: glows and bubbles are see-through by design.
        double coverage = 0;
        int soft = 0;
        // Index 3 is the first pixel's alpha byte, and each pixel takes four bytes, so this walks
        // over alpha alone.
        for (size_t i = 3; i < img.pixels.size(); i += 4) {
            coverage += img.pixels[i] / 255.0;
            soft += img.pixels[i] > 10 && img.pixels[i] < 245;
        }
        // The limit is a twentieth of the area in fully opaque pixels: a 160x96 picture needs more
        // than 768, which 1537 pixels at half alpha would also reach.
        EXPECT_GT(coverage, img.width * img.height / 20.0) << name << " is nearly empty";
        EXPECT_GT(soft, 0) << name << " has hard edges";
    }
}

// Skipping tiles by their centre's distance must never drop a pixel: a shape whose
// distance grows faster than the margin allows would lose part of its edge.
TEST(SpriteArt, SkippingTilesPaintsExactlyWhatAFullPassPaints) {
    for (const SpriteRecipe& recipe : SpriteArt::All()) {
        // The switch is static and outlives this test. It is turned back on before the comparison,
        // and that comparison does not leave the loop when it fails, so a mismatch cannot leave
        // culling off for later tests.
        SpriteCanvas::cullTiles = false;
        const RgbaImage full = SpriteArt::Paint(recipe);
        SpriteCanvas::cullTiles = true;
        const RgbaImage culled = SpriteArt::Paint(recipe);
        EXPECT_TRUE(full.pixels == culled.pixels) << recipe.name;
    }
}

TEST(SpriteArt, TheFourteenEggsLookClearlyDifferent) {
    std::vector<std::vector<float>> thumbs;
    for (std::string_view name : Global::EGG_SPRITE_NAME)
        thumbs.push_back(Thumbnail(SpriteArt::Paint(*SpriteArt::Find(name)), 6, 8));
    for (size_t a = 0; a < thumbs.size(); ++a)
        for (size_t b = a + 1; b < thumbs.size(); ++b) {
            double sq = 0;
            for (size_t i = 0; i < thumbs[a].size(); ++i)
                sq += (thumbs[a][i] - thumbs[b][i]) * (thumbs[a][i] - thumbs[b][i]);
            // Root mean square over the 6 x 8 x 3 = 144 thumbnail values. A difference of 48 in
            // only 9 of them gives sqrt(9 * 2304 / 144) = 12, which is just not enough.
            const double rms = std::sqrt(sq / static_cast<double>(thumbs[a].size()));
            EXPECT_GT(rms, 12.0) << Global::EGG_SPRITE_NAME[a] << " vs " << Global::EGG_SPRITE_NAME[b];
        }
}

// Panel states must read without colour: their pictures, drawn white before any tint and
// seen as grey levels, differ in shape or brightness.
TEST(SpriteArt, PanelStatesDifferWithoutTheirColours) {
    const std::string_view names[] = {SpriteArt::kTablePanel, SpriteArt::kTablePanelLit, SpriteArt::kTablePanelHit,
                                      SpriteArt::kTablePanelGoal, SpriteArt::kTablePanelDotted};
    std::vector<std::vector<float>> greys;
    for (std::string_view name : names) {
        const std::vector<float> rgb = Thumbnail(SpriteArt::Paint(*SpriteArt::Find(name)), 8, 8);
        // One grey level per cell, 64 in all. The weights add up to 1, so white stays at 255 and a
        // neutral grey keeps its level, which puts the limit of 6 below on the same 0 to 255
        // scale.
        std::vector<float> g;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            g.push_back(0.3f * rgb[i] + 0.59f * rgb[i + 1] + 0.11f * rgb[i + 2]);
        greys.push_back(g);
    }
    for (size_t a = 0; a < greys.size(); ++a)
        for (size_t b = a + 1; b < greys.size(); ++b) {
            double sq = 0;
            for (size_t i = 0; i < greys[a].size(); ++i)
                sq += (greys[a][i] - greys[b][i]) * (greys[a][i] - greys[b][i]);
            EXPECT_GT(std::sqrt(sq / static_cast<double>(greys[a].size())), 6.0) << names[a] << " vs " << names[b];
        }
}

// The jackpot's blue, green and red gems count one, two and three balls: white pips on the
// rim's foot say so without their colour.
TEST(SpriteArt, JackpotGemsCountTheirBallsInPips) {
    // Counts nearly white, nearly opaque pixels in the bottom quarter and the middle three fifths
    // of the picture: rows 75 to 99 and columns 20 to 79 of a 100x100 one. White highlights higher
    // up on the gem are left out this way.
    auto pipPixels = [](int index) {
        const RgbaImage img = SpriteArt::Paint(*SpriteArt::Find(Global::JACKPOT_ITEM_SPRITE_NAME[index]));
        int n = 0;
        for (int y = img.height * 3 / 4; y < img.height; ++y)
            for (int x = img.width / 5; x < img.width * 4 / 5; ++x) {
                const uint8_t* p = img.At(x, y);
                n += p[0] > 235 && p[1] > 235 && p[2] > 235 && p[3] > 200;
            }
        return n;
    };
    const int black = pipPixels(0), blue = pipPixels(2), green = pipPixels(3), red = pipPixels(4);
    EXPECT_EQ(black, 0);
    EXPECT_GT(blue, 0);
    // The blue gem's single pip is the unit of measure, so the pips may change size together. With
    // 40 pixels for blue, green may have 60 to 100 and red 100 to 140.
    EXPECT_NEAR(green, 2 * blue, blue / 2);
    EXPECT_NEAR(red, 3 * blue, blue / 2);
}

TEST(SpriteAtlas, MipChainsHalveAndSlicedSpritesKeepOneLevel) {
    const auto chain = SpriteAtlas::MipChain(RgbaImage(160, 96), false);
    ASSERT_EQ(chain.size(), 4u);  // 160x96, 80x48, 40x24, 20x12
    EXPECT_EQ(chain[1].width, 80);
    EXPECT_EQ(chain[3].height, 12);
    EXPECT_EQ(SpriteAtlas::MipChain(RgbaImage(96, 96), true).size(), 1u);

    // A half-transparent white edge stays white when halved, not greyed by its clear neighbours.
    RgbaImage edge(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = edge.At(x, y);
            // Column 15 is the half-transparent edge. Halving joins columns 14 and 15 into column
            // 7, so its alpha is (255 + 128) / 2, about 191, while its colour has to stay 255; a
            // colour left multiplied by its alpha would drop to about 191 as well.
            p[0] = p[1] = p[2] = 255, p[3] = x == 15 ? 128 : 255;
        }
    const auto halved = SpriteAtlas::MipChain(edge, false);
    EXPECT_EQ(halved[1].At(7, 3)[0], 255);
    EXPECT_NEAR(halved[1].At(7, 3)[3], 191, 2);
}

TEST(SpriteAtlas, UnknownNamesGetATintablePanelAndOneLogLine) {
    SoftwareDevice soft;
    ASSERT_TRUE(soft.renderer);
    MemoryLog log;
    SdlDrawDevice& device = soft.device;
    SpriteAtlas atlas(device, log);
    for (std::string_view name : ContractNames()) EXPECT_TRUE(atlas.Has(name)) << name;
    const AtlasSprite& a = atlas.Get("no_such_sprite");
    const AtlasSprite& b = atlas.Get("no_such_sprite");
    // Addresses are compared, not contents: both lookups have to return the one fallback entry
    // rather than a copy made for the unknown name.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(&a, &atlas.Get(SpriteArt::kFallback));
    EXPECT_GT(a.slicePx, 0);
    EXPECT_EQ(log.Count("no_such_sprite"), 1u);
    EXPECT_FALSE(a.levels.empty());
}

TEST(SpriteAtlas, ALazyAtlasPaintsEachSpriteWhenFirstAskedForAsTheEagerOneDoes) {
    SoftwareDevice soft;
    ASSERT_TRUE(soft.renderer);
    MemoryLog log;
    SdlDrawDevice& device = soft.device;
    SpriteAtlas eager(device, log);
    SpriteAtlas lazy(device, log, SpriteAtlas::Lazily{});
    // Checked before the lazy atlas is asked for any sprite, so Size has to count the names it can
    // serve and not the pictures painted so far.
    EXPECT_EQ(lazy.Size(), eager.Size());
    for (std::string_view name : ContractNames()) EXPECT_TRUE(lazy.Has(name)) << name;
    // Pixels are compared at the full-size level only; for the smaller levels just their number
    // and the reach values have to agree. The test for empty levels comes first because levels[0]
    // is read after it.
    auto same = [](const AtlasSprite& a, const AtlasSprite& b) {
        if (a.levels.size() != b.levels.size() || a.levels.empty() || a.reach != b.reach) return false;
        const Texture& x = *a.levels[0];
        const Texture& y = *b.levels[0];
        return x.width == y.width && x.height == y.height && x.pixels == y.pixels;
    };
    const AtlasSprite& egg = lazy.Get(Global::EGG_SPRITE_NAME[0]);
    EXPECT_TRUE(same(egg, eager.Get(Global::EGG_SPRITE_NAME[0])));
    EXPECT_EQ(&egg, &lazy.Get(Global::EGG_SPRITE_NAME[0]));
    // PaintPending is called until it returns false, which has to mean that nothing is left to
    // paint. The egg asked for above is already done and is not needed to reach the count.
    int painted = 0;
    while (lazy.PaintPending()) ++painted;
    EXPECT_GT(painted, 10);
    EXPECT_EQ(lazy.Size(), eager.Size());
    for (std::string_view name : ContractNames()) EXPECT_TRUE(same(lazy.Get(name), eager.Get(name))) << name;
    // Painting the rest must not move an entry already handed out, so a reference from Get can be
    // held across later painting.
    EXPECT_EQ(&egg, &lazy.Get(Global::EGG_SPRITE_NAME[0]));
    // Both atlases write to this log, so the check covers the names asked of either one.
    EXPECT_EQ(log.Count("no sprite named"), 0u);
}

}  // namespace
}  // namespace eggspin
