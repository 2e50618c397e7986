// The first round is guided once: each coach mark goes when the player does what
// it asks, the think time gets its own, and a finished or skipped guide is
// remembered in the save and never shown again.
#include <gtest/gtest.h>

#include "core/ProfileKeys.h"
#include "support/TestWorld.h"
#include "table/FirstRunGuide.h"
#include "table/GeneralGameUIManager.h"
#include "table/NormalGameManager.h"

namespace eggspin {
namespace {

using G = GeneralGameUIManager;
using test::TestWorld;
using Step = FirstRunGuide::Step;

// A new player's store, or one that carries what an earlier run saved.
std::function<void(MemoryPreferenceStore&)> Saved(std::map<std::string, std::string, std::less<>> flushed = {}) {
    // The map is captured by copy, so the seeding does not depend on the caller's map. The 0
    // undoes the 1 that TestWorld stores by default, and the saved entries go in last: a saved "1"
    // replaces the 0, while an empty map leaves a new player.
    return [flushed](MemoryPreferenceStore& s) {
        s.SetInt(ProfileKeys::GuideShown, 0);
        for (const auto& [key, value] : flushed) s.SetString(key, value);
    };
}

// Looks the guide up in the scene on every call and keeps only a reference to the world, so it
// must not outlive it.
struct Guide {
    TestWorld& t;
    FirstRunGuide& guide() { return *t.Find("Feel")->GetComponent<FirstRunGuide>(); }
    bool Shown() { return t.Shown("Feel/Guide"); }
    std::string Text() { return t.Text("Feel/Guide/Bubble/Text"); }
};

// Two worlds run one after the other. The inner block destroys the first before the second is
// built, and only the flushed store passes between them.
TEST(FirstRunGuide, LeadsThroughTheFirstRoundAndIsNeverShownAgain) {
    std::map<std::string, std::string, std::less<>> saved;
    {
        TestWorld t(1, Saved());
        Guide g{t};
        t.Run(0.5);
        ASSERT_TRUE(g.Shown());
        EXPECT_EQ(g.Text(), FirstRunGuide::kChooseGame);
        // Going to another game and back answers the first mark. The text is read only after both
        // moves.
        t.selector().goSugoroku();
        t.Run(0.6);
        t.selector().goBingoLand();
        t.Run(0.6);
        EXPECT_EQ(g.Text(), FirstRunGuide::kSetStake);
        // Tap fails if another button takes the input, so this also shows that the guide leaves
        // the bet button reachable.
        t.Tap("BetWindow/BetUpBtn");
        t.Frame();
        EXPECT_EQ(g.Text(), FirstRunGuide::kPressStart);
        EXPECT_TRUE(t.Shown("Feel/Guide/Ring")) << "the start button is ringed";

        t.Script({{5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}, {10, 3}, {11, 3}, {12, 3}});
        t.Tap("StartBtn");
        t.Frame();
        EXPECT_FALSE(g.Shown()) << "nothing in the way while the balls roll";
        ASSERT_TRUE(t.RunUntil([&] { return g.guide().CurrentStep() == Step::TurnCorner; }, 60));
        EXPECT_TRUE(g.Shown());
        EXPECT_EQ(g.Text(), FirstRunGuide::kTurnCorner);
        ASSERT_TRUE(t.RunUntil([&] { return !g.Shown(); }, 30)) << "it goes with the think time";
        // The last mark has gone, yet the key is still 0 or absent: the guide counts as finished
        // only when the round is over.
        EXPECT_NE(t.store().GetInt(ProfileKeys::GuideShown, 0), 1) << "finished only with the round";

        ASSERT_TRUE(t.RunUntil([&] { return t.Shown("TotalResultWindow"); }, 120));
        t.Tap("TotalResultWindow/OKBtn");
        t.Frame();
        EXPECT_EQ(g.guide().CurrentStep(), Step::Off);
        // Read from the flushed map, which is what the second world starts from, and not just from
        // the live store. A missing key makes at() throw, which fails the test.
        EXPECT_EQ(t.store().Flushed().at(std::string(ProfileKeys::GuideShown)), "1");
        saved = t.store().Flushed();
    }
    TestWorld again(2, Saved(saved));
    Guide g{again};
    again.Run(1);
    EXPECT_FALSE(g.Shown()) << "shown a second time";
}

// Skips at the first mark, then plays on to the fourth ball to see that the later think-time mark
// stays away too, and finally starts a second world from the saved store.
TEST(FirstRunGuide, SkipEndsItForGoodEvenThroughTheThinkTime) {
    std::map<std::string, std::string, std::less<>> saved;
    {
        TestWorld t(1, Saved());
        Guide g{t};
        t.Run(0.5);
        t.Tap("Feel/Guide/Bubble/SkipBtn");
        EXPECT_FALSE(g.Shown());
        EXPECT_EQ(t.store().Flushed().at(std::string(ProfileKeys::GuideShown)), "1");
        TestWorld::SetStakes(50, 0, 0, 0);
        t.Script({{5, 3}, {6, 3}, {7, 3}, {8, 3}});
        t.Tap("StartBtn");
        bool seen = false;
        // The condition doubles as a probe: seen stays true once the guide has shown at any check,
        // so a mark that came and went before the fourth ball is still caught.
        t.RunUntil(
            [&] {
                seen = seen || g.Shown();
                return CurrentRound().nCurrentBallIndex >= 4;
            },
            60);
        EXPECT_FALSE(seen) << "came back in the think time";
        saved = t.store().Flushed();
    }
    TestWorld again(2, Saved(saved));
    again.Run(1);
    EXPECT_FALSE(Guide{again}.Shown());
}

// The seeding replaces TestWorld's default of 1 with 7. Only the stored 0 of a new player brings
// the guide up in these tests; 7 keeps it hidden, and the log must name the key.
TEST(FirstRunGuide, AStoredValueOutOfRangeKeepsItAwayWithALogLine) {
    TestWorld t(1, [](MemoryPreferenceStore& s) { s.SetInt(ProfileKeys::GuideShown, 7); });
    t.Run(0.5);
    EXPECT_FALSE(Guide{t}.Shown());
    EXPECT_TRUE(t.log().Contains("GuideShown")) << "no log line";
}

}  // namespace
}  // namespace eggspin
