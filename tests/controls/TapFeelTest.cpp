// Every tap answers: a click and a spring on a button, a dull tick and a shake
// on one that cannot be pressed now, nothing where there is no button.
#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "support/TestWorld.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

struct TapFeel : ::testing::Test {
    test::TestWorld t;
    void SetUp() override { t.Run(0.5); }
    AudioSource& effects() { return *t.Find("Feel")->GetComponent<AudioSource>(); }
    void TapAt(Vec2 p) {
        t.world().InputState().PointerDown(p);
        t.world().InputState().PointerUp(p);
        t.Frame();
    }
};

TEST_F(TapFeel, ATapClicksARefusedTapTicksAndEmptySpaceStaysSilent) {
    struct Case {
        const char* what;
        std::function<Vec2()> where;
        std::string clip;  // empty: nothing is heard
    };
    const Case cases[] = {
        {"an enabled button", [&] { return t.CanvasPoint(t.Find("BetWindow/BetUpBtn")); }, "ui_click"},
        {"the disabled start button",
         [&] {
             t.Find("StartBtn")->GetComponent<Button>()->isEnabled = false;
             return t.CanvasPoint(t.Find("StartBtn"));
         },
         "ui_dull_tick"},
        {"the table's empty corner",
         [] {
             return Vec2{-350, 20};
         },
         ""},
    };
    for (const Case& c : cases) {
        const int before = effects().OneShotCount();
        TapAt(c.where());
        if (c.clip.empty()) {
            EXPECT_EQ(effects().OneShotCount(), before) << c.what;
        } else {
            EXPECT_EQ(effects().OneShotCount(), before + 1) << c.what;
            EXPECT_EQ(effects().LastOneShot(), c.clip) << c.what;
        }
    }
    // The refused tap started nothing: no stake was taken, no round began.
    EXPECT_FALSE(t.controller().isStartGame);
}

TEST_F(TapFeel, TheSoundSwitchSilencesTheClicksToo) {
    t.controller().onClickMenuBtn();
    t.Frame();
    t.controller().onClickMenuSound();
    TapAt(t.CanvasPoint(t.Find("MenuWindow/OKBtn")));
    EXPECT_EQ(effects().volume(), 0.0f);
}

TEST_F(TapFeel, AHeldButtonSinksAndSpringsBackPastRestOnRelease) {
    Button* up = t.Find("BetWindow/BetUpBtn")->GetComponent<Button>();
    const Vec2 at = t.CanvasPoint(&up->gameObject());
    t.world().InputState().PointerDown(at);
    t.Run(0.2);
    EXPECT_GT(up->pressLook, 0.9f) << "held down";
    // Sliding off the button lets it up while the finger stays down.
    t.world().InputState().PointerMove({at.x, at.y + 300});
    float lowest = 1;
    for (int i = 0; i < 30; ++i) {
        t.Frame();
        lowest = std::min(lowest, up->pressLook);
    }
    EXPECT_LT(lowest, 0.0f) << "no overshoot on the way back";
    t.world().InputState().PointerUp({at.x, at.y + 300});
    t.Run(1);
    EXPECT_EQ(up->pressLook, 0.0f) << "back at rest";
}

TEST_F(TapFeel, ARefusedTapShakesTheButtonForAMoment) {
    t.Find("StartBtn")->GetComponent<Button>()->isEnabled = false;
    Button* start = t.Find("StartBtn")->GetComponent<Button>();
    TapAt(t.CanvasPoint(t.Find("StartBtn")));
    EXPECT_GT(start->refusing, 0.0f);
    EXPECT_EQ(start->pressLook, 0.0f) << "a refused button does not sink";
    t.Run(World::kRefuseSeconds + 0.1);
    EXPECT_EQ(start->refusing, 0.0f);
}

}  // namespace
}  // namespace eggspin
