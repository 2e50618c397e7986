// Where the window opens: the largest window of the screen's orientation the usable area
// takes (at most 90 % of its height), or the remembered place when it is still on a screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/sdl/WindowPlacement.h"

namespace eggspin {
namespace {

TEST(WindowPlacement, OpensInTheScreensOrientationAtTheLargestSizeThatFits) {
    struct Case {
        ScreenRect usable, expected;
    };
    const Case cases[] = {
        {{0, 0, 1280, 720}, {64, 36, 1152, 648}},       // a wide laptop screen: 90 % of its height
        {{0, 27, 1920, 1053}, {118, 80, 1683, 947}},    // below a top panel: the usable part only
        {{0, 0, 1000, 900}, {0, 169, 1000, 562}},       // nearly square and wide: the width decides
        {{0, 0, 1080, 1920}, {54, 96, 972, 1728}},      // a portrait screen
        {{0, 0, 500, 1400}, {0, 256, 500, 888}},        // narrow: the width decides
        {{1920, 0, 1280, 1024}, {1920, 152, 1280, 720}},  // a second screen to the right
        {{0, 0, 200, 300}, {10, -10, 180, 320}},        // never below the window's minimum
        {{0, 0, 300, 200}, {0, -60, 300, 320}},         // nor sideways
    };
    for (const Case& c : cases) {
        const ScreenRect r = WindowPlacement::BestFit(c.usable);
        EXPECT_EQ(r, c.expected) << c.usable.w << "x" << c.usable.h << " gave " << r.x << "," << r.y << " " << r.w
                                 << "x" << r.h;
    }
}

TEST(WindowPlacement, ARememberedPlaceIsKeptOnlyWhereItCanBeReached) {
    const std::vector<ScreenRect> screens = {{0, 0, 1280, 720}, {1280, 0, 1920, 1080}};
    struct Case {
        ScreenRect saved;
        bool kept;
        ScreenRect expected;
    };
    const Case cases[] = {
        {{100, 50, 400, 600}, true, {100, 50, 400, 600}},
        {{1500, 100, 600, 900}, true, {1500, 100, 600, 900}},  // on the second screen
        {{5000, 100, 400, 700}, false, {}},                    // that screen is gone
        {{100, -200, 400, 700}, false, {}},                    // title bar above every screen
        {{1250, 100, 400, 700}, true, {1280, 100, 400, 700}},  // mostly on the second: moved onto it
        {{100, 50, 400, 1400}, true, {100, 0, 400, 720}},      // taller than the screen: cut to it
        {{100, 600, 400, 700}, true, {100, 20, 400, 700}},     // hanging off the bottom: moved up, same size
        {{100, 50, 100, 100}, false, {}},                      // smaller than the window can be
    };
    for (const Case& c : cases) {
        const auto r = WindowPlacement::Reuse(c.saved, screens);
        ASSERT_EQ(r.has_value(), c.kept) << c.saved.x << "," << c.saved.y;
        if (r) {
            EXPECT_EQ(*r, c.expected) << c.saved.x << "," << c.saved.y << " gave " << r->x << "," << r->y << " " << r->w
                                      << "x" << r->h;
        }
    }
}

TEST(WindowPlacement, TheFileKeepsOnePlaceAndRefusesAnythingElse) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("eggspin_place_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / WindowPlacement::kFileName;
    EXPECT_FALSE(WindowPlacement::Load(file));
    ASSERT_TRUE(WindowPlacement::Save(file, {-30, 40, 500, 880}));
    EXPECT_EQ(WindowPlacement::Load(file), (ScreenRect{-30, 40, 500, 880}));
    for (const char* bad : {"", "1 2 3", "1 2 3 4 5", "a b c d", "0 0 0 0", "0 0 99999999 500", "0 0 -5 500"}) {
        std::ofstream(file, std::ios::trunc) << bad << "\n";
        EXPECT_FALSE(WindowPlacement::Load(file)) << bad;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eggspin
