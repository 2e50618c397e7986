/*
 * Plays rounds from the press of StartBtn to the closed result window and checks when balls leave,
 * what is paid and how stakes change. Stakes and ball counts live in the shared CurrentRound(),
 * which the tests both set and read. Script fixes the number and rolling time of the coming balls,
 * so it has to be called before the launches it is meant for. A round runs in order: stake taken
 * and saved, three waves of balls that wait for landings, payout, then the reset by OKBtn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ProfileKeys.h"
#include "core/SceneTags.h"
#include "support/TestWorld.h"
#include "table/BallAction.h"
#include "table/FastButton.h"

namespace eggspin {
namespace {

using test::TestWorld;
using G = GeneralGameUIManager;

// Records the game time of every launch and landing.
struct RoundClock {
    std::vector<double> launches, landings;
    int lastLaunched = 0, lastLanded = 0;
    // Compares the round's running counts with those already noted. A time is the moment a change
    // is seen, so Poll must run every frame, and from before the first launch. The loops note two
    // events in one frame as two entries.
    void Poll(World& w) {
        while (lastLaunched < CurrentRound().nLunchedBalls) {
            launches.push_back(w.Now());
            ++lastLaunched;
        }
        while (lastLanded < CurrentRound().nCurrentBallIndex) {
            landings.push_back(w.Now());
            ++lastLanded;
        }
    }
};

TEST(Round, StartWithoutStakeOpensThePopupAndChangesNothing) {
    TestWorld t;
    t.Tap("StartBtn");
    EXPECT_EQ(t.profile().nPlayerCoin, 1000);
    EXPECT_FALSE(t.controller().isStartGame);
    EXPECT_TRUE(t.Tappable("StartBtn"));
    EXPECT_TRUE(t.Shown("BettingError"));
    // No flush at all: a refused start must leave the saved game as it was.
    EXPECT_EQ(t.store().FlushCount(), 0);
}

// 30 + 20 are taken in one go: 1000 - 50 = 950, and the same 50 counts towards the level. Both are
// flushed while no ball has left, so ending the program early cannot bring the stake back.
TEST(Round, StartDeductsStakesAndSavesBeforeTheFirstLaunch) {
    TestWorld t;
    TestWorld::SetStakes(30, 0, 20, 0);
    t.Tap("StartBtn");
    EXPECT_EQ(t.profile().nPlayerCoin, 950);
    EXPECT_EQ(t.profile().nTotalBet, 50);
    EXPECT_EQ(CurrentRound().nLunchedBalls, 0);
    EXPECT_EQ(t.store().Flushed().at(std::string(ProfileKeys::PlayerCoin)), "950");
    EXPECT_EQ(t.store().Flushed().at(std::string(ProfileKeys::TotalBet)), "50");
    EXPECT_FALSE(t.Tappable("StartBtn"));
}

struct WaveCase {
    int32_t bingoLandStake;
    // Seconds from the third landing to the fourth and fifth launch.
    double fourth, fifth;
};

class Waves : public ::testing::TestWithParam<WaveCase> {};

// Eight balls go in waves of 3, 2 and 3. The first wave is timed from the press, the later ones
// from the last landing of the wave before. With 4 s of rolling, the third ball leaves at 14.2 and
// lands at about 18.2, so the fourth leaves at about 25.2, or at 35.2 with a stake on BingoLand.
TEST_P(Waves, LaunchTimesFollowTheLandingCount) {
    TestWorld t;
    TestWorld::SetStakes(GetParam().bingoLandStake, 10, 0, 0);
    t.Script({{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}});
    t.Tap("StartBtn");
    const double pressed = t.world().Now();
    RoundClock rc;
    t.RunUntil(
        [&] {
            rc.Poll(t.world());
            return CurrentRound().nCurrentBallIndex >= 8;
        },
        200);
    // An assert, as the lines below index into the list and would read past its end if the round
    // had stalled.
    ASSERT_EQ(rc.launches.size(), 8u);
    EXPECT_NEAR(rc.launches[0] - pressed, 6.2, 0.02);
    EXPECT_NEAR(rc.launches[1] - pressed, 9.2, 0.02);
    EXPECT_NEAR(rc.launches[2] - pressed, 14.2, 0.02);
    EXPECT_NEAR(rc.launches[3] - rc.landings[2], GetParam().fourth, 0.02);
    EXPECT_NEAR(rc.launches[4] - rc.landings[2], GetParam().fifth, 0.02);
    EXPECT_NEAR(rc.launches[5] - rc.landings[4], 5, 0.02);
    EXPECT_NEAR(rc.launches[7] - rc.landings[4], 23, 0.02);
}

// A stake on BingoLand puts 10 s more before the second wave, 7 to 17 and 12 to 22; the gap of 5 s
// between its two balls stays.
INSTANTIATE_TEST_SUITE_P(Round, Waves, ::testing::Values(WaveCase{0, 7, 12}, WaveCase{10, 17, 22}));

TEST(Round, FastModeHalvesWaitsAndMenuStopsTime) {
    TestWorld t;
    TestWorld::SetStakes(0, 10, 0, 0);
    t.fastButton().isFast = true;
    t.Tap("StartBtn");
    const double realAtPress = t.world().Time().realTime;
    EXPECT_EQ(t.world().TimeScale(), 2.0f);
    t.RunUntil([&] { return CurrentRound().nLunchedBalls >= 1; }, 20);
    // The first launch is 6.2 s of game time after the press; at scale 2 that is 3.1 s of real
    // time.
    EXPECT_NEAR(t.world().Time().realTime - realAtPress, 3.1, 0.05);

    t.controller().onClickMenuBtn();
    const double game = t.world().Time().time;
    t.Run(2);
    EXPECT_EQ(t.world().Time().time, game);
    t.controller().onClickMenuOKBtn();
    // Closing the menu returns to the pace the round had, 2, and not to the normal 1.
    EXPECT_EQ(t.world().TimeScale(), 2.0f);
}

TEST(Round, TotalResultOpensAfterTheEighthLandingAndPaysOut) {
    TestWorld t;
    TestWorld::SetStakes(0, 100, 0, 0);
    t.Tap("StartBtn");
    t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= 8; }, 200);
    const double eighth = t.world().Now();
    // Makes sure of a win, whatever the balls do for the stake on Sugoroku. The result is summed
    // when the window opens, so it has to be added before that.
    CurrentRound().nBingoLandBetResult += 1000;  // as if won on the way
    t.RunUntil([&] { return t.Shown("TotalResultWindow"); }, 20);
    EXPECT_NEAR(t.world().Now() - eighth, 4.7, 0.05);
    const int32_t won = CurrentRound().TotalResult();
    EXPECT_GE(won, 1000);
    EXPECT_EQ(t.profile().nPlayerCoin, 900 + won);
    EXPECT_EQ(t.profile().nPlayerDiamond, 200 + won / 150);
    EXPECT_EQ(t.Text("TotalResultWindow/Total/Win"), std::to_string(won));
    EXPECT_EQ(t.Text("TotalResultWindow/Total/Bet"), "100");

    t.Tap("TotalResultWindow/OKBtn");
    EXPECT_FALSE(t.Shown("TotalResultWindow"));
    EXPECT_TRUE(t.Tappable("StartBtn"));
    EXPECT_FALSE(t.controller().isStartGame);
    std::vector<SceneObject*> balls;
    // The balls are looked for one frame after the reset, which gives their removal time to take
    // effect.
    t.Frame();
    t.world().FindAllWithTag("Ball", balls);
    EXPECT_TRUE(balls.empty());
}

// The wait before the result is game time like any other: fast mode halves it, and SKIP runs
// it by in a blink without changing its length in game time or what is paid.
TEST(Round, FastModeLastsToTheResultAndSkipRunsTheWaitBy) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "fast");
        TestWorld t;
        TestWorld::SetStakes(0, 100, 0, 0);
        t.fastButton().isFast = !skip;
        t.Tap("StartBtn");
        t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= 8; }, 200);
        const double eighth = t.world().Now(), eighthReal = t.world().Time().realTime;
        EXPECT_EQ(t.world().TimeScale(), skip ? 1.0f : 2.0f) << "the finish keeps the pace";
        ASSERT_TRUE(t.Tappable("SkipWaitBtn"));
        if (skip) t.Tap("SkipWaitBtn");
        t.RunUntil([&] { return t.Shown("TotalResultWindow"); }, 20);
        // Read a frame later: a skipped frame is a long one in game time.
        EXPECT_NEAR(t.world().Now() - eighth, 4.7, skip ? 0.3 : 0.05);
        // At double pace the 4.7 s take 2.35 s of real time, just under the limit; skipped, they
        // must pass in less than half a second.
        EXPECT_LT(t.world().Time().realTime - eighthReal, skip ? 0.5 : 2.5);
        EXPECT_EQ(t.world().TimeScale(), 1.0f) << "the result window at the normal pace";
        EXPECT_FALSE(t.Shown("SkipWaitBtn"));
        EXPECT_EQ(t.profile().nPlayerCoin, 900 + CurrentRound().TotalResult());
    }
}

TEST(Round, EveryLandingGoesToHistoryAndPanel) {
    TestWorld t;
    TestWorld::SetStakes(0, 10, 0, 0);
    t.Script({{7, 3}, {25, 3}});
    t.Tap("StartBtn");
    t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= 2; }, 60);
    EXPECT_EQ(t.Text("BallHistory/Ball1/BallIn/Number"), "7");
    EXPECT_EQ(t.Text("BallHistory/Ball2/BallIn/Number"), "25");
    EXPECT_FALSE(t.Shown("BallHistory/Ball3/BallIn"));
    // Panels are indexed from 0, so number 25 has index 24.
    auto* panel = t.controller().NumberPanels[24]->GetComponent<MeshRenderer>();
    EXPECT_EQ(panel->material(), t.controller().BluePanelMaterial);
}

TEST(Round, AStuckBallIsPutBackAndTheRoundWaitsForIt) {
    TestWorld t;
    TestWorld::SetStakes(0, 10, 0, 0);
    // The first ball would roll for 40 s, long enough to be taken for stuck; the other two land
    // after 3 s.
    t.Script({{3, 40}, {4, 3}, {5, 3}});
    t.Tap("StartBtn");
    t.RunUntil([&] { return CurrentRound().nLunchedBalls >= 1; }, 20);
    t.Frame();
    // Looked up while just one ball is out. The second leaves 3 s later, and from then on a search
    // by tag could return another ball.
    SceneObject* first = t.world().FindWithTag(SceneTags::Ball);
    ASSERT_NE(first, nullptr);
    BallAction* stuck = first->GetComponent<BallAction>();
    // In these 31 s the second and third balls leave, 3 s and 8 s after the first, and land. The
    // stuck one is put back once and still counts as rolling.
    t.Run(31);
    EXPECT_FALSE(stuck->Landed());
    EXPECT_EQ(stuck->PutBacks(), 1);
    EXPECT_TRUE(t.Shown("TimeOut/TimeOutObj"));
    // The other two have landed, but the next wave waits for the third landing.
    EXPECT_EQ(CurrentRound().nCurrentBallIndex, 2);
    EXPECT_EQ(CurrentRound().nLunchedBalls, 3);
    t.RunUntil([&] { return stuck->Landed(); }, 20);
    // 3 and not 4: being put back is no landing, so the ball counts once.
    EXPECT_EQ(CurrentRound().nCurrentBallIndex, 3);
}

struct BetCase {
    // The coins owned, the stake already on another game, and the BingoLand stake before the tap.
    int32_t coins, others, from;
    const char* button;
    int32_t expected;
};

class BetButtons : public ::testing::TestWithParam<BetCase> {};

// The top is what the other stakes leave, rounded down to a multiple of 10: 1000 - 300 = 700, and
// 995 gives 990. A step that would pass an end stops there (650 up to 700, 50 down to 0), and only
// a tap made at the end itself wraps to the other one. With 5 coins the top is 0, so the stake
// stays 0.
TEST_P(BetButtons, StepsAndWraps) {
    const BetCase c = GetParam();
    TestWorld t;
    t.profile().nPlayerCoin = c.coins;
    TestWorld::SetStakes(c.from, c.others, 0, 0);
    t.Tap(std::string("BetWindow/") + c.button);
    EXPECT_EQ(CurrentRound().nBingoLandBet, c.expected);
    EXPECT_EQ(t.Text("BetWindow/Value/Label"), std::to_string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Round, BetButtons,
    ::testing::Values(BetCase{1000, 0, 0, "BetUpBtn", 10}, BetCase{1000, 0, 950, "BetLastUpBtn", 1000},
                      BetCase{1000, 0, 1000, "BetUpBtn", 0}, BetCase{1000, 0, 0, "BetDownBtn", 1000},
                      BetCase{1000, 300, 650, "BetLastUpBtn", 700}, BetCase{1000, 300, 50, "BetLastDownBtn", 0},
                      BetCase{995, 0, 0, "BetDownBtn", 990}, BetCase{5, 0, 0, "BetUpBtn", 0}));

// The first repeat comes after half a second, then one every tenth: by 0.85 s there were repeats
// at 0.5, 0.6, 0.7 and 0.8, which makes 40.
TEST(Round, HoldingABetButtonRepeats) {
    TestWorld t;
    t.Press("BetWindow/BetUpBtn");
    t.Run(0.45);
    EXPECT_EQ(CurrentRound().nBingoLandBet, 0);
    t.Run(0.1);  // 0.55 s held: the first repeat
    EXPECT_EQ(CurrentRound().nBingoLandBet, 10);
    t.Run(0.3);
    EXPECT_EQ(CurrentRound().nBingoLandBet, 40);
    t.Release("BetWindow/BetUpBtn");  // the release is also a tap
    // Read after the release, since the tap it counts as may change the stake once more. The check
    // is that nothing repeats afterwards.
    const int32_t released = CurrentRound().nBingoLandBet;
    t.Run(1);
    EXPECT_EQ(CurrentRound().nBingoLandBet, released);
}

TEST(Round, BrokePlayerGetsTheCoinOfferOnEveryBetClick) {
    TestWorld t;
    t.profile().nPlayerCoin = 9;
    t.profile().nPlayerDiamond = 19;
    t.Tap("BetWindow/BetUpBtn");
    EXPECT_TRUE(t.Shown("AdvertiseCoin"));
    t.controller().closeAdvertiseWindow();
    // 10 coins pay for the smallest step, so the same tap now brings no offer.
    t.profile().nPlayerCoin = 10;
    t.Tap("BetWindow/BetUpBtn");
    EXPECT_FALSE(t.Shown("AdvertiseCoin"));
}

TEST(Round, StakesAboveTheCoinsAreClearedAtTheNextReset) {
    TestWorld t;
    TestWorld::SetStakes(0, 100, 0, 0);
    t.Tap("StartBtn");
    t.RunUntil([&] { return t.Shown("TotalResultWindow"); }, 200);
    // Set after the payout, so that winnings cannot lift the coins over the stake again. 99 is one
    // short of the 100 staked, and the reset clears the stakes altogether instead of lowering them
    // to fit.
    t.profile().nPlayerCoin = 99;
    t.Tap("TotalResultWindow/OKBtn");
    EXPECT_EQ(CurrentRound().TotalStake(), 0);

    TestWorld::SetStakes(0, 100, 0, 0);
    t.profile().nPlayerCoin = 500;
    t.Tap("StartBtn");
    t.RunUntil([&] { return t.Shown("TotalResultWindow"); }, 200);
    // Exactly the stake: it can still be paid, so it is kept for the next round.
    t.profile().nPlayerCoin = 100;
    t.Tap("TotalResultWindow/OKBtn");
    EXPECT_EQ(CurrentRound().nSugorokuBet, 100);
}

TEST(Round, LevelUpAndEggChanceAreReachedFromTheEnd) {
    TestWorld t;
    // 300 staked at level 0 is enough for the next level, and the five eggs below make the egg
    // chance due in the same round.
    TestWorld::SetStakes(0, 300, 0, 0);
    t.profile().nPlayerGetEggs = {0, 1, 2, 3, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    t.Tap("StartBtn");
    t.RunUntil([&] { return t.Shown("TotalResultWindow"); }, 200);
    t.Tap("TotalResultWindow/OKBtn");
    // Both are due: the level-up game comes first.
    EXPECT_EQ(t.controller().entered.levelUp, 1);
    EXPECT_EQ(t.profile().nPlayerLevel, 1);
    EXPECT_EQ(t.profile().nTotalBet, 0);
}

}  // namespace
}  // namespace eggspin
