#include <gtest/gtest.h>

#include <string>

#include "platform/SceneOps.h"
#include "platform/Sprite.h"
#include "sidegames/sugoroku/SugorokuUIManager.h"
#include "support/SideGameRound.h"
#include "support/TestWorld.h"

namespace eggspin {
namespace {

using test::TestWorld;
using G = GeneralGameUIManager;
using S = SugorokuUIManager;

// Sugoroku played through the whole game: the real scene, controller and ball waves.
class SugorokuRound : public test::SideGameRound<SugorokuUIManager> {
protected:
    SugorokuRound() : SideGameRound("Sugoroku", [](G& c) { return dynamic_cast<S*>(c.sideTables[1]); }) {}

    void SetUp() override {
        SideGameRound::SetUp();
        if (HasFatalFailure()) return;
        // A level whose threshold these stakes stay under, so each round leads to the next.
        t.profile().nPlayerLevel = 4;
    }
    std::string eggSpriteOnTrack() {
        return t.Find(path("MainView/Track/EggsSet"))->GetComponent<Sprite>()->spriteName;
    }
    std::string resultEgg(int n) {
        return t.Find("TotalResultWindow/Sugoroku/Egg" + std::to_string(n))->GetComponent<Sprite>()->spriteName;
    }

    // Presses start and runs until the tables have been told the round began.
    void startRound() {
        t.Tap("StartBtn");
        ASSERT_TRUE(t.RunUntil([&] { return t.Shown(path("MainView/Track/EggsSet")); }, 10));
    }
    void runToTotalResult() {
        ASSERT_TRUE(t.RunUntil([&] { return t.Shown("TotalResultWindow"); }, 200));
    }
};

TEST_F(SugorokuRound, WinningsAndTheEggReachTheTotalResultAndTheNextRoundStartsAfresh) {
    const int32_t diamonds = t.profile().nPlayerDiamond;
    TestWorld::SetStakes(0, 500, 0, 0);
    // The first two balls land 0.1 s apart (launched 3 s apart): the second move waits for the first.
    // 20: In to Line2; 3: 40% (200); 1: In onto the egg; 5: Out of Line3; 3: 200; 1: egg square, egg gone;
    // 1: Out of Line3; 3: 200.
    t.Script({{20, 6.0f}, {3, 3.1f}, {1, 3}, {5, 3}, {3, 3}, {1, 3}, {1, 3}, {3, 3}});
    startRound();
    EXPECT_EQ(eggSpriteOnTrack(), "egg_Lv1");
    runToTotalResult();

    EXPECT_FALSE(table->isBusMoving()) << "every move ended before the payout";
    EXPECT_EQ(CurrentRound().nSugorokuBetResult, 600);
    EXPECT_EQ(t.controller().SugorokuTotalLb->text, "600");
    EXPECT_EQ(table->nGetEggs[0], Global::EGG_Lv1);
    EXPECT_EQ(resultEgg(1), "egg_Lv1");
    EXPECT_EQ(resultEgg(2), "");
    EXPECT_EQ(t.profile().nPlayerGetEggs[0], Global::EGG_Lv1);
    EXPECT_TRUE(t.Shown("EggTray/Egg1/Egg"));
    EXPECT_EQ(t.profile().nPlayerCoin, 1000 - 500 + 600);
    EXPECT_EQ(t.profile().nPlayerDiamond, diamonds + 600 / 150);

    t.Tap("TotalResultWindow/OKBtn");
    EXPECT_TRUE(table->isBusOn({S::LINE1, 0}));
    EXPECT_FALSE(t.Shown(path("MainView/Track/EggsSet")));
    EXPECT_EQ(table->nGetEggs[0], Global::EGG_NONE);

    // Round two: 2 steps each. 20%, In to Line2, In onto the new egg, then five times round Line3 onto 50%.
    TestWorld::SetStakes(0, 100, 0, 0);
    t.Script({{7, 3}, {7, 3}, {7, 3}, {7, 3}, {7, 3}, {7, 3}, {7, 3}, {7, 3}});
    startRound();
    const int32_t secondEgg = Global::getEggfromName(eggSpriteOnTrack());
    runToTotalResult();
    EXPECT_EQ(CurrentRound().nSugorokuBetResult, 20 + 5 * 50);
    EXPECT_EQ(table->nGetEggs[0], secondEgg);
    EXPECT_EQ(resultEgg(1), Global::EGG_SPRITE_NAME[size_t(secondEgg)]);
    EXPECT_EQ(t.profile().nPlayerGetEggs[1], secondEgg);
    EXPECT_EQ(t.profile().nPlayerCoin, 1100 - 100 + 270);
}

TEST_F(SugorokuRound, WithoutAStakeTheBusStillMovesButWinsNothing) {
    TestWorld::SetStakes(10, 0, 0, 0);  // a round needs some stake; BingoLand's is the small one
    t.Script({{20, 3}, {3, 3}, {1, 3}, {4, 3}, {2, 3}, {9, 3}, {9, 3}, {9, 3}});
    startRound();
    runToTotalResult();
    // Line2 0, 1, In to Line3 1 (the egg stays), 1 step Out to Line2 0, 1, then 2 steps each: 3, 5, 7.
    EXPECT_EQ(table->nCurrentLine, S::LINE2);
    EXPECT_EQ(table->nCurrentIndex, 7);
    EXPECT_EQ(CurrentRound().nSugorokuBetResult, 0);
    EXPECT_EQ(t.controller().SugorokuTotalLb->text, "0");
    EXPECT_EQ(table->nGetEggs[0], Global::EGG_NONE);
    EXPECT_EQ(resultEgg(1), "");
    EXPECT_TRUE(t.Shown(path("MainView/Track/EggsSet")));
}

}  // namespace
}  // namespace eggspin
