#include <gtest/gtest.h>

#include <string>

#include "platform/SceneOps.h"
#include "platform/Sprite.h"
#include "sidegames/bingoland/BingoLandEngine.h"
#include "sidegames/bingoland/BingoLandUIManager.h"
#include "support/SideGameRound.h"
#include "support/TestWorld.h"
#include "table/NormalGameManager.h"

namespace eggspin {
namespace {

using test::TestWorld;
using E = BingoLandEngine;
using G = GeneralGameUIManager;

// BingoLand played through the whole game: the real scene, controller and ball waves.
class BingoLandRound : public test::SideGameRound<BingoLandUIManager> {
protected:
    BingoLandRound()
        : SideGameRound("BingoLand", [](G& c) { return dynamic_cast<BingoLandUIManager*>(c.sideTables[0]); }) {}

    // Reads the card as it is now. A script stores the number and not the position, so a scripted
    // ball follows its number when a block is turned.
    static int32_t numberAt(int row, int col) { return E::NumberMap(row, col); }

    // Presses start and runs until the tables have been told the round began.
    void startRound() {
        t.Tap("StartBtn");
        ASSERT_TRUE(t.RunUntil([&] { return t.Shown(path("MainView/Card/RotatePart")); }, 10));
    }
    void runUntilLanded(int32_t count) {
        ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= count; }, 120));
    }
    void runToTotalResult() {
        ASSERT_TRUE(t.RunUntil([&] { return t.Shown("TotalResultWindow"); }, 200));
    }
};

TEST_F(BingoLandRound, ATurnDuringTheThinkTimeMakesTheThirdBallsLineAndItIsPaidOut) {
    TestWorld::SetStakes(100, 0, 0, 0);
    // Balls 1 and 2 on (0, 2) and (0, 3); ball 3 on (0, 0), which the turn of block 1 carries to (0, 1).
    t.Script({{numberAt(0, 2), 3},
              {numberAt(0, 3), 3},
              {numberAt(0, 0), 3},
              {numberAt(4, 0), 3},
              {numberAt(4, 1), 3},
              {numberAt(4, 2), 3},
              {numberAt(2, 4), 3},
              {numberAt(2, 0), 3}});
    startRound();
    runUntilLanded(3);
    const double thirdLanded = t.world().Now();
    EXPECT_TRUE(t.Shown(path("MainView/Card/LockObj")));
    t.Run(2);
    t.Tap(path("MainView/Card/RotatePart/1"));
    EXPECT_EQ(CurrentRound().nBingoLandBetResult, 0);

    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nBingoLandBetResult > 0; }, 20));
    EXPECT_NEAR(t.world().Now() - thirdLanded, 15.0, 0.05);
    EXPECT_EQ(CurrentRound().nBingoLandBetResult, 50);
    EXPECT_EQ(CurrentRound().nLunchedBalls, 3) << "the next wave waits for the think time";
    EXPECT_FALSE(t.Shown(path("MainView/Card/RotatePart")));

    runToTotalResult();
    EXPECT_EQ(CurrentRound().nBingoLandBetResult, 100) << "row 0 through ball 3 and row 4 through ball 6";
    EXPECT_EQ(t.controller().BingoLandTotalLb->text, "100");
    EXPECT_EQ(t.profile().nPlayerCoin, 1000 - 100 + 100);
}

// DONE ends the think time when the player has turned what they wanted: the ball is scored at
// once and the held-back wave comes as it would after the last second.
TEST_F(BingoLandRound, DoneScoresTheThirdBallAtOnceAndBringsTheNextWaveSooner) {
    TestWorld::SetStakes(100, 0, 0, 0);
    t.Script({{numberAt(0, 2), 3}, {numberAt(0, 3), 3}, {numberAt(0, 0), 3}, {numberAt(4, 0), 3}, {numberAt(4, 1), 3},
              {numberAt(4, 2), 3}, {numberAt(2, 4), 3}, {numberAt(2, 0), 3}});
    startRound();
    runUntilLanded(3);
    t.Run(2);
    t.Tap(path("MainView/Card/RotatePart/1"));
    t.Run(0.5);
    ASSERT_TRUE(t.Tappable(path("MainView/ThinkObj/DoneBtn")));
    const double done = t.world().Now();
    t.Tap(path("MainView/ThinkObj/DoneBtn"));
    EXPECT_FALSE(t.Shown(path("MainView/ThinkObj")));
    EXPECT_FALSE(t.Shown(path("MainView/Card/RotatePart")));
    EXPECT_EQ(CurrentRound().nBingoLandBetResult, 50) << "the line the turn made is paid now";
    EXPECT_EQ(t.world().TimeScale(), 1.0f);
    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nLunchedBalls >= 4; }, 20));
    EXPECT_NEAR(t.world().Now() - done, G::kAfterThink, 0.05);
    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nLunchedBalls >= 5; }, 20));
    EXPECT_NEAR(t.world().Now() - done, G::kAfterThink + 5, 0.05);
    runToTotalResult();
    EXPECT_EQ(CurrentRound().nBingoLandBetResult, 100);
}

TEST_F(BingoLandRound, TheThinkTimeBringsBingoLandToTheFrontWithItsCountdown) {
    TestWorld::SetStakes(100, 50, 0, 0);
    t.selector().goSugoroku();
    t.Run(1);
    ASSERT_EQ(t.selector().nSubMainGameID, Global::GEME_SUGOROKU);
    startRound();
    runUntilLanded(3);
    t.Run(1);  // the list has centred
    EXPECT_EQ(t.selector().nSubMainGameID, Global::GEME_BINGOLAND);
    EXPECT_TRUE(t.Shown(path("MainView/ThinkObj/TimeBg/14")));
    // The pause notice shows between the disk and the board, over the history's empty slots only.
    SceneObject* pause = t.Find("PauseInfo");
    EXPECT_GT(pause->alpha, 0.9f);
    const auto* band = t.Find("PauseInfo/Band")->GetComponent<Sprite>();
    const Vec2 at = t.CanvasPoint(pause);
    const Vec2 lastBall = t.CanvasPoint(t.controller().BallHistory[2]);
    const auto* row = t.controller().BallHistoryObj->GetComponent<Sprite>();
    const Vec2 rowAt = t.CanvasPoint(t.controller().BallHistoryObj);
    EXPECT_GT(at.x - band->width / 2, lastBall.x + 31) << "the third ball stays in sight";
    EXPECT_LE(at.y + band->height / 2, rowAt.y + row->height / 2) << "clear of the disk";
    EXPECT_GE(at.y - band->height / 2, rowAt.y - row->height / 2) << "clear of the side game's header";
    // Nothing covers the card's turn buttons: the player can turn a block now.
    t.Tap(path("MainView/Card/RotatePart/1"));
}

TEST_F(BingoLandRound, ARowLineWinsTheRowsEggIntoTheTrayAndTheResultWindow) {
    TestWorld::SetStakes(500, 0, 0, 0);  // every egg of this stake is an Lv1 egg
    startRound();
    int eggRow = -1;
    for (int row = 0; row < 5 && eggRow < 0; ++row)
        if (t.Shown(path("MainView/Card/EggsSet/Egg" + std::to_string(row)))) eggRow = row;
    ASSERT_GE(eggRow, 0);
    const int other = (eggRow + 2) % 5;
    t.Script({{numberAt(eggRow, 0), 3},
              {numberAt(eggRow, 1), 3},
              {numberAt(eggRow, 2), 3},
              {numberAt(other, 0), 3},
              {numberAt(other, 2), 3},
              {numberAt(other, 4), 3},
              {numberAt(other, 0), 3},
              {numberAt(other, 2), 3}});
    runToTotalResult();

    EXPECT_EQ(table->nGetEggs[0], Global::EGG_Lv1);
    EXPECT_EQ(t.profile().nPlayerGetEggs[0], Global::EGG_Lv1);
    EXPECT_TRUE(t.Shown("EggTray/Egg1/Egg"));
    EXPECT_EQ(t.Find("TotalResultWindow/BingoLand/Egg1")->GetComponent<Sprite>()->spriteName, "egg_Lv1");
    EXPECT_EQ(t.Find("TotalResultWindow/BingoLand/Egg2")->GetComponent<Sprite>()->spriteName, "");
    EXPECT_EQ(CurrentRound().nBingoLandBetResult, 250);

    // The next round starts from a fresh card and no eggs won (no level-up in between).
    t.profile().nTotalBet = 0;
    t.Tap("TotalResultWindow/OKBtn");
    EXPECT_EQ(table->nGetEggs[0], Global::EGG_NONE);
    EXPECT_EQ(E::getNumberStatus(numberAt(eggRow, 0)), E::STATUS_NORMAL);
}

}  // namespace
}  // namespace eggspin
