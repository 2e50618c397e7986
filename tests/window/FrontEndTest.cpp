/*
 * Draws small hand-built scenes with the real window front end and checks the pixels that come
 * out. A test fills the scene, takes a shot, which moves game time on and captures an image, and
 * probes that image at canvas positions, found for table objects by projecting their world
 * position. Colours are compared with a tolerance because shading and blending shift them. The
 * last test drops the pixels and counts heap allocations during one render.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "AllocationCounter.h"
#include "ImageProbe.h"
#include "PngReader.h"
#include "TestScene.h"
#include "app/sdl/WindowFrontEnd.h"
#include "platform/GlowLine.h"
#include "platform/ParticleSystem.h"
#include "platform/ProgressBar.h"
#include "platform/RigidBody.h"

namespace eggspin {
namespace {

using test::ImageProbe;
using test::Rgb;

// Four panels get strong colours of their own and the rest a light grey, so a panel drawn in the
// wrong place shows up as a wrong colour.
Color PanelColour(int k) {
    switch (k) {
        case 1:
            return Color::Rgba8(230, 40, 40);
        case 7:
            return Color::Rgba8(40, 200, 70);
        case 13:
            return Color::Rgba8(50, 90, 230);
        case 19:
            return Color::Rgba8(240, 210, 40);
        default:
            return Color::Rgba8(210, 210, 215);
    }
}

// The colour expected on screen once the renderer has darkened it by the factor k; alpha stays
// full.
Color Shaded(Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

class FrontEndTest : public ::testing::Test {
protected:
    WindowFrontEnd& FrontEnd() {
        // Built on first use and then kept, so a test can fill the scene first, and later shots
        // reuse whatever the renderer has already prepared.
        if (!frontEnd) {
            WindowOptions options;
            options.softwareRenderer = true;  // one pinned backend for pixel checks
            frontEnd = std::make_unique<WindowFrontEnd>(scene, options, log);
        }
        return *frontEnd;
    }
    RgbaImage Shot(double after = 0) {
        // Time moves before the capture, so the image shows the scene after that many seconds;
        // with 0 it shows the scene as it stands.
        FrontEnd().AdvanceGameTime(after);
        return FrontEnd().Capture();
    }
    // A point on panel k below its number, inside the panel whatever way it is turned.
    Vec2 BesidePanelNumber(int k) const {
        // Panels are numbered from 1 but stored from 0. The position is read afresh on each call,
        // so it follows the disk after a turn.
        const Vec2 c = test::TestScene::Project(scene.panels[k - 1]->WorldPosition());
        return {c.x, c.y - 21};
    }

    // The scene and the log are declared before the front end built on them, so they are destroyed
    // after it.
    test::TestScene scene;
    MemoryLog log;
    std::unique_ptr<WindowFrontEnd> frontEnd;
};

TEST_F(FrontEndTest, ScreenshotShowsThePanelsInTheirColoursWithTheirNumbers) {
    scene.BuildTable(PanelColour);
    const std::string path = ::testing::TempDir() + "/eggspin_window_shot.png";
    // A file left by an earlier run would otherwise let the test pass without a new screenshot.
    std::filesystem::remove(path);
    WindowOptions options;
    options.softwareRenderer = true;
    options.screenshot = path;
    options.after = 0.5;
    // Uses a front end of its own, since the screenshot options have to be set before it is built.
    WindowFrontEnd shooter(scene, options, log);
    ASSERT_EQ(shooter.Run(), 0);
    EXPECT_NEAR(scene.world.Time().time, 0.5, 1e-6);

    const auto image = test::ReadPng(path);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    const ImageProbe probe(*image);
    for (int k = 1; k <= 25; ++k) {
        const Rgb seen = probe.At(BesidePanelNumber(k));
        EXPECT_TRUE(test::Near(seen, Shaded(PanelColour(k), 0.9f), 45)) << "panel " << k << " shows " << seen;
        // The number is printed in black on the panel.
        const Vec2 centre = test::TestScene::Project(scene.panels[k - 1]->WorldPosition());
        // Counts dark pixels around the panel's centre. The panel colours are all far brighter
        // than this limit, so what it finds is the printed number.
        const int ink = probe.Count(centre, {12, 10}, [](const uint8_t* p) { return p[0] + p[1] + p[2] < 150; });
        EXPECT_GT(ink, 4) << "number on panel " << k;
    }
    // Between the rim and the hub lies the disk's own colour.
    EXPECT_TRUE(
        test::Near(probe.At(test::TestScene::Project({0, 0, 3.0f})), Shaded(Color::Rgba8(30, 90, 60), 0.9f), 30))
        << probe.At(test::TestScene::Project({0, 0, 3.0f}));
}

TEST_F(FrontEndTest, TurningTheDiskCarriesThePanelsRoundAndKeepsNumbersUpright) {
    scene.BuildTable(PanelColour);
    const Vec2 before = BesidePanelNumber(1);
    EXPECT_TRUE(test::Near(ImageProbe(Shot()).At(before), Shaded(PanelColour(1), 0.9f), 45));

    scene.disk->localEulerAngles.y = 100;
    const RgbaImage turned = Shot();
    const ImageProbe probe(turned);
    const Vec2 after = BesidePanelNumber(1);
    // The panel must have moved well clear of its old place, or the two colour checks below would
    // look at the same spot.
    ASSERT_GT(std::hypot(after.x - before.x, after.y - before.y), 100.0f);
    EXPECT_TRUE(test::Near(probe.At(after), Shaded(PanelColour(1), 0.9f), 45)) << probe.At(after);
    // The wider tolerance makes this check stricter: the old spot may not even be close to the
    // panel's colour.
    EXPECT_FALSE(test::Near(probe.At(before), Shaded(PanelColour(1), 0.9f), 60)) << probe.At(before);
}

TEST_F(FrontEndTest, LabelsDrawTheirTextWithOutlineIncludingCjk) {
    Label* label = scene.AddLabel(scene.canvas, "BallTagetLabel", "/ 13 球", {0, 500, 0}, 48);
    label->outline = true;
    const ImageProbe probe(Shot());
    auto bright = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    auto black = [](const uint8_t* p) { return p[0] < 14 && p[1] < 14 && p[2] < 14; };
    EXPECT_GT(probe.Count({0, 500}, {200, 40}, bright), 200);
    EXPECT_GT(probe.Count({0, 500}, {200, 40}, black), 50);  // the outline; the background is never this dark
    // Nothing of it spills far from where it stands.
    EXPECT_EQ(probe.Count({0, 400}, {200, 30}, bright), 0);

    // The font holds the glyph itself, so it is no placeholder box.
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFontIndex(EGGSPIN_FONT_PATH, 24, 0);
    ASSERT_NE(font, nullptr);
    // 0x7403 is the code point of the Chinese character in the label. A font without it would draw
    // a box, which could still pass the count of bright pixels above.
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x7403));
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST_F(FrontEndTest, DepthAlphaActivityFillAndUnknownNames) {
    // Red at depth 10 wins over blue at depth 3 though blue comes later in the tree.
    scene.AddSprite(scene.canvas, "Front", "ui_panel", {-250, 450}, {100, 100}, Color::Red(), 10);
    // Added second at the same place, so drawing in tree order would leave blue on top; only
    // sorting by depth shows red.
    scene.AddSprite(scene.canvas, "Back", "ui_panel", {-250, 450}, {100, 100}, Color::Blue(), 3);
    SceneObject* clear = scene.world.CreateObject("Clear", scene.canvas);
    // The sprite below this object has full alpha itself, so it can vanish only if the parent's
    // alpha is multiplied in.
    clear->alpha = 0;
    scene.AddSprite(clear, "Hidden", "ui_panel", {-80, 450}, {100, 100});
    SceneObject* half = scene.world.CreateObject("Half", scene.canvas);
    half->alpha = 0.5f;
    scene.AddSprite(half, "HalfSeen", "ui_panel", {80, 450}, {100, 100});
    scene.AddSprite(scene.canvas, "Off", "ui_panel", {250, 450}, {100, 100})->gameObject().SetActive(false);
    // The sprite spans x from -300 to -100 and fills from the left, so -250 must be bright and
    // -150 must still be background.
    scene.AddSprite(scene.canvas, "HalfFull", "ui_panel", {-200, 300}, {200, 100})->fillAmount = 0.5f;
    scene.AddSprite(scene.canvas, "Odd", "no_such_sprite", {150, 300}, {100, 100}, Color::Green());
    scene.AddSprite(scene.canvas, "Odd2", "no_such_sprite", {150, 150}, {60, 60}, Color::Green());
    scene.AddSprite(scene.canvas, "NoEgg", "", {300, 300}, {80, 80});

    const RgbaImage shot = Shot();
    const ImageProbe probe(shot);
    // Background samples are taken at the same heights as the sprites they are compared with.
    const Rgb background450 = probe.At({-340, 450}), background300 = probe.At({-340, 300});
    const Rgb red = probe.At({-250, 450});
    EXPECT_TRUE(red.r > 200 && red.g < 60 && red.b < 60) << red;
    EXPECT_TRUE(test::Near(probe.At({-80, 450}), background450, 6));
    const Rgb halfSeen = probe.At({80, 450});
    // Half of the near-white sprite mixed with half of the background behind it.
    EXPECT_NEAR(halfSeen.g, (255 * 0.97f + background450.g) / 2, 20) << halfSeen;
    EXPECT_TRUE(test::Near(probe.At({250, 450}), background450, 6));
    EXPECT_GT(probe.At({-250, 300}).Luma(), 220);
    EXPECT_TRUE(test::Near(probe.At({-150, 300}), background300, 6));
    const Rgb odd = probe.At({150, 300});
    EXPECT_TRUE(odd.g > 200 && odd.r < 60) << odd;
    // An unknown sprite name is still drawn as a block in its colour, and the log mentions the
    // name once although two sprites use it.
    EXPECT_EQ(log.Count("no_such_sprite"), 1u);
    EXPECT_TRUE(test::Near(probe.At({300, 300}), background300, 6));
}

TEST_F(FrontEndTest, BallsGlowLinesParticlesAndBars) {
    scene.BuildTable(PanelColour);
    SceneObject* ball = scene.world.CreateObject("Ball", scene.table);
    ball->localPosition = {0, 0.6f, 0};
    ball->AddComponent<RigidBody>()->radius = 0.5f;
    SceneObject* bar = scene.world.CreateObject("LedBar", scene.table);
    auto* line = bar->AddComponent<GlowLine>();
    line->from = {-5, 0.3f, -8.2f};
    line->to = {5, 0.3f, -8.2f};
    line->LineWidth = 0.15f;
    line->color = Color::Rgba8(40, 230, 255);
    SceneObject* fx = scene.world.CreateObject("Effect", scene.canvas);
    fx->localPosition = {0, -560, 0};
    auto* particles = fx->AddComponent<ParticleSystem>();
    particles->color = Color::Rgba8(255, 40, 255);
    particles->spread = 60;
    particles->count = 40;
    SceneObject* barObject = scene.world.CreateObject("Progress", scene.canvas);
    barObject->localPosition = {0, 600, 0};
    auto* progress = barObject->AddComponent<ProgressBar>();
    progress->width = 400;
    progress->height = 30;
    progress->value = 0.5f;
    progress->fillColor = Color::Rgba8(250, 220, 40);
    progress->color = Color::Rgba8(20, 14, 40);

    scene.Step(1.0 / 60);
    particles->Play();
    // A quarter of a second into the burst, while its particles are still on screen.
    const RgbaImage shot = Shot(0.25);
    const ImageProbe probe(shot);
    const Rgb sphere = probe.At(test::TestScene::Project({-0.1f, 0, 0.1f}));
    EXPECT_GT(sphere.Luma(), 190) << sphere;
    const Rgb glow = probe.At(test::TestScene::Project({0, 0, -8.2f}));
    // A cyan tint: red has to stay clearly below green, which a plain white line would not
    // satisfy.
    EXPECT_TRUE(glow.b > 170 && glow.g > 170 && glow.r < glow.g - 30) << glow;
    auto magenta = [](const uint8_t* p) { return p[0] > 110 && p[2] > 110 && p[1] < p[0] - 40; };
    EXPECT_GT(probe.Count({0, -560}, {80, 80}, magenta), 10);
    // The bar runs from x = -200 to 200 and is half full, so the fill ends at 0 and the two
    // samples fall on either side of it.
    const Rgb filled = probe.At({-150, 600}), empty = probe.At({150, 600});
    EXPECT_TRUE(filled.r > 180 && filled.g > 160 && filled.b < 110) << filled;
    EXPECT_TRUE(test::Near(empty, Shaded(progress->color, 0.95f), 12)) << empty;

    // These counts come from the last frame drawn and show that each kind of object went through
    // its own path; the 25 texts are the panel numbers.
    const auto& stats = FrontEnd().Renderer()->LastStats();
    EXPECT_EQ(stats.balls, 1);
    EXPECT_EQ(stats.meshes, 26);
    EXPECT_EQ(stats.lines, 1);
    EXPECT_EQ(stats.particles, 1);
    EXPECT_EQ(stats.bars, 1);
    EXPECT_EQ(stats.texts, 25);

    // Once the burst is over it is gone.
    const ImageProbe later(Shot(1.0));
    EXPECT_EQ(later.Count({0, -560}, {80, 80}, magenta), 0);
}

TEST_F(FrontEndTest, ASteadyFrameMakesNoAllocations) {
    scene.BuildTable(PanelColour);
    scene.AddLabel(scene.canvas, "Coins", "12345", {0, 560, 0}, 40)->outline = true;
    // Ten sprite names used twice over three mixed depths, so the measured frame has to look up
    // sprites and sort them too.
    for (int i = 0; i < 20; ++i)
        scene.AddSprite(scene.canvas, "Egg" + std::to_string(i), "egg_Lv" + std::to_string(i % 10 + 1),
                        {-300.0f + i * 30, 400}, {40, 54}, Color::White(), i % 3);
    // Two frames come first so that work done once, such as preparing texts and growing buffers,
    // is over before counting starts.
    Shot();
    Shot(1.0 / 60);
    test::AllocationCounter::count = 0;
    test::AllocationCounter::counting = true;
    // Renders directly instead of through Shot, which returns a new image and would allocate for
    // it.
    FrontEnd().Renderer()->Render(scene.world, scene.canvas, scene.table);
    // Switched off before the checks, because the test library may allocate as well.
    test::AllocationCounter::counting = false;
    EXPECT_EQ(test::AllocationCounter::count.load(), 0);
    // The 25 panel numbers and the coin label: the frame without allocations did draw its texts.
    EXPECT_EQ(FrontEnd().Renderer()->LastStats().texts, 26);
}

}  // namespace
}  // namespace eggspin
