// The layer cache draws only what changed: a steady frame paints nothing again,
// a change repaints only around itself, and over a whole round the frames it
// shows are the frames a fresh drawing of the same moment shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "ImageProbe.h"
#include "TestScene.h"
#include "app/GameSession.h"
#include "app/InMemoryServices.h"
#include "app/SessionClient.h"
#include "app/sdl/WindowFrontEnd.h"
#include "platform/Log.h"
#include "platform/RigidBody.h"
#include "table/GeneralGameUIManager.h"
#include "table/NormalGameManager.h"

namespace eggspin {
namespace {

using test::ImageProbe;

// Pixels whose largest channel difference is above `threshold`, and the largest difference.
struct Difference {
    long pixels = 0;
    int largest = 0;
};
Difference Compare(const RgbaImage& a, const RgbaImage& b, int threshold, const SDL_Rect* outside = nullptr) {
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (outside && x >= outside->x && x < outside->x + outside->w && y >= outside->y &&
                y < outside->y + outside->h)
                continue;
            const uint8_t *p = a.At(x, y), *q = b.At(x, y);
            int m = 0;
            for (int c = 0; c < 3; ++c) m = std::max(m, std::abs(p[c] - q[c]));
            d.largest = std::max(d.largest, m);
            d.pixels += m > threshold;
        }
    return d;
}

// Where the table camera draws on a screen `width` pixels wide, a pixel wider all round.
SDL_Rect TableOnScreen(GameSession& session, int width) {
    std::vector<TableCamera*> cameras;
    session.world().FindComponents(cameras);
    if (cameras.empty()) return {0, 0, 0, 0};
    const TableCamera& cam = *cameras.front();
    const float k = static_cast<float>(width) / 720.0f;
    return {static_cast<int>((cam.canvasCenter.x - cam.viewSize.x / 2 + 360) * k) - 1,
            static_cast<int>((640 - cam.canvasCenter.y - cam.viewSize.y / 2) * k) - 1,
            static_cast<int>(cam.viewSize.x * k) + 3, static_cast<int>(cam.viewSize.y * k) + 3};
}

WindowOptions Pinned() {
    WindowOptions options;
    options.softwareRenderer = true;
    options.sound = false;
    return options;
}

WindowOptions PlainRedraw() {
    WindowOptions options = Pinned();
    options.plainRedraw = true;
    return options;
}

// One game drawn by two front-ends: the fast way, frame by frame, and plainly, item by item.
struct FastAndPlain {
    InMemoryServices services;
    GameSession session{services.Options(9)};
    SessionClient client{session};
    WindowFrontEnd fast{client, Pinned(), services.log};
    WindowFrontEnd plain{client, PlainRedraw(), services.log};

    // A frame stepped and drawn the fast way, as a player's window draws it.
    void Frame() {
        session.Step(1.0 / 60);
        fast.Renderer()->Render(session.world(), session.CanvasRoot(), session.TableRoot());
    }
};

class LayerCacheTest : public ::testing::Test {
protected:
    WindowFrontEnd& FrontEnd() {
        if (!frontEnd) frontEnd = std::make_unique<WindowFrontEnd>(scene, Pinned(), log);
        return *frontEnd;
    }
    void Frame() {
        scene.Step(1.0 / 60);
        FrontEnd().Renderer()->Render(scene.world, scene.canvas, scene.table);
    }
    const LayerCache::Stats& Layers() { return FrontEnd().Renderer()->LayerStats(); }
    // The same scene drawn by a front-end that has seen no frame before.
    RgbaImage Fresh() { return WindowFrontEnd(scene, Pinned(), log).Capture(); }

    test::TestScene scene;
    MemoryLog log;
    std::unique_ptr<WindowFrontEnd> frontEnd;
};

TEST_F(LayerCacheTest, ASteadyFramePaintsNothingAgainAndAChangeOnlyAroundItself) {
    scene.AddSprite(scene.canvas, "Panel", "ui_panel", {-200, 400}, {160, 100}, Color::Rgba8(40, 90, 200));
    Sprite* lamp = scene.AddSprite(scene.canvas, "Lamp", "ui_circle", {200, -400}, {60, 60}, Color::Red());
    scene.AddLabel(scene.canvas, "Title", "Eggspin", {0, 560, 0}, 48)->outline = true;
    FrontEnd().Capture();
    Frame();
    EXPECT_EQ(Layers().repaintedPixels, 0);
    EXPECT_EQ(Layers().movingItems, 0);

    lamp->color = Color::Green();
    Frame();
    // Around the lamp only: the few tiles it touches, in the under layer and in the frame.
    EXPECT_GT(Layers().repaintedPixels, 0);
    EXPECT_LE(Layers().repaintedPixels, 2 * 9 * LayerCache::kTile * LayerCache::kTile);
    const ImageProbe probe(FrontEnd().Capture());
    const test::Rgb seen = probe.At({200, -400});
    EXPECT_TRUE(seen.g > 150 && seen.r < 80) << seen;
    EXPECT_LT(Compare(FrontEnd().Capture(), Fresh(), 2).pixels, 1);
}

// A change of the whole screen at once (the table as a round starts) is painted over a few frames,
// none painting more than its share of the window, and ends as a fresh drawing of the scene.
TEST_F(LayerCacheTest, AWholeScreenChangeIsSpreadOverFramesAndEndsAsAFreshDrawing) {
    Sprite* back = scene.AddSprite(scene.canvas, "Back", "ui_panel", {0, 0}, {720, 1280}, Color::Rgba8(40, 90, 200));
    scene.AddSprite(scene.canvas, "Glass", "ui_panel", {0, 300}, {500, 300}, Color{1, 1, 1, 0.5f});
    const RgbaImage first = FrontEnd().Capture();
    const long share = static_cast<long>(LayerCache::kMostRepaintShare * first.width * first.height);
    back->color = Color::Rgba8(200, 60, 40);
    int frames = 0;
    for (; frames < 8; ++frames) {
        Frame();
        if (Layers().repaintedPixels == 0) break;
        // Whole tiles: at most one tile's layers past the share.
        EXPECT_LE(Layers().repaintedPixels, share + 3 * LayerCache::kTile * LayerCache::kTile) << "frame " << frames;
    }
    EXPECT_GT(frames, 1) << "all of it painted at once";
    EXPECT_LT(frames, 8) << "never finished";
    EXPECT_EQ(Compare(FrontEnd().Capture(), Fresh(), 0).pixels, 0);
}

TEST_F(LayerCacheTest, WhatMovesIsDrawnEveryFrameWhereItIsAndLeavesNothingBehind) {
    scene.AddSprite(scene.canvas, "Back", "ui_panel", {0, 0}, {600, 600}, Color::Rgba8(60, 60, 70));
    Sprite* ball = scene.AddSprite(scene.canvas, "Ball", "ui_circle", {-200, 0}, {60, 60}, Color::Yellow());
    // Drawn after the ball and over its path: it must follow the ball out of the layers.
    scene.AddSprite(scene.canvas, "Glass", "ui_panel", {0, 0}, {120, 120}, Color{1, 1, 1, 0.4f});
    FrontEnd().Capture();
    for (int i = 0; i <= 40; ++i) {
        ball->gameObject().localPosition.x = -200.0f + 5.0f * static_cast<float>(i);
        Frame();
    }
    EXPECT_EQ(Layers().movingItems, 2);  // the ball and the glass now over it
    const RgbaImage shot = FrontEnd().Capture();
    const ImageProbe probe(shot);
    const test::Rgb at = probe.At({0, 0});
    EXPECT_TRUE(at.r > 180 && at.g > 160 && at.b < 150) << at;
    EXPECT_LT(probe.At({-200, 0}).Luma(), 100) << "the ball left a trail";
    EXPECT_LT(Compare(shot, Fresh(), 2).pixels, 1);
}

TEST_F(LayerCacheTest, ATurningDiskIsShownAsOnePictureThatLooksLikeItsParts) {
    scene.BuildTable([](int k) { return k % 2 ? Color::Rgba8(230, 60, 40) : Color::Rgba8(60, 110, 230); });
    // A kinematic body turned by the game: the renderer may draw it and what hangs from it as one piece.
    scene.disk->AddComponent<RigidBody>()->isKinematic = true;
    FrontEnd().Capture();
    for (int i = 0; i < 30; ++i) {
        scene.disk->localEulerAngles.y += 1.5f;
        Frame();
    }
    const auto& stats = FrontEnd().Renderer()->LastStats();
    EXPECT_EQ(stats.turned, 1);
    EXPECT_EQ(stats.meshes, 26);
    EXPECT_EQ(stats.texts, 25);
    EXPECT_LE(Layers().movingItems, 1 + 25);  // the picture and the upright numbers
    const RgbaImage shot = FrontEnd().Capture();
    const RgbaImage fresh = Fresh();
    // Turned as a picture, edges are sampled once more: a thin seam of pixels may differ, no more.
    const Difference d = Compare(shot, fresh, 60);
    EXPECT_LT(static_cast<double>(d.pixels) / (shot.width * shot.height), 0.01) << d.pixels;
    const ImageProbe probe(shot);
    for (int k : {1, 2, 13}) {
        const Vec2 at = test::TestScene::Project(scene.panels[k - 1]->WorldPosition());
        const test::Rgb seen = probe.At({at.x, at.y - 18});
        EXPECT_TRUE(k % 2 ? seen.r > seen.b + 60 : seen.b > seen.r + 60) << "panel " << k << " shows " << seen;
    }
}

// The real game through a round: launches, landings, lamps, the four boards.
TEST(LayerCacheGame, ThroughARoundTheFramesShownAreTheFramesAFreshDrawingShows) {
    InMemoryServices services;
    GameSession session(services.Options(9));
    SessionClient client(session);
    WindowFrontEnd front(client, Pinned(), services.log);
    front.Capture();
    session.Controller()->round.nBingoLandBet = 50;
    session.Controller()->round.nSugorokuBet = 50;
    session.Controller()->onClickStartBtn();
    int checked = 0;
    for (int frame = 1; frame <= 60 * 24; ++frame) {
        session.Step(1.0 / 60);
        if (frame % 240 != 0) {
            front.Renderer()->Render(session.world(), session.CanvasRoot(), session.TableRoot());
            continue;
        }
        const RgbaImage shown = front.Capture();
        const RgbaImage fresh = WindowFrontEnd(client, Pinned(), services.log).Capture();
        ASSERT_FALSE(shown.Empty());
        // The turning disk is the one thing drawn another way (as one picture): outside it, the same pixels.
        std::vector<TableCamera*> cameras;
        session.world().FindComponents(cameras);
        ASSERT_FALSE(cameras.empty());
        const TableCamera& cam = *cameras.front();
        const float s = static_cast<float>(shown.width) / 720.0f;
        const SDL_Rect table{static_cast<int>((cam.canvasCenter.x - cam.viewSize.x / 2 + 360) * s) - 1,
                             static_cast<int>((640 - cam.canvasCenter.y - cam.viewSize.y / 2) * s) - 1,
                             static_cast<int>(cam.viewSize.x * s) + 3, static_cast<int>(cam.viewSize.y * s) + 3};
        EXPECT_EQ(Compare(shown, fresh, 2, &table).pixels, 0) << "at frame " << frame;
        const Difference inTable = Compare(shown, fresh, 60);
        EXPECT_LT(static_cast<double>(inTable.pixels) / (table.w * table.h), 0.02) << "at frame " << frame;
        ++checked;
    }
    EXPECT_EQ(checked, 6);
}

// The screens a player sees, each drawn by a front-end that has drawn every frame before (layers,
// only the changed areas painted, the disk as one turned picture) and by a plain drawing of the
// whole list, item by item. Outside the turning disk they are the same pixels; on it the picture
// is sampled twice (painted, then turned), so its soft edges may differ a little: at most 2 % of
// the table's pixels by more than a quarter of the range.
TEST(LayerCacheGame, EveryScreenDrawnFastIsTheScreenDrawnWhole) {
    struct Screen {
        const char* name;
        std::function<void(GameSession&)> reach;
    };
    auto play = [](GameSession& s, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) s.Step(1.0 / 60);
    };
    auto startRound = [](GameSession& s) {
        Round& r = s.Controller()->round;
        r.nBingoLandBet = r.nSugorokuBet = r.nRockCrushBet = r.nColorBlastBet = 50;
        s.Controller()->onClickStartBtn();
    };
    const Screen screens[] = {
        {"a round in play (BingoLand in front)", [&](GameSession& s) { startRound(s), play(s, 14); }},
        {"Sugoroku", [&](GameSession& s) { startRound(s), play(s, 18), s.Controller()->selector->goSugoroku(); }},
        {"RockCrush", [&](GameSession& s) { startRound(s), play(s, 18), s.Controller()->selector->goRockCrush(); }},
        {"ColorBlast", [&](GameSession& s) { startRound(s), play(s, 26), s.Controller()->selector->goColorBlast(); }},
        {"the level-up game", [&](GameSession& s) { s.Controller()->initLevelUpGame(), play(s, 9); }},
        {"the menu window", [&](GameSession& s) { play(s, 1), s.Controller()->onClickMenuBtn(); }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        FastAndPlain game;
        game.fast.Capture();
        screen.reach(game.session);
        // The last two seconds drawn frame by frame, as a player's window draws them.
        for (int frame = 0; frame < 120; ++frame) game.Frame();
        const RgbaImage shown = game.fast.Capture();
        const RgbaImage whole = game.plain.Capture();
        ASSERT_FALSE(shown.Empty());
        ASSERT_EQ(shown.width, whole.width);
        const SDL_Rect table = TableOnScreen(game.session, shown.width);
        EXPECT_EQ(Compare(shown, whole, 2, &table).pixels, 0);
        const Difference onTable = Compare(shown, whole, 64);
        EXPECT_LT(static_cast<double>(onTable.pixels) / (table.w * table.h), 0.02) << onTable.pixels;
    }
}

// The board fades in as a session starts: its items are painted once into a picture laid on at
// the board's alpha, where a plain drawing lays each item on at it. While it fades they differ
// where its items overlap (drawn one by one, each shows through the one over it); once it has
// faded in, off the turning disk the screen is the plain drawing's again.
TEST(LayerCacheGame, AFadingBoardIsLaidOnAsOnePictureAndThenDrawnAsItIs) {
    FastAndPlain game;
    game.fast.Capture();
    int faded = 0;
    for (int frame = 0; frame < 10; ++frame) {
        game.Frame();
        faded += game.fast.Renderer()->LastStats().faded;
    }
    EXPECT_GE(faded, 9);
    const RgbaImage fading = game.fast.Capture(), fadingWhole = game.plain.Capture();
    const SDL_Rect table = TableOnScreen(game.session, fading.width);
    // A part at alpha a over b over the backdrop c shows a(1-a)(b - c) more of b drawn one by one:
    // a quarter of the range for one item over another, under 3/8 for a deeper stack.
    EXPECT_LE(Compare(fading, fadingWhole, 0, &table).largest, 96);
    for (int frame = 0; frame < 60; ++frame) game.Frame();
    EXPECT_EQ(game.fast.Renderer()->LastStats().faded, 0);
    EXPECT_EQ(Compare(game.fast.Capture(), game.plain.Capture(), 2, &table).pixels, 0);
}

}  // namespace
}  // namespace eggspin
