/*
 * Tests the jackpot game on two levels. JackPotTable drives the table and its door against a
 * recording round, so landings are immediate and launches are just noted with their delays.
 * JackPotWorld enters the jackpot in the real game, where scripted or direct landings lead to
 * payout, notices, hand-back to the normal table and the saved profile. A game ends either when
 * all 25 numbers are hit, paying 50 times the base, or with the 70th ball, paying the collected
 * ball points. The base is 40 from the bingo chance and 5 from a tray of five white eggs.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "chance/jackpot/JackPotDoor.h"
#include "chance/jackpot/JackPotUIManager.h"
#include "core/ProfileKeys.h"
#include "platform/AudioSource.h"
#include "platform/Label.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"
#include "scene/JackPotScene.h"
#include "support/ChanceTableFixture.h"
#include "support/EggSlots.h"
#include "support/TestWorld.h"

namespace eggspin {
namespace {

using test::TestWorld;
using G = GeneralGameUIManager;
using J = JackPotUIManager;
using test::Eggs;
using test::EggSlots;

constexpr int32_t W = Global::EGG_WHITE;

std::string At(std::string_view path) { return "SubGames/JackPotGame/" + std::string(path); }

// The real game, entered into the jackpot the way the egg chance or the bingo chance does it.
struct JackPotWorld {
    // The eggs go into the profile before the jackpot starts, because a game that does not come
    // from the bingo chance plays with the first five slots and later spends them.
    explicit JackPotWorld(bool fromBingoChance, const Eggs& eggs = EggSlots({W, W, W, W, W})) {
        t.profile().nPlayerGetEggs = eggs;
        t.controller().initJackPotGame(fromBingoChance);
    }
    J& table() { return t.jackPotTable(); }
    // A landing as the ball launcher reports it.
    void Land(int32_t number) { t.controller().onHoledBall(number, 0); }
    bool RunUntilNormalTable(double maxSeconds = 30) {
        return t.RunUntil([&] { return t.profile().CurrentGameID == Global::GEME_NORMAL; }, maxSeconds);
    }
    // Reads what was flushed to the store, not the profile in memory, so it proves that a value
    // was really saved. A key that was not written makes at() throw and fails the test.
    int32_t Stored(std::string_view key) { return std::stoi(t.store().Flushed().at(std::string(key))); }

    TestWorld t;
};

TEST(JackPot, SinglePrecisionWorthOfEachBall) {
    struct Case {
        int32_t k, base, worth;
    };
    // A ball is worth a tenth of hit number times base, cut to a whole number: the 3rd hit on base
    // 5 gives 1.5, so 1. The 24th hit on base 40 is expected to be 95, although exact arithmetic
    // gives 96; switching to integer maths would change payouts and break this case.
    for (const Case& c : {Case{1, 5, 0}, Case{2, 5, 1}, Case{3, 5, 1}, Case{4, 5, 2}, Case{1, 40, 4}, Case{10, 40, 40},
                          Case{24, 40, 95}, Case{1, 1550, 155}}) {
        EXPECT_EQ(J::pointsOfBall(c.k, c.base), c.worth) << "ball " << c.k << " on base " << c.base;
    }
    // Each ball is cut on its own before adding. Cutting only the total of 0.5 + 1 + 1.5 + 2 would
    // give 5 instead of 4.
    EXPECT_EQ(J::pointsOfHits(4, 5), 0 + 1 + 1 + 2);
}

// The jackpot table and its door on a recording round, entered from the bingo chance.
class JackPotTable : public test::ChanceTableFixture<J, JackPotDoor> {
protected:
    // The table must be built before its fields are touched, and the bingo chance flag is set
    // before the door enters the table. It selects the base of 40 that the 95-point ball below
    // depends on.
    JackPotTable() : ChanceTableFixture(33) {
        buildTable("JackPotGame", scene::BuildJackPotTable);
        table->isFromBingoChance = true;
        door->enterTable();
    }
    // Board numbers start at 1 while NumberSet is indexed from 0.
    std::string gem(int n) const {
        return table->NumberSet[size_t(n - 1)]->Find("Black")->GetComponent<Sprite>()->spriteName;
    }
};

TEST_F(JackPotTable, TheTwentyFourthBallOnOneNumberAddsNinetyFive) {
    for (int i = 0; i < 23; ++i) land(9);
    const int32_t before = table->nBallPoints;
    land(9);
    // Comparing the difference isolates the 24th hit from the points of the 23 before it.
    EXPECT_EQ(table->nBallPoints - before, 95);
    EXPECT_EQ(table->MainPart->Find("Points/Value")->GetComponent<Label>()->text, std::to_string(table->nBallPoints));
    EXPECT_EQ(table->nBallIns, 24);
    EXPECT_EQ(gem(9), "jackpot_red_item");
}

TEST_F(JackPotTable, CellsAndPanelsShowTheHitCount) {
    EXPECT_EQ(gem(3), "jackpot_black_item");
    // The colour steps from blue to green to red with the first three hits and then stays red,
    // which the fourth entry checks.
    const char* gems[] = {"jackpot_blue_item", "jackpot_green_item", "jackpot_red_item", "jackpot_red_item"};
    const int32_t panels[] = {Global::NUMBER_3DPANEL_BLUE, Global::NUMBER_3DPANEL_GREEN, Global::NUMBER_3DPANEL_RED,
                              Global::NUMBER_3DPANEL_RED};
    for (int hit = 0; hit < 4; ++hit) {
        land(3);
        EXPECT_EQ(gem(3), gems[hit]) << hit;
        EXPECT_EQ(host.panelColors[3], panels[hit]) << hit;
    }
    // A number off the board counts as a landed ball but marks nothing.
    const size_t calls = host.calls.size();
    land(26);
    // nBallIns counts only balls that hit a board number, so it stays at 4 while the round's own
    // landing count goes to 5.
    EXPECT_EQ(table->nBallIns, 4);
    EXPECT_EQ(host.landed, 5);
    EXPECT_EQ(host.calls.size(), calls);
}

// The door's five waves: 20 balls at the start, 20 at the 20th and 40th landing, 5 at the 60th and 65th;
// each wave's first ball waits 3 s (the last 5 s), the next follow 1.5 s apart, numbered on from 1 to 70.
TEST_F(JackPotTable, TheWavesLaunchSeventyBallsNumberedInOrder) {
    door->launchFirstWave();
    ASSERT_EQ(host.launches.size(), 20u);
    for (int ball = 1; ball < 70; ++ball) {
        land(1);  // never the jackpot
        // A wave is added in the same landing that reaches its threshold: after ball 19 there are
        // 20 launches, after ball 20 there are 40.
        const size_t expected = ball < 20 ? 20 : ball < 40 ? 40 : ball < 60 ? 60 : ball < 65 ? 65 : 70;
        ASSERT_EQ(host.launches.size(), expected) << "after landing " << ball;
    }
    for (size_t i = 0; i < host.launches.size(); ++i) {
        EXPECT_EQ(host.launches[i].index, int32_t(i + 1));
        // Index of the first ball in the same wave, from which the delay is counted. Ball 23 has i
        // = 22 and first = 20, so it waits 3 + 2 * 1.5 = 6 s; ball 70 waits 5 + 4 * 1.5 = 11 s.
        const size_t first = i < 20 ? 0 : i < 40 ? 20 : i < 60 ? 40 : i < 65 ? 60 : 65;
        const float firstDelay = first == 65 ? 5.0f : 3.0f;
        EXPECT_FLOAT_EQ(host.launches[i].delay, firstDelay + 1.5f * float(i - first)) << "ball " << i + 1;
    }
    // The 70th landing ends the game; its result hands back once.
    land(1);
    EXPECT_TRUE(table->hasEnded());
    // The result is handed back with a delay, so time has to pass before the count can show that
    // it happened once and not twice.
    world.RunFor(10);
    EXPECT_EQ(host.count("chanceGameOver " + std::to_string(Global::GEME_SUB_JACKPOT)), 1);
    EXPECT_EQ(host.launches.size(), 70u);
}

TEST(JackPot, FromTheBingoChanceAJackpotPaysFiftyTimesFortyAndKeepsTheEggs) {
    const Eggs eggs = EggSlots({W, W, Global::EGG_Lv2});
    JackPotWorld w(true, eggs);
    TestWorld& t = w.t;
    // Starting at the cap shows that the prize cannot push the coins beyond it.
    t.profile().nPlayerCoin = Global::MAX_COIN;
    const int32_t diamonds = t.profile().nPlayerDiamond;
    EXPECT_EQ(w.table().TotalPoint, 40);
    // The sign shows the jackpot prize, 50 * 40.
    EXPECT_EQ(t.Text(At("MainPart/Top/Coins")), "2000");
    EXPECT_EQ(t.controller().bgAudioSource->clip, "jackpot_ac_bg0");
    EXPECT_EQ(t.profile().CurrentGameID, Global::GEME_SUB_JACKPOT);
    EXPECT_EQ(t.controller().entered.jackpot, 1);
    EXPECT_FALSE(t.Shown("BetWindow"));
    EXPECT_FALSE(t.Shown("StartBtn"));

    // 29 balls on 24 numbers, then the 25th number with the 30th ball.
    // Each ball lands after the next two were launched.
    for (int i = 0; i < 29; ++i) t.landings().Script(1 + i % 24, 4.0f);
    // The first 29 balls hit 1 to 24 and then 1 to 5 again, so 25 is the one number left and ball
    // 30 completes the board.
    t.landings().Script(25, 4.0f);
    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= 30; }, 120));
    const int32_t launched = CurrentRound().nLunchedBalls;
    EXPECT_GT(launched, 30);  // the second wave had begun
    EXPECT_EQ(t.controller().bgAudioSource->clip, "jackpot_ac_bg1");
    EXPECT_EQ(t.Find(At("MainPart/Effect"))->GetComponent<ParticleSystem>()->PlayCount(), 1);
    EXPECT_TRUE(t.Find(At("MainPart/Effect"))->GetComponent<ParticleSystem>()->IsStopped());
    // Coins stay at their cap; the diamonds still grow.
    EXPECT_EQ(t.profile().nPlayerCoin, Global::MAX_COIN);
    // Diamonds are one per 150 coins of the prize, 2000 / 150 = 13 in whole numbers, and count the
    // full prize even though the coins are capped.
    EXPECT_EQ(t.profile().nPlayerDiamond, diamonds + 13);
    EXPECT_EQ(t.Text("Header/Diamonds/Value"), std::to_string(diamonds + 13));

    // The rest of the second wave never comes.
    t.Run(1.2);
    // The notice opens in stages after the jackpot: its panel is up by 1.2 s, its texture follows
    // before 1.8 s, and by 5.8 s the payout notice has replaced the main part.
    EXPECT_TRUE(t.Shown(At("JackpotNotic")));
    EXPECT_FALSE(t.Shown(At("JackpotNotic/Texture")));
    t.Run(0.6);
    EXPECT_TRUE(t.Shown(At("JackpotNotic/Texture")));
    t.Run(4.0);
    EXPECT_TRUE(t.Shown(At("NoticePart")));
    EXPECT_FALSE(t.Shown(At("MainPart")));
    EXPECT_EQ(t.Text(At("NoticePart/Bet")), "2000w");
    ASSERT_TRUE(w.RunUntilNormalTable());
    EXPECT_EQ(CurrentRound().nLunchedBalls, 0);  // reset by the hand-back
    EXPECT_EQ(t.profile().nPlayerGetEggs, eggs);
    EXPECT_TRUE(t.Shown("AdvertiseJackpot"));
    EXPECT_EQ(t.controller().advert_state, Global::AD_JACKPOT);
    EXPECT_EQ(w.Stored(ProfileKeys::PlayerCoin), Global::MAX_COIN);
    EXPECT_EQ(w.Stored(ProfileKeys::PlayerDiamond), diamonds + 13);
    EXPECT_TRUE(t.Tappable("StartBtn"));
}

TEST(JackPot, AJackpotStopsEveryPendingLaunch) {
    JackPotWorld w(true);
    TestWorld& t = w.t;
    // Twenty-five different numbers in a row give the earliest possible jackpot, with most of the
    // second wave still waiting to launch.
    for (int i = 0; i < 25; ++i) t.landings().Script(i + 1, 2.0f);
    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= 25; }, 120));
    // Taken at the moment of the jackpot, as the reference for the check that no further ball
    // leaves.
    const int32_t launched = CurrentRound().nLunchedBalls;
    std::vector<SceneObject*> balls;
    t.Frame();
    t.world().FindAllWithTag("Ball", balls);
    EXPECT_TRUE(balls.empty());
    // Twelve seconds cover several 1.5 s launch gaps, so a launch left pending would raise the
    // counter. The span must also end before the hand-back, which sets the counter to 0.
    t.Run(12);
    EXPECT_EQ(CurrentRound().nLunchedBalls, launched);
    EXPECT_EQ(CurrentRound().nCurrentBallIndex, 25);
    EXPECT_EQ(t.profile().nPlayerCoin, 1000 + 2000);
}

TEST(JackPot, TheTwentyFifthNumberOnTheSeventiethBallPaysTheJackpotOnly) {
    JackPotWorld w(false, EggSlots({W, W, W, W, W, Global::EGG_Lv1}));
    TestWorld& t = w.t;
    // 69 balls spread over 24 numbers leave 25 open, so the last ball meets both end conditions at
    // once. The jackpot wins: 50 * 5 = 250 coins are paid and the ball points are not added.
    for (int i = 0; i < 69; ++i) w.Land(1 + i % 24);
    EXPECT_FALSE(w.table().checkJackpot());
    w.Land(25);
    EXPECT_TRUE(w.table().checkJackpot());
    EXPECT_EQ(t.profile().nPlayerCoin, 1000 + 250);
    // A ball settling with the last one must not end the game a second time.
    w.Land(4);
    // The five tray eggs are spent as soon as the game ends, and the egg from slot 5 moves up to
    // slot 0.
    EXPECT_EQ(t.profile().nPlayerGetEggs, EggSlots({Global::EGG_Lv1}));
    EXPECT_EQ(t.profile().nPlayerCoin, 1000 + 250);
    EXPECT_TRUE(t.log().Contains("after the end; ignored"));
    ASSERT_TRUE(w.RunUntilNormalTable());
    EXPECT_EQ(t.profile().nPlayerCoin, 1000 + 250);
}

TEST(JackPot, SeventyBallsWithoutAJackpotPayThePointsAndSpendTheEggs) {
    // Slot 9 is empty, so the tray is not full again after the hand-back.
    JackPotWorld w(false, EggSlots({W,
                                    W,
                                    W,
                                    W,
                                    W,
                                    Global::EGG_Lv1,
                                    Global::EGG_Lv2,
                                    Global::EGG_Lv3,
                                    Global::EGG_Lv4,
                                    Global::EGG_NONE,
                                    W,
                                    W,
                                    W,
                                    W,
                                    W,
                                    W,
                                    W,
                                    W,
                                    W,
                                    Global::EGG_Lv9}));
    TestWorld& t = w.t;
    const J& table = w.table();
    EXPECT_EQ(table.TotalPoint, 5);
    EXPECT_EQ(t.Text(At("MainPart/Top/Coins")), "250");

    // 24 numbers once each, then 46 more balls on number 1: the 25th is never hit.
    for (int i = 0; i < 70; ++i) t.landings().Script(i < 24 ? i + 1 : 1, 1.0f);
    const double entered = t.world().Now();
    std::vector<double> launches, landings;
    int remainSounds = 0;
    ASSERT_TRUE(t.RunUntil(
        [&] {
            // The condition runs while the game advances, so it doubles as a recorder: when a
            // counter has risen, the current time is stored once per new ball. The while loop
            // keeps index and ball number in step even if a counter rises by more than one.
            while (static_cast<int>(launches.size()) < CurrentRound().nLunchedBalls)
                launches.push_back(t.world().Now());
            while (static_cast<int>(landings.size()) < CurrentRound().nCurrentBallIndex)
                landings.push_back(t.world().Now());
            // Remembers how many one-shot sounds had played when the one-number-left sound was
            // first seen. If the total is still the same at the end, that sound was not repeated.
            if (remainSounds == 0 && t.controller().effAudioSource->LastOneShot() == "jackpot_ac_remaineff") {
                remainSounds = t.controller().effAudioSource->OneShotCount();
            }
            return t.Shown(At("BingoWinNotice"));
        },
        400));
    // The times are read by index below, so a wrong count has to stop the test here.
    ASSERT_EQ(launches.size(), 70u);
    // Opening 1 + 1.2 s, then 3 s, and 1.5 s between balls; later waves count from their landing.
    EXPECT_NEAR(launches[0] - entered, 5.2, 0.05);
    EXPECT_NEAR(launches[19] - entered, 5.2 + 19 * 1.5, 0.05);
    // Index 20 is the 21st ball, the first of the second wave, and index 19 the 20th landing that
    // triggers it. The pairs below follow the same pattern.
    EXPECT_NEAR(launches[20] - landings[19], 3.0, 0.05);
    EXPECT_NEAR(launches[40] - landings[39], 3.0, 0.05);
    EXPECT_NEAR(launches[60] - landings[59], 3.0, 0.05);
    EXPECT_NEAR(launches[64] - landings[59], 3.0 + 4 * 1.5, 0.05);
    EXPECT_NEAR(launches[65] - landings[64], 5.0, 0.05);
    EXPECT_NEAR(launches[69] - landings[64], 5.0 + 4 * 1.5, 0.05);

    // The one-number-left sound played once, with the 24th number.
    EXPECT_TRUE(table.isRemainSnd);
    EXPECT_EQ(t.controller().effAudioSource->OneShotCount(), remainSounds);
    // Numbers 2 to 24 have one hit each, and a first hit on base 5 is worth 0. Number 1 has its
    // first hit plus the 46 extra balls, 47 in all, so it alone brings the points.
    const int32_t points = 23 * J::pointsOfHits(1, 5) + J::pointsOfHits(47, 5);
    EXPECT_EQ(table.nBallPoints, points);
    EXPECT_EQ(t.Text(At("BingoWinNotice/Coins/Value")), std::to_string(points));
    EXPECT_EQ(t.profile().nPlayerCoin, 1000 + points);
    EXPECT_EQ(t.profile().nPlayerDiamond, 200 + points / 150);
    // The remaining eggs move up by exactly five slots and the gap is not closed: the empty slot 9
    // becomes slot 4, slot 19 becomes slot 14, and the last five slots are empty.
    EXPECT_EQ(t.profile().nPlayerGetEggs, EggSlots({Global::EGG_Lv1, Global::EGG_Lv2, Global::EGG_Lv3, Global::EGG_Lv4,
                                                    Global::EGG_NONE, W, W, W, W, W, W, W, W, W, Global::EGG_Lv9}));

    const double notice = t.world().Now();
    ASSERT_TRUE(w.RunUntilNormalTable());
    EXPECT_NEAR(t.world().Now() - notice, 5.0, 0.05);
    EXPECT_TRUE(t.Shown("AdvertiseJackpot"));
    // The shifted slots must be saved too, including the empty ones, or spent eggs would return
    // with the next load.
    for (int slot = 0; slot < 20; ++slot)
        EXPECT_EQ(w.Stored(ProfileKeys::PlayerGetEggs(slot)), t.profile().nPlayerGetEggs[size_t(slot)]) << slot;
}

}  // namespace
}  // namespace eggspin
