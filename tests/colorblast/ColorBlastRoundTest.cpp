#include <gtest/gtest.h>

#include <string>

#include "colorblast/ColorBlastFixture.h"
#include "platform/Label.h"
#include "platform/SceneOps.h"
#include "platform/Sprite.h"
#include "support/SideGameRound.h"
#include "support/TestWorld.h"

namespace eggspin::colorblast_test {
namespace {

using test::TestWorld;
using G = GeneralGameUIManager;

// ColorBlast played through the whole game: the real scene, controller and ball waves.
class ColorBlastRound : public test::SideGameRound<ColorBlastUIManager> {
protected:
    ColorBlastRound() : SideGameRound("ColorBlast", [](G& c) { return c.colorBlast; }) {}

    // Presses start and, once the table has dealt its board, lays a known one over it: three
    // normal bombs in a row at the bottom left carrying 1, 2 and 3, nothing else. Seven landings
    // on numbers no piece carries, then the eighth on 1 sets off a chain of three blasts.
    void playChainRound() {
        t.Script({{20, 3}, {21, 3}, {22, 3}, {23, 3}, {24, 3}, {25, 3}, {19, 3}, {1, 3}});
        t.Tap("StartBtn");
        ASSERT_TRUE(t.RunUntil([&] { return table->IsRunning("processPanelAction"); }, 10));
        ASSERT_TRUE(layBoard(
            {".......", ".......", ".......", ".......", ".......", ".......", ".......", ".......", "nnn...."},
            {{8, 0, 1}, {8, 1, 2}, {8, 2, 3}}));
        table->updateNumberPanel();
    }

    struct Times {
        double eighth = -1, checked = -1, finished = -1, window = -1;
    };
    Times runToTotalResult() {
        Times at;
        EXPECT_TRUE(t.RunUntil(
            [&] {
                const double now = t.world().Now();
                if (at.eighth < 0 && CurrentRound().nCurrentBallIndex >= 8) at.eighth = now;
                if (at.checked < 0 && table->isCheckedEgg && at.eighth >= 0) at.checked = now;
                if (at.finished < 0 && table->isFinished) at.finished = now;
                if (at.window < 0 && t.Shown("TotalResultWindow")) at.window = now;
                return at.window >= 0;
            },
            300));
        return at;
    }
};

TEST_F(ColorBlastRound, WithAStakeTheTotalResultWaitsForTheTableAndPaysItsColumnsAndEggs) {
    TestWorld::SetStakes(0, 0, 0, 100);
    playChainRound();
    const std::string eggs[2] = {
        table->EggsBottomSet[0]->GetComponent<Sprite>()->spriteName,
        IsShown(table->EggsBottomSet[1]) ? table->EggsBottomSet[1]->GetComponent<Sprite>()->spriteName : std::string()};
    const Times at = runToTotalResult();

    ASSERT_GE(at.finished, 0);
    EXPECT_NEAR(at.finished - at.checked, 3.0, 0.03) << "finished 3 s after the last step";
    EXPECT_GT(at.finished, at.eighth + 4.7) << "the chain keeps the table busy past the finish caption";
    EXPECT_NEAR(at.window - at.finished, 3.0, 0.03) << "the result waits for the table, then 3 s more";

    // Columns 3..6 were empty from the first step, 0..2 went with the chain, then the board.
    EXPECT_EQ(CurrentRound().nColorBlastBetResult, 5560);
    EXPECT_EQ(t.controller().ColorBlastTotalLb->text, "5560");
    EXPECT_EQ(t.profile().nPlayerCoin, 1000 - 100 + 5560);
    EXPECT_EQ(t.profile().nPlayerDiamond, 200 + 5560 / 150);
    EXPECT_TRUE(t.Shown(path("MainView/Board/AllNotic")));

    // Both outer columns were won: their eggs reach the tray and the result window.
    EXPECT_EQ(t.Find("TotalResultWindow/ColorBlast/Egg1")->GetComponent<Sprite>()->spriteName, eggs[0]);
    EXPECT_EQ(t.Find("TotalResultWindow/ColorBlast/Egg2")->GetComponent<Sprite>()->spriteName, eggs[1]);
    EXPECT_EQ(table->nGetEggs[0], Global::getEggfromName(eggs[0]));
    EXPECT_EQ(t.profile().nPlayerGetEggs[0], Global::getEggfromName(eggs[0]));
    EXPECT_TRUE(t.Shown("EggTray/Egg1/Egg"));

    // The next round starts from a clean table.
    t.Tap("TotalResultWindow/OKBtn");
    EXPECT_FALSE(table->isFinished);
    EXPECT_EQ(table->nGetEggs[0], Global::EGG_NONE);
    EXPECT_EQ(CurrentRound().nColorBlastBetResult, 0);
}

// Between rounds the prizes over the board are those of the stake being set, blank for none;
// in a round they stay those of the round's stake.
TEST_F(ColorBlastRound, PrizeLabelsFollowTheStakeUntilTheRoundStarts) {
    auto text = [&](SceneObject* o) { return o->GetComponent<Label>()->text; };
    EXPECT_EQ(text(table->AllWinObject), "");
    TestWorld::SetStakes(0, 0, 0, 20);
    t.Frame();
    EXPECT_EQ(text(table->AllWinObject), std::to_string(ColorBlastEngine::allClearPayout(20)));
    for (int32_t col = 0; col < ColorBlastEngine::COLS; ++col)
        EXPECT_EQ(text(table->OddObjects[size_t(col)]), std::to_string(ColorBlastEngine::columnPayout(col, 20)));
    TestWorld::SetStakes(0, 0, 0, 0);
    t.Frame();
    EXPECT_EQ(text(table->OddObjects[0]), "");

    TestWorld::SetStakes(0, 0, 0, 30);
    t.Frame();
    t.Tap("StartBtn");
    ASSERT_TRUE(t.RunUntil([&] { return table->IsRunning("processPanelAction"); }, 10));
    EXPECT_EQ(text(table->AllWinObject), std::to_string(ColorBlastEngine::allClearPayout(30)));
}

TEST_F(ColorBlastRound, WithoutAStakeTheTotalResultDoesNotWaitForTheTable) {
    TestWorld::SetStakes(0, 10, 0, 0);
    playChainRound();
    const Times at = runToTotalResult();
    EXPECT_NEAR(at.window - at.eighth, 4.7, 0.05);
    EXPECT_LT(at.finished, 0) << "the table was still stepping when the result opened";
    EXPECT_EQ(CurrentRound().nColorBlastBetResult, 0);
    EXPECT_EQ(t.controller().ColorBlastTotalLb->text, "0");
}

}  // namespace
}  // namespace eggspin::colorblast_test
