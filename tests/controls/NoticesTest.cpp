/*
 * Covers three windows that appear over the table: a notice that hides after three seconds of game
 * time, a help window, and a popup for a start with no stake. Each test opens its window by a
 * direct call or through a test button or key, then moves time and reads whether it is shown or
 * how large it is. The rule shared by the help window and the popup concerns input: what opens a
 * window must not close it again at once, and the tap that closes it must not click a button
 * underneath.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/ControlsFixture.h"
#include "platform/SceneOps.h"
#include "scene/ControlsScene.h"
#include "table/BettingError.h"
#include "table/Help.h"
#include "table/TimeOut.h"

namespace eggspin {
namespace {

// ---- time-out notice ----

struct TimeOutNotice : testing::ControlsFixture {
    TimeOut* timeOut = scene::BuildTimeOut(canvas);
    TimeOutNotice() { Frame(); }
    bool Shown() const { return IsShown(timeOut->timeOutObj); }
};

TEST_F(TimeOutNotice, TwoBallsPutBackWithinThreeSecondsShowOneNotice) {
    EXPECT_FALSE(Shown());
    timeOut->StartTimeOut();
    EXPECT_TRUE(Shown());
    RunReal(2);
    // Comes while the first notice is up and must not extend it: at 2 + 0.95 = 2.95 s it is still
    // shown, at 3.05 s it is gone.
    timeOut->StartTimeOut();
    RunReal(0.95);
    EXPECT_TRUE(Shown());
    RunReal(0.1);  // 3 s after the first
    EXPECT_FALSE(Shown());

    // A later ball gets a notice of its own.
    timeOut->StartTimeOut();
    EXPECT_TRUE(Shown());
    RunReal(3.05);
    EXPECT_FALSE(Shown());
}

TEST_F(TimeOutNotice, LastsThreeSecondsOfGameTime) {
    struct Case {
        float timeScale;
        double hiddenAfterReal;
    };
    for (const Case c : {Case{1, 3.0}, Case{2, 1.5}}) {
        SCOPED_TRACE(c.timeScale);
        world.SetTimeScale(c.timeScale);
        timeOut->StartTimeOut();
        // Looks 0.05 s either side of the end: at scale 2, three game seconds last 1.5 real ones,
        // so 1.45 still shows it and 1.55 does not.
        RunReal(c.hiddenAfterReal - 0.05);
        EXPECT_TRUE(Shown());
        RunReal(0.1);
        EXPECT_FALSE(Shown());
    }
    // The menu stops game time: the notice waits with it.
    world.SetTimeScale(0);
    timeOut->StartTimeOut();
    RunReal(5);
    EXPECT_TRUE(Shown());
}

// ---- help window ----

struct HelpWindow : testing::ControlsFixture {
    Help* help = scene::BuildHelp(canvas);
    HelpWindow() { Frame(); }
    bool Shown() const { return IsShown(help->HelpPart); }
};

TEST_F(HelpWindow, PopsOnePhysicsStepAtATimeAndSettlesAtFullSize) {
    EXPECT_FALSE(Shown());
    help->ShowHelp();
    EXPECT_TRUE(Shown());
    // The first size is taken before any step, so sizes[n] is the scale after n steps and the six
    // values of each phase end at indexes 5, 11 and 17.
    std::vector<float> sizes{help->HelpPart->localScale.x};
    for (int i = 0; i < 20; ++i) {
        PhysicsFrame();
        sizes.push_back(help->HelpPart->localScale.x);
    }
    // 1.0 -> 1.02 -> 0.98 -> 1.0, six steps a phase.
    EXPECT_FLOAT_EQ(sizes[0], 1.0f);
    EXPECT_FLOAT_EQ(sizes[5], 1.02f);
    EXPECT_FLOAT_EQ(sizes[11], 0.98f);
    EXPECT_FLOAT_EQ(sizes[17], 1.0f);
    EXPECT_FLOAT_EQ(sizes[20], 1.0f);
}

TEST_F(HelpWindow, OpeningTapStaysOpenAndTheNextTapClosesWithoutReachingTheTable) {
    int helpButtonClicks = 0, tableClicks = 0;
    Button* helpButton = MakeCountingButton("HelpButton", {300, 600}, &helpButtonClicks);
    // Replaces the handler that MakeCountingButton set, so it has to count the click itself.
    helpButton->onClick = [&] {
        ++helpButtonClicks;
        help->ShowHelp();
    };
    MakeCountingButton("StartBtn", {0, -500}, &tableClicks);
    Frame();

    Tap({300, 600});  // press and release in one frame
    EXPECT_EQ(helpButtonClicks, 1);
    EXPECT_TRUE(Shown());
    Frame();
    EXPECT_TRUE(Shown());

    // The tap lands on StartBtn with press and release in separate frames, so the release must not
    // click it even if the window is already gone.
    SlowTap({0, -500});
    EXPECT_FALSE(Shown());
    EXPECT_EQ(tableClicks, 0);

    // Closed, the table takes taps again.
    SlowTap({0, -500});
    EXPECT_EQ(tableClicks, 1);
}

// The controller opens help on the help key in its own frame tick; whichever
// of the two ticks runs first, the key opens a closed window and closes an open one.
struct HelpKey : Component {
    Help* help = nullptr;
    void Update() override {
        if (world().InputState().KeyPressed(Key::Help)) help->ShowHelp();
    }
};

TEST_F(HelpWindow, HelpKeyOpensAndClosesWhicheverTickRunsFirst) {
    // Creation order settles which tick runs first, and each order gets a world of its own so that
    // no window state carries over.
    for (const bool keyTickFirst : {true, false}) {
        SCOPED_TRACE(keyTickFirst);
        World w;
        SceneObject* root = w.CreateObject("Canvas");
        SceneObject* keys = nullptr;
        if (keyTickFirst) keys = w.CreateObject("Keys", root);
        Help* h = scene::BuildHelp(root);
        if (!keyTickFirst) keys = w.CreateObject("Keys", root);
        keys->AddComponent<HelpKey>()->help = h;
        w.Step(kFrame);

        auto press = [&](Key key) {
            w.InputState().KeyDown(key);
            w.Step(kFrame);
            return IsShown(h->HelpPart);
        };
        EXPECT_TRUE(press(Key::Help));
        EXPECT_FALSE(press(Key::Help));
        EXPECT_TRUE(press(Key::Help));
        EXPECT_FALSE(press(Key::Other));
    }
}

// ---- no-stake popup ----

struct NoStakePopup : testing::ControlsFixture {
    BettingError* popup = scene::BuildBettingError(canvas);
    int startClicks = 0;
    NoStakePopup() {
        // Opens the popup the way the start button does with no stake.
        MakeCountingButton("StartBtn", {0, -500}, &startClicks)->onClick = [this] {
            ++startClicks;
            Open();
        };
        Frame();
    }
    // The popup hides itself when created, so Show has to bring it back before the sequence makes
    // it pop.
    void Open() {
        Show(&popup->gameObject());
        popup->StartSequence(popup->ShowBettingError(), "ShowBettingError");
    }
    bool Shown() const { return IsShown(&popup->gameObject()); }
};

TEST_F(NoStakePopup, HidesItselfWhenCreated) { EXPECT_FALSE(Shown()); }

TEST_F(NoStakePopup, PopsOnePhysicsStepAtATime) {
    Open();
    std::vector<float> sizes{popup->gameObject().localScale.x};
    for (int i = 0; i < 18; ++i) {
        PhysicsFrame();
        sizes.push_back(popup->gameObject().localScale.x);
    }
    EXPECT_FLOAT_EQ(sizes[0], 1.0f);
    EXPECT_FLOAT_EQ(sizes[5], 1.05f);
    // Each phase includes both its ends, so the peak appears twice: at index 5 as the end of the
    // rise and at 6 as the start of the fall to 0.95.
    EXPECT_FLOAT_EQ(sizes[6], 1.05f);
    EXPECT_FLOAT_EQ(sizes[11], 0.95f);
    EXPECT_FLOAT_EQ(sizes[17], 1.0f);
    EXPECT_FLOAT_EQ(sizes[18], 1.0f);
    EXPECT_TRUE(Shown());
}

TEST_F(NoStakePopup, OpeningTapOrKeyLeavesItOpenAndTheNextInputHidesIt) {
    Tap({0, -500});
    EXPECT_EQ(startClicks, 1);
    EXPECT_TRUE(Shown());
    RunReal(1);
    EXPECT_TRUE(Shown());
    PressKey(Key::Other);
    EXPECT_FALSE(Shown());

    // Opened from the start key in a frame tick that runs after the popup's own.
    struct StartKey : Component {
        NoStakePopup* test = nullptr;
        void Update() override {
            if (world().InputState().KeyPressed(Key::Start)) test->Open();
        }
    };
    world.CreateObject("Keys", canvas)->AddComponent<StartKey>()->test = this;
    PressKey(Key::Start);
    EXPECT_TRUE(Shown());
    // Gives the popup a tick after it was opened; the start key must not count as fresh input
    // then.
    Frame();
    EXPECT_TRUE(Shown());
    PressKey(Key::Other);
    EXPECT_FALSE(Shown());
}

TEST_F(NoStakePopup, TapThatHidesItDoesNotReachTheButtonBelow) {
    Tap({0, -500});
    ASSERT_TRUE(Shown());
    SlowTap({0, -500});
    EXPECT_FALSE(Shown());
    // A click that got through would have reopened the popup and made this 2.
    EXPECT_EQ(startClicks, 1);
}

}  // namespace
}  // namespace eggspin
