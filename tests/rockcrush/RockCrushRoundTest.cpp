#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/SceneOps.h"
#include "platform/Sprite.h"
#include "sidegames/rockcrush/RockCrushEngine.h"
#include "sidegames/rockcrush/RockCrushUIManager.h"
#include "support/SideGameRound.h"
#include "support/TestWorld.h"

namespace eggspin {
namespace {

using test::TestWorld;
using E = RockCrushEngine;
using G = GeneralGameUIManager;

// RockCrush played through the whole game: the real scene, controller and ball waves.
class RockCrushRound : public test::SideGameRound<RockCrushUIManager> {
protected:
    RockCrushRound() : SideGameRound("RockCrush", [](G& c) { return c.rockCrush; }) {}

    // Presses start and, once the table has begun the round, lays a known field on it.
    void startRound(std::initializer_list<std::tuple<int, int, int32_t>> cells, int32_t fill) {
        t.Tap("StartBtn");
        ASSERT_TRUE(t.RunUntil([&] { return table->IsRunning("processBuldozelAction"); }, 10));
        ASSERT_EQ(CurrentRound().nLunchedBalls, 0) << "the field must be in place before the first ball";
        Grid<int32_t> field(E::ROWS, E::COLS, fill);
        field(E::START_CELL.x, E::START_CELL.y) = 0;
        for (const auto& [row, col, code] : cells) field(row, col) = code;
        ASSERT_TRUE(E::setNumberMap(field));
        table->updateNumberPanel();
    }

    // Runs to the total result window, noting whether the present draw showed and paid coins.
    struct Finish {
        bool presentShown = false;
        bool presentCoins = false;
    };
    Finish runToTotalResult() {
        Finish f;
        const bool done = t.RunUntil(
            [&] {
                f.presentShown = f.presentShown || t.Shown("PresentPart");
                f.presentCoins = f.presentCoins || t.Shown("PresentPart/Coins");
                return t.Shown("TotalResultWindow");
            },
            240);
        EXPECT_TRUE(done) << "no total result window";
        return f;
    }
};

TEST_F(RockCrushRound, AnEmptiedFieldPaysFiveTimesTheStakeAndTheWonPresentIsDrawn) {
    TestWorld::SetStakes(0, 0, 100, 0);
    t.Script({{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}});
    // The present over rock 1 in the right column, rocks 2..5 along the bottom row to the egg, rock 6 over
    // the egg: six trips dig everything, and 7 and 8 find no rock.
    startRound({{4, 5, 27}, {5, 5, 1}, {5, 4, 2}, {5, 3, 3}, {5, 2, 4}, {5, 1, 5}, {5, 0, 26}, {4, 0, 6}}, 0);
    const int32_t egg = Global::getEggfromName(table->cellAt(5, 0)->Find("Egg")->GetComponent<Sprite>()->spriteName);
    ASSERT_TRUE(Global::isEggKind(egg));

    const Finish f = runToTotalResult();
    EXPECT_TRUE(table->isCheckEmptyAll());
    EXPECT_TRUE(table->isPresent);
    EXPECT_TRUE(f.presentShown) << "the present draw ran";
    const int32_t won = 5 * 100 + (f.presentCoins ? 10 : 0);
    EXPECT_EQ(CurrentRound().nRockCrushBetResult, won);
    EXPECT_EQ(t.controller().RockCrushTotalLb->text, std::to_string(won));
    EXPECT_EQ(t.profile().nPlayerCoin, 1000 - 100 + won);

    EXPECT_EQ(table->nGetEggs[0], egg);
    EXPECT_EQ(t.profile().nPlayerGetEggs[0], egg);
    EXPECT_TRUE(t.Shown("EggTray/Egg1/Egg"));
    EXPECT_EQ(t.Find("TotalResultWindow/RockCrush/Egg1")->GetComponent<Sprite>()->spriteName,
              Global::EGG_SPRITE_NAME[size_t(egg)]);
}

// Between rounds the all-items prize is that of the stake being set, not the last round's.
TEST_F(RockCrushRound, TheAllItemsPrizeFollowsTheStakeBetweenRounds) {
    TestWorld::SetStakes(0, 0, 20, 0);
    t.Frame();
    EXPECT_EQ(table->BetBonusLb->text, "100");
    TestWorld::SetStakes(0, 0, 30, 0);
    t.Frame();
    EXPECT_EQ(table->BetBonusLb->text, "150");
    TestWorld::SetStakes(0, 0, 0, 0);
    t.Frame();
    EXPECT_EQ(table->BetBonusLb->text, "0");
}

TEST_F(RockCrushRound, AFieldWithRocksLeftPaysOnlyWhatTheTripsDug) {
    TestWorld::SetStakes(0, 0, 100, 0);
    t.Script({{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}});
    // Coin 31 on the way to rock 1; the other numbers find no rock among the fillers (25).
    startRound({{0, 4, 31}, {0, 3, 1}}, 25);

    const Finish f = runToTotalResult();
    EXPECT_FALSE(table->isCheckEmptyAll());
    EXPECT_FALSE(f.presentShown);
    EXPECT_EQ(CurrentRound().nRockCrushBetResult, 40);
    EXPECT_EQ(t.controller().RockCrushTotalLb->text, "40");
    EXPECT_EQ(t.profile().nPlayerCoin, 1000 - 100 + 40);
    EXPECT_EQ(t.Find("TotalResultWindow/RockCrush/Egg1")->GetComponent<Sprite>()->spriteName, "");
}

}  // namespace
}  // namespace eggspin
