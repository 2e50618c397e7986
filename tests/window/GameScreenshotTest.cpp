// The real game drawn by the software renderer: the disk's panels are where the
// table camera puts them, in their materials' colours, and the header shows the coins.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/InMemoryServices.h"
#include "app/SessionClient.h"
#include "app/sdl/WindowFrontEnd.h"
#include "core/ProfileKeys.h"
#include "platform/TableCamera.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

struct GameScreenshot : ::testing::Test {
    InMemoryServices services;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionClient> client;
    std::unique_ptr<WindowFrontEnd> front;

    void SetUp() override {
        services.store.SetInt(ProfileKeys::GuideShown, 1);  // no coach marks over the table
        session = std::make_unique<GameSession>(services.Options(5));
        client = std::make_unique<SessionClient>(*session);
        WindowOptions wo;
        wo.softwareRenderer = true;  // pinned backend: no display, same pixels everywhere
        wo.sound = false;
        front = std::make_unique<WindowFrontEnd>(*client, wo, services.log);
        for (int i = 0; i < 30; ++i) session->Step(1.0 / 60);
    }

    // The image pixel of a canvas point (the canvas is letterboxed onto the image).
    static std::pair<int, int> Pixel(const RgbaImage& img, Vec2 canvas) {
        const double s = std::min(img.width / 720.0, img.height / 1280.0);
        const double ox = (img.width - 720 * s) / 2, oy = (img.height - 1280 * s) / 2;
        return {static_cast<int>(ox + (canvas.x + 360) * s), static_cast<int>(oy + (640 - canvas.y) * s)};
    }
    // Where the table camera shows a panel.
    Vec2 PanelCanvas(int number) {
        std::vector<TableCamera*> cams;
        session->world().FindComponents(cams);
        const TableCamera& cam = *cams.at(0);
        const Vec3 w = session->Controller()->NumberPanels[number - 1]->WorldPosition();
        return {cam.canvasCenter.x + w.x * cam.unitsPerWorld, cam.canvasCenter.y + w.z * cam.unitsPerWorld};
    }
    // Share of pixels in a small box around p that pass the test.
    template <class Pred>
    static double Share(const RgbaImage& img, std::pair<int, int> p, int half, Pred pred) {
        int hits = 0, all = 0;
        for (int y = p.second - half; y <= p.second + half; ++y)
            for (int x = p.first - half; x <= p.first + half; ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const uint8_t* c = img.At(x, y);
                hits += pred(c[0], c[1], c[2]) ? 1 : 0;
                ++all;
            }
        return all ? static_cast<double>(hits) / all : 0;
    }
};

TEST_F(GameScreenshot, PanelsAndHeaderShowWhereAndAsTheyShould) {
    const RgbaImage before = front->Capture();
    ASSERT_FALSE(before.Empty());
    auto greyish = [](int r, int g, int b) { return r > 150 && g > 150 && b > 150 && std::abs(r - b) < 50; };
    auto blueish = [](int r, int g, int b) { return b > 170 && b > r + 60 && b > g + 30; };
    for (int n : {1, 7, 13, 19, 25}) {
        const auto p = Pixel(before, PanelCanvas(n));
        EXPECT_GT(Share(before, p, 5, greyish), 0.3)
            << "panel " << n << " is not grey at " << p.first << "," << p.second;
        EXPECT_LT(Share(before, p, 5, blueish), 0.1) << "panel " << n;
    }
    session->Controller()->changeColor3DNumberPanel(7, Global::NUMBER_3DPANEL_BLUE);
    const RgbaImage after = front->Capture();
    EXPECT_GT(Share(after, Pixel(after, PanelCanvas(7)), 5, blueish), 0.3) << "a lit panel turns blue";
    EXPECT_GT(Share(after, Pixel(after, PanelCanvas(13)), 5, greyish), 0.3) << "the others stay grey";

    // The coin counter's gold digits in the header.
    const Vec3 coins = session->Controller()->CoinLabel->gameObject().WorldPosition();
    auto gold = [](int r, int g, int b) { return r > 200 && g > 160 && b < 140; };
    EXPECT_GT(Share(before, Pixel(before, {coins.x, coins.y}), 14, gold), 0.05) << "no coin digits in the header";
}

}  // namespace
}  // namespace eggspin

namespace eggspin {
namespace {

// Mean brightness of a canvas box in a captured frame.
double MeanLuma(const RgbaImage& img, Vec2 centre, Vec2 half) {
    const double s = std::min(img.width / 720.0, img.height / 1280.0);
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>((640 - centre.y - half.y) * s); y < static_cast<int>((640 - centre.y + half.y) * s);
         ++y)
        for (int x = static_cast<int>((centre.x - half.x + 360) * s);
             x < static_cast<int>((centre.x + half.x + 360) * s); ++x) {
            const uint8_t* c = img.At(x, y);
            sum += 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
            ++n;
        }
    return n ? sum / n : 0;
}

TEST_F(GameScreenshot, AHeldButtonIsDrawnPressedInAndComesBackOnRelease) {
    SceneObject* up = session->Controller()->BetWindow->Find("BetUpBtn");
    const Vec3 p = up->WorldPosition();
    const Vec2 at{p.x, p.y}, half{40, 24};
    const double released = MeanLuma(front->Capture(), at, half);
    session->world().InputState().PointerDown(at);
    for (int i = 0; i < 12; ++i) session->Step(1.0 / 60);
    const double held = MeanLuma(front->Capture(), at, half);
    EXPECT_LT(held, released - 8) << "held looks like released";
    session->world().InputState().PointerUp(at);
    for (int i = 0; i < 60; ++i) session->Step(1.0 / 60);
    EXPECT_NEAR(MeanLuma(front->Capture(), at, half), released, 1.0) << "did not come back";
}

TEST_F(GameScreenshot, AWindowGrowsInAndFadesOutWhenClosed) {
    GeneralGameUIManager& c = *session->Controller();
    const Vec3 w = c.MenuWindow->WorldPosition();
    // The window's frame edge: its panel colour only once it is fully open.
    const Vec2 edge{w.x + 240, w.y};
    const double closed = MeanLuma(front->Capture(), edge, {6, 30});
    c.onClickMenuBtn();
    session->Step(1.0 / 60);
    const double opening = MeanLuma(front->Capture(), edge, {6, 30});
    for (int i = 0; i < 30; ++i) session->Step(1.0 / 60);
    const double open = MeanLuma(front->Capture(), edge, {6, 30});
    EXPECT_GT(std::fabs(open - closed), 10) << "the open window does not show at its edge";
    EXPECT_LT(std::fabs(opening - closed), std::fabs(open - closed) / 2) << "it appeared at once";

    c.onClickMenuOKBtn();
    session->Step(1.0 / 60);
    EXPECT_GT(std::fabs(MeanLuma(front->Capture(), edge, {6, 30}) - closed), 2) << "it vanished at once";
    for (int i = 0; i < 30; ++i) session->Step(1.0 / 60);
    EXPECT_NEAR(MeanLuma(front->Capture(), edge, {6, 30}), closed, 2) << "it did not go";
}

// The notice that progress is not saved: a red band with white writing below the header,
// drawn over the open menu's dimming.
TEST_F(GameScreenshot, TheUnsavedProgressNoticeIsARedBandWithWhiteWriting) {
    SceneObject* notice = session->world().FindByName("SaveNotice")->Find("NoticeObj");
    const Vec3 w = notice->WorldPosition();
    const Vec2 band{w.x - 296, w.y}, text{w.x + 20, w.y};
    auto red = [](int r, int g, int b) { return r > 130 && g < 80 && b < 80; };
    auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    const RgbaImage saving = front->Capture();
    EXPECT_LT(Share(saving, Pixel(saving, band), 3, red), 0.2) << "a band while saves work";

    services.store.FailSaves("the disk is full");
    session->Controller()->onClickMenuBtn();
    for (int i = 0; i < 40; ++i) session->Step(1.0 / 60);
    const RgbaImage failing = front->Capture();
    EXPECT_GT(Share(failing, Pixel(failing, band), 3, red), 0.8) << "no red band";
    const double writing = Share(failing, Pixel(failing, text), 14, white);
    EXPECT_GT(writing, 0.08) << "no white writing on the band";
    EXPECT_LT(writing, 0.6);
}

}  // namespace
}  // namespace eggspin

namespace eggspin {
namespace {

// Everything outside an open window is drawn darker: the bet buttons, the tray, the bingo
// timer and the diamond button as much as the disk.
TEST_F(GameScreenshot, AnOpenWindowDimsTheWholeTableBelowIt) {
    GeneralGameUIManager& c = *session->Controller();
    auto luma = [&](const RgbaImage& img, const char* path) {
        const Vec3 p = session->CanvasRoot()->Find(path)->WorldPosition();
        return MeanLuma(img, {p.x, p.y}, {20, 12});
    };
    // Drawn every frame, as the window does: the renderer keeps what stays still.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            session->Step(1.0 / 60);
            front->Capture();
        }
    };
    frames(60);
    const RgbaImage closed = front->Capture();
    c.onClickMenuBtn();
    frames(30);
    const RgbaImage open = front->Capture();
    for (const char* path : {"BetWindow/BetUpBtn", "DiamondGameBtn", "BingoTimePart", "EggTray"})
        EXPECT_LT(luma(open, path), luma(closed, path) * 0.7) << path;
}

}  // namespace
}  // namespace eggspin
