#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "EggChanceWorld.h"
#include "chance/jackpot/JackPotUIManager.h"
#include "platform/AudioSource.h"
#include "platform/MeshRenderer.h"
#include "platform/Sprite.h"

namespace eggspin::eggchance_test {
namespace {

constexpr int32_t W = Global::EGG_WHITE;
constexpr int32_t L10 = Global::EGG_Lv10;

// Panels are stored from index 0 while the numbers on the table start at 1, so number 7 reads
// NumberPanels[6]. A number of 0 would wrap to a huge index. Callers compare the result with the
// controller's own materials to tell which state the panel is in.
const Material* panelOf(test::TestWorld& t, int32_t number) {
    return t.controller().NumberPanels[size_t(number - 1)]->GetComponent<MeshRenderer>()->material();
}

TEST(EggChance, EntrySpendsTheStoredTrayButPlaysWithIt) {
    std::map<std::string, std::string, std::less<>> stored;
    {
        EggChanceWorld w(EggSlots({W, W, W, W, W, Global::EGG_GOLDEN, Global::EGG_Lv2}));
        test::TestWorld& t = w.t;
        ASSERT_EQ(t.profile().CurrentGameID, Global::GEME_SUB_EGGCHANCE);
        EXPECT_EQ(t.controller().entered.eggChance, 1);
        EXPECT_TRUE(t.log().Contains("Egg----init"));

        // The running game still sees the tray; the store has already spent it.
        EXPECT_EQ(t.profile().nPlayerGetEggs, EggSlots({W, W, W, W, W, Global::EGG_GOLDEN, Global::EGG_Lv2}));
        EXPECT_EQ(w.StoredEgg(0), Global::EGG_GOLDEN);
        EXPECT_EQ(w.StoredEgg(1), Global::EGG_Lv2);
        for (int slot = 2; slot < 20; ++slot) EXPECT_EQ(w.StoredEgg(slot), Global::EGG_NONE) << slot;

        EXPECT_EQ(w.Text("Step2/CenterPart/1Hit/Coin"), "2");
        EXPECT_EQ(w.Text("Step2/CenterPart/2Hit/Coin"), "5");
        EXPECT_EQ(w.Text("Step2/BallCount/BallTagetLabel"), "/ 13 balls");
        EXPECT_EQ(w.Text("Step2/BallCount/BallCntLabel"), "0");
        EXPECT_FALSE(t.Shown("BetWindow"));
        EXPECT_FALSE(t.Shown("StartBtn"));
        EXPECT_FALSE(t.Shown("BingoTimePart"));
        EXPECT_EQ(t.controller().bgAudioSource->clip, "eggchance_ac_bg");

        // The logo stays three seconds, then the numbers can be picked.
        EXPECT_TRUE(w.Shown("Step1"));
        t.Run(2.9);
        EXPECT_FALSE(w.Shown("Step2"));
        t.Run(0.2);
        EXPECT_FALSE(w.Shown("Step1"));
        EXPECT_TRUE(w.Shown("Step2"));
        EXPECT_TRUE(w.Shown("Step2/ChooseThreeText"));

        // Sent to the background mid-game: nothing is saved, so the spent tray holds.
        const int flushes = t.store().FlushCount();
        t.session().OnPause();
        EXPECT_EQ(t.store().FlushCount(), flushes);
        stored = t.store().Flushed();
    }
    // The game closed here: the next start has no full tray and no egg chance.
    test::TestWorld again(12345, [&](MemoryPreferenceStore& s) {
        for (const auto& [key, value] : stored) s.SetString(key, value);
    });
    again.Frame();
    EXPECT_EQ(again.profile().nPlayerGetEggs[0], Global::EGG_GOLDEN);
    EXPECT_EQ(again.profile().nPlayerGetEggs[2], Global::EGG_NONE);
    EXPECT_EQ(again.controller().entered.eggChance, 0);
    EXPECT_TRUE(again.Tappable("StartBtn"));
}

TEST(EggChance, PicksLightThePanelsAndAFourthOrRepeatedPickIsIgnored) {
    EggChanceWorld w(EggSlots({W, W, W, W, W}));
    test::TestWorld& t = w.t;
    w.WaitForPicking();
    w.Pick(7);
    w.Pick(7);
    w.Pick(19);
    EXPECT_FALSE(w.Shown("Step2/StartBtn"));
    EXPECT_EQ(w.table().CandidateNumbers, (std::array<int32_t, 3>{7, 19, 0}));
    w.Pick(25);
    EXPECT_TRUE(w.Shown("Step2/StartBtn"));
    w.Pick(1);
    EXPECT_EQ(w.table().CandidateNumbers, (std::array<int32_t, 3>{7, 19, 25}));

    EXPECT_EQ(panelOf(t, 7), t.controller().BluePanelMaterial);
    EXPECT_EQ(panelOf(t, 25), t.controller().BluePanelMaterial);
    EXPECT_EQ(panelOf(t, 1), t.controller().NormalPanelMaterial);
    auto gem = [&](int n) {
        return t.Find(EggChanceWorld::At("Step2/Numbers/" + std::to_string(n) + "/Black"))
            ->GetComponent<Sprite>()
            ->spriteName;
    };
    auto textColor = [&](int n) {
        return t.LabelAt(EggChanceWorld::At("Step2/Numbers/" + std::to_string(n) + "/NumberLb"))->color;
    };
    EXPECT_EQ(gem(19), "jackpot_white_item");
    EXPECT_EQ(textColor(19), Color::Black());
    EXPECT_EQ(gem(1), "jackpot_black_item");
    EXPECT_EQ(textColor(1), Color::White());

    // The start press hides the button and the instruction; a hit turns its panel red.
    t.Script({{19, 1.0f}, {2, 1.0f}});
    t.Tap(EggChanceWorld::At("Step2/StartBtn"));
    EXPECT_FALSE(w.Shown("Step2/StartBtn"));
    EXPECT_FALSE(w.Shown("Step2/ChooseThreeText"));
    EXPECT_EQ(t.controller().effAudioSource->LastOneShot(), "eggchance_ac_starteff");
    ASSERT_TRUE(w.RunToLanding(2, 20));
    EXPECT_EQ(panelOf(t, 19), t.controller().RedPanelMaterial);
    EXPECT_EQ(panelOf(t, 2), t.controller().NormalPanelMaterial);
    EXPECT_EQ(w.table().nBallCnt, 1);
    EXPECT_EQ(w.table().CandidateNumberState, (std::array<int32_t, 3>{0, 1, 0}));
    // On the board the hit pick is tagged and red, and the hits are counted above it.
    EXPECT_TRUE(w.Shown("Step2/Numbers/19/HitMark"));
    EXPECT_FALSE(w.Shown("Step2/Numbers/7/HitMark"));
    EXPECT_FALSE(w.Shown("Step2/Numbers/2/HitMark"));
    EXPECT_EQ(gem(19), "jackpot_red_item");
    EXPECT_EQ(gem(7), "jackpot_white_item");
    EXPECT_EQ(w.Text("Step2/HitCount"), "HITS 1 / 3");
}

TEST(EggChance, FastModeDoublesOnlyTheGameClockWhileTheBallsRoll) {
    EggChanceWorld w(EggSlots({W, W, W, W, W}));
    test::TestWorld& t = w.t;
    w.PlayWith({1, 2, 3}, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
    ASSERT_TRUE(t.RunUntil([] { return CurrentRound().nLunchedBalls >= 1; }, 10));
    t.Run(0.5);  // the button has faded in
    t.Tap("FastButton");
    EXPECT_EQ(t.world().TimeScale(), 2.0f);
    const double real = t.world().RealNow(), game = t.world().Now();
    ASSERT_TRUE(w.RunToLanding(5));
    // The waves keep their game-time spacing; the player waits half as long for them.
    const BallClock& c = w.clock;
    for (int i = 2; i < 5; ++i) EXPECT_NEAR(c.launches[size_t(i)] - c.launches[size_t(i - 1)], 2, 0.05) << i;
    EXPECT_NEAR(t.world().RealNow() - real, (t.world().Now() - game) / 2, 0.1);

    // After the thirteenth ball the offer and the result run at the normal pace.
    ASSERT_TRUE(w.RunToLanding(13));
    EXPECT_EQ(t.world().TimeScale(), 1.0f);
    ASSERT_TRUE(w.RunToOffer());
    EXPECT_EQ(t.world().TimeScale(), 1.0f);
}

TEST(EggChance, WavesFollowTheLandingCountAndTheOfferFollowsTheThirteenthBall) {
    EggChanceWorld w(EggSlots({W, W, W, W, W}));
    test::TestWorld& t = w.t;
    w.WaitForPicking();
    for (int32_t n : {1, 2, 3}) w.Pick(n);
    for (int i = 0; i < 13; ++i) t.landings().Script(10 + i % 10, i == 4 ? 6.0f : 1.0f);
    t.Tap(EggChanceWorld::At("Step2/StartBtn"));
    const double pressed = t.world().Now();
    ASSERT_TRUE(w.RunToLanding(13));
    const BallClock& c = w.clock;
    ASSERT_EQ(c.launches.size(), 13u);
    // The start sequence takes 1 + 1.2 s; the first wave launches 1, 3, 5, 7 and 9 s later.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(c.launches[i] - pressed, 2.2 + 1 + 2 * i, 0.03) << i;
    // The fifth ball was slow: the second wave waits for its landing.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(c.launches[5 + i] - c.landings[4], 3 + 2 * i, 0.03) << i;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(c.launches[10 + i] - c.landings[9], 3 + 2 * i, 0.03) << i;
    EXPECT_EQ(w.Text("Step2/BallCount/BallCntLabel"), "13");

    const double thirteenth = t.world().Now();
    ASSERT_TRUE(w.RunToOffer());
    EXPECT_NEAR(t.world().Now() - thirteenth, 0.5 + 1.2 + 3, 0.05);
    EXPECT_EQ(t.controller().advert_state, Global::AD_EGG_CHANCE);
    EXPECT_EQ(CurrentRound().nLunchedBalls, 13);
}

// Unless a case says otherwise, the offer goes unpaid and the whole tray is spent.
struct OutcomeCase {
    // Becomes part of the test's name, so it has to be letters and digits without spaces.
    const char* name;
    Eggs eggs;
    std::array<int32_t, 3> picks;
    std::vector<int32_t> landings;  // the first 13 balls
    // Zero means that no number was hit, and the test then expects the egg notice instead of the
    // coin notice.
    int32_t coinsWon;
    const char* caption;  // the prize row that flashes
    bool paidOffer = false;
    std::vector<int32_t> extra = {};  // the offer's three balls
    Eggs eggsAfter = EggSlots({});
};

class Outcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcomes, PayTheTrayAndHandTheTableBack) {
    const OutcomeCase& c = GetParam();
    EggChanceWorld w(c.eggs);
    test::TestWorld& t = w.t;
    const int32_t coins = t.profile().nPlayerCoin;
    w.WaitForPicking();
    for (int32_t n : c.picks) w.Pick(n);
    for (int32_t n : c.landings) t.landings().Script(n, 1.0f);
    for (int32_t n : c.extra) t.landings().Script(n, 1.0f);
    t.Tap(EggChanceWorld::At("Step2/StartBtn"));
    ASSERT_TRUE(w.RunToLanding(13));
    ASSERT_TRUE(w.RunToOffer());

    if (c.paidOffer) {
        w.PayOffer();
        ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nLunchedBalls == 14; }, 10));
        t.Frame();
        EXPECT_EQ(w.Text("Step2/BallCount/BallTagetLabel"), "/ 16 balls");
        ASSERT_TRUE(w.RunToLanding(16, 30));
    } else {
        w.EndOffer();
    }

    // The tray is gone from the tray at once; the row of the result flashes.
    t.Frame();
    EXPECT_EQ(t.profile().nPlayerGetEggs, c.eggsAfter);
    auto* blink =
        GetTween(*t.Find(EggChanceWorld::At(std::string("Step2/CenterPart/") + c.caption)), TweenKind::Alpha, 0);
    EXPECT_TRUE(blink->IsPlaying());
    t.Run(1.05);
    EXPECT_FALSE(blink->IsPlaying());

    if (c.coinsWon > 0) {
        EXPECT_TRUE(w.Shown("BingoWinNotice"));
        EXPECT_EQ(w.Text("BingoWinNotice/Coins/Value"), std::to_string(c.coinsWon));
    } else {
        EXPECT_TRUE(w.Shown("BingoEggNotice"));
    }
    EXPECT_EQ(t.profile().nPlayerCoin, coins + c.coinsWon);

    if (c.paidOffer) {
        ASSERT_TRUE(t.RunUntil([&] { return t.Shown("FinishTextSprite"); }, 10));
    }
    ASSERT_TRUE(w.RunUntilNormalTable());
    EXPECT_FALSE(t.controller().isEndAdvertise);
    EXPECT_EQ(t.controller().entered.jackpot, 0);
    EXPECT_EQ(t.Text("Header/Coins/Value"), std::to_string(coins + c.coinsWon));
    EXPECT_EQ(std::stoi(t.store().Flushed().at(std::string(ProfileKeys::PlayerCoin))), coins + c.coinsWon);
    for (int slot = 0; slot < 20; ++slot) EXPECT_EQ(w.StoredEgg(slot), c.eggsAfter[size_t(slot)]) << slot;
    std::vector<SceneObject*> balls;
    t.world().FindAllWithTag("Ball", balls);
    EXPECT_TRUE(balls.empty());
}

const Eggs kWhiteTray = EggSlots({W, W, W, W, W});

// Balls on 4 to 15, which no case picks, then the thirteenth on `last`.
std::vector<int32_t> twelveMissesThen(int32_t last) { return {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, last}; }

INSTANTIATE_TEST_SUITE_P(
    EggChance, Outcomes,
    ::testing::Values(
        // No hit: the tray is spent and the consolation egg takes the first free slot.
        OutcomeCase{"NoHit",
                    EggSlots({W, W, W, W, W, Global::EGG_GOLDEN}),
                    {1, 2, 3},
                    twelveMissesThen(16),
                    0,
                    "0Hit/Text",
                    false,
                    {},
                    EggSlots({Global::EGG_GOLDEN, Global::EGG_Lv1})},
        OutcomeCase{"OneHitOfFivePoints", kWhiteTray, {1, 2, 3}, twelveMissesThen(2), 2, "1Hit/Text"},
        // A number hit twice counts once.
        OutcomeCase{"TwoHitsOneOfThemTwice",
                    kWhiteTray,
                    {1, 2, 3},
                    {1, 5, 1, 7, 8, 9, 10, 3, 12, 13, 14, 1, 16},
                    5,
                    "2Hit/Text"},
        OutcomeCase{"OneHitOfTheRichestTray",
                    EggSlots({L10, L10, L10, L10, L10}),
                    {20, 21, 22},
                    twelveMissesThen(22),
                    775,
                    "1Hit/Text"},
        // The three paid balls count like the others.
        OutcomeCase{
            "PaidBallsAddAHit", kWhiteTray, {1, 2, 3}, twelveMissesThen(16), 2, "1Hit/Text", true, {17, 3, 18}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(EggChance, ThreeHitsByTheThirteenthBallGoStraightToTheJackpot) {
    EggChanceWorld w(EggSlots({W, Global::EGG_Lv1, W, W, W, Global::EGG_Lv3}));
    test::TestWorld& t = w.t;
    w.PlayWith({5, 6, 7}, {5, 1, 6, 2, 3, 4, 8, 9, 10, 11, 12, 13, 7});
    ASSERT_TRUE(w.RunToLanding(13));
    const double thirteenth = t.world().Now();
    ASSERT_TRUE(t.RunUntil([&] { return w.Shown("JackpotNotice"); }, 10));
    EXPECT_NEAR(t.world().Now() - thirteenth, 4.7, 0.05);
    EXPECT_EQ(t.controller().effAudioSource->LastOneShot(), "eggchance_ac_jackpoteff");
    EXPECT_FALSE(t.Shown("AdvertiseEggchance"));

    ASSERT_TRUE(t.RunUntil([&] { return t.profile().CurrentGameID == Global::GEME_SUB_JACKPOT; }, 10));
    EXPECT_NEAR(t.world().Now() - thirteenth, 8.7, 0.05);
    EXPECT_EQ(t.controller().entered.jackpot, 1);
    EXPECT_FALSE(t.jackPotTable().isFromBingoChance);
    // The jackpot plays for the same eggs, still in the tray.
    EXPECT_EQ(t.profile().nPlayerGetEggs, EggSlots({W, Global::EGG_Lv1, W, W, W, Global::EGG_Lv3}));
    EXPECT_EQ(t.jackPotTable().TotalPoint, 44);
    EXPECT_EQ(t.profile().nPlayerCoin, 1000);
    std::vector<SceneObject*> balls;
    t.world().FindAllWithTag("Ball", balls);
    EXPECT_TRUE(balls.empty());
}

TEST(EggChance, AThirdHitFromThePaidBallsLeadsToTheJackpot) {
    EggChanceWorld w(EggSlots({W, W, W, W, W}));
    test::TestWorld& t = w.t;
    w.PlayWith({1, 2, 3}, {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 2, 15, 3, 16});
    ASSERT_TRUE(w.RunToLanding(13));
    ASSERT_TRUE(w.RunToOffer());
    w.PayOffer();
    ASSERT_TRUE(w.RunToLanding(16, 30));
    EXPECT_TRUE(w.table().isGotoJackPotGame());
    ASSERT_TRUE(t.RunUntil([&] { return t.profile().CurrentGameID == Global::GEME_SUB_JACKPOT; }, 10));
    EXPECT_EQ(t.jackPotTable().TotalPoint, 5);
    EXPECT_EQ(t.profile().nPlayerGetEggs, EggSlots({W, W, W, W, W}));
}

TEST(EggChance, ASecondEndOfTheOfferSpendsTheTrayOnce) {
    EggChanceWorld w(EggSlots({W, W, W, W, W, Global::EGG_Lv5, Global::EGG_Lv6, Global::EGG_Lv7}));
    test::TestWorld& t = w.t;
    // The thirteenth ball hits 1, worth 5 / 2 = 2 coins.
    w.PlayWith({1, 2, 3}, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1});
    ASSERT_TRUE(w.RunToLanding(13));
    ASSERT_TRUE(w.RunToOffer());
    w.EndOffer();
    t.Frame();
    w.table().onEndGame();  // the close of the window arriving as well
    ASSERT_TRUE(w.RunUntilNormalTable());
    // Spending five slots twice would have taken these three spares as well, and paying twice
    // would have left 1004 coins.
    EXPECT_EQ(t.profile().nPlayerGetEggs, EggSlots({Global::EGG_Lv5, Global::EGG_Lv6, Global::EGG_Lv7}));
    EXPECT_EQ(t.profile().nPlayerCoin, 1000 + 2);
    EXPECT_TRUE(t.log().Contains("second end is ignored"));
}

TEST(EggChance, PointsOfTheTray) {
    EXPECT_EQ(E::trayPoints(EggSlots({W, W, W, W, W})), 5);
    // Five eggs at 310 points each.
    EXPECT_EQ(E::trayPoints(EggSlots({L10, L10, L10, L10, L10})), 1550);
    EXPECT_EQ(E::coinsForHits(1, 1550), 775);
    EXPECT_EQ(E::coinsForHits(1, 5), 2);
    EXPECT_EQ(E::coinsForHits(2, 5), 5);
    // A gap in the tray (the game is only entered full) is worth nothing instead of a bad read.
    EXPECT_EQ(E::trayPoints(EggSlots({W, Global::EGG_NONE, 99, W, W})), 3);
}

}  // namespace
}  // namespace eggspin::eggchance_test
